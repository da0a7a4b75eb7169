#pragma once
// One language the game can show: its key (also the name of its text asset),
// the platform names it is picked by on first start, its font and text styles.
#include <memory>
#include <string>
#include <vector>

#include "data/TextData.h"

namespace tovran {

class SupportLanguage {
public:
    std::string key;
    std::string name;
    std::string steamUIName;
    std::string iosUIName;
    std::string font;
    std::vector<TextDataPtr> textDatas;

    // The first style of that kind of text, or null.
    TextDataPtr GetTextDataByType(TextType textType) const;
};
using SupportLanguagePtr = std::shared_ptr<SupportLanguage>;

}  // namespace tovran
