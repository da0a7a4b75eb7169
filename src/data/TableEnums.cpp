/*
 * Turns enum values of the content tables into their names through one switch per enum. The
 * returned views point at string literals, so they stay valid for the whole run and callers need
 * not copy them. No switch has a default label, so a compiler that warns about unhandled
 * enumerators can point at a newly added one that has no name yet.
 */
#include "data/TableEnums.h"

namespace tovran {

std::string_view EnumName(EffectActionType value) {
    switch (value) {
        case EffectActionType::Summon:
            return "Summon";
        case EffectActionType::Self:
            return "Self";
        case EffectActionType::LoopEffect:
            return "LoopEffect";
    }
    // Reached when an int with no enumerator was cast to the enum, for example 3. The view is
    // empty and its data() is null, so test empty() before using it as a C string.
    return {};
}

std::string_view EnumName(LayerType value) {
    switch (value) {
        case LayerType::Front:
            return "Front";
        case LayerType::Back:
            return "Back";
    }
    return {};
}

std::string_view EnumName(ShopState value) {
    switch (value) {
        case ShopState::None:
            return "None";
        case ShopState::Normal:
            return "Normal";
    }
    return {};
}

std::string_view EnumName(CustomType value) {
    switch (value) {
        case CustomType::Positive:
            return "Positive";
        case CustomType::Negative:
            return "Negative";
        case CustomType::Neutral:
            return "Neutral";
    }
    return {};
}

std::string_view EnumName(TextType value) {
    switch (value) {
        case TextType::None:
            return "None";
        case TextType::Info:
            return "Info";
        case TextType::UITitle:
            return "UITitle";
        case TextType::Help:
            return "Help";
        case TextType::UINormal:
            return "UINormal";
        case TextType::UIButton1:
            return "UIButton1";
        case TextType::UIButton2:
            return "UIButton2";
        case TextType::CardTitle:
            return "CardTitle";
        case TextType::CardDesc:
            return "CardDesc";
        case TextType::KeyWorldTitle:
            return "KeyWorldTitle";
        case TextType::KeyWorldDesc:
            return "KeyWorldDesc";
    }
    // The values of TextType are even numbers with gaps between them, so 14 gives CardTitle while
    // 13 and 15 end up here with an empty name.
    return {};
}

}  // namespace tovran
