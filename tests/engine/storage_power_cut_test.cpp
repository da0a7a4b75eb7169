// Power cuts while saving. A recorder stands in for the file calls: it passes
// each one to the disk and notes it, and from the notes it rebuilds every state
// a power cut right after any call could leave. A file's data is on disk as of
// its last sync; a folder's names as of its last sync, plus any subset of the
// name changes made since (the disk may commit them in any order). The tests
// read those states as the next launch would find them.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FileCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/SaveFileFormat.h"
#include "engine/storage/SaveFiles.h"
#include "storage_test_dir.h"

namespace {

using engine::LogCapture;
using engine::SaveFiles;
using storage_test::ReadBytes;
using storage_test::WriteBytes;
namespace fs = std::filesystem;

// What is on disk under the recorded folder: files by relative path, folders.
struct DiskState {
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    auto operator<=>(const DiskState&) const = default;
};

class PowerCutRecorder : public engine::FileCalls {
public:
    // Everything under `root` now counts as durable.
    explicit PowerCutRecorder(fs::path root) : root_(std::move(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            std::string path = entry.path().lexically_relative(root_).string();
            if (entry.is_directory()) {
                initial_.folders.insert(path);
            } else {
                initial_.files[path] = ReadBytes(entry.path());
            }
        }
        Install(this);
    }
    ~PowerCutRecorder() override { Install(nullptr); }

    size_t Steps() const { return calls_.size(); }

    // The states a power cut right after the first `step` calls can leave.
    std::set<DiskState> StatesAfter(size_t step) const {
        Model model(initial_);
        for (size_t i = 0; i < step; ++i) model.Apply(calls_[i]);
        return model.CrashStates();
    }
    // The states a power cut at any moment since the recorder started can leave.
    std::set<DiskState> AllStates() const {
        std::set<DiskState> all;
        for (size_t step = 0; step <= Steps(); ++step) all.merge(StatesAfter(step));
        return all;
    }

    int Open(const char* path, int flags, mode_t mode) override {
        int fd = FileCalls::Open(path, flags, mode);
        if (fd >= 0 && Inside(path)) {
            open_.insert(fd);
            Record({Call::Open, Relative(path), {}, fd, flags, {}});
        }
        return fd;
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        ssize_t n = FileCalls::Write(fd, data, size);
        if (n > 0 && open_.count(fd))
            Record({Call::Write,
                    {},
                    {},
                    fd,
                    0,
                    std::string(static_cast<const char*>(data), static_cast<size_t>(n))});
        return n;
    }
    int Fsync(int fd) override { return Noted(FileCalls::Fsync(fd), fd, Call::Fsync); }
    int Close(int fd) override {
        int result = FileCalls::Close(fd);  // the descriptor is gone even on an error
        if (open_.erase(fd) > 0) Record({Call::Close, {}, {}, fd, 0, {}});
        return result;
    }
    int Rename(const char* from, const char* to) override {
        return Noted(FileCalls::Rename(from, to), Call::Rename, from, to);
    }
    int Link(const char* from, const char* to) override {
        return Noted(FileCalls::Link(from, to), Call::Link, from, to);
    }
    int Unlink(const char* path) override {
        return Noted(FileCalls::Unlink(path), Call::Unlink, path, path);
    }
    int Mkdir(const char* path, mode_t mode) override {
        return Noted(FileCalls::Mkdir(path, mode), Call::Mkdir, path, path);
    }
    // The recorder models a disk, whatever holds the test's folder.
    bool InMemory(const char*) override { return false; }

private:
    struct Call {
        enum Kind { Open, Write, Fsync, Close, Rename, Link, Unlink, Mkdir } kind;
        fs::path path, to;
        int fd = -1;
        int flags = 0;
        std::string data;
    };

    // The disk as the calls so far left it, live and durable.
    struct Model {
        struct Node {
            bool folder = false;
            std::string data, durable;
            std::map<std::string, int> names, durableNames;
        };
        struct Change {
            int folder;
            std::string name;
            int node;  // -1: the name is removed
        };
        std::vector<Node> nodes{Node{true}};        // 0 is the root
        std::vector<std::vector<Change>> pending;   // per call, not yet durable
        std::map<int, std::pair<int, size_t>> fds;  // node and offset

        explicit Model(const DiskState& initial) {
            for (const std::string& folder : initial.folders) Durable(folder, Node{true});
            for (const auto& [path, bytes] : initial.files)
                Durable(path, Node{false, bytes, bytes});
        }
        void Durable(const fs::path& path, Node node) {
            int parent = Folder(path.parent_path());
            nodes.push_back(std::move(node));
            nodes[parent].names[path.filename()] = nodes[parent].durableNames[path.filename()] =
                static_cast<int>(nodes.size()) - 1;
        }
        // The folder at `path`; a folder made behind the recorder's back (not
        // through the calls) appears as an unsynced creation.
        int Folder(const fs::path& path) {
            int at = 0;
            for (const auto& part : path) {
                auto it = nodes[at].names.find(part.string());
                if (it == nodes[at].names.end()) {
                    nodes.push_back(Node{true});
                    int made = static_cast<int>(nodes.size()) - 1;
                    Push({{at, part, made}});
                    at = made;
                } else {
                    at = it->second;
                }
                EXPECT_TRUE(nodes[at].folder) << path;
            }
            return at;
        }
        int Find(const fs::path& path) {
            auto& names = nodes[Folder(path.parent_path())].names;
            auto it = names.find(path.filename());
            return it == names.end() ? -1 : it->second;
        }
        void Push(std::vector<Change> changes) {
            for (const auto& c : changes) {
                if (c.node < 0) {
                    nodes[c.folder].names.erase(c.name);
                } else {
                    nodes[c.folder].names[c.name] = c.node;
                }
            }
            pending.push_back(std::move(changes));
        }
        int Add(bool folder) {
            nodes.push_back(Node{folder});
            return static_cast<int>(nodes.size()) - 1;
        }

        void Apply(const Call& call) {
            int from = call.path.empty() ? -1 : Folder(call.path.parent_path());
            int to = call.to.empty() ? -1 : Folder(call.to.parent_path());
            std::string name = call.path.filename(), toName = call.to.filename();
            switch (call.kind) {
                case Call::Open: {
                    int node = call.path.empty() ? 0 : Find(call.path);
                    if (node < 0) {
                        node = Add(false);
                        Push({{from, name, node}});
                    } else if (call.flags & O_TRUNC) {
                        nodes[node].data.clear();
                    }
                    fds[call.fd] = {node, 0};
                    break;
                }
                case Call::Write: {
                    auto& [node, offset] = fds.at(call.fd);
                    std::string& data = nodes[node].data;
                    if (data.size() < offset) data.resize(offset);
                    data.replace(offset, call.data.size(), call.data);
                    offset += call.data.size();
                    break;
                }
                case Call::Fsync: {
                    Node& node = nodes[fds.at(call.fd).first];
                    if (!node.folder) {
                        node.durable = node.data;
                        break;
                    }
                    node.durableNames = node.names;
                    int self = fds.at(call.fd).first;
                    std::erase_if(pending, [&](const auto& changes) {
                        return changes.front().folder == self;
                    });
                    break;
                }
                case Call::Close:
                    fds.erase(call.fd);
                    break;
                case Call::Rename: {
                    int node = Find(call.path);
                    if (from == to) {
                        Push({{from, name, -1}, {to, toName, node}});
                    } else {
                        Push({{from, name, -1}});
                        Push({{to, toName, node}});
                    }
                    break;
                }
                case Call::Link:
                    Push({{to, toName, Find(call.path)}});
                    break;
                case Call::Unlink:
                    Push({{from, name, -1}});
                    break;
                case Call::Mkdir:
                    Push({{from, name, Add(true)}});
                    break;
            }
        }

        std::set<DiskState> CrashStates() const {
            EXPECT_LE(pending.size(), 12u) << "too many changes waiting on a folder sync";
            std::set<DiskState> states;
            for (size_t mask = 0; mask < (size_t{1} << pending.size()); ++mask) {
                std::vector<std::map<std::string, int>> names;
                for (const Node& node : nodes) names.push_back(node.durableNames);
                for (size_t i = 0; i < pending.size(); ++i) {
                    if (!(mask >> i & 1)) continue;
                    for (const auto& c : pending[i]) {
                        if (c.node < 0) {
                            names[c.folder].erase(c.name);
                        } else {
                            names[c.folder][c.name] = c.node;
                        }
                    }
                }
                DiskState state;
                std::function<void(int, const fs::path&)> walk = [&](int folder,
                                                                     const fs::path& at) {
                    for (const auto& [name, node] : names[folder]) {
                        if (nodes[node].folder) {
                            state.folders.insert((at / name).string());
                            walk(node, at / name);
                        } else {
                            state.files[(at / name).string()] = nodes[node].durable;
                        }
                    }
                };
                walk(0, {});
                states.insert(std::move(state));
            }
            return states;
        }
    };

    bool Inside(const fs::path& path) const {
        auto relative = path.lexically_relative(root_);
        return !relative.empty() && *relative.begin() != "..";
    }
    fs::path Relative(const fs::path& path) const {
        auto relative = path.lexically_relative(root_);
        return relative == "." ? fs::path() : relative;
    }
    void Record(Call call) { calls_.push_back(std::move(call)); }
    int Noted(int result, int fd, Call::Kind kind) {
        if (result == 0 && open_.count(fd)) Record({kind, {}, {}, fd, 0, {}});
        return result;
    }
    int Noted(int result, Call::Kind kind, const char* path, const char* to) {
        if (result == 0 && Inside(path)) {
            Record({kind,
                    Relative(path),
                    kind == Call::Rename || kind == Call::Link ? Relative(to) : fs::path(),
                    -1,
                    0,
                    {}});
        }
        return result;
    }

    fs::path root_;
    DiskState initial_;
    std::vector<Call> calls_;
    std::set<int> open_;
};

// The "turn" a file holds: -1 when missing, -2 when it does not decode.
int32_t TurnIn(const DiskState& state, const std::string& path) {
    auto it = state.files.find(path);
    if (it == state.files.end()) return -1;
    auto decoded = engine::SaveFileFormat::Decode(it->second);
    if (!decoded.ok) return -2;
    return std::get<int32_t>(decoded.entries.at("turn"));
}

std::string Describe(const DiskState& state) {
    std::string text;
    for (const auto& folder : state.folders) text += " [" + folder + "]";
    for (const auto& [path, bytes] : state.files)
        text += " " + path + "=" + std::to_string(TurnIn(state, path));
    return text.empty() ? " (nothing)" : text;
}

void Save(int32_t turn) {
    SaveFiles::SetInt("Game.bc", "turn", turn);
    ASSERT_EQ(SaveFiles::Flush(), 1);
}

class PowerCutTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = storage_test::MakeTempDir();
        SaveFiles::SetFailureInjector(nullptr);
        SaveFiles::SetDirectory(root_);
    }
    void TearDown() override {
        recorder_.reset();
        SaveFiles::Reset();
        SaveFiles::SetDirectory({});
        engine::Paths::SetDataDir({});
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Record() { recorder_ = std::make_unique<PowerCutRecorder>(root_); }
    static void Report(const char* what, size_t states, size_t steps) {
        std::cout << "[ info     ] " << what << ": " << states << " power-cut states over " << steps
                  << " file calls\n";
    }

    fs::path root_;
    std::unique_ptr<PowerCutRecorder> recorder_;
};

// A first save into folders that do not exist yet: once the save is done, no
// power cut may take the folders, and the file with them.
TEST_F(PowerCutTest, CreatedFoldersSurviveAPowerCut) {
    struct Case {
        const char* name;
        const char* folder;  // under the recorded root; none of it exists yet
        void (*useFolder)(const fs::path& folder);
    };
    const Case cases[] = {
        {"the data folder", "home/data/tovran",
         [](const fs::path& folder) {
             engine::Paths::SetDataDir(folder);
             EXPECT_EQ(engine::Paths::DataDir(), folder);
             SaveFiles::SetDirectory({});
         }},
        {"a save folder set directly", "home/saves/tovran",
         [](const fs::path& folder) { SaveFiles::SetDirectory(folder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record();
        c.useFolder(root_ / c.folder);
        Save(1);
        auto states = recorder_->StatesAfter(recorder_->Steps());
        for (const DiskState& state : states) {
            EXPECT_EQ(TurnIn(state, std::string(c.folder) + "/Game.bc"), 1) << Describe(state);
        }
        Report(c.name, states.size(), recorder_->Steps());
        recorder_.reset();
        SaveFiles::Reset();
    }
}

// However the saves are cut, the file on disk is whole and its backup is the
// version before it (or the same one, mid-save): never two saves old, never a
// leftover from something that is gone.
TEST_F(PowerCutTest, TheBackupIsNeverMoreThanOneSaveBehind) {
    struct Case {
        const char* name;
        bool leftoverBackup;  // a backup with no file beside it, from before
        int saves;
    };
    const Case cases[] = {{"saves in a row", false, 4}, {"first save beside a leftover", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root_)) fs::remove(entry.path(), ec);
        if (c.leftoverBackup) {
            WriteBytes(root_ / "Game.bc.bak", engine::SaveFileFormat::Encode({{"turn", 99}}));
        }
        Record();
        for (int turn = 1; turn <= c.saves; ++turn) Save(turn);
        auto states = recorder_->AllStates();
        for (const DiskState& state : states) {
            int32_t main = TurnIn(state, "Game.bc");
            int32_t backup = TurnIn(state, "Game.bc.bak");
            EXPECT_NE(main, -2) << Describe(state);
            if (main == -1) continue;  // nothing saved yet
            if (main <= 1) {
                EXPECT_TRUE(backup == -1 || backup == 1) << Describe(state);
            } else {
                EXPECT_TRUE(backup == main - 1 || backup == main) << Describe(state);
            }
        }
        EXPECT_EQ(TurnIn(*recorder_->StatesAfter(recorder_->Steps()).begin(), "Game.bc"), c.saves);
        Report(c.name, states.size(), recorder_->Steps());
        recorder_.reset();
        SaveFiles::Reset();
    }
}

// Deleting a save file: at no moment may its backup outlive it, or a deleted
// save could come back from it.
TEST_F(PowerCutTest, ADeletedFilesBackupNeverOutlivesIt) {
    for (int turn = 1; turn <= 3; ++turn) Save(turn);
    Record();
    ASSERT_TRUE(SaveFiles::DeleteFile("Game.bc"));
    auto states = recorder_->AllStates();
    for (const DiskState& state : states) {
        if (state.files.count("Game.bc.bak")) {
            EXPECT_TRUE(state.files.count("Game.bc")) << Describe(state);
        }
    }
    auto after = recorder_->StatesAfter(recorder_->Steps());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after.begin()->files.empty()) << Describe(*after.begin());
    Report("delete", states.size(), recorder_->Steps());
}

// A damaged file is restored from its backup, which may be older than what the
// damaged file held: the damaged file is kept beside it first, under a name of
// its own, and never overwritten by a later one.
TEST_F(PowerCutTest, ADamagedFileIsKeptAsideBeforeTheBackupReplacesIt) {
    Save(12);
    Save(13);
    SaveFiles::Reset();
    const std::string good = ReadBytes(root_ / "Game.bc");
    const std::string damaged[] = {good.substr(0, good.size() - 9), good + "trailing"};
    const char* const keptAs[] = {"Game.bc.damaged", "Game.bc.damaged-2"};

    WriteBytes(root_ / "Game.bc", damaged[0]);
    Record();
    {
        LogCapture log;
        EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1), 12) << "the backup's version";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("\"Game.bc.damaged\"")) << log.Lines()[0].text;
    }
    auto states = recorder_->AllStates();
    for (const DiskState& state : states) {
        bool kept = false;
        for (const auto& [path, bytes] : state.files) kept = kept || bytes == damaged[0];
        EXPECT_TRUE(kept) << "the damaged file is lost:" << Describe(state);
        EXPECT_TRUE(TurnIn(state, "Game.bc") == -2 || TurnIn(state, "Game.bc") == 12)
            << Describe(state);
    }
    Report("damaged file restored", states.size(), recorder_->Steps());
    recorder_.reset();

    // Damaged again: the first copy stays as it was.
    SaveFiles::Reset();
    WriteBytes(root_ / "Game.bc", damaged[1]);
    {
        LogCapture log;
        EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1), 12);
        EXPECT_TRUE(log.Contains("\"Game.bc.damaged-2\""));
    }
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ReadBytes(root_ / keptAs[i]), damaged[i]) << keptAs[i];
    EXPECT_EQ(SaveFiles::ListFiles(), std::vector<std::string>{"Game.bc"})
        << "kept copies are no save files";
}

}  // namespace
