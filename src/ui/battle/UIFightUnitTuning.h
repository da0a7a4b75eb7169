#pragma once
// The look and motion of the board unit widget, as the "UIFightUnit" template
// carries them (content/ui/UIFightUnit.json), with the board's own layout:
// where the cells stand in landscape and portrait, and the floating texts.
// Sizes are canvas units of the 1920x1080 reference; every speed is per
// second and every time in seconds, so an animation lasts as long at 30 as at
// 144 frames per second.
#include <string>

#include "engine/core/Math.h"

namespace tovran {

class UITuning;
enum class AttributeType : int;

struct UIFightUnitTuning {
    // The widget and its parts, relative to the widget's centre.
    engine::Vec2 size{150, 150};
    engine::Vec2 portraitSize{128, 128};
    std::string normalFrame = "ui_unit_frame";
    std::string advanceFrame = "ui_unit_frame_elite";
    std::string rareFrame = "ui_unit_frame_boss";
    std::string cursorSprite = "ui_unit_cursor";
    engine::Vec2 cursorSize{176, 176};
    engine::Vec2 hpPosition{-56, -58};
    engine::Vec2 attackPosition{56, -58};
    engine::Vec2 badgeSize{54, 54};
    std::string hpSprite = "ui_hp_badge";
    std::string ironDefenseSprite = "ui_hp_badge_iron";
    std::string attackSprite = "ui_attack_badge";
    int numberFontSize = 30;
    engine::Color numberColor{1, 1, 1, 1};
    engine::Color outlineColor{0.17f, 0.13f, 0.2f, 1};
    engine::Vec2 markPosition{-58, 58};
    engine::Vec2 markSize{40, 40};
    std::string eliteSprite = "ui_mark_elite";
    std::string eventSprite = "ui_mark_event";
    std::string attackHintSprite = "ui_attack_hint";
    engine::Vec2 attackHintPosition{58, 58};
    engine::Vec2 attackHintSize{40, 40};
    // The three fixed badges stand in a column on the left edge; the stacked
    // ones in a column on the right edge, one badge height x 4/5 apart.
    engine::Vec2 rangePosition{-84, 10};
    engine::Vec2 deathrattlePosition{-84, -30};
    engine::Vec2 attributeRectPosition{84, -30};
    engine::Vec2 keywordSize{36, 36};
    std::string rangeSprite = "ui_kw_ranged";
    std::string rebirthSprite = "ui_kw_rebirth";
    std::string deathrattleSprite = "ui_kw_deathrattle";
    std::string agileSprite = "ui_kw_agile";
    std::string tauntSprite = "ui_kw_taunt";
    std::string forwardSprite = "ui_kw_forward";
    std::string bottomSprite = "ui_kw_bottom";
    // The glow laid over a fixed badge while its keyword's effect is on.
    std::string badgeEffectSprite = "ui_kw_glow";
    engine::Vec2 badgeEffectSize{52, 52};
    // The unit's information pop-up opens at this point beside the widget
    // (mirrored for the left side).
    engine::Vec2 infoAnchor{95, 75};
    // The buff row under the widget.
    engine::Vec2 buffsPosition{0, -100};
    engine::Vec2 buffSize{36, 36};
    float buffOffset = 4;
    engine::Vec2 durationOffset{12, -12};
    int buffFontSize = 20;
    engine::Color buffColor{0.6f, 1, 0.6f, 1};
    engine::Color debuffColor{1, 0.55f, 0.55f, 1};
    engine::Color buffLineColor{0.05f, 0.25f, 0.05f, 1};
    engine::Color debuffLineColor{0.3f, 0.05f, 0.05f, 1};
    // Flash of a buff icon and of its times label: the start scale and how
    // fast it shrinks back (scale per second).
    float buffFlashScale = 2;
    float buffFlashSpeed = 5;
    // The speech bubble.
    engine::Vec2 bubblePosition{150, 120};
    engine::Vec2 bubbleSize{300, 96};
    std::string bubbleSprite = "ui_bubble";
    int bubbleFontSize = 24;
    int bubbleMinFontSize = 12;
    engine::Color bubbleTextColor{0.17f, 0.13f, 0.2f, 1};
    float bubbleTime = 2;
    // A line waiting behind the shown one follows when this much is left.
    float bubbleNextAt = 1;
    // The stack of cards under the unit: the step up and sideways per card
    // (sideways times the column's offset), and where it stops growing.
    float underOffset = 6;
    float underSideStep = 6;
    int underCap = 10;
    // The cards under a unit are shown smaller than in the hand, behind it.
    float underCardScale = 0.6f;
    engine::Vec2 underCardPosition{0, 20};
    // Pulse of the numbers: up to this scale and back, at this rate.
    float pulseScale = 1.2f;
    float pulseSpeed = 1.5f;
    // The attack: a lift (drawn larger), a lunge toward the player and back.
    float attackLiftScale = 1.15f;
    float attackLiftTime = 0.12f;
    float attackLungeDistance = 100;
    float attackLungeSpeed = 2250;
    float attackPause = 0.1f;
    float attackReturnSpeed = 1050;
    // The hit: a shake through four points.
    engine::Vec2 hitShake{8, 10};
    float hitSpeed = 600;
    // The slide to another cell, and the boss drop: lift, carry, pause, drop.
    float slideSpeed = 1500;
    float bossLiftScale = 1.5f;
    float bossLiftTime = 0.3f;
    float bossCarrySpeed = 900;
    float bossPause = 0.1f;
    float bossDropTime = 0.1f;
    // The death: the widget dissolves over this time, then it is removed.
    float deathTime = 0.6f;
    // Floating texts: life time, rise speed, growth rate (scale per second)
    // up to the largest scale, and the buff hints' spacing in time.
    engine::Vec2 floatSize{220, 60};
    int damageFontSize = 44;
    int hintFontSize = 26;
    float floatDuration = 1;
    float floatSpeed = 40;
    float floatSizeSpeed = 0.6f;
    float floatMaxScale = 1.3f;
    float hintSpacing = 0.2f;
    engine::Color redColor{1, 0.25f, 0.2f, 1};
    engine::Color greenColor{0.35f, 1, 0.4f, 1};
    engine::Color whiteColor{1, 1, 1, 1};
    engine::Color hintColor{1, 0.95f, 0.7f, 1};
    // The board: the cells' size and gaps, the board's centre, and where the
    // player's area stands, in landscape and in portrait.
    engine::Vec2 cellSize{150, 150};
    engine::Vec2 cellGap{70, 25};
    std::string slotSprite = "ui_slot";
    engine::Vec2 boardPosition{380, -60};
    engine::Vec2 playerPosition{-560, 40};
    engine::Vec2 portraitBoardPosition{140, 60};
    engine::Vec2 portraitPlayerPosition{-300, -300};
    float portraitBoardScale = 0.9f;

    void Read(UITuning& t);
    // The stacked badge picture of a keyword; empty for an attribute with none.
    const std::string& KeywordSprite(AttributeType attribute) const;
};

}  // namespace tovran
