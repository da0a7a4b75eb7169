#pragma once
// The font and style of one kind of text in one language.
#include <memory>
#include <string>

#include "data/TableEnums.h"

namespace tovran {

class TextData {
public:
    TextType textType = TextType::None;
    bool special = false;
    std::string font;
    int fontSize = 0;
    float lineSpacing = 1;
    // Hexadecimal colour without "#"; empty leaves the text's own colour.
    std::string color;
};
using TextDataPtr = std::shared_ptr<TextData>;

}  // namespace tovran
