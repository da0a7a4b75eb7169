/*
 * Copies the window's look from the tuning reader into the struct, pairing each field with a key
 * spelled exactly like it. A new field needs its own line here as well as a member in the struct,
 * or the settings cannot reach it.
 */
#include "ui/battle/UIFightChooseTuning.h"

#include "ui/shell/UITuning.h"

namespace tovran {

void UIFightChooseTuning::Read(UITuning& t) {
    t.Read("shade", shade);
    t.Read("plateSprite", plateSprite);
    t.Read("plateSize", plateSize);
    t.Read("portraitPlateSize", portraitPlateSize);
    t.Read("titlePosition", titlePosition);
    t.Read("titleSize", titleSize);
    t.Read("titleFontSize", titleFontSize);
    t.Read("descPosition", descPosition);
    t.Read("descSize", descSize);
    t.Read("descFontSize", descFontSize);
    t.Read("textColor", textColor);
    t.Read("rowPosition", rowPosition);
    t.Read("rowWidth", rowWidth);
    t.Read("portraitRowWidth", portraitRowWidth);
    t.Read("cardGap", cardGap);
    t.Read("cardScale", cardScale);
    t.Read("portraitCardScale", portraitCardScale);
    t.Read("pickLift", pickLift);
    t.Read("sureSprite", sureSprite);
    t.Read("surePosition", surePosition);
    t.Read("sureSize", sureSize);
    t.Read("sureFontSize", sureFontSize);
    t.Read("sureTextColor", sureTextColor);
    t.Read("sureKey", sureKey);
    t.Read("handFormOffset", handFormOffset);
    // Ends the reading, so a further field has to be read above this call.
    t.Done();
}

}  // namespace tovran
