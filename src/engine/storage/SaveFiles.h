#pragma once
// Named save files of typed values (int, float, string) by key, in one data
// folder. Each file is read into memory once, on first use; reads and writes
// work on that copy and a write only marks the file dirty. Flush(), run by the
// engine at the end of every frame, writes each dirty file as a whole: a
// temporary file in the same folder, synced, then renamed over the old one, and
// the folder synced. Before the file is replaced, its previous good version
// becomes the backup (NAME.bak: a hard link to the file as it is on disk, or
// where there are none a copy written by temporary file, either renamed into
// place, the folder synced before the file's own rename), so at every instant
// both the file and its backup are complete on disk, even after a power cut,
// and the backup is never more than one save behind. A folder the files need is
// created with its parent synced. In a folder held in memory (tmpfs), which
// nothing outlives a power cut in, the syncs are left out.
//
// A damaged file (empty, truncated, garbled, bad checksum) is detected when it
// is read, kept aside (NAME.damaged, or NAME.damaged-2 and on when that is
// taken) and restored from its backup with a warning naming both; when the
// backup is unusable too, the file reads as empty (callers get their defaults)
// and an error line says so. Main thread only.
//
// Files may instead be kept in memory only, for a process that nothing it
// saves outlives (the simulator's runs, whose folder is thrown away with
// them): nothing needs keeping safe there. A flush holds each changed file's
// entries as they are then, as the file, and the version before as its
// backup; no bytes are made, except when StoredBytes asks for them, and then
// they are exactly the bytes the folder would hold. Reads, backups, restores,
// deletes and listings see the held files as they would see the folder.
// Nothing is read from or written to the folder: a file not held yet is
// missing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class SaveFiles {
public:
    // Where a flush puts the files: in the folder, kept safe, or held in
    // memory only (see above).
    enum class Keep { OnDisk, InMemory };
    // The folder the files live in. Tests and the command line set it; until
    // then (or after an empty path) it is the engine's data folder. Changing it
    // forgets the in-memory copies (unsaved writes are dropped with a warning),
    // and with them every file held in memory.
    static void SetDirectory(const std::filesystem::path& directory, Keep keep = Keep::OnDisk);
    static std::filesystem::path Directory();

    // Whether the file (loading it if needed) holds the key.
    static bool HasKey(std::string_view file, std::string_view key);
    // Whether the file (loading it if needed) holds any key.
    static bool HasKeys(std::string_view file);
    // The stored value, or the default when the file or key is missing or the
    // key holds another type (the last with a warning).
    static int32_t GetInt(std::string_view file, std::string_view key, int32_t defaultValue);
    static float GetFloat(std::string_view file, std::string_view key, float defaultValue);
    static std::string GetString(std::string_view file, std::string_view key,
                                 std::string_view defaultValue);
    // The stored text itself, shared with the store instead of copied (it
    // stays as it is when the key is written again); null where GetString
    // gives its default.
    static std::shared_ptr<const std::string> GetSharedString(std::string_view file,
                                                              std::string_view key);

    // Store in memory; the next Flush() writes the file (creating it).
    static void SetInt(std::string_view file, std::string_view key, int32_t value);
    static void SetFloat(std::string_view file, std::string_view key, float value);
    // The text is taken over: a caller done with it passes it on unread.
    static void SetString(std::string_view file, std::string_view key, std::string value);
    // Removes the key; true when it was there.
    static bool DeleteKey(std::string_view file, std::string_view key);

    // Removes the file, its backup and its in-memory copy at once, unsaved
    // writes included; the next access starts an empty file. False on an I/O
    // error.
    static bool DeleteFile(std::string_view file);
    // True when the file is on disk or has unsaved writes.
    static bool FileExists(std::string_view file);
    // Copies the file as it is on disk to its backup now; false (with a log
    // line) when there is no good file to copy.
    static bool Backup(std::string_view file);
    // Replaces the file, on disk and in memory, by its backup (unsaved writes
    // are dropped); false (with a log line) when the backup is missing or bad.
    static bool Restore(std::string_view file);

    // The file's bytes as they are kept now, on disk or held in memory (not
    // its unsaved writes): what the next start would read. Empty when there
    // is no file.
    static std::string StoredBytes(std::string_view file);
    // The text the file's stored bytes (as StoredBytes gives them) hold under
    // the key, as decoding them gives it; none when there is no file, its
    // bytes do not decode, or the key holds no text. Files held in memory give
    // it without making the bytes: they are made from those very entries.
    static std::optional<std::string> StoredString(std::string_view file, std::string_view key);
    // Whether StoredString would give exactly `text`, without copying it out
    // of a file held in memory.
    static bool StoredStringIs(std::string_view file, std::string_view key, std::string_view text);

    // Keys of the file, sorted.
    static std::vector<std::string> Keys(std::string_view file);
    // Save files of the folder (not backups or temporary files) and files with
    // unsaved writes, sorted.
    static std::vector<std::string> ListFiles();

    // Writes every dirty file; returns how many were written. A file that fails
    // stays dirty (with an error line) and is tried again next time.
    static int Flush();
    // Forgets every in-memory copy without writing (tests; after a fork); files
    // held in memory only are gone with them.
    static void Reset();

    // Registers Flush() at the engine's flush phase; returns the hook id.
    static int InstallFlushHook(Engine& engine);

    // Test hook, asked at each step of writing a file: "backup" (backup written,
    // not yet renamed into place), "write" (file written and synced, not yet
    // renamed), "rename" (renamed, folder not yet synced), "damaged" (a copy of
    // a damaged file written, not yet renamed). Returning true makes
    // that step fail as an I/O error would.
    using FailureInjector = std::function<bool(std::string_view stage, std::string_view file)>;
    static void SetFailureInjector(FailureInjector injector);
};

}  // namespace engine
