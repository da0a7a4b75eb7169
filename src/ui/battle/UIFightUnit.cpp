#include "ui/battle/UIFightUnit.h"

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {
// A screen template of a unit widget without the widget itself gets one.
const bool kMakerRegistered = [] {
    UnitView::SetMaker([](engine::GameObject* object) -> UnitView* {
        return object->AddComponent<UIFightUnit>();
    });
    return true;
}();
}  // namespace

void UIFightUnit::SetHighlight() {
    UnitPtr u = unit.lock();
    GameManager* game = GameManager::GetInstance();
    const bool acting = u && game && game->player == u;
    highlighted = pointerInside && (canSelect || acting);
    if (pointerInside)
        cursorColor = Utility::colorMagenta;
    else if (canSelect)
        cursorColor = Utility::colorRed;
    else
        cursorColor = isPlayerWidget || acting ? Utility::colorShadow : Utility::colorNone;
    if (engine::Image* picture = cursor.Get()) picture->color = cursorColor;
}

void UIFightUnit::SetCanSelect(bool canSelectValue, bool shouldAttackOthersValue) {
    UnitPtr u = unit.lock();
    canSelect = canSelectValue && u && u->GetAttribute(AttributeType::HealthPoint) > 0;
    shouldAttackOthers = shouldAttackOthersValue;
    SetHighlight();
}

void UIFightUnit::ShowBuffHint(const std::string& text, const std::string& picture) {
    buffHints.push_back({text, picture});
}

void UIFightUnit::PutCardUnder() {
    UnitPtr u = unit.lock();
    CardManager* cards = CardManager::GetInstance();
    underCards = u && cards ? cards->GetUnderEnemyCardsByObjectID(u->objectID) : ItemList{};
}

void UIFightUnit::PlayerInit() {
    UnitPtr u = unit.lock();
    isPlayerWidget = true;
    showAttack = false;
    showLife = u && u->GetAttribute(AttributeType::C_PlayHaveHP) > 0;
}

void UIFightUnit::ShowDialog(const std::string& text, bool) {
    if (!dialogTexts.empty() && dialogTexts.back() == text) return;
    dialogTexts.push_back(text);
}

void UIFightUnit::HideDialog() {
    dialogTexts.clear();
    shownDialog.clear();
}

void UIFightUnit::Destroy() {
    if (gameObject()) engine::Destroy(gameObject());
}

void UIFightUnit::OnPointerEnter(const engine::PointerEvent&) {
    pointerInside = true;
    if (!isPlayerWidget) SetHighlight();
    if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectUnit(this);
}

void UIFightUnit::OnPointerExit(const engine::PointerEvent&) {
    pointerInside = false;
    if (!isPlayerWidget) SetHighlight();
    if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectUnit(nullptr);
}

}  // namespace tovran
