#pragma once
// The texts of the chosen language by key. One process-wide object, made on
// first use; it keeps its own share of the language table, so it stays valid
// when the scene's registry that loaded the table is emptied.
#include <memory>
#include <string>
#include <unordered_map>

#include "data/LanguageDB.h"

namespace tovran {

class LanguageManager {
public:
    explicit LanguageManager(LanguageDBPtr languageDB);

    // Made on first use with the registry's language table, texts loaded.
    static LanguageManager* GetInstance();
    // Forgets the process-wide object (tools and tests that switch content).
    static void ResetInstance();

    // "Empty Key" for an empty key, "" for a key the language lacks.
    static std::string GetValue(const std::string& key);
    std::string GetText(const std::string& key) const;

    // Loads the text asset of the stored language (or "English").
    void ReloadLanguage();

    const LanguageDBPtr& languageDB() const { return languageDB_; }
    // The key of the language whose texts are loaded.
    const std::string& CurrentLanguage() const { return current_; }
    size_t TextCount() const { return dic_.size(); }

private:
    bool LoadTexts(const std::string& languageKey);

    LanguageDBPtr languageDB_;
    std::unordered_map<std::string, std::string> dic_;
    std::string current_;
};

}  // namespace tovran
