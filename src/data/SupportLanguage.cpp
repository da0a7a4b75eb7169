/*
 * Finds a language's text style by scanning its list in order, skipping null entries.
 */
#include "data/SupportLanguage.h"

namespace tovran {

TextDataPtr SupportLanguage::GetTextDataByType(TextType textType) const {
    for (const auto& td : textDatas)
        if (td && td->textType == textType) return td;
    return nullptr;
}

}  // namespace tovran
