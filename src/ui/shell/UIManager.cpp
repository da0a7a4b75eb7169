#include "ui/shell/UIManager.h"

#include <string_view>

#include "battle/CampManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/AttributeType.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "data/LanguageDB.h"
#include "data/LanguageManager.h"
#include "data/SupportLanguage.h"
#include "data/Unit.h"
#include "engine/core/Scene.h"
#include "run/ShopManager.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"

namespace tovran {

// The parts run their timed steps as sequences of this component.
UIManager::UIManager()
    : UIActionQueue(static_cast<engine::Component&>(*this)),
      UIScreenLayout(static_cast<engine::Component&>(*this)) {}

// ---------------------------------------------------------------------------
// Lifecycle

void UIManager::Awake() {
    Singleton<UIManager, InterfaceView>::Awake();
    Record();
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene) scene = engine::Scenes::Current();
    isMain = scene && scene->name() == "Main";
}

// Enabling and disabling walk the same list, so every event joined is left.
template <class Visit>
void UIManager::ForEachSubscription(Visit&& visit) {
    visit(EventManager::OnUIActionEvent, &UIManager::OnUIActionEvent);
    visit(EventManager::OnMoveCardEvent, &UIManager::OnMoveCardEvent);
    visit(EventManager::OnShowCardEvent, &UIManager::OnShowCardEvent);
    visit(EventManager::OnSelectCardEvent, &UIManager::OnSelectCardEvent);
    visit(EventManager::OnSelectCardOptionEvent, &UIManager::OnSelectCardOptionEvent);
    visit(EventManager::OnLanguageSelectedEvent, &UIManager::OnLanguageSelectedEvent);
}

void UIManager::OnEnable() {
    ForEachSubscription([this](auto& event, auto handler) { event.Join(this, handler); });
}

void UIManager::OnDisable() {
    ForEachSubscription([this](auto& event, auto handler) { event.Leave(this, handler); });
}

void UIManager::Update() {
    UpdateCursor();
    ApplyPanelChanges();
    WatchIdleQueue();
}

void UIManager::OnGameStart() {
    LayOutScreen();
    uiManagerState = UIManagerState::Game;
    language_ = ReadLanguageKey();
    FollowOrientation();
}

UIFightPanel* UIManager::LaidOutFightPanel() const {
    return uiFightPanel.Get();
}

void UIManager::SetSelectPile(AttributeType uiTargetPile) {
    if (UIFightItem* dragged = selectUIItem.Get()) dragged->uiTargetPile = uiTargetPile;
}

// ---------------------------------------------------------------------------
// Events to actions

void UIManager::OnUIActionEvent(UIActionInfoPtr actionInfo) {
    AddUIAction(std::move(actionInfo));
}

void UIManager::OnMoveCardEvent(const MoveCardEventInfo& move) {
    const int fromID = move.fromUnit ? move.fromUnit->objectID : -1;
    const int toID = move.toUnit ? move.toUnit->objectID : -1;
    // Only the last card pauses: the move pipeline reports every card's end.
    for (size_t i = 0; i < move.cards.size(); ++i) {
        const float delay = i + 1 == move.cards.size() ? kUIWaitForHandler : 0.0f;
        AddUIAction(std::make_shared<UIActionInfo>(
            MoveCardPayload{fromID, toID, move.cardFrom, move.destination, move.cards[i]}, delay));
    }
}

void UIManager::OnShowCardEvent(ItemUIInfoList itemUIInfos, CardOption cardUIOption) {
    // Queued from the last entry to the first: each lands at the same index,
    // so the queue ends up in list order with the first entry (the one that
    // pauses) ahead of the others.
    for (size_t i = itemUIInfos.size(); i-- > 0;) {
        const auto& entry = itemUIInfos[i];
        if (!entry) continue;
        AddUIAction(std::make_shared<UIActionInfo>(
            ShowCardPayload{entry->unitObjectID, entry->cardFrom, cardUIOption, entry->item,
                            entry->beforeItem, entry->pos},
            i == 0 ? kUIWaitForHandler : 0.0f));
    }
}

void UIManager::OnSelectCardEvent(const SelectCardEventInfo& choice) {
    AddUIAction(std::make_shared<UIActionInfo>(
        SelectCardPayload{choice.cards, choice.skill, choice.skillStatus, choice.unit,
                          choice.destination, choice.option},
        kUIWaitForHandler));
}

void UIManager::OnSelectCardOptionEvent(ItemList cards, int count, CardOption cardOption) {
    // In the shop the panel opens at once: the shop's own services are not
    // waiting behind battle pictures.
    if (IsShopOpen() && cardOption != CardOption::Reward) {
        CreateCardOptionPanel(cards, count, cardOption);
        return;
    }
    AddUIAction(std::make_shared<UIActionInfo>(
        CardOptionPayload{std::move(cards), count, cardOption}, kUIWaitForHandler));
}

// ---------------------------------------------------------------------------
// Questions

bool UIManager::HavePopWindow() const {
    return HasModalPanel() || HaveActiveDialog();
}

bool UIManager::HaveActiveDialog() const {
    return false;  // no dialogue panel exists yet
}

bool UIManager::HaveChoosePanel() const {
    // A card list panel with an option counts as well once it exists.
    return openChoosePanel || static_cast<bool>(chooseRewardPanel);
}

bool UIManager::TryGetUIObject(int objectID, engine::Ref<UIFightUnit>& uiFightUnit) const {
    uiFightUnit = nullptr;
    if (objectID < 0) return false;
    CampManager* camp = CampManager::GetInstance();
    UnitPtr unit = camp ? camp->GetUnitByObjectID(objectID) : nullptr;
    if (!unit) return false;
    uiFightUnit = unit->uiFightUnit.As<UIFightUnit>();
    return true;
}

engine::Ref<UIFightUnit> UIManager::GetUIObject(int objectID) const {
    engine::Ref<UIFightUnit> widget;
    TryGetUIObject(objectID, widget);
    return widget;
}

// ---------------------------------------------------------------------------
// Small services

void UIManager::ShowCoin(int coin, int changeCoin) {
    if (changeCoin == 0) return;  // the coin label is drawn by the header, once it exists
    AddUIAction(
        std::make_shared<UIActionInfo>(PopCoinPayload{coin, changeCoin}, kUIWaitForHandler));
}

void UIManager::ShowDiamonds(int diamonds) {
    (void)diamonds;  // there is no diamond counter on any screen yet
}

void UIManager::OnUnlockUnitEvent(int unitID) {
    (void)unitID;
}

const std::string& UIManager::GetLanguage() {
    if (!language_ || language_->empty()) language_ = ReadLanguageKey();
    return *language_;
}

SupportLanguagePtr UIManager::GetSupportLanguage() {
    if (isMain || !supportLanguage_) supportLanguage_ = FindSupportLanguage();
    return supportLanguage_;
}

void UIManager::OnLanguageSelectedEvent() {
    language_ = ReadLanguageKey();
    // The fonts follow the language: a choice made in the game's options
    // must not keep the old language's record.
    supportLanguage_ = nullptr;
}

// ---------------------------------------------------------------------------
// Neighbours

bool UIManager::IsShopOpen() const {
    ShopManager* shop = ShopManager::GetInstance();
    return shop && shop->shopState != ShopState::None;
}

std::string UIManager::ReadLanguageKey() const {
    LanguageManager* texts = LanguageManager::GetInstance();
    if (!texts || !texts->languageDB()) return LanguageDB::kFallbackLanguage;
    return texts->languageDB()->GetLanguage();
}

SupportLanguagePtr UIManager::FindSupportLanguage() const {
    LanguageManager* texts = LanguageManager::GetInstance();
    if (!texts || !texts->languageDB()) return nullptr;
    const LanguageDB& table = *texts->languageDB();
    const int index = table.GetLanguageIndex();
    if (index < 0 || static_cast<size_t>(index) >= table.language.size()) return nullptr;
    return table.language[static_cast<size_t>(index)];
}

void UIManager::CreateCardOptionPanel(const ItemList& cards, int count, CardOption cardOption) {
    (void)cards;
    (void)count;
    (void)cardOption;
}

std::optional<bool> UIManager::ShownPlayerTurn() const {
    if (UIFightPanel* panel = uiFightPanel.Get()) return panel->isPlayerTurn;
    return std::nullopt;
}

bool UIManager::ShowCardsUnder(const ItemList& cards, engine::GameObject* slot) {
    UIFightPanel* panel = uiFightPanel.Get();
    if (!panel || !slot) return false;
    const engine::Vec3 at = slot->transform()->position();
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Ref<UIFightItem> widget =
            panel->CreateUIFightItem(cards[i], static_cast<int>(i), at, slot, false);
        if (UIFightItem* w = widget.Get()) {
            w->gameObject()->SetAsFirstSibling();
            w->gameObject()->transform()->SetLocalScale({1, 1, 1});
        }
    }
    return true;
}

}  // namespace tovran
