#include "data/TableLoader.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <unordered_map>

#include "data/DataManager.h"

namespace tovran {
namespace {

// Template names are fixed words and numbers; anything that could leave the
// tables folder is refused.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Every scene change asks for the file of every table, and joining paths
// shows in profiles: each file is made once for the content folder.
const std::filesystem::path& TableFile(const std::string& name) {
    static std::string folder;
    static std::unordered_map<std::string, std::filesystem::path> files;
    const std::filesystem::path& content = DataManager::ContentDir();
    if (content.native() != folder) {
        files.clear();
        folder = content.native();
    }
    auto it = files.find(name);
    if (it == files.end()) it = files.emplace(name, content / "tables" / (name + ".json")).first;
    return it->second;
}

// What tells a file's versions apart: its size and modification time, both
// from one look at the file.
struct FileStamp {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::int64_t size = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file (links followed); false for anything else or
// when the file cannot be looked at.
bool StampOf(const std::filesystem::path& file, FileStamp& stamp) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp = {static_cast<std::int64_t>(info.st_mtim.tv_sec),
             static_cast<std::int64_t>(info.st_mtim.tv_nsec),
             static_cast<std::int64_t>(info.st_size)};
    return true;
}

// The documents held while their tables are built, the latest first.
const TableLoader::Holding*& HeldDocuments() {
    thread_local const TableLoader::Holding* latest = nullptr;
    return latest;
}

bool& FilesFixed() {
    static bool fixed = false;
    return fixed;
}

}  // namespace

void TableLoader::SetFilesFixed(bool fixed) {
    FilesFixed() = fixed;
}

TableLoader::Holding::Holding(const std::string& name, std::shared_ptr<const Json> document)
    : name_(name), document_(std::move(document)), outer_(HeldDocuments()) {
    HeldDocuments() = this;
}

TableLoader::Holding::~Holding() {
    HeldDocuments() = outer_;
}

std::string TableLoader::FileLabel(const std::string& name) {
    return "tables/" + name + ".json";
}

std::filesystem::path TableLoader::FilePath(const std::string& name) {
    return TableFile(name);
}

std::shared_ptr<const Json> TableLoader::ReadDocument(const std::string& name) {
    // The document a name gave last, with the content folder and the file's
    // stamp it was read under. Every scene load asks for every table again:
    // while neither the folder nor the file has changed, the name alone finds
    // it, without the file's path or the documents kept by path.
    struct Last {
        std::string folder;
        std::filesystem::path file;
        FileStamp stamp;
        std::shared_ptr<const Json> document;
    };
    static std::unordered_map<std::string, Last> lastByName;
    auto last = lastByName.find(name);
    // A name found there was plain when it was first read.
    if (last == lastByName.end() && !IsPlainName(name)) {
        engine::Log::Error("content table name \"" + name + "\" is not a plain template name");
        return nullptr;
    }
    for (const Holding* held = HeldDocuments(); held; held = held->outer_)
        if (held->name_ == name && held->document_) return held->document_;
    const std::string& folder = DataManager::ContentDir().native();
    FileStamp stamp;
    if (last != lastByName.end() && last->second.folder == folder) {
        if (FilesFixed()) return last->second.document;
        if (StampOf(last->second.file, stamp) && stamp == last->second.stamp)
            return last->second.document;
    }
    const std::filesystem::path& file = TableFile(name);
    struct Parsed {
        FileStamp stamp;
        std::shared_ptr<const Json> document;
    };
    static std::unordered_map<std::string, Parsed> parsed;
    const bool known = StampOf(file, stamp);
    // What the name gives while its folder and its file's stamp stay so.
    auto remember = [&](const std::shared_ptr<const Json>& document) {
        lastByName.insert_or_assign(name, Last{folder, file, stamp, document});
    };
    if (known) {
        auto it = parsed.find(file.native());
        if (it != parsed.end() && it->second.stamp == stamp) {
            remember(it->second.document);
            return it->second.document;
        }
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        engine::Log::Error(FileLabel(name) + ": missing content table (looked in " +
                           file.parent_path().string() + ")");
        return nullptr;
    }
    // One read of the whole file: tables are loaded on every scene change.
    const std::streamoff size = in.tellg();
    std::string text;
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<size_t>(in.gcount()));
    }
    if (!JsonNestingWithin(text)) {
        engine::Log::Error(FileLabel(name) + ": " + JsonNestingFault() + "; refused");
        return nullptr;
    }
    try {
        auto document = std::make_shared<const Json>(Json::parse(text));
        // Only a document read whole and well formed is kept: a fault is
        // reported again on every load, as it would be without the cache.
        if (known) {
            parsed.insert_or_assign(file.native(), Parsed{stamp, document});
            remember(document);
        }
        return document;
    } catch (const std::exception& fault) {
        engine::Log::Error(FileLabel(name) + ": not a well-formed JSON document: " + fault.what());
        return nullptr;
    }
}

}  // namespace tovran
