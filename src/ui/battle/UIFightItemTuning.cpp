/*
 * Copies the card widget's look and motion values from a UITuning reader into the struct, one key
 * per field, and then calls Done. The in-class initialisers hold the values until Read runs, so a
 * struct that never meets a template still has a complete set.
 */
#include "ui/battle/UIFightItemTuning.h"

#include "ui/shell/UITuning.h"

namespace tovran {

// Each key is spelled exactly like its field. Renaming a field therefore means renaming the key
// here and in the template content as well, because nothing but the string ties the two together.
void UIFightItemTuning::Read(UITuning& t) {
    t.Read("size", size);
    t.Read("normalScale", normalScale);
    t.Read("largeScale", largeScale);
    t.Read("framePrefix", framePrefix);
    t.Read("cursorSprite", cursorSprite);
    t.Read("costSprite", costSprite);
    t.Read("nameSprite", nameSprite);
    t.Read("counterSprite", counterSprite);
    t.Read("cursorSize", cursorSize);
    t.Read("picturePosition", picturePosition);
    t.Read("pictureSize", pictureSize);
    t.Read("costPosition", costPosition);
    t.Read("costSize", costSize);
    t.Read("costFontSize", costFontSize);
    t.Read("namePosition", namePosition);
    t.Read("nameSize", nameSize);
    t.Read("nameFontSize", nameFontSize);
    t.Read("nameOutlineWidth", nameOutlineWidth);
    t.Read("nameOutlineColor", nameOutlineColor);
    t.Read("descPosition", descPosition);
    t.Read("descSize", descSize);
    t.Read("descFontSize", descFontSize);
    t.Read("descMinFontSize", descMinFontSize);
    t.Read("descColor", descColor);
    t.Read("damagePosition", damagePosition);
    t.Read("damageFontSize", damageFontSize);
    t.Read("counterPosition", counterPosition);
    t.Read("counterSize", counterSize);
    t.Read("equipPictureScale", equipPictureScale);
    t.Read("equipPictureOffset", equipPictureOffset);
    // From here on the values drive motion. shrinkTime and delayReturnTime are durations in
    // seconds, so a larger value is slower, while a larger speed is faster.
    t.Read("shrinkTime", shrinkTime);
    t.Read("moveSpeedFactor", moveSpeedFactor);
    t.Read("moveSpeedFloor", moveSpeedFloor);
    t.Read("cancelReturnSpeed", cancelReturnSpeed);
    t.Read("delayReturnTime", delayReturnTime);
    t.Read("dropSpeed", dropSpeed);
    t.Read("attackLiftSpeed", attackLiftSpeed);
    t.Read("attackLungeSpeed", attackLungeSpeed);
    t.Read("attackBackSpeed", attackBackSpeed);
    t.Read("attackLift", attackLift);
    t.Read("attackLunge", attackLunge);
    t.Read("costUpColor", costUpColor);
    t.Read("costDownColor", costDownColor);
    t.Read("costColor", costColor);
    t.Read("costUnusableColor", costUnusableColor);
    t.Read("badgeUnusableColor", badgeUnusableColor);
    t.Read("cursorSpecialColor", cursorSpecialColor);
    t.Read("cursorColor", cursorColor);
    // Done comes last, after each key has been asked for.
    t.Done();
}

}  // namespace tovran
