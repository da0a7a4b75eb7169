#pragma once
// The look and layout values of the battle panel, as the "UIFightPanel"
// template carries them (content/ui/UIFightPanel.json). Positions are canvas
// units of the 1920x1080 reference: the panel spans the bottom of the
// canvas, the hand is centred on it, the life pile and hero-skill button sit
// from its left corner, the armour pile and end-turn button from its right.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tovran {

class UITuning;

struct UIFightPanelTuning {
    float panelHeight = 400;
    // The hand area: its width drives the spacing; the markers bound it.
    float handWidth = 900;
    float handHeight = 300;
    engine::Vec2 handLimits{-600, 600};
    // Height of the hand line (card centres) and of a hovered card. Portrait
    // keeps its own pair: there the piles and the end-turn button sit in a
    // row under the hand.
    float startY = 160;
    float largeY = 200;
    float portraitStartY = 160;
    float portraitLargeY = 200;
    // Spacing = spacingFactor x hand width; in portrait, above portraitSpacingFrom
    // cards, the factor falls by portraitSpacingStep per card.
    float spacingFactor = 0.16f;
    float portraitSpacingStep = 0.013f;
    int portraitSpacingFrom = 5;
    // The fan's drop: curve factor per card, and the screen shape it was tuned for.
    float curveFactor = 0.5f;
    float curveReference = 1.778f;
    // How far the neighbours of a hovered card move aside, by distance 0, 1, 2, 3.
    std::vector<float> pushOffsets{0, 24, 12, 3};
    // Heights above the panel's foot, in canvas units, above which a held
    // card leaves the hand (the card's height) and at or below which it
    // returns (the pointer's height). Both are measured the same way, so the
    // two agree on every screen and in both orientations.
    float leaveHeight = 240;
    float returnHeight = 200;
    // Height of the row of cards shown in the middle.
    float showPosY = 540;
    // Portrait lift of the hand: shiftBase up to shiftAspectFrom, then a
    // quadratic in the screen's aspect (a x b^2 + b x b + c) plus shiftBase.
    float shiftBase = 130;
    float shiftAspectFrom = 1.333f;
    std::vector<float> shiftCoefficients{207.43356f, -532.96625f, 341.8576f};
    // The piles and their counters.
    engine::Vec2 libraryPosition{130, 150};
    engine::Vec2 discardPosition{-130, 150};
    // In portrait the piles and the end-turn button stand in a row along the
    // bottom edge, from the panel's bottom centre and below the hand's lift
    // (their heights are from the screen's foot, whatever the lift).
    engine::Vec2 portraitLibraryPosition{-330, 135};
    engine::Vec2 portraitDiscardPosition{330, 135};
    engine::Vec2 portraitPassPosition{0, 80};
    engine::Vec2 portraitHeroSkillPosition{110, 470};
    engine::Vec2 pileSize{140, 180};
    std::string librarySprite = "ui_life_pile";
    std::string discardSprite = "ui_armour_pile";
    engine::Vec2 counterOffset{0, -105};
    int counterFontSize = 34;
    engine::Color textColor{0.96f, 0.92f, 0.84f, 1};
    engine::Color outlineColor{0.17f, 0.13f, 0.2f, 1};
    // The end-turn and hero-skill buttons.
    engine::Vec2 passPosition{-150, 330};
    engine::Vec2 passSize{240, 80};
    std::string passSprite = "ui_button";
    int passFontSize = 26;
    engine::Color passTextColor{0.17f, 0.13f, 0.2f, 1};
    engine::Vec2 heroSkillPosition{130, 340};
    engine::Vec2 heroSkillSize{110, 110};
    std::string heroSkillSprite = "ui_hero_skill";
    int heroSkillFontSize = 40;
    // The skill-count pop: starting scale and shrink per second.
    float skillFlashScale = 4;
    float skillFlashSpeed = 4;
    // The player's speech bubble: place from the left corner, size, time shown.
    engine::Vec2 bubblePosition{420, 420};
    engine::Vec2 bubbleSize{380, 110};
    std::string bubbleSprite = "ui_bubble";
    int bubbleFontSize = 24;
    float bubbleTime = 2;
    // Where played cards wait, above the hand's centre.
    float playedY = 560;
    // Pause before the end of the turn when the empty-hand hint shows, and
    // between cards played one after another.
    float hintPassDelay = 0.1f;
    float playCardsDelay = 0.5f;
    // The targeting arrow from an aimed card to the pointer: widths at the
    // card and at the pointer end, colours along it, the head, how far in
    // front of the panel it lies.
    float arrowStartWidth = 10;
    float arrowEndWidth = 26;
    engine::Color arrowStartColor{1, 0.3f, 0.2f, 0.35f};
    engine::Color arrowEndColor{1, 0.35f, 0.25f, 1};
    float arrowHeadLength = 60;
    float arrowHeadWidth = 72;
    float arrowDepth = 2;
    // The target mark behind each pile stack, coloured when a card may aim at it.
    engine::Vec2 pileCursorSize{164, 204};
    std::string pileCursorSprite = "ui_card_cursor";

    void Read(UITuning& tuning);
};

}  // namespace tovran
