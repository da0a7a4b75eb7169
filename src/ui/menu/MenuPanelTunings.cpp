/*
 * Fills the menu panels' tuning structs from a UITuning, pairing each field with a key of the same
 * name. The look and scroll-panel parts are read by the panel structs that hold them, through the
 * same UITuning, so their keys lie side by side with the panel's own and not in a nested group.
 * Each panel's Read ends with Done, once nothing is left to read.
 */
#include "ui/menu/MenuPanelTunings.h"

#include "ui/shell/UITuning.h"

namespace tovran {

// Reads only a part of a panel's keys, so Done is not called here: the panel's own Read still
// takes its keys from the same UITuning and calls Done after them.
void MenuLook::Read(UITuning& t) {
    t.Read("backdropColor", backdropColor);
    t.Read("plateSprite", plateSprite);
    t.Read("buttonSprite", buttonSprite);
    t.Read("buttonSize", buttonSize);
    t.Read("buttonFontSize", buttonFontSize);
    t.Read("buttonTextColor", buttonTextColor);
    t.Read("titleFontSize", titleFontSize);
    t.Read("textFontSize", textFontSize);
    t.Read("textColor", textColor);
    t.Read("openTime", openTime);
}

void UISelectionPanelTuning::Read(UITuning& t) {
    look.Read(t);
    // Only the width is tuned. BuildSelectionPanel makes the plate three buttons high, 3 * 96 =
    // 288 with the defaults.
    t.Read("plateWidth", plateWidth);
    t.Read("buttonSpacing", buttonSpacing);
    t.Read("labelMargin", labelMargin);
    t.Done();
}

void UISelectTuning::Read(UITuning& t) {
    look.Read(t);
    t.Read("plateSize", plateSize);
    t.Read("questionPosition", questionPosition);
    t.Read("questionSize", questionSize);
    t.Read("surePosition", surePosition);
    t.Read("returnPosition", returnPosition);
    t.Done();
}

// A key added here must differ from MenuLook's keys: two panels read both parts from one UITuning,
// and a shared name would feed two fields from one entry.
void ScrollPanelLook::Read(UITuning& t) {
    t.Read("plateSize", plateSize);
    t.Read("portraitPlateSize", portraitPlateSize);
    t.Read("titlePosition", titlePosition);
    t.Read("scrollPosition", scrollPosition);
    t.Read("scrollSize", scrollSize);
    t.Read("portraitScrollSize", portraitScrollSize);
}

void UIAttributeChooseTuning::Read(UITuning& t) {
    look.Read(t);
    panel.Read(t);
    t.Read("headerHeight", headerHeight);
    t.Read("headerFontSize", headerFontSize);
    t.Read("headerColor", headerColor);
    // These four also shape the UIAttribute entry, which has no tuning of its own.
    t.Read("entryHeight", entryHeight);
    t.Read("checkSize", checkSize);
    t.Read("checkBoxSprite", checkBoxSprite);
    t.Read("checkMarkSprite", checkMarkSprite);
    t.Read("surePosition", surePosition);
    t.Read("returnPosition", returnPosition);
    t.Read("portraitSurePosition", portraitSurePosition);
    t.Read("portraitReturnPosition", portraitReturnPosition);
    t.Read("hintFontSize", hintFontSize);
    t.Read("hintSize", hintSize);
    t.Read("portraitHintSize", portraitHintSize);
    t.Read("hintColor", hintColor);
    t.Done();
}

void UIAchievePanelTuning::Read(UITuning& t) {
    look.Read(t);
    panel.Read(t);
    t.Read("returnPosition", returnPosition);
    t.Read("entryHeight", entryHeight);
    t.Read("iconSize", iconSize);
    t.Read("offsetY", offsetY);
    t.Read("entrySprite", entrySprite);
    t.Read("nameColor", nameColor);
    t.Read("lockNameColor", lockNameColor);
    t.Read("nameFontSize", nameFontSize);
    t.Done();
}

void UIUnlockTuning::Read(UITuning& t) {
    look.Read(t);
    t.Read("plateSize", plateSize);
    t.Read("portraitPlateSize", portraitPlateSize);
    t.Read("titlePosition", titlePosition);
    t.Read("centerPosition", centerPosition);
    t.Read("conditionPosition", conditionPosition);
    t.Read("conditionSize", conditionSize);
    t.Read("nextPosition", nextPosition);
    t.Read("bigOffset", bigOffset);
    t.Read("smallOffset", smallOffset);
    t.Read("cardScale", cardScale);
    t.Read("fadeTime", fadeTime);
    t.Read("fadePause", fadePause);
    t.Done();
}

}  // namespace tovran
