/*
 * Holds the key-to-text map of one language, filled from an XML file under the content directory.
 * GetInstance builds the shared object with the registry's language table and loads the texts at
 * once; GetValue then goes through it to GetText. ReloadLanguage asks the table for the stored
 * language and tries English when that file cannot be used.
 */
#include "data/LanguageManager.h"

#include <pugixml.hpp>

#include "data/DataManager.h"
#include "engine/core/Log.h"

namespace tovran {
namespace {

// A static inside the function is constructed on the first call, so use during the start of other
// static objects finds it ready.
std::unique_ptr<LanguageManager>& Instance() {
    static std::unique_ptr<LanguageManager> instance;
    return instance;
}

// Null when there is no registry yet; ReloadLanguage asks again as long as the table is null.
LanguageDBPtr RegistryLanguageDB() {
    DataManager* registry = DataManager::GetInstance();
    return registry ? registry->GetDB<LanguageDB>() : nullptr;
}

// The key becomes a file name, so only ASCII letters, digits, '_' and '-' pass. Without dots and
// slashes it stays a single name inside the texts directory: "zh-CN" passes, "a/b" does not.
bool IsPlainKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

LanguageManager::LanguageManager(LanguageDBPtr languageDB) : languageDB_(std::move(languageDB)) {}

LanguageManager* LanguageManager::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<LanguageManager>(RegistryLanguageDB());
        instance->ReloadLanguage();
    }
    return instance.get();
}

void LanguageManager::ResetInstance() {
    // Pointers taken from GetInstance earlier dangle after this. The next GetInstance makes a new
    // object and loads the texts again.
    Instance().reset();
}

std::string LanguageManager::GetValue(const std::string& key) {
    if (key.empty()) return "Empty Key";
    return GetInstance()->GetText(key);
}

std::string LanguageManager::GetText(const std::string& key) const {
    if (key.empty()) return "Empty Key";
    auto it = dic_.find(key);
    return it == dic_.end() ? std::string() : it->second;
}

void LanguageManager::ReloadLanguage() {
    dic_.clear();
    // Cleared up front, so that when no file loads, the current language is empty along with the
    // texts.
    current_.clear();
    // Made before any registry existed: take the table now.
    if (!languageDB_) languageDB_ = RegistryLanguageDB();
    const std::string language =
        languageDB_ ? languageDB_->GetLanguage() : std::string(LanguageDB::kFallbackLanguage);
    if (LoadTexts(language)) return;
    // When English itself was the one that failed, a second try would only repeat the same error.
    if (language != LanguageDB::kFallbackLanguage) {
        engine::Log::Warning("texts of \"" + language + "\" unavailable; showing " +
                             LanguageDB::kFallbackLanguage);
        LoadTexts(LanguageDB::kFallbackLanguage);
    }
}

bool LanguageManager::LoadTexts(const std::string& languageKey) {
    dic_.clear();
    const std::string label = "texts/" + languageKey + ".xml";
    if (!IsPlainKey(languageKey)) {
        engine::Log::Error("language key \"" + languageKey + "\" is not a plain asset name");
        return false;
    }
    const auto file = DataManager::ContentDir() / "texts" / (languageKey + ".xml");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (!parsed) {
        engine::Log::Error(label + ": " +
                           (parsed.status == pugi::status_file_not_found
                                ? std::string("missing text asset")
                                : std::string("not a well-formed XML document: ") +
                                      parsed.description() + " at byte " +
                                      std::to_string(parsed.offset)));
        return false;
    }
    const pugi::xml_node keyValue = document.child("root").child("key-value");
    // pugixml answers a lookup on a missing node with another empty node, so this one test covers
    // a missing "root" as well.
    if (!keyValue) {
        engine::Log::Error(label + ": no element \"key-value\" under \"root\"");
        return false;
    }
    for (const pugi::xml_node& entry : keyValue.children()) {
        if (entry.type() != pugi::node_element) continue;  // comments and stray text
        // The element's name is the key and its content the text: <start>Go</start> stores "Go"
        // under "start". emplace leaves an existing entry untouched, which is what keeps the first
        // text.
        auto [it, added] = dic_.emplace(entry.name(), entry.text().get());
        if (!added)
            engine::Log::Warning(label + ": key \"" + it->first +
                                 "\" appears twice; the first text is kept");
    }
    // Set only once the texts are in, so it names the language really shown: after a fallback it
    // is "English" even though the stored choice is another.
    current_ = languageKey;
    return true;
}

}  // namespace tovran
