#pragma once
// The face of a card as every card widget draws it: the frame picture chosen by
// the card's kind and rarity, its picture, name plate, name, description,
// energy badge with its cost and the damage line. The live hand card and the
// static card view of the panels build and fill the same parts from the same
// tuning, so a card looks the same wherever it is shown.
#include <string>

#include "data/Item.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIFightItemTuning.h"

namespace engine {
class GameObject;
}

namespace tovran {

struct CardFaceParts {
    engine::Ref<engine::Image> frameI;  // receives the pointer
    engine::Ref<engine::Image> iconI;
    engine::Ref<engine::Image> nameBG;
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Text> descT;
    engine::Ref<engine::Image> costI;
    engine::Ref<engine::Text> costT;
    engine::Ref<engine::Text> damageT;
};

// What a face shows, for the widgets that keep it and the tests that read it.
struct CardFaceShown {
    std::string icon;
    std::string name;
    engine::Color nameColor;
    std::string desc;
    std::string damage;
};

// The cost badge: its text and the colours of the text and the badge.
struct CardCostLook {
    std::string text;
    engine::Color textColor = engine::Color::White();
    engine::Color badgeColor = engine::Color::White();
};

class CardFace {
public:
    // Adds the face's parts to root, in drawing order, laid out by the tuning.
    static CardFaceParts Build(engine::GameObject* root, const UIFightItemTuning& t);
    // The frame picture of a card: prefix + "_" + kind + "_" + rarity.
    static std::string FrameSprite(const UIFightItemTuning& t, const Item& card);
    // Fills frame, picture, name, description and damage line from the card.
    static CardFaceShown Show(const CardFaceParts& parts, const UIFightItemTuning& t,
                              const ItemPtr& card, bool showBasic);
    // The cost as the badge shows it. With basic values: the printed cost.
    // Otherwise the current cost (never below 0), red when dearer than printed,
    // green when cheaper; when judgeUse is set and the card cannot be used now,
    // a grey cost on a black badge. An X cost reads a white "X" in every mode.
    static CardCostLook CostLook(const ItemPtr& card, bool showBasic, bool judgeUse,
                                 const UIFightItemTuning& t);
    static void ShowCost(const CardFaceParts& parts, const CardCostLook& look);
};

}  // namespace tovran
