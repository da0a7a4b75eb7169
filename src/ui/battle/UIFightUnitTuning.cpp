/*
 * Fills the board unit widget's look and motion settings from a UITuning reader, and picks the
 * badge picture for a keyword. Read hands each field over by reference under a key spelled like
 * the field, so the initial values in the struct stand until it runs. KeywordSprite returns the
 * names held in those same fields, so a name looked up before Read is the initial one.
 */
#include "ui/battle/UIFightUnitTuning.h"

#include "data/AttributeType.h"
#include "ui/shell/UITuning.h"

namespace tovran {

// A new field needs its own line here, ahead of Done; without one it keeps its initial value
// whatever the template holds. Only the key and the field are passed, so the field's type decides
// how the value is taken.
void UIFightUnitTuning::Read(UITuning& t) {
    t.Read("size", size);
    t.Read("portraitSize", portraitSize);
    t.Read("normalFrame", normalFrame);
    t.Read("advanceFrame", advanceFrame);
    t.Read("rareFrame", rareFrame);
    t.Read("cursorSprite", cursorSprite);
    t.Read("cursorSize", cursorSize);
    t.Read("hpPosition", hpPosition);
    t.Read("attackPosition", attackPosition);
    t.Read("badgeSize", badgeSize);
    t.Read("hpSprite", hpSprite);
    t.Read("ironDefenseSprite", ironDefenseSprite);
    t.Read("attackSprite", attackSprite);
    t.Read("numberFontSize", numberFontSize);
    t.Read("numberColor", numberColor);
    t.Read("outlineColor", outlineColor);
    t.Read("markPosition", markPosition);
    t.Read("markSize", markSize);
    t.Read("eliteSprite", eliteSprite);
    t.Read("eventSprite", eventSprite);
    t.Read("attackHintSprite", attackHintSprite);
    t.Read("attackHintPosition", attackHintPosition);
    t.Read("attackHintSize", attackHintSize);
    t.Read("rangePosition", rangePosition);
    t.Read("deathrattlePosition", deathrattlePosition);
    t.Read("attributeRectPosition", attributeRectPosition);
    t.Read("keywordSize", keywordSize);
    t.Read("rangeSprite", rangeSprite);
    t.Read("rebirthSprite", rebirthSprite);
    t.Read("deathrattleSprite", deathrattleSprite);
    t.Read("agileSprite", agileSprite);
    t.Read("tauntSprite", tauntSprite);
    t.Read("forwardSprite", forwardSprite);
    t.Read("bottomSprite", bottomSprite);
    t.Read("badgeEffectSprite", badgeEffectSprite);
    t.Read("badgeEffectSize", badgeEffectSize);
    t.Read("infoAnchor", infoAnchor);
    t.Read("buffsPosition", buffsPosition);
    t.Read("buffSize", buffSize);
    t.Read("buffOffset", buffOffset);
    t.Read("durationOffset", durationOffset);
    t.Read("buffFontSize", buffFontSize);
    t.Read("buffColor", buffColor);
    t.Read("debuffColor", debuffColor);
    t.Read("buffLineColor", buffLineColor);
    t.Read("debuffLineColor", debuffLineColor);
    t.Read("buffFlashScale", buffFlashScale);
    t.Read("buffFlashSpeed", buffFlashSpeed);
    t.Read("bubblePosition", bubblePosition);
    t.Read("bubbleSize", bubbleSize);
    t.Read("bubbleSprite", bubbleSprite);
    t.Read("bubbleFontSize", bubbleFontSize);
    t.Read("bubbleMinFontSize", bubbleMinFontSize);
    t.Read("bubbleTextColor", bubbleTextColor);
    t.Read("bubbleTime", bubbleTime);
    // Counted as time left, not time shown: with a bubbleTime of 2 and 1 here, a waiting line
    // follows after 1 second.
    t.Read("bubbleNextAt", bubbleNextAt);
    t.Read("underOffset", underOffset);
    t.Read("underSideStep", underSideStep);
    // With the initial step of 6 and a cap of 10, the stack rises by at most 60 units.
    t.Read("underCap", underCap);
    t.Read("underCardScale", underCardScale);
    t.Read("underCardPosition", underCardPosition);
    t.Read("pulseScale", pulseScale);
    t.Read("pulseSpeed", pulseSpeed);
    t.Read("attackLiftScale", attackLiftScale);
    t.Read("attackLiftTime", attackLiftTime);
    t.Read("attackLungeDistance", attackLungeDistance);
    // Distance and speed together set the duration: 100 units at 2250 take about 0.04 seconds, and
    // the return at 1050 about 0.1.
    t.Read("attackLungeSpeed", attackLungeSpeed);
    t.Read("attackPause", attackPause);
    t.Read("attackReturnSpeed", attackReturnSpeed);
    t.Read("hitShake", hitShake);
    t.Read("hitSpeed", hitSpeed);
    t.Read("slideSpeed", slideSpeed);
    t.Read("bossLiftScale", bossLiftScale);
    t.Read("bossLiftTime", bossLiftTime);
    t.Read("bossCarrySpeed", bossCarrySpeed);
    t.Read("bossPause", bossPause);
    t.Read("bossDropTime", bossDropTime);
    t.Read("deathTime", deathTime);
    t.Read("floatSize", floatSize);
    t.Read("damageFontSize", damageFontSize);
    t.Read("hintFontSize", hintFontSize);
    t.Read("floatDuration", floatDuration);
    t.Read("floatSpeed", floatSpeed);
    // Growth is per second up to floatMaxScale: from scale 1, a rate of 0.6 reaches 1.3 after half
    // a second.
    t.Read("floatSizeSpeed", floatSizeSpeed);
    t.Read("floatMaxScale", floatMaxScale);
    t.Read("hintSpacing", hintSpacing);
    t.Read("redColor", redColor);
    t.Read("greenColor", greenColor);
    t.Read("whiteColor", whiteColor);
    t.Read("hintColor", hintColor);
    t.Read("cellSize", cellSize);
    // The gap adds to the cell size: 150 + 70 puts columns 220 units apart, and 150 + 25 puts rows
    // 175 apart.
    t.Read("cellGap", cellGap);
    t.Read("slotSprite", slotSprite);
    t.Read("boardPosition", boardPosition);
    t.Read("playerPosition", playerPosition);
    t.Read("portraitBoardPosition", portraitBoardPosition);
    t.Read("portraitPlayerPosition", portraitPlayerPosition);
    t.Read("portraitBoardScale", portraitBoardScale);
    t.Done();
}

// The result refers to a field of this object, so it must not outlive the tuning.
const std::string& UIFightUnitTuning::KeywordSprite(AttributeType attribute) const {
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller read it.
    static const std::string none;
    switch (attribute) {
        case AttributeType::KeyWordAgile:
            return agileSprite;
        case AttributeType::KeyWordTaunt:
            return tauntSprite;
        case AttributeType::KeyWordForward:
            return forwardSprite;
        case AttributeType::KeyWordBottom:
            return bottomSprite;
        // The ranged, rebirth and deathrattle pictures have fields of their own and no case here,
        // so they are not returned as stacked badges.
        default:
            return none;
    }
}

}  // namespace tovran
