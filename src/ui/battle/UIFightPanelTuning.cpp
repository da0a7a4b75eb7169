/*
 * Feeds the battle panel's layout values to the tuning reader, one call per field, each under a
 * key spelled like the field. The fields already hold the defaults set in the struct when the
 * reads start. Done closes the pass once the last field has been offered.
 */
#include "ui/battle/UIFightPanelTuning.h"

#include "ui/shell/UITuning.h"

namespace tovran {

// The fields are floats, ints, vectors, colours, strings and float lists, so each field's declared
// type decides how its call resolves. A key has to match the name used in the panel's template.
void UIFightPanelTuning::Read(UITuning& t) {
    t.Read("panelHeight", panelHeight);
    t.Read("handWidth", handWidth);
    t.Read("handHeight", handHeight);
    t.Read("handLimits", handLimits);
    t.Read("startY", startY);
    t.Read("largeY", largeY);
    t.Read("portraitStartY", portraitStartY);
    t.Read("portraitLargeY", portraitLargeY);
    // With the defaults the spacing is 0.16 x 900 = 144 units. Eight cards in portrait take three
    // steps off the factor: 0.121 x 900, about 109.
    t.Read("spacingFactor", spacingFactor);
    t.Read("portraitSpacingStep", portraitSpacingStep);
    t.Read("portraitSpacingFrom", portraitSpacingFrom);
    t.Read("curveFactor", curveFactor);
    t.Read("curveReference", curveReference);
    t.Read("pushOffsets", pushOffsets);
    t.Read("leaveHeight", leaveHeight);
    t.Read("returnHeight", returnHeight);
    t.Read("showPosY", showPosY);
    t.Read("shiftBase", shiftBase);
    t.Read("shiftAspectFrom", shiftAspectFrom);
    // The order is a, b, c. With the defaults the quadratic is about 0 at an aspect of 1.333, so
    // the lift leaves shiftBase without a jump; changing one coefficient alone opens a step there.
    t.Read("shiftCoefficients", shiftCoefficients);
    t.Read("libraryPosition", libraryPosition);
    t.Read("discardPosition", discardPosition);
    t.Read("portraitLibraryPosition", portraitLibraryPosition);
    t.Read("portraitDiscardPosition", portraitDiscardPosition);
    t.Read("portraitPassPosition", portraitPassPosition);
    t.Read("portraitHeroSkillPosition", portraitHeroSkillPosition);
    t.Read("pileSize", pileSize);
    t.Read("librarySprite", librarySprite);
    t.Read("discardSprite", discardSprite);
    t.Read("counterOffset", counterOffset);
    t.Read("counterFontSize", counterFontSize);
    t.Read("textColor", textColor);
    t.Read("outlineColor", outlineColor);
    t.Read("passPosition", passPosition);
    t.Read("passSize", passSize);
    t.Read("passSprite", passSprite);
    t.Read("passFontSize", passFontSize);
    t.Read("passTextColor", passTextColor);
    t.Read("heroSkillPosition", heroSkillPosition);
    t.Read("heroSkillSize", heroSkillSize);
    t.Read("heroSkillSprite", heroSkillSprite);
    t.Read("heroSkillFontSize", heroSkillFontSize);
    t.Read("skillFlashScale", skillFlashScale);
    t.Read("skillFlashSpeed", skillFlashSpeed);
    t.Read("bubblePosition", bubblePosition);
    t.Read("bubbleSize", bubbleSize);
    t.Read("bubbleSprite", bubbleSprite);
    t.Read("bubbleFontSize", bubbleFontSize);
    t.Read("bubbleTime", bubbleTime);
    t.Read("playedY", playedY);
    t.Read("hintPassDelay", hintPassDelay);
    t.Read("playCardsDelay", playCardsDelay);
    t.Read("arrowStartWidth", arrowStartWidth);
    t.Read("arrowEndWidth", arrowEndWidth);
    t.Read("arrowStartColor", arrowStartColor);
    t.Read("arrowEndColor", arrowEndColor);
    t.Read("arrowHeadLength", arrowHeadLength);
    t.Read("arrowHeadWidth", arrowHeadWidth);
    t.Read("arrowDepth", arrowDepth);
    t.Read("pileCursorSize", pileCursorSize);
    t.Read("pileCursorSprite", pileCursorSprite);
    t.Done();
}

}  // namespace tovran
