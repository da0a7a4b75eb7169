// The leaderboard server address on the game's command line: --server takes
// a ws:// or wss:// address and refuses anything else before the game starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace tovran {
namespace {

TEST(ServerOptionTest, TakesWebSocketAddressesAndRefusesOthers) {
    struct Case {
        std::vector<std::string> args;
        const char* server;  // null: refused
    };
    const Case cases[] = {
        {{}, ""},
        {{"--server", "ws://127.0.0.1:9000"}, "ws://127.0.0.1:9000"},
        {{"--server=wss://scores.example"}, "wss://scores.example"},
        {{"--headless", "--server", "ws://[::1]:7676", "--frames", "3"}, "ws://[::1]:7676"},
        {{"--server", "http://scores.example"}, nullptr},
        {{"--server", "ws://user:pw@host"}, nullptr},
        {{"--server="}, nullptr},
        {{"--server"}, nullptr},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const CommandLine cl = CommandLine::Parse(c.args);
        if (c.server) {
            EXPECT_EQ(cl.error, "");
            EXPECT_EQ(cl.server, c.server);
        } else {
            EXPECT_EQ(cl.error.rfind("--server ", 0), 0u) << cl.error;
        }
    }
    EXPECT_NE(CommandLine::Usage().find("--server URL"), std::string::npos);
}

}  // namespace
}  // namespace tovran
