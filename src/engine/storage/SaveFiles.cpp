#include "engine/storage/SaveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FileCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/SaveFileFormat.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kTempSuffix = ".tmp";
// Damaged files kept aside: NAME.damaged, then NAME.damaged-2 and on.
constexpr std::string_view kDamagedMark = ".damaged";
// Our files are small; anything far larger is not one of them and is not read
// into memory.
constexpr off_t kMaxFileBytes = 64 * 1024 * 1024;
// How far apart a long line's kept checksums are.
constexpr size_t kMarkStride = 1024;
// The room left before a file's body for its header, which is known only once
// the body is summed: more than the longest header takes.
constexpr size_t kHeaderRoom = 96;

// A file's entries as the store holds them: each value shared, so that the
// entries copied into a file's next version (all but the one a save replaces)
// and those its backup keeps are the same values, not copies of the texts.
using SharedValue = std::shared_ptr<const SaveValue>;
using SharedEntries = std::map<std::string, SharedValue, std::less<>>;

SharedEntries SharedOf(SaveEntries entries) {
    SharedEntries shared;
    for (auto& [key, value] : entries)
        shared.emplace_hint(shared.end(), key, std::make_shared<const SaveValue>(std::move(value)));
    return shared;
}

// SaveFileFormat::Encode of the entries.
std::string EncodeShared(const SharedEntries& entries) {
    std::string body;
    for (const auto& [key, value] : entries) SaveFileFormat::AppendEntry(body, key, *value);
    std::string bytes =
        SaveFileFormat::Header(entries.size(), body.size(), SaveFileFormat::Checksum(body));
    bytes += body;
    return bytes;
}

// A file's bytes where they were made: the text from `from` on. The last
// encoding of a file and its last good version are mostly the same bytes, and
// share them.
struct FileBytes {
    std::shared_ptr<const std::string> text;
    size_t from = 0;

    std::string_view View() const {
        return text ? std::string_view(*text).substr(from) : std::string_view();
    }
    bool Empty() const { return View().empty(); }
};

FileBytes Held(std::string bytes) {
    return FileBytes{std::make_shared<const std::string>(std::move(bytes)), 0};
}

struct FileState {
    bool onDisk = false;  // a file of that name was on disk when read, or has been written since
    bool dirty = false;
    // The last flush of this file failed and said so; a failure that lasts
    // (full disk, read-only folder) is reported once, not every frame.
    bool failing = false;
    // The file on disk may differ from lastGood (a restored backup that could
    // not be put in place): the next flush writes it whatever it holds.
    bool rewrite = false;
    SharedEntries entries;
    // Each entry's line as it was last written and the body's checksum through
    // it: a flush encodes only the entries that changed, and sums the body
    // only from the first change on. A pure function of `entries`: a changed
    // value marks its line stale, to be encoded again at the next flush; keys
    // gone from `entries` are dropped then.
    //
    // A long line also keeps the body's checksum at every kMarkStride bytes
    // of it: a changed text that begins as its old line did (a battle
    // snapshot whose first part stayed) is summed from the last mark inside
    // the part that stayed, when nothing before it changed.
    //
    // The lines are held in the file as last encoded, each by its place: a
    // line that changed is encoded straight into the next file's bytes, and
    // only the lines that stayed are copied there.
    struct EncodedLine {
        size_t at = 0;  // in encodedFile's text
        size_t size = 0;
        uint64_t checksumThrough = 0;
        std::vector<uint64_t> marks;  // marks[i]: through (i + 1) * kMarkStride bytes
        bool stale = false;
    };
    std::map<std::string, EncodedLine, std::less<>> encoded;
    FileBytes encodedFile;
    // The last version known complete and good on disk; it becomes the backup
    // when the file is next replaced. Empty when there is none.
    FileBytes lastGood;
    // The backup on disk is lastGood already, durably (a flush that failed
    // after making it): a retry has no backup to make.
    bool backupIsLastGood = false;
    // Files kept in memory only: the file as the last flush (or restore) left
    // it and its backup, as entries (null when there is none); their bytes
    // are made only when asked for. The two share one copy when they are the
    // same version.
    std::shared_ptr<const SharedEntries> heldFile;
    std::shared_ptr<const SharedEntries> heldBackup;
    // While nothing was changed since then, `entries` is left empty and
    // heldFile is read in its place: the first change copies the other
    // entries back, so a value replaced whole (a turn's snapshot) is never
    // copied at all.
    bool entriesAreHeld = false;
};

struct Store {
    fs::path directory;
    bool directorySet = false;
    // The files are held in memory only; the folder is never read or written.
    bool inMemory = false;
    std::map<std::string, FileState, std::less<>> files;
    // The files of `files` looked up since one last left it, by name: a game
    // uses a handful of files, read and written many times a turn, and a
    // short list is searched faster than the tree. Emptied whenever a file
    // leaves `files`.
    std::vector<std::pair<std::string, FileState*>> looked;
    SaveFiles::FailureInjector injector;
    // Whether syncing the folder's files makes them more durable, as last
    // asked for that folder through those calls.
    fs::path syncCheckedFolder;
    unsigned syncCheckedInstalls = 0;
    bool syncChecked = false;
    bool syncsMatter = true;
    // The folder made (or found) for the files; a folder removed behind our
    // back is made again when a file cannot be created in it.
    fs::path folderMade;
    // Some file may have unsaved writes: set whenever one is marked dirty,
    // cleared by a flush that leaves none, so that the flush of every frame
    // with nothing to save looks at no file.
    bool someDirty = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The file has writes the next flush saves.
void MarkDirty(FileState& state) {
    state.dirty = true;
    TheStore().someDirty = true;
}

// SaveFiles::Directory() without the copy, for the many asks of every flush.
// When the folder is the engine's data folder, the answer lasts until the next
// ask.
const fs::path& Folder() {
    const Store& store = TheStore();
    if (store.directorySet) return store.directory;
    static fs::path dataFolder;
    dataFolder = Paths::DataDir();
    return dataFolder;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A file name is a single path component we made no other use of: nothing that
// climbs out of the folder, hides, or collides with our backups and temporaries.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    if (EndsWith(name, kBackupSuffix) || EndsWith(name, kTempSuffix)) return false;
    if (name.find(kDamagedMark) != std::string_view::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

std::string Quoted(std::string_view name) {
    std::string out = "\"";
    for (unsigned char c : name) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return out + "\"";
}

bool CheckName(std::string_view name) {
    if (IsValidName(name)) return true;
    Log::Error("save file name " + Quoted(name) + " is not allowed");
    return false;
}

// A file's path and its backup's, and their temporary files', made once per
// folder: a flush asks for them several times for every file it writes.
struct FilePaths {
    fs::path main;
    fs::path backup;
    fs::path mainTemp;
    fs::path backupTemp;
};

const FilePaths& PathsOf(std::string_view name) {
    static std::string folder;
    static std::map<std::string, FilePaths, std::less<>> known;
    const fs::path& directory = Folder();
    if (directory.native() != folder) {
        known.clear();
        folder = directory.native();
    }
    auto it = known.find(name);
    if (it == known.end()) {
        FilePaths paths{directory / fs::path(name),
                        directory / fs::path(std::string(name) + std::string(kBackupSuffix))};
        paths.mainTemp = fs::path(paths.main.native() + std::string(kTempSuffix));
        paths.backupTemp = fs::path(paths.backup.native() + std::string(kTempSuffix));
        it = known.emplace(std::string(name), std::move(paths)).first;
    }
    return it->second;
}

const fs::path& MainPath(std::string_view name) {
    return PathsOf(name).main;
}
const fs::path& BackupPath(std::string_view name) {
    return PathsOf(name).backup;
}
// The temporary file beside `target`, for the few files (damaged copies) that
// have no FilePaths.
fs::path TempPath(const fs::path& target) {
    return fs::path(target.native() + std::string(kTempSuffix));
}
fs::path DamagedPath(std::string_view name, int number) {
    std::string suffix(kDamagedMark);
    if (number > 1) suffix += "-" + std::to_string(number);
    return SaveFiles::Directory() / fs::path(std::string(name) + suffix);
}

// A folder in memory loses everything with the machine, synced or not; a crash
// of the process alone loses nothing that was renamed into place. There the
// syncs are left out; the order of the renames keeps every promise.
bool SyncsMatter() {
    Store& store = TheStore();
    FileCalls& calls = FileCalls::Current();
    const fs::path& directory = Folder();
    if (!store.syncChecked || store.syncCheckedInstalls != FileCalls::Installs() ||
        store.syncCheckedFolder.native() != directory.native()) {
        store.syncChecked = true;
        store.syncCheckedInstalls = FileCalls::Installs();
        store.syncCheckedFolder = directory;
        store.syncsMatter = !calls.InMemory(directory.c_str());
    }
    return store.syncsMatter;
}

bool Injected(std::string_view stage, std::string_view name) {
    const auto& injector = TheStore().injector;
    return injector && injector(stage, name);
}

struct ReadResult {
    enum Status { Ok, Missing, Failed } status = Failed;
    std::string bytes;
    std::string error;
};

ReadResult ReadWholeFile(const fs::path& path) {
    ReadResult result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
        result.error = ErrnoText(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
    } else if (info.st_size > kMaxFileBytes) {
        result.error = "too large";
    } else {
        result.bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (true) {
            if (done == result.bytes.size()) result.bytes.resize(done + 4096);
            ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = ErrnoText(errno);
                break;
            }
            if (n == 0) {
                result.bytes.resize(done);
                result.status = ReadResult::Ok;
                break;
            }
            done += static_cast<size_t>(n);
            if (done > static_cast<size_t>(kMaxFileBytes)) {
                result.error = "too large";
                break;
            }
        }
    }
    ::close(fd);
    if (result.status != ReadResult::Ok) result.bytes.clear();
    return result;
}

bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = FileCalls::Current().Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText(errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes `bytes` to a temporary file beside `target`, syncs it and renames it
// over `target`: whoever looks finds the old file or the new one, whole.
bool ReplaceFile(const fs::path& target, const fs::path& temp, std::string_view bytes,
                 std::string_view stage, std::string_view name, std::string& error) {
    FileCalls& calls = FileCalls::Current();
    // Always a new file: a temporary left by a crash may be a hard link to a
    // live file, which writing into it would change.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = calls.Open(temp.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST && calls.Unlink(temp.c_str()) == 0)
        fd = calls.Open(temp.c_str(), kFlags, 0600);
    if (fd < 0 && errno == ENOENT) {
        std::string made;
        if (CreateFolders(temp.parent_path(), made))
            fd = calls.Open(temp.c_str(), kFlags, 0600);
        else
            errno = ENOENT;
    }
    if (fd < 0) {
        error = "cannot create " + temp.filename().string() + ": " + ErrnoText(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    if (ok && SyncsMatter() && calls.Fsync(fd) != 0) {
        error = "sync: " + ErrnoText(errno);
        ok = false;
    }
    if (calls.Close(fd) != 0 && ok) {
        error = "close: " + ErrnoText(errno);
        ok = false;
    }
    if (ok && Injected(stage, name)) {
        error = "simulated failure before rename";
        ok = false;
    }
    if (ok && calls.Rename(temp.c_str(), target.c_str()) != 0) {
        error = "rename: " + ErrnoText(errno);
        ok = false;
    }
    if (!ok) calls.Unlink(temp.c_str());
    return ok;
}

// Makes the renames in the folder durable.
bool SyncDirectory(std::string& error) {
    return !SyncsMatter() || SyncFolder(Folder(), error);
}

// Makes the file as it is on disk, which holds exactly its last good version,
// the backup: a hard link under the backup's temporary name, renamed into
// place. No bytes are copied, and they are already synced. False (with
// `linked` false) when the folder has no hard links or the file is not
// there: the caller writes the backup from memory then.
bool LinkBackup(std::string_view name, const FilePaths& paths, std::string& error, bool& linked) {
    FileCalls& calls = FileCalls::Current();
    const fs::path& main = paths.main;
    const fs::path& temp = paths.backupTemp;
    linked = calls.Link(main.c_str(), temp.c_str()) == 0;
    if (!linked && errno == EEXIST && calls.Unlink(temp.c_str()) == 0)
        linked = calls.Link(main.c_str(), temp.c_str()) == 0;
    if (!linked) return false;
    bool ok = true;
    if (Injected("backup", name)) {
        error = "simulated failure before rename";
        ok = false;
    } else if (calls.Rename(temp.c_str(), paths.backup.c_str()) != 0) {
        error = "rename: " + ErrnoText(errno);
        ok = false;
    }
    if (!ok) calls.Unlink(temp.c_str());
    return ok;
}

// Sets `removed` when there was a file to remove.
bool RemoveIfPresent(const fs::path& path, std::string& error, bool& removed) {
    if (FileCalls::Current().Unlink(path.c_str()) == 0) {
        removed = true;
        return true;
    }
    if (errno == ENOENT) return true;
    error = "cannot delete " + path.filename().string() + ": " + ErrnoText(errno);
    return false;
}

// Keeps the damaged main file beside it under a name of its own, durably,
// before its backup replaces it: the backup may be older than what the damaged
// file held, and that must never be lost unseen. A hard link keeps the file as
// it is, however unreadable; a folder without hard links gets a copy of the
// bytes read. Returns the name given, or empty (with `error`) when it failed.
std::string KeepDamaged(std::string_view name, const std::string* bytes, std::string& error) {
    for (int number = 1; number < 1000; ++number) {
        fs::path kept = DamagedPath(name, number);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(kept, ec))) continue;
        if (FileCalls::Current().Link(MainPath(name).c_str(), kept.c_str()) != 0) {
            if (errno == EEXIST) continue;
            error = "link: " + ErrnoText(errno);
            if (!bytes || !ReplaceFile(kept, TempPath(kept), *bytes, "damaged", name, error))
                return {};
        }
        if (!SyncDirectory(error)) return {};
        return kept.filename().string();
    }
    error = "too many damaged copies";
    return {};
}

// The main file is damaged: keep it aside, then take the backup when it is
// good and put it back in place on disk; otherwise start the file empty.
// `bytes` are the damaged file's, when it could be read.
void RecoverFromBackup(std::string_view name, FileState& state, std::string reason,
                       const std::string* bytes) {
    std::string error;
    std::string kept = KeepDamaged(name, bytes, error);
    if (kept.empty()) {
        Log::Error("could not keep the damaged save file " + Quoted(name) + " aside (" + error +
                   ")");
    } else {
        reason += "; kept as " + Quoted(kept);
    }
    ReadResult backup = ReadWholeFile(BackupPath(name));
    SaveFileFormat::Decoded decoded;
    if (backup.status == ReadResult::Ok) {
        decoded = SaveFileFormat::Decode(backup.bytes);
    } else {
        decoded.error = backup.status == ReadResult::Missing ? "missing" : backup.error;
    }
    if (!decoded.ok) {
        Log::Error("save file " + Quoted(name) + " is damaged (" + reason +
                   ") and its backup is unusable (" + decoded.error + "); starting from defaults");
        return;
    }
    Log::Warning("save file " + Quoted(name) + " is damaged (" + reason +
                 "); restored from its backup");
    state.entries = SharedOf(std::move(decoded.entries));
    state.encoded.clear();
    state.lastGood = Held(std::move(backup.bytes));
    const FilePaths& paths = PathsOf(name);
    if (!ReplaceFile(paths.main, paths.mainTemp, state.lastGood.View(), "write", name, error) ||
        !SyncDirectory(error)) {
        Log::Error("could not put the backup of " + Quoted(name) + " in place (" + error +
                   "); it is written again at the next save");
        MarkDirty(state);
        state.rewrite = true;
    }
}

// The in-memory copy of a (valid) file name, read from disk on first use.
FileState& Load(std::string_view name) {
    Store& store = TheStore();
    auto it = store.files.find(name);
    if (it != store.files.end()) return it->second;
    FileState& state = store.files[std::string(name)];
    if (store.inMemory || Folder().empty()) return state;
    ReadResult main = ReadWholeFile(MainPath(name));
    if (main.status == ReadResult::Missing) return state;
    state.onDisk = true;
    if (main.status == ReadResult::Failed) {
        RecoverFromBackup(name, state, "unreadable: " + main.error, nullptr);
        return state;
    }
    SaveFileFormat::Decoded decoded = SaveFileFormat::Decode(main.bytes);
    if (!decoded.ok) {
        RecoverFromBackup(name, state, decoded.error, &main.bytes);
        return state;
    }
    state.entries = SharedOf(std::move(decoded.entries));
    state.encoded.clear();
    state.lastGood = Held(std::move(main.bytes));
    return state;
}

// The in-memory copy of a file, read from disk on first use; null (with an
// error line) when the name is not allowed. A name held in memory was checked
// when it was first used (only checked names are ever held), so the many
// reads and writes of a file held already are not checked again.
FileState* Checked(std::string_view name) {
    Store& store = TheStore();
    for (const auto& [seen, state] : store.looked)
        if (std::string_view(seen) == name) return state;
    FileState* state = nullptr;
    if (auto it = store.files.find(name); it != store.files.end()) {
        state = &it->second;
    } else {
        if (!CheckName(name)) return nullptr;
        state = &Load(name);
    }
    store.looked.emplace_back(std::string(name), state);
    return state;
}

// The file's entries as a caller sees them, unsaved changes included.
const SharedEntries& Entries(const FileState& state) {
    return state.entriesAreHeld ? *state.heldFile : state.entries;
}

// A file held in memory is about to change `key`: its entries are taken back
// from the held file, all but that key's, which the change replaces or removes.
// The values stay shared with the held file (and later its backup): only the
// entries' keys and handles are copied, never a text.
void TakeBackEntries(FileState& state, std::string_view key) {
    if (!state.entriesAreHeld) return;
    state.entries.clear();
    for (const auto& [name, value] : *state.heldFile)
        if (name != key) state.entries.emplace_hint(state.entries.end(), name, value);
    state.entriesAreHeld = false;
}

// Sums the line from byte `from` on, `checksum` being the body's sum before
// that byte and `from` a multiple of kMarkStride, keeping the marks on the way
// (those before `from` are the line's already); returns the sum through the
// line.
uint64_t SumLine(FileState::EncodedLine& encoded, std::string_view line, size_t from,
                 uint64_t checksum) {
    encoded.marks.resize(from / kMarkStride);
    for (; line.size() - from >= kMarkStride; from += kMarkStride) {
        checksum = SaveFileFormat::Checksum(line.substr(from, kMarkStride), checksum);
        encoded.marks.push_back(checksum);
    }
    return SaveFileFormat::Checksum(line.substr(from), checksum);
}

// How many of the first `most` strides of two texts are the same.
size_t SameStrides(std::string_view a, std::string_view b, size_t most) {
    size_t n = 0;
    while (n < most && (n + 1) * kMarkStride <= std::min(a.size(), b.size()) &&
           std::memcmp(a.data() + n * kMarkStride, b.data() + n * kMarkStride, kMarkStride) == 0)
        ++n;
    return n;
}

// The file's bytes, as SaveFileFormat::Encode gives them, from the lines kept
// for the entries that did not change.
FileBytes EncodeFile(FileState& state) {
    // The lines kept are in the last encoding's bytes.
    const std::shared_ptr<const std::string> previous = state.encodedFile.text;
    std::string next;
    // Room for every line as it comes (escapes aside), so that the bytes
    // made so far are never moved.
    size_t room = kHeaderRoom;
    for (const auto& [key, value] : state.entries) {
        room += key.size() + 16;
        if (const auto* text = std::get_if<std::string>(value.get())) room += text->size();
    }
    next.reserve(room);
    next.assign(kHeaderRoom, ' ');
    auto cached = state.encoded.begin();
    uint64_t checksum = SaveFileFormat::kChecksumStart;
    // The lines so far are those the kept checksums were summed over.
    bool sameSoFar = true;
    for (const auto& [key, value] : state.entries) {
        while (cached != state.encoded.end() && cached->first < key) {
            cached = state.encoded.erase(cached);
            sameSoFar = false;
        }
        if (cached == state.encoded.end() || cached->first != key) {
            cached = state.encoded.emplace_hint(cached, key, FileState::EncodedLine{});
            cached->second.stale = true;
            sameSoFar = false;
        }
        FileState::EncodedLine& encoded = cached->second;
        const size_t at = next.size();
        if (encoded.stale) {
            SaveFileFormat::AppendEntry(next, key, *value);
            const std::string_view fresh = std::string_view(next).substr(at);
            // The marks inside the part that stayed hold while every line
            // before is as it was when they were summed.
            const size_t from =
                sameSoFar && !encoded.marks.empty()
                    ? SameStrides(std::string_view(*previous).substr(encoded.at, encoded.size),
                                  fresh, encoded.marks.size()) *
                          kMarkStride
                    : 0;
            if (from > 0) checksum = encoded.marks[from / kMarkStride - 1];
            encoded.stale = false;
            sameSoFar = false;
            encoded.at = at;
            encoded.size = fresh.size();
            checksum = SumLine(encoded, fresh, from, checksum);
            encoded.checksumThrough = checksum;
        } else {
            next.append(*previous, encoded.at, encoded.size);
            encoded.at = at;
            if (sameSoFar) {
                checksum = encoded.checksumThrough;
            } else {
                checksum = SumLine(encoded, std::string_view(next).substr(at), 0, checksum);
                encoded.checksumThrough = checksum;
            }
        }
        ++cached;
    }
    state.encoded.erase(cached, state.encoded.end());
    const std::string header =
        SaveFileFormat::Header(state.entries.size(), next.size() - kHeaderRoom, checksum);
    const size_t from = kHeaderRoom - header.size();
    next.replace(from, header.size(), header);
    state.encodedFile = FileBytes{std::make_shared<const std::string>(std::move(next)), from};
    return state.encodedFile;
}

bool SameBits(const SaveValue& a, const SaveValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Whether two sets of entries encode to the same bytes.
bool SameEntries(const SharedEntries& a, const SharedEntries& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.first == y.first &&
                      (x.second == y.second || SameBits(*x.second, *y.second));
           });
}

// Whether the entries' bytes would be more than a file may hold. Each line
// takes at most twice its key and text (every byte escaped) and sixteen more,
// so the bytes are made only when that bound is over.
bool TooLarge(const SharedEntries& entries) {
    size_t most = kHeaderRoom;
    for (const auto& [key, value] : entries) {
        most += 2 * key.size() + 16;
        if (const auto* text = std::get_if<std::string>(value.get())) most += 2 * text->size();
    }
    return most > static_cast<size_t>(kMaxFileBytes) &&
           EncodeShared(entries).size() > static_cast<size_t>(kMaxFileBytes);
}

bool WriteOne(const std::string& name, FileState& state) {
    auto fail = [&](const std::string& error) {
        if (!state.failing) {
            Log::Error("could not save " + Quoted(name) + ": " + error +
                       "; trying again at every flush");
        }
        state.failing = true;
        return false;
    };
    const fs::path& directory = Folder();
    if (directory.empty()) return fail("no data folder");
    Store& store = TheStore();
    if (store.inMemory) {
        if (!state.entriesAreHeld && TooLarge(state.entries)) return fail("too large");
        // The entries become the file, and the version before them its
        // backup, as a replaced file's would; a backup left with no good file
        // before this one goes, as on disk. Entries the same as the file's
        // (values set to what they were) leave the file and its backup be.
        if (!state.entriesAreHeld &&
            !(state.heldFile && SameEntries(state.entries, *state.heldFile))) {
            state.heldBackup = std::move(state.heldFile);
            state.heldFile = std::make_shared<const SharedEntries>(std::move(state.entries));
        }
        state.entries.clear();
        state.entriesAreHeld = true;
        state.backupIsLastGood = false;
        state.onDisk = true;
        state.dirty = false;
        state.rewrite = false;
        state.failing = false;
        return true;
    }
    const FileBytes encoded = EncodeFile(state);
    const std::string_view bytes = encoded.View();
    // Refused rather than written: it could not be read back.
    if (bytes.size() > static_cast<size_t>(kMaxFileBytes)) return fail("too large");
    // The disk already holds exactly these bytes, complete and synced (values
    // set to what they were): writing them again would change nothing that a
    // later read or a power cut could see.
    if (!state.failing && !state.rewrite && state.onDisk && !state.lastGood.Empty() &&
        bytes == state.lastGood.View()) {
        state.dirty = false;
        return true;
    }
    std::string error;
    if (store.folderMade != directory) {
        if (!CreateFolders(directory, error))
            return fail("cannot create the data folder: " + error);
        store.folderMade = directory;
    }
    const FilePaths& paths = PathsOf(name);
    bool hadPrevious = !state.lastGood.Empty();
    bool backupChanged = false;
    if (hadPrevious) {
        // When the contents did not change (a value set to what it was, or a
        // retry after the rename went through) the backup already holds the
        // version before; overwriting it with the current one would lose that.
        if (bytes != state.lastGood.View() && !state.backupIsLastGood) {
            // The file on disk is its last good version unless a restored
            // backup could not be put in place.
            bool linked = false;
            if (!state.rewrite && LinkBackup(name, paths, error, linked)) {
                backupChanged = true;
            } else if (linked) {
                return fail("backup: " + error);
            } else {
                if (!ReplaceFile(paths.backup, paths.backupTemp, state.lastGood.View(), "backup",
                                 name, error))
                    return fail("backup: " + error);
                backupChanged = true;
            }
        }
    } else if (!RemoveIfPresent(paths.backup, error, backupChanged)) {
        // A backup left with no good file before this one belongs to something
        // that is gone; it must never be restored over this file.
        return fail(error);
    }
    // The backup's new state reaches the disk before the file is replaced:
    // renames awaiting one folder sync may land in any order, and a power cut
    // could then keep the new file beside a backup two saves old.
    if (backupChanged && !SyncDirectory(error)) return fail(error);
    if (backupChanged && hadPrevious) state.backupIsLastGood = true;
    if (!ReplaceFile(paths.main, paths.mainTemp, bytes, "write", name, error)) return fail(error);
    state.lastGood = encoded;
    state.backupIsLastGood = false;
    state.onDisk = true;
    if (Injected("rename", name)) return fail("simulated failure before the folder sync");
    if (!SyncDirectory(error)) return fail(error);
    state.dirty = false;
    state.rewrite = false;
    if (state.failing) Log::Info("save file " + Quoted(name) + " saved again");
    state.failing = false;
    return true;
}

const char* TypeName(const SaveValue& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

// The value of the key when it holds a T; null (with a warning for a wrong
// type) otherwise.
template <typename T>
const T* Find(std::string_view file, std::string_view key, const char* wanted,
              const SharedValue** held = nullptr) {
    const FileState* state = Checked(file);
    if (!state) return nullptr;
    const SharedEntries& entries = Entries(*state);
    auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    if (held) *held = &it->second;
    const T* value = std::get_if<T>(it->second.get());
    if (!value) {
        Log::Warning("save file " + Quoted(file) + ": key " + Quoted(key) + " holds a " +
                     TypeName(*it->second) + ", not a " + wanted + "; using the default");
    }
    return value;
}

void Put(std::string_view file, std::string_view key, SaveValue value) {
    FileState* held = Checked(file);
    if (!held) return;
    FileState& state = *held;
    if (state.entriesAreHeld) {
        const SharedEntries& entries = *state.heldFile;
        if (auto it = entries.find(key); it != entries.end() && SameBits(*it->second, value))
            return;
        TakeBackEntries(state, key);
    }
    auto it = state.entries.find(key);
    if (it == state.entries.end()) {
        state.entries.emplace(std::string(key),
                              std::make_shared<const SaveValue>(std::move(value)));
    } else {
        // The same value again leaves the file as it is (floats compared by
        // their bits, as they are saved).
        if (SameBits(*it->second, value)) return;
        it->second = std::make_shared<const SaveValue>(std::move(value));
    }
    if (auto line = state.encoded.find(key); line != state.encoded.end()) line->second.stale = true;
    MarkDirty(state);
}

}  // namespace

void SaveFiles::SetDirectory(const std::filesystem::path& directory, Keep keep) {
    Store& store = TheStore();
    size_t unsaved = 0;
    for (const auto& [name, state] : store.files) unsaved += state.dirty ? 1 : 0;
    if (unsaved > 0) {
        Log::Warning("save folder changed: unsaved changes of " + std::to_string(unsaved) +
                     " save files dropped");
    }
    store.files.clear();
    store.looked.clear();
    store.folderMade.clear();
    store.directory = directory;
    store.directorySet = !directory.empty();
    store.inMemory = keep == Keep::InMemory;
}

std::filesystem::path SaveFiles::Directory() {
    const Store& store = TheStore();
    if (store.directorySet) return store.directory;
    return Paths::DataDir();
}

bool SaveFiles::HasKey(std::string_view file, std::string_view key) {
    const FileState* state = Checked(file);
    return state && Entries(*state).contains(key);
}

bool SaveFiles::HasKeys(std::string_view file) {
    const FileState* state = Checked(file);
    return state && !Entries(*state).empty();
}

int32_t SaveFiles::GetInt(std::string_view file, std::string_view key, int32_t defaultValue) {
    const int32_t* value = Find<int32_t>(file, key, "int");
    return value ? *value : defaultValue;
}

float SaveFiles::GetFloat(std::string_view file, std::string_view key, float defaultValue) {
    const float* value = Find<float>(file, key, "float");
    return value ? *value : defaultValue;
}

std::string SaveFiles::GetString(std::string_view file, std::string_view key,
                                 std::string_view defaultValue) {
    const std::string* value = Find<std::string>(file, key, "string");
    return value ? *value : std::string(defaultValue);
}

std::shared_ptr<const std::string> SaveFiles::GetSharedString(std::string_view file,
                                                              std::string_view key) {
    const SharedValue* held = nullptr;
    const std::string* value = Find<std::string>(file, key, "string", &held);
    // The text's own handle is the value's: it lives as long as the value.
    return value ? std::shared_ptr<const std::string>(*held, value) : nullptr;
}

void SaveFiles::SetInt(std::string_view file, std::string_view key, int32_t value) {
    Put(file, key, value);
}

void SaveFiles::SetFloat(std::string_view file, std::string_view key, float value) {
    Put(file, key, value);
}

void SaveFiles::SetString(std::string_view file, std::string_view key, std::string value) {
    Put(file, key, std::move(value));
}

bool SaveFiles::DeleteKey(std::string_view file, std::string_view key) {
    FileState* state = Checked(file);
    if (!state) return false;
    if (state->entriesAreHeld) {
        if (!state->heldFile->contains(key)) return false;
        TakeBackEntries(*state, key);
        MarkDirty(*state);
        return true;
    }
    auto it = state->entries.find(key);
    if (it == state->entries.end()) return false;
    state->entries.erase(it);
    MarkDirty(*state);
    return true;
}

bool SaveFiles::DeleteFile(std::string_view file) {
    if (!CheckName(file)) return false;
    Store& store = TheStore();
    if (auto it = store.files.find(file); it != store.files.end()) {
        store.files.erase(it);
        store.looked.clear();
    }
    // A file held in memory, and its backup, went with its copy.
    if (store.inMemory || Directory().empty()) return true;
    // The backup goes first, and is durably gone before the file goes: a
    // crash or power cut in between leaves the file without a backup, never a
    // backup of a deleted file waiting to come back.
    std::string error;
    bool backupRemoved = false;
    bool fileRemoved = false;
    const FilePaths& paths = PathsOf(file);
    bool ok = RemoveIfPresent(paths.backup, error, backupRemoved) &&
              RemoveIfPresent(paths.backupTemp, error, backupRemoved) &&
              (!backupRemoved || SyncDirectory(error)) &&
              RemoveIfPresent(paths.main, error, fileRemoved) &&
              RemoveIfPresent(paths.mainTemp, error, fileRemoved) &&
              (!fileRemoved || SyncDirectory(error));
    if (!ok) Log::Error("could not delete save file " + Quoted(file) + ": " + error);
    return ok;
}

bool SaveFiles::FileExists(std::string_view file) {
    if (!CheckName(file)) return false;
    const Store& store = TheStore();
    if (auto it = store.files.find(file); it != store.files.end())
        return it->second.onDisk || it->second.dirty;
    if (store.inMemory || Directory().empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(MainPath(file), ec);
}

bool SaveFiles::Backup(std::string_view file) {
    if (!CheckName(file)) return false;
    Store& store = TheStore();
    if (store.inMemory) {
        auto it = store.files.find(file);
        if (it == store.files.end() || !it->second.heldFile) {
            Log::Error("cannot back up save file " + Quoted(file) + ": it does not exist");
            return false;
        }
        it->second.heldBackup = it->second.heldFile;
        it->second.backupIsLastGood = false;
        return true;
    }
    if (Directory().empty()) return false;
    ReadResult main = ReadWholeFile(MainPath(file));
    SaveFileFormat::Decoded decoded;
    if (main.status == ReadResult::Ok) decoded = SaveFileFormat::Decode(main.bytes);
    if (!decoded.ok) {
        std::string why = main.status == ReadResult::Missing ? "it does not exist"
                          : main.status == ReadResult::Failed
                              ? "it is unreadable: " + main.error
                              : "it is damaged (" + decoded.error + ")";
        Log::Error("cannot back up save file " + Quoted(file) + ": " + why);
        return false;
    }
    std::string error;
    // The backup is now the file as it is on disk, whatever the copy in
    // memory believes.
    if (auto it = TheStore().files.find(file); it != TheStore().files.end())
        it->second.backupIsLastGood = false;
    if (!ReplaceFile(BackupPath(file), PathsOf(file).backupTemp, main.bytes, "backup", file,
                     error) ||
        !SyncDirectory(error)) {
        Log::Error("cannot back up save file " + Quoted(file) + ": " + error);
        return false;
    }
    return true;
}

bool SaveFiles::Restore(std::string_view file) {
    if (!CheckName(file)) return false;
    Store& store = TheStore();
    if (store.inMemory) {
        auto it = store.files.find(file);
        if (it == store.files.end() || !it->second.heldBackup) {
            Log::Error("cannot restore save file " + Quoted(file) + ": it has no backup");
            return false;
        }
        // The backup becomes the file, and what is read, as it is.
        FileState& state = it->second;
        state.onDisk = true;
        state.dirty = false;
        state.heldFile = state.heldBackup;
        state.entries.clear();
        state.entriesAreHeld = true;
        state.backupIsLastGood = false;
        return true;
    }
    if (Directory().empty()) return false;
    ReadResult backup = ReadWholeFile(BackupPath(file));
    SaveFileFormat::Decoded decoded;
    if (backup.status == ReadResult::Ok) decoded = SaveFileFormat::Decode(backup.bytes);
    if (!decoded.ok) {
        std::string why = backup.status == ReadResult::Missing ? "it has no backup"
                          : backup.status == ReadResult::Failed
                              ? "its backup is unreadable: " + backup.error
                              : "its backup is damaged (" + decoded.error + ")";
        Log::Error("cannot restore save file " + Quoted(file) + ": " + why);
        return false;
    }
    std::string error;
    if (!ReplaceFile(MainPath(file), PathsOf(file).mainTemp, backup.bytes, "write", file, error) ||
        !SyncDirectory(error)) {
        Log::Error("cannot restore save file " + Quoted(file) + ": " + error);
        return false;
    }
    FileState& state = TheStore().files[std::string(file)];
    state.onDisk = true;
    state.dirty = false;
    state.entries = SharedOf(std::move(decoded.entries));
    state.encoded.clear();
    state.lastGood = Held(std::move(backup.bytes));
    state.backupIsLastGood = false;
    return true;
}

std::string SaveFiles::StoredBytes(std::string_view file) {
    if (!CheckName(file)) return {};
    const Store& store = TheStore();
    if (store.inMemory) {
        auto it = store.files.find(file);
        if (it == store.files.end() || !it->second.heldFile) return {};
        return EncodeShared(*it->second.heldFile);
    }
    if (Directory().empty()) return {};
    ReadResult main = ReadWholeFile(MainPath(file));
    return main.status == ReadResult::Ok ? std::move(main.bytes) : std::string();
}

std::optional<std::string> SaveFiles::StoredString(std::string_view file, std::string_view key) {
    if (!CheckName(file)) return std::nullopt;
    const Store& store = TheStore();
    if (store.inMemory) {
        auto it = store.files.find(file);
        if (it == store.files.end() || !it->second.heldFile) return std::nullopt;
        const SharedEntries& held = *it->second.heldFile;
        auto value = held.find(key);
        if (value == held.end()) return std::nullopt;
        const std::string* text = std::get_if<std::string>(value->second.get());
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    const std::string bytes = StoredBytes(file);
    if (bytes.empty()) return std::nullopt;
    SaveFileFormat::Decoded decoded = SaveFileFormat::Decode(bytes);
    if (!decoded.ok) return std::nullopt;
    auto value = decoded.entries.find(key);
    if (value == decoded.entries.end()) return std::nullopt;
    std::string* text = std::get_if<std::string>(&value->second);
    return text ? std::optional<std::string>(std::move(*text)) : std::nullopt;
}

bool SaveFiles::StoredStringIs(std::string_view file, std::string_view key, std::string_view text) {
    if (!CheckName(file)) return false;
    const Store& store = TheStore();
    if (store.inMemory) {
        auto it = store.files.find(file);
        if (it == store.files.end() || !it->second.heldFile) return false;
        const SharedEntries& held = *it->second.heldFile;
        auto value = held.find(key);
        if (value == held.end()) return false;
        const std::string* stored = std::get_if<std::string>(value->second.get());
        return stored && *stored == text;
    }
    const std::optional<std::string> stored = StoredString(file, key);
    return stored && *stored == text;
}

std::vector<std::string> SaveFiles::Keys(std::string_view file) {
    std::vector<std::string> keys;
    const FileState* state = Checked(file);
    if (!state) return keys;
    for (const auto& [key, value] : Entries(*state)) keys.push_back(key);
    return keys;
}

std::vector<std::string> SaveFiles::ListFiles() {
    std::set<std::string> names;
    const Store& store = TheStore();
    fs::path directory = store.inMemory ? fs::path() : Directory();
    std::error_code ec;
    if (!directory.empty() && fs::is_directory(directory, ec)) {
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            std::string name = it->path().filename().string();
            if (IsValidName(name)) names.insert(std::move(name));
        }
        if (ec) Log::Error("could not list the save folder: " + ec.message());
    }
    for (const auto& [name, state] : store.files) {
        if (state.dirty || (store.inMemory && state.onDisk)) names.insert(name);
    }
    return {names.begin(), names.end()};
}

int SaveFiles::Flush() {
    Store& store = TheStore();
    if (!store.someDirty) return 0;
    int written = 0;
    bool stillDirty = false;
    for (auto& [name, state] : store.files) {
        if (state.dirty && WriteOne(name, state)) ++written;
        stillDirty = stillDirty || state.dirty;
    }
    store.someDirty = stillDirty;
#ifdef __EMSCRIPTEN__
    // In the browser the data folder is a copy of the page's IndexedDB
    // storage: the page writes it back now, so a closed tab keeps this flush.
    if (written > 0)
        EM_ASM({
            if (Module['tovranSyncSaves']) Module['tovranSyncSaves']();
        });
#endif
    return written;
}

void SaveFiles::Reset() {
    TheStore().files.clear();
    TheStore().looked.clear();
    TheStore().folderMade.clear();
}

int SaveFiles::InstallFlushHook(Engine& engine) {
    return engine.AddHook(FramePhase::Flush, [] { SaveFiles::Flush(); });
}

void SaveFiles::SetFailureInjector(FailureInjector injector) {
    TheStore().injector = std::move(injector);
}

}  // namespace engine
