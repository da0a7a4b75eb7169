/*
 * Holds the interface language and a font path as process-wide state, and picks a font kind from
 * the language first and the character second.
 */
#include "engine/ui/FontSettings.h"

#include "engine/ui/Utf8.h"

namespace engine {

namespace {
std::string& Language() {
    static std::string s = "English";
    return s;
}
std::string& Override() {
    static std::string s;
    return s;
}
bool cjkLanguage = false;
}  // namespace

void FontSettings::SetLanguage(const std::string& language) {
    Language() = language;
    // A prefix test for Chinese, so "ChineseSimplified" counts too; the other two names must match
    // exactly.
    cjkLanguage =
        language.rfind("Chinese", 0) == 0 || language == "Japanese" || language == "Korean";
}
const std::string& FontSettings::language() {
    return Language();
}
bool FontSettings::CjkLanguage() {
    return cjkLanguage;
}
FontKind FontSettings::FontFor(char32_t cp) {
    if (cjkLanguage || utf8::IsCjk(cp)) return FontKind::Cjk;
    return FontKind::Latin;
}
void FontSettings::SetOverrideFontPath(const std::string& path) {
    Override() = path;
}
const std::string& FontSettings::overrideFontPath() {
    return Override();
}
void FontSettings::Reset() {
    // Goes through SetLanguage so the cached flag is recomputed as well.
    SetLanguage("English");
    Override().clear();
}

}  // namespace engine
