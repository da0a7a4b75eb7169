#include "data/TableLoader.h"

#include <fstream>
#include <system_error>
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

}  // namespace

std::string TableLoader::FileLabel(const std::string& name) {
    return "tables/" + name + ".json";
}

std::filesystem::path TableLoader::FilePath(const std::string& name) {
    return TableFile(name);
}

std::shared_ptr<const Json> TableLoader::ReadDocument(const std::string& name) {
    if (!IsPlainName(name)) {
        engine::Log::Error("content table name \"" + name + "\" is not a plain template name");
        return nullptr;
    }
    const std::filesystem::path& file = TableFile(name);
    struct Parsed {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const Json> document;
    };
    static std::unordered_map<std::string, Parsed> parsed;
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    const std::uintmax_t fileSize = ec ? 0 : std::filesystem::file_size(file, ec);
    const bool known = !ec;
    if (known) {
        auto it = parsed.find(file.string());
        if (it != parsed.end() && it->second.written == written && it->second.size == fileSize)
            return it->second.document;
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
        if (known) parsed.insert_or_assign(file.string(), Parsed{written, fileSize, document});
        return document;
    } catch (const std::exception& fault) {
        engine::Log::Error(FileLabel(name) + ": not a well-formed JSON document: " + fault.what());
        return nullptr;
    }
}

}  // namespace tovran
