/*
 * Turns the program's arguments into a CommandLine, driven by one table of flags. Parsing looks
 * each argument up in that table, fetches its value if the flag takes one, and hands it to the
 * row's own function, which checks it and stores it in the result. The usage text is built from
 * the same rows, so a new flag needs only a new row and a field to hold it. Problems are reported
 * as text in the result's error field, and the first one ends the parse.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <string_view>

#include "engine/net/WebSocketClient.h"

namespace tovran {
namespace {

// One row of the flag table. Whether value is null decides if the parser fetches a value at all;
// its text is also the placeholder in the usage list and in the "needs" error.
struct Option {
    const char* name;
    const char* value;  // null for a flag without a value
    const char* help;
    // Applies the value; returns an error text, empty when it fits.
    std::function<std::string(CommandLine&, std::string_view)> apply;
};

// The whole text must be a number: "12x" stops at the x and is refused, as are an empty text, a
// leading plus or space, and a number too large for int. On failure out keeps its old value, so a
// default survives.
std::string ParsePositive(std::string_view text, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0)
        return "expects a positive whole number, not '" + std::string(text) + "'";
    out = v;
    return {};
}

// Same rules as ParsePositive, but 0 passes, so a seed of 0 can be given.
std::string ParseNonNegative(std::string_view text, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0)
        return "expects a whole number from 0, not '" + std::string(text) + "'";
    out = v;
    return {};
}

// "WxH" with both sides from 1 to 16384.
std::string ParseSize(std::string_view text, int& w, int& h) {
    // The text is split at the first x, so "1280x720x2" leaves "720x2" for the height and fails
    // there.
    size_t x = text.find('x');
    int a = 0, b = 0;
    if (x != std::string_view::npos && ParsePositive(text.substr(0, x), a).empty() &&
        ParsePositive(text.substr(x + 1), b).empty() && a <= 16384 && b <= 16384) {
        // Written only once both sides have passed, so a bad size never changes just one of them.
        w = a;
        h = b;
        return {};
    }
    return "expects WIDTHxHEIGHT in pixels, like 1280x720, not '" + std::string(text) + "'";
}

// Built on the first call and kept for the life of the program, so pointers to its rows stay
// valid. The order of the rows is the order of the usage text.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--help", nullptr, "list the flags and exit",
         [](CommandLine& c, std::string_view) {
             // Parsing goes on after this flag, so a bad argument later in the line still sets
             // error alongside help.
             c.help = true;
             return std::string();
         }},
        {"--version", nullptr, "print the version and exit",
         [](CommandLine& c, std::string_view) {
             c.version = true;
             return std::string();
         }},
        {"--headless", nullptr, "run the game's scenes without a window or sound",
         [](CommandLine& c, std::string_view) {
             c.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [](CommandLine& c, std::string_view v) { return ParsePositive(v, c.frames); }},
        {"--data-dir", "DIR", "keep saves and logs in DIR (also TOVRAN_DATA_DIR)",
         [](CommandLine& c, std::string_view v) {
             // An empty value can arrive from "--data-dir=" or from an empty argument, and is
             // refused here.
             if (v.empty()) return std::string("expects a folder");
             c.dataDir = std::string(v);
             return std::string();
         }},
        {"--size", "WxH", "window or picture size in pixels (default 1280x720)",
         [](CommandLine& c, std::string_view v) { return ParseSize(v, c.width, c.height); }},
        {"--portrait", nullptr, "lay out for a phone held upright (720x1280 unless --size)",
         [](CommandLine& c, std::string_view) {
             c.portrait = true;
             return std::string();
         }},
        {"--screenshot", "FILE.png", "draw offscreen (no display needed), write FILE.png and exit",
         [](CommandLine& c, std::string_view v) {
             if (v.empty()) return std::string("expects a file name");
             c.screenshot = std::string(v);
             return std::string();
         }},
        {"--scene", "NAME", "start in scene NAME instead of \"Main\"",
         [](CommandLine& c, std::string_view v) {
             if (v.empty()) return std::string("expects a scene name");
             c.scene = std::string(v);
             return std::string();
         }},
        {"--font", "FILE",
         "draw every text with this font file (also TOVRAN_FONT; default: DejaVu Sans and "
         "WenQuanYi Micro Hei)",
         [](CommandLine& c, std::string_view v) {
             if (v.empty()) return std::string("expects a font file");
             c.font = std::string(v);
             return std::string();
         }},
        {"--input", "FILE", "play the input script FILE (see the README)",
         [](CommandLine& c, std::string_view v) {
             if (v.empty()) return std::string("expects a file name");
             c.input = std::string(v);
             return std::string();
         }},
        {"--action-log", "FILE",
         "write one line per interface action the rules raise to FILE (compare with tovran-sim)",
         [](CommandLine& c, std::string_view v) {
             if (v.empty()) return std::string("expects a file name");
             c.actionLog = std::string(v);
             return std::string();
         }},
        {"--new-run", "CHARACTER",
         "start a new run of that character straight in the game scene (a testing aid)",
         [](CommandLine& c, std::string_view v) { return ParsePositive(v, c.newRun); }},
        {"--seed", "N",
         "draw every random stream of the new run (--new-run, or one started from the menu) from "
         "seed N, so a run repeats",
         [](CommandLine& c, std::string_view v) { return ParseNonNegative(v, c.seed); }},
        {"--difficulty", "D", "with --new-run: the run's difficulty (default 1)",
         [](CommandLine& c, std::string_view v) { return ParsePositive(v, c.difficulty); }},
        {"--server", "URL", "leaderboard server (also TOVRAN_SERVER; default ws://127.0.0.1:7676)",
         [](CommandLine& c, std::string_view v) {
             if (!engine::ParseWebSocketUrl(v))
                 return "expects a ws:// or wss:// address, not '" + std::string(v) + "'";
             c.server = std::string(v);
             return std::string();
         }},
    };
    return options;
}

}  // namespace

// Skips argv[0], the program's name; an argc of 0 or 1 gives an empty list and so the defaults.
CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

// Works from left to right, so a flag given twice keeps its last value. After an error the result
// still holds what earlier arguments set, so callers must look at error first. The string views
// point into args, which outlives them; values to be kept are copied into strings.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::string_view inlineValue;
        bool hasInline = false;
        // Only arguments that begin with two dashes are split, and at the first equals sign, so
        // "--input=a=b" gives the value "a=b".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        const Option* option = nullptr;
        for (const Option& o : Options())
            if (name == o.name) option = &o;
        if (!option) {
            out.error = "unknown argument '" + std::string(arg) + "'";
            return out;
        }
        std::string_view value;
        if (option->value) {
            // The test is hasInline, not an empty value: "--scene=" must hand its empty value to
            // the row's check instead of swallowing the next argument.
            if (hasInline) {
                value = inlineValue;
            } else if (i + 1 < args.size()) {
                // Advancing i consumes the next argument whatever it looks like: in "--frames
                // --help" the second word is taken as the number and refused.
                value = args[++i];
            } else {
                out.error = std::string(option->name) + " needs " + option->value;
                return out;
            }
        } else if (hasInline) {
            out.error = std::string(option->name) + " takes no value";
            return out;
        }
        // Flags without a value get an empty view here and ignore it. A returned text starts with
        // "expects", so that the flag's name in front makes a sentence, as in "--frames expects a
        // positive whole number, not '0'".
        std::string problem = option->apply(out, value);
        if (!problem.empty()) {
            out.error = std::string(option->name) + " " + problem;
            return out;
        }
    }
    return out;
}

std::string CommandLine::Usage() {
    std::string text = "usage: tovran [flags]\n\n";
    for (const Option& o : Options()) {
        std::string left = std::string("  ") + o.name;
        if (o.value) left += std::string(" ") + o.value;
        // Pads short entries so the help texts line up. A longer one, such as "--screenshot
        // FILE.png" at 23 characters with its indent, keeps its length and pushes its help text
        // right; the test stops resize from cutting it.
        if (left.size() < 22) left.resize(22, ' ');
        text += left + " " + o.help + "\n";
    }
    return text;
}

}  // namespace tovran
