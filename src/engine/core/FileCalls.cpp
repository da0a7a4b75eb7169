/*
 * Passes file-system calls to POSIX unless a replacement is installed, and builds the two durable
 * folder operations on top. SyncFolder and CreateFolders go through Current(), so an installed
 * object sees their opens, syncs, closes and mkdirs, while the is_directory probes ask the file
 * system directly. Both report failure as false, with a message made from errno.
 */
#include "engine/core/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::atomic<FileCalls*> installed{nullptr};
std::atomic<unsigned> installs{0};

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

int FileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::Close(int fd) {
    return ::close(fd);
}
int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::Link(const char* from, const char* to) {
    return ::link(from, to);
}
int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}
int FileCalls::Mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}
bool FileCalls::InMemory(const char* folder) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    struct statfs info {};
    if (::statfs(folder, &info) != 0) return false;
    return info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC;
#else
    (void)folder;
    return false;
#endif
}

FileCalls& FileCalls::Current() {
    static FileCalls posix;
    FileCalls* calls = installed.load();
    return calls ? *calls : posix;
}

void FileCalls::Install(FileCalls* calls) {
    // Pointer first, then the count: a thread that sees the new count no longer gets the old calls
    // from Current().
    installed.store(calls);
    ++installs;
}

unsigned FileCalls::Installs() {
    return installs.load();
}

bool SyncFolder(const fs::path& folder, std::string& error) {
    FileCalls& calls = FileCalls::Current();
    int fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        error = "cannot open the folder: " + ErrnoText(errno);
        return false;
    }
    bool ok = calls.Fsync(fd) == 0;
    // The message is built before Close, which may change errno.
    if (!ok) error = "folder sync: " + ErrnoText(errno);
    calls.Close(fd);
    return ok;
}

bool CreateFolders(const fs::path& folder, std::string& error) {
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    fs::path parent = folder.parent_path();
    // Ancestors come first: with only a present, a/b/c makes a/b and syncs a, then makes a/b/c and
    // syncs a/b. The root is its own parent, which ends the recursion.
    if (parent != folder && !CreateFolders(parent, error)) return false;
    if (FileCalls::Current().Mkdir(folder.c_str(), 0777) != 0) {
        // Kept at once, because the probe below may overwrite errno.
        int failure = errno;
        // Mkdir also fails when someone else made the folder since the first check; that counts as
        // success.
        if (!fs::is_directory(folder, ec)) {
            error = "cannot create " + folder.string() + ": " + ErrnoText(failure);
            return false;
        }
    }
    // A one-part relative name has an empty parent, which cannot be opened; its names live in the
    // current folder.
    return SyncFolder(parent.empty() ? fs::path(".") : parent, error);
}

}  // namespace engine
