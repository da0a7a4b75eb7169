#pragma once
// The file-system calls that change what is on disk (the save files, the data
// folder), behind one seam. By default each forwards to the POSIX call of the
// same name, with its result and errno; tests install a recorder to rebuild
// what a power cut after any call would leave.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Link(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Mkdir(const char* path, mode_t mode);
    // True when the folder is on a file system held in memory only (tmpfs,
    // ramfs): nothing in it outlives the machine, so a sync there makes
    // nothing more durable. False when it cannot tell.
    virtual bool InMemory(const char* folder);

    // The calls in use: the POSIX ones unless others are installed.
    static FileCalls& Current();
    // Installs `calls` (not owned; null goes back to POSIX). Tests only.
    static void Install(FileCalls* calls);
    // Counts the installs: what was learnt through the calls in use holds
    // while it stays the same (a new set of calls may sit at an old address).
    static unsigned Installs();
};

// Makes the names in `folder` (files created, renamed, deleted) durable.
bool SyncFolder(const std::filesystem::path& folder, std::string& error);

// Creates `folder` and each missing ancestor. The parent of each folder made is
// synced, so a power cut cannot take the new folder and all written into it.
bool CreateFolders(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
