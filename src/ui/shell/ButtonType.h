#pragma once
// How a button shows that it is highlighted.

namespace tovran {

enum class ButtonType : int {
    Size = 0,   // the whole button grows to its large scale
    Color = 1,  // label colour, outline colour and background picture change
    None = 2,   // no change of look; only the cursor object shows
};

}  // namespace tovran
