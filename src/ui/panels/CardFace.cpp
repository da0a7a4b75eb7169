/*
 * Creates the widgets of a card's face under a root and fills them from a card and the tuning.
 * Build hands back refs to the widgets; Show and ShowCost write through those refs and skip a part
 * whose ref is empty. The cost takes two steps: CostLook works out text and colours without
 * touching a widget, and ShowCost puts them on the badge.
 */
#include "ui/panels/CardFace.h"

#include <algorithm>

#include "data/Status.h"
#include "data/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/panels/UIParts.h"

namespace tovran {

namespace {

using engine::Vec2;
using AT = AttributeType;

constexpr Vec2 kCentre{0.5f, 0.5f};

engine::Image* Picture(const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size,
                       const std::string& sprite, bool hit = false) {
    return UIParts::Picture(name, parent, kCentre, pos, size, sprite, hit);
}

using UIParts::Label;

}  // namespace

CardFaceParts CardFace::Build(engine::GameObject* root, const UIFightItemTuning& t) {
    CardFaceParts p;
    // The frame comes first so that the later parts draw over it, and it alone asks for pointer
    // hits. Its sprite stays empty until Show picks one for the card.
    p.frameI.Reset(Picture("Frame", root, {0, 0}, t.size, "", true));
    p.iconI.Reset(Picture("Picture", root, t.picturePosition, t.pictureSize, ""));
    p.nameBG.Reset(Picture("NameBG", root, t.namePosition, t.nameSize, t.nameSprite));
    engine::Text* name =
        Label("Name", root, t.namePosition, t.nameSize, t.nameFontSize, engine::Color::White());
    name->wrap = false;
    p.nameT.Reset(name);
    engine::Text* desc =
        Label("Desc", root, t.descPosition, t.descSize, t.descFontSize, t.descColor);
    // Long texts shrink into their box instead of running under the damage
    // number and off the card.
    desc->bestFit = true;
    desc->minSize = t.descMinFontSize;
    p.descT.Reset(desc);
    engine::Image* badge = Picture("CostBadge", root, t.costPosition, t.costSize, t.costSprite);
    p.costI.Reset(badge);
    // The cost is a child of the badge, so its zero position is relative to the badge and it moves
    // with it.
    engine::Text* cost =
        Label("Cost", badge->gameObject(), {0, 0}, t.costSize, t.costFontSize, t.costColor);
    cost->outlineWidth = 2;
    p.costT.Reset(cost);
    p.damageT.Reset(
        Label("Damage", root, t.damagePosition, {60, 30}, t.damageFontSize, t.descColor));
    return p;
}

// The enum values go into the name as numbers, so renumbering either enum changes which sprites
// are asked for. With prefix "P", kind 1 and rarity 2 the result is "P_1_2".
std::string CardFace::FrameSprite(const UIFightItemTuning& t, const Item& card) {
    return t.framePrefix + "_" + std::to_string(static_cast<int>(card.GetCardAbilityType())) + "_" +
           std::to_string(static_cast<int>(card.GetCardRareType()));
}

CardFaceShown CardFace::Show(const CardFaceParts& parts, const UIFightItemTuning& t,
                             const ItemPtr& card, bool showBasic) {
    CardFaceShown shown;
    // Without a card the result is empty and the widgets keep what they showed before.
    if (!card) return shown;
    if (engine::Image* frame = parts.frameI.Get()) frame->sprite = FrameSprite(t, *card);
    shown.icon = card->GetIcon();
    shown.name = card->GetName();
    shown.nameColor = card->GetNameColor();
    if (engine::Image* icon = parts.iconI.Get()) icon->sprite = shown.icon;
    if (engine::Text* name = parts.nameT.Get()) {
        name->text = shown.name;
        name->color = shown.nameColor;
    }
    // With no text manager the description stays empty, and the label below is cleared to match.
    if (TextManager* texts = TextManager::GetInstance())
        shown.desc = texts->GetDesc(card, showBasic);
    if (engine::Text* desc = parts.descT.Get()) desc->text = shown.desc;
    shown.damage = card->GetDamageStr();
    if (engine::Text* dmg = parts.damageT.Get()) dmg->text = shown.damage;
    return shown;
}

CardCostLook CardFace::CostLook(const ItemPtr& card, bool showBasic, bool judgeUse,
                                const UIFightItemTuning& t) {
    CardCostLook look;
    if (!card) return look;
    StatusPtr display = card->GetDisplayStatus();
    // The printed cost comes from the display status and counts as 0 when the card has none.
    const float d = display ? display->GetAttribute(AT::CostEnergy, true) : 0;
    const bool x = card->GetBasicAttribute(AT::DisplayXEnergy) > 0;
    look.textColor = t.costColor;
    // Basic mode returns before the comparison and the use check, so the text keeps costColor and
    // the badge stays white.
    if (card->GetStatus()->GetAttribute(AT::ShowBasic, true) > 0 || showBasic) {
        look.text = x ? "X" : TextManager::FormatNumber(d);
        return look;
    }
    const float c = std::max(card->GetStatus()->GetAttribute(AT::CostEnergy, true), 0.0f);
    // With a printed cost of 2, a current cost of 3 takes costUpColor, 1 takes costDownColor and 2
    // keeps costColor. The use check below overrides this choice.
    look.textColor = d < c ? t.costUpColor : d > c ? t.costDownColor : t.costColor;
    if (judgeUse && !card->IsUseConditionsSatisfied()) {
        look.textColor = t.costUnusableColor;
        look.badgeColor = t.badgeUnusableColor;
    }
    look.text = x ? "X" : TextManager::FormatNumber(c);
    // This runs last so that an X drops the dearer, cheaper and unusable text colours; a badge
    // colour set by the use check stays.
    if (x) look.textColor = t.costColor;
    return look;
}

void CardFace::ShowCost(const CardFaceParts& parts, const CardCostLook& look) {
    if (engine::Text* cost = parts.costT.Get()) {
        cost->text = look.text;
        cost->color = look.textColor;
    }
    if (engine::Image* b = parts.costI.Get()) b->color = look.badgeColor;
}

}  // namespace tovran
