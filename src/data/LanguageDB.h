#pragma once
// The supported languages, and the player's choice among them, which lives in
// the stored settings ("TOVRAN_Language").
#include <memory>
#include <string>
#include <vector>

#include "data/SupportLanguage.h"

namespace tovran {

class LanguageDB {
public:
    static constexpr const char* kFallbackLanguage = "English";

    std::string curLanguageKey = "chinese";
    std::vector<SupportLanguagePtr> language;

    // The stored language when it is supported; otherwise "English", which is
    // then stored, with "TOVRAN_LanguageChanged" = 1.
    std::string GetLanguage() const;
    // Position of the stored language among the supported ones, 0 when absent.
    int GetLanguageIndex() const;
    // Stores the key of the language at that position; other positions are ignored.
    void SetLanguage(int index) const;
    // The supported language with that key, or null.
    SupportLanguagePtr GetSupportLanguage(const std::string& key) const;

    static std::shared_ptr<LanguageDB> LoadDB();
};
using LanguageDBPtr = std::shared_ptr<LanguageDB>;

}  // namespace tovran
