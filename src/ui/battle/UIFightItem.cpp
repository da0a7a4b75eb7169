#include "ui/battle/UIFightItem.h"

#include "data/Item.h"

namespace tovran {

void UIFightItem::SetInteractive(bool value) {
    interactive = value;
    if (!value) highlight = false;
}

void UIFightItem::UpdateInfo() {
    if (!item) return;
    shownIcon = item->GetIcon();
    shownName = item->GetName();
    shownNameColor = item->GetNameColor();
    shownCost = std::to_string(
        static_cast<int>(item->GetStatus()->GetAttribute(AttributeType::CostEnergy)));
    costVisible = item->GetCardAbilityType() != CardAbilityType::Equip &&
                  !(item->GetBasicAttribute(AttributeType::Summon) > 0);
    const bool inHand =
        static_cast<int>(item->GetStatus()->GetAttribute(AttributeType::CurCardPosition)) ==
        static_cast<int>(TargetPileType::Hand);
    highlight = interactive && inHand && item->IsUseConditionsSatisfied();
    shownDamage = item->GetDamageStr();
}

}  // namespace tovran
