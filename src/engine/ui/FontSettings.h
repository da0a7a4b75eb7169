#pragma once
// Which font draws which text. Latin text uses the Latin font and ideographs
// the CJK font; when the interface language is Chinese, Japanese or Korean all
// text uses the CJK font so mixed lines look of a piece. `overrideFontPath`
// (a setting) replaces both fonts.
#include <string>

#include "engine/ui/DrawList.h"

namespace engine {

class FontSettings {
public:
    static void SetLanguage(const std::string& language);
    static const std::string& language();
    static bool CjkLanguage();
    static FontKind FontFor(char32_t codepoint);

    static void SetOverrideFontPath(const std::string& path);
    static const std::string& overrideFontPath();
    static void Reset();
};

}  // namespace engine
