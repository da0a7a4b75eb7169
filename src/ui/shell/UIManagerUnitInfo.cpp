// A unit's information pop-up and the list of the cards lying under a unit.
#include "battle/GameManager.h"
#include "data/AttributeType.h"
#include "data/Buff.h"
#include "data/LanguageManager.h"
#include "data/TextManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UIUnderCardPanel.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

constexpr int kPlayerCampID = 100;
// The unit whose displayed buffs explain it.
constexpr int kBuffExplainedUnit = 127;

}  // namespace

// Gathers a title, a description and keywords and hands them to PopInfo, whose result it returns;
// a null unit gives null. The player's unit takes a separate path, with figures in place of the
// description and no keywords.
engine::GameObject* UIManager::PopUnitInfo(const UnitPtr& unit, engine::GameObject* leftT,
                                           engine::GameObject* rightT) {
    if (!unit) return nullptr;
    const std::string title = LanguageManager::GetValue(unit->unitName);
    // The text builders below fill the keywords again.
    unit->keywords.clear();
    std::string desc;
    TextManager* texts = TextManager::GetInstance();
    const StatusPtr status = unit->GetStatus();
    // A unit whose abilities are disabled gets an empty description, unless it is a boss. For
    // example, AbilityDisable 1 with UnitTypeBoss 0 leaves desc empty, while UnitTypeBoss 1 fills
    // it as usual.
    if (texts && (unit->GetAttribute(AttributeType::AbilityDisable) <= 0 ||
                  unit->GetAttribute(AttributeType::UnitTypeBoss) > 0)) {
        // The keyword line's placeholders are filled with the description's.
        desc = texts->ReplaceSpecialString(
            texts->GetKeyWordDesc(status) + LanguageManager::GetValue(unit->desc), status, status,
            true, false, nullptr, unit);
        // Each displayed buff adds its own line below the description.
        if (unit->ID == kBuffExplainedUnit)
            for (const BuffPtr& b : unit->GetUIBuffs())
                if (b && b->isDisplay) desc += "\n" + LanguageManager::GetValue(b->desc);
    }
    if (static_cast<int>(unit->GetAttribute(AttributeType::CampID)) == kPlayerCampID) {
        // The player: experience and hand size instead of a description.
        GameManager* game = GameManager::GetInstance();
        // With remainExp 30 and maxExp 100 the first line is the UI350 text followed by 30/100.
        // Without a game manager the text stands alone.
        std::string lines = LanguageManager::GetValue("UI350");
        if (game) lines += std::to_string(game->remainExp) + "/" + std::to_string(game->maxExp);
        const int hand = static_cast<int>(unit->GetAttribute(AttributeType::MaxHandCard));
        std::string handLine = LanguageManager::GetValue("UI361");
        if (texts) handLine = texts->ReplaceStringNumber(handLine, std::to_string(hand), hand);
        return PopInfo(title, lines + "\n" + handLine, {}, leftT, rightT);
    }
    return PopInfo(title, desc, unit->keywords, leftT, rightT);
}

// Removes the panel shown before, so that one list at most is referred to at a time. When stay is
// false, stayShowUnderCardsUnit keeps the unit it had.
void UIManager::ShowUnderEnemyCards(const ItemUIInfoList& itemUIInfos, bool stay,
                                    UIFightUnit* uiFightUnit) {
    DisappearUnderEnmyCards();
    if (stay) stayShowUnderCardsUnit.Reset(uiFightUnit);
    stayUnderCardsPanel = stay;
    engine::GameObject* parent = PanelParent(popPanelT);
    if (!parent || !engine::Templates::Has("UIUnderCardPanel")) return;
    engine::GameObject* g = engine::Instantiate("UIUnderCardPanel", parent);
    UIUnderCardPanel* panel = g ? g->GetComponent<UIUnderCardPanel>() : nullptr;
    if (!panel) return;
    // The owner is set before Init, so it is already known while the panel fills itself.
    panel->owner.Reset(uiFightUnit);
    popUnderCardsPanel.Reset(panel);
    panel->Init(itemUIInfos, stay);
}

// Clears the reference at once, without waiting for the destruction to empty it. The two stay
// fields are left as they are.
void UIManager::DisappearUnderEnmyCards() {
    if (UIUnderCardPanel* panel = popUnderCardsPanel.Get()) engine::Destroy(panel->gameObject());
    popUnderCardsPanel.Reset();
}

}  // namespace tovran
