#pragma once
// Enumerations that belong to the content tables (visual effects, shops, run
// modifiers, text styles). Stored as numbers; the numbers are fixed.
#include <string_view>

namespace tovran {

enum class EffectActionType : int {
    Summon = 0,
    Self = 1,
    LoopEffect = 2,
};

enum class LayerType : int {
    Front = 0,
    Back = 1,
};

enum class ShopState : int {
    None = 0,
    Normal = 1,
};

enum class CustomType : int {
    Positive = 0,
    Negative = 1,
    Neutral = 2,
};

enum class TextType : int {
    None = 0,
    Info = 2,
    UITitle = 4,
    Help = 6,
    UINormal = 8,
    UIButton1 = 10,
    UIButton2 = 12,
    CardTitle = 14,
    CardDesc = 16,
    KeyWorldTitle = 18,
    KeyWorldDesc = 20,
};

// Names of the values as written in code; empty for a number that names no value.
std::string_view EnumName(EffectActionType value);
std::string_view EnumName(LayerType value);
std::string_view EnumName(ShopState value);
std::string_view EnumName(CustomType value);
std::string_view EnumName(TextType value);

}  // namespace tovran
