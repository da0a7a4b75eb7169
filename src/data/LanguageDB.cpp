/*
 * Checks the stored language key against the table of supported languages and writes corrections
 * and choices back to the settings. The choice is not held in the object, so the readers fetch it
 * again on each call.
 */
#include "data/LanguageDB.h"

#include "data/DataHooks.h"
#include "data/TableJson.h"
#include "data/TableLoader.h"

namespace tovran {

std::string LanguageDB::GetLanguage() const {
    const std::string stored = DataHooks::LoadSettingString("TOVRAN_Language", kFallbackLanguage);
    if (GetSupportLanguage(stored)) return stored;
    // The fallback is stored without being looked up, so the returned key may be one the table
    // lacks.
    DataHooks::SaveSettingString("TOVRAN_Language", kFallbackLanguage);
    DataHooks::SaveSettingInt("TOVRAN_LanguageChanged", 1);
    return kFallbackLanguage;
}

int LanguageDB::GetLanguageIndex() const {
    const std::string stored = DataHooks::LoadSettingString("TOVRAN_Language", kFallbackLanguage);
    for (size_t i = 0; i < language.size(); ++i)
        if (language[i] && language[i]->key == stored) return static_cast<int>(i);
    // Also the position of the first language, so callers cannot tell it from an absent key.
    return 0;
}

void LanguageDB::SetLanguage(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= language.size() || !language[index]) return;
    DataHooks::SaveSettingString("TOVRAN_Language", language[index]->key);
}

SupportLanguagePtr LanguageDB::GetSupportLanguage(const std::string& key) const {
    for (const auto& l : language)
        if (l && l->key == key) return l;
    return nullptr;
}

std::shared_ptr<LanguageDB> LanguageDB::LoadDB() {
    return TableLoader::Load<LanguageDB>("LanguageDB");
}

}  // namespace tovran
