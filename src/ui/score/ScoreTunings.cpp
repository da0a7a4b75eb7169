/*
 * Fills the tuning records of the score and history screens, the short message and the event
 * object, one key at a time, from the UITuning passed in. Each key is spelled like its field, so a
 * renamed field needs its key in the content file looked at as well. Every Read ends with Done,
 * after the last key. ScoreTemplates loads the first three records and lays its objects out from
 * them.
 */
#include "ui/score/ScoreTunings.h"

#include "ui/shell/UITuning.h"

namespace tovran {

// One record serves the panel and its single lines: BuildScorePanel and BuildScore take the same
// lineSize and linePadding, which keeps list, total and lines equally wide.
void UIScorePanelTuning::Read(UITuning& t) {
    t.Read("backgroundSprite", backgroundSprite);
    t.Read("backgroundColor", backgroundColor);
    t.Read("fixedColor", fixedColor);
    t.Read("titlePosition", titlePosition);
    t.Read("titleSize", titleSize);
    t.Read("titleFontSize", titleFontSize);
    t.Read("titleColor", titleColor);
    t.Read("titleOutlineColor", titleOutlineColor);
    t.Read("listPosition", listPosition);
    t.Read("lineSize", lineSize);
    t.Read("lineFontSize", lineFontSize);
    t.Read("nameColor", nameColor);
    t.Read("pointColor", pointColor);
    t.Read("lineSprite", lineSprite);
    t.Read("lineColor", lineColor);
    t.Read("linePadding", linePadding);
    // The builders do not use tightFrom, tightBy or widenSlack; these reach UIScorePanel through
    // its tuning pointer.
    t.Read("tightFrom", tightFrom);
    t.Read("tightBy", tightBy);
    t.Read("offsetX", offsetX);
    t.Read("row", row);
    // Counted from the top of the list, not from its last line.
    t.Read("totalGap", totalGap);
    t.Read("totalFontSize", totalFontSize);
    t.Read("totalKey", totalKey);
    t.Read("totalColor", totalColor);
    t.Read("widenSlack", widenSlack);
    t.Read("buttonSprite", buttonSprite);
    t.Read("returnPosition", returnPosition);
    t.Read("buttonSize", buttonSize);
    t.Read("buttonFontSize", buttonFontSize);
    t.Read("buttonTextColor", buttonTextColor);
    t.Read("returnKey", returnKey);
    t.Done();
}

// Holds the values of both layouts side by side. BuildHistory takes the portrait ones for area
// size, area height and arrows when asked for portrait, and cardsX and equipX count only in
// landscape.
void UIHistoryTuning::Read(UITuning& t) {
    t.Read("backgroundColor", backgroundColor);
    t.Read("pictureColor", pictureColor);
    t.Read("gameStatePosition", gameStatePosition);
    t.Read("gameStateSize", gameStateSize);
    t.Read("gameStateFontSize", gameStateFontSize);
    t.Read("winColor", winColor);
    t.Read("loseColor", loseColor);
    t.Read("attributePosition", attributePosition);
    t.Read("attributeGap", attributeGap);
    t.Read("attributeFontSize", attributeFontSize);
    t.Read("positiveColor", positiveColor);
    t.Read("negativeColor", negativeColor);
    t.Read("neutralColor", neutralColor);
    t.Read("areaSize", areaSize);
    t.Read("portraitAreaSize", portraitAreaSize);
    t.Read("cardsX", cardsX);
    t.Read("equipX", equipX);
    t.Read("areaY", areaY);
    t.Read("portraitAreaY", portraitAreaY);
    t.Read("tabSize", tabSize);
    t.Read("tabGap", tabGap);
    t.Read("tabY", tabY);
    t.Read("tabOnColor", tabOnColor);
    t.Read("tabOffColor", tabOffColor);
    t.Read("scoreTabKey", scoreTabKey);
    t.Read("cardTabKey", cardTabKey);
    t.Read("equipTabKey", equipTabKey);
    t.Read("arrowSize", arrowSize);
    t.Read("arrowInset", arrowInset);
    t.Read("portraitArrowY", portraitArrowY);
    t.Read("leftSprite", leftSprite);
    t.Read("rightSprite", rightSprite);
    t.Read("buttonSprite", buttonSprite);
    t.Read("returnPosition", returnPosition);
    t.Read("buttonSize", buttonSize);
    t.Read("buttonFontSize", buttonFontSize);
    t.Read("buttonTextColor", buttonTextColor);
    t.Read("returnKey", returnKey);
    t.Read("portraitMatch", portraitMatch);
    t.Read("shiftedCharacter", shiftedCharacter);
    t.Read("shiftedCharacterX", shiftedCharacterX);
    t.Done();
}

void UIShowInfoTuning::Read(UITuning& t) {
    t.Read("plateSprite", plateSprite);
    t.Read("plateColor", plateColor);
    // Counted from the middle of the screen. The size after it is the plate's, and must be over 40
    // by 20 to leave room for the text.
    t.Read("position", position);
    t.Read("size", size);
    t.Read("fontSize", fontSize);
    t.Read("textColor", textColor);
    t.Read("stayTime", stayTime);
    t.Done();
}

// Register in ScoreTemplates does not load this record, so calling it again does not refresh these
// values.
void UIEventObjectTuning::Read(UITuning& t) {
    t.Read("spritePrefix", spritePrefix);
    t.Read("fallbackSprite", fallbackSprite);
    t.Read("size", size);
    t.Read("unitSize", unitSize);
    t.Read("origin", origin);
    t.Read("markSprite", markSprite);
    t.Read("markSize", markSize);
    t.Read("markPosition", markPosition);
    t.Done();
}

}  // namespace tovran
