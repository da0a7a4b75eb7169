#include "data/TableLoader.h"

#include <fstream>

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

}  // namespace

std::string TableLoader::FileLabel(const std::string& name) {
    return "tables/" + name + ".json";
}

std::filesystem::path TableLoader::FilePath(const std::string& name) {
    return DataManager::ContentDir() / "tables" / (name + ".json");
}

std::optional<Json> TableLoader::ReadDocument(const std::string& name) {
    if (!IsPlainName(name)) {
        engine::Log::Error("content table name \"" + name + "\" is not a plain template name");
        return std::nullopt;
    }
    const std::filesystem::path file = FilePath(name);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        engine::Log::Error(FileLabel(name) + ": missing content table (looked in " +
                           file.parent_path().string() + ")");
        return std::nullopt;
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
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const std::exception& fault) {
        engine::Log::Error(FileLabel(name) + ": not a well-formed JSON document: " + fault.what());
        return std::nullopt;
    }
}

}  // namespace tovran
