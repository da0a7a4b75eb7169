/*
 * Fills the four panel tuning structs from a UITuning reader. Each Read pairs a key with the field
 * spelled the same way and passes the field itself, which already holds the default from its
 * header initialiser. Done closes each method after its last key. The methods share no state, so
 * the structs can be read in any order. A new field needs its default in the header and a line
 * here; without that line the tuning file cannot change it.
 */
#include "ui/panels/PanelTunings.h"

#include "ui/shell/UITuning.h"

namespace tovran {

void UIItemTuning::Read(UITuning& t) {
    t.Read("normalScale", normalScale);
    t.Read("largeScale", largeScale);
    // A rate, not a duration: with the defaults, growing from 0.8 to 0.95 at 1.5 per second takes
    // 0.1 seconds. Its z of 0 leaves the depth scale alone.
    t.Read("sizeSpeed", sizeSpeed);
    t.Read("backSprite", backSprite);
    t.Read("cursorSprite", cursorSprite);
    t.Read("cursorSize", cursorSize);
    t.Read("cursorColor", cursorColor);
    t.Read("countPosition", countPosition);
    t.Read("countSize", countSize);
    t.Read("countFontSize", countFontSize);
    t.Read("countColor", countColor);
    t.Read("infoAnchorX", infoAnchorX);
    t.Read("infoAnchorY", infoAnchorY);
    t.Read("moveSpeed", moveSpeed);
    t.Done();
}

void UIItemPanelTuning::Read(UITuning& t) {
    t.Read("backgroundSprite", backgroundSprite);
    t.Read("backgroundColor", backgroundColor);
    t.Read("titlePosition", titlePosition);
    t.Read("titleSize", titleSize);
    t.Read("titleFontSize", titleFontSize);
    t.Read("titleColor", titleColor);
    t.Read("scrollSize", scrollSize);
    t.Read("portraitScrollSize", portraitScrollSize);
    t.Read("scrollPosition", scrollPosition);
    // Goes with scrollSize, as portraitContentWidth does with portraitScrollSize: the defaults
    // leave 20 units beside the content in both orientations, more than the 14 of scrollbarWidth.
    t.Read("contentWidth", contentWidth);
    t.Read("portraitContentWidth", portraitContentWidth);
    t.Read("offsetX", offsetX);
    t.Read("offsetY", offsetY);
    t.Read("landscapeColumns", landscapeColumns);
    t.Read("portraitColumns", portraitColumns);
    t.Read("buttonSprite", buttonSprite);
    t.Read("returnPosition", returnPosition);
    t.Read("surePosition", surePosition);
    t.Read("buttonSize", buttonSize);
    t.Read("buttonFontSize", buttonFontSize);
    t.Read("buttonTextColor", buttonTextColor);
    t.Read("returnTextKey", returnTextKey);
    t.Read("sureTextKey", sureTextKey);
    t.Read("scrollbarWidth", scrollbarWidth);
    t.Read("scrollbarColor", scrollbarColor);
    t.Done();
}

void UIChooseTuning::Read(UITuning& t) {
    t.Read("size", size);
    t.Read("position", position);
    t.Read("offsetX", offsetX);
    t.Read("startPos", startPos);
    t.Read("middlePos", middlePos);
    // Tied to steps: UIChoose::Fly ends its curve at pointOffset * steps, so the product should
    // stay 1, as in 0.05 * 20. Change both together.
    t.Read("pointOffset", pointOffset);
    t.Read("steps", steps);
    t.Read("stepTime", stepTime);
    t.Read("flySpeed", flySpeed);
    t.Read("buttonSprite", buttonSprite);
    t.Read("jumpPosition", jumpPosition);
    t.Read("jumpSize", jumpSize);
    t.Read("jumpFontSize", jumpFontSize);
    t.Read("jumpTextColor", jumpTextColor);
    t.Read("jumpTextKey", jumpTextKey);
    t.Done();
}

void UIInfoTuning::Read(UITuning& t) {
    t.Read("boxSprite", boxSprite);
    t.Read("boxColor", boxColor);
    t.Read("keyBoxColor", keyBoxColor);
    // PopInfo also uses this width to choose the side of the pop-up and to offset its boxes, so it
    // must match the real width of the box templates.
    t.Read("boxWidth", boxWidth);
    t.Read("padding", padding);
    t.Read("titleFontSize", titleFontSize);
    t.Read("descFontSize", descFontSize);
    t.Read("titleColor", titleColor);
    t.Read("descColor", descColor);
    t.Read("gap", gap);
    t.Read("centredOffset", centredOffset);
    t.Read("portraitCentredOffset", portraitCentredOffset);
    t.Read("margin", margin);
    t.Read("maskColor", maskColor);
    t.Read("hintPosition", hintPosition);
    t.Done();
}

}  // namespace tovran
