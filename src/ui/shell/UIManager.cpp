/*
 * Connects the game to its interface. Game events become actions in the interface queue, the
 * battle engine reaches the fight panel through hooks, a picked card marks the units or piles it
 * may aim at, and card lists, reward rows, hints and pop-ups are opened and closed here. OnEnable
 * joins the events, hooks and idle check, and OnDisable takes them back. A panel that stops the
 * game registers itself with Pause and has to be given back with ContinuePlay, because game time
 * runs again only when the last holder has left.
 */
#include "ui/shell/UIManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "battle/SlotManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/AttributeType.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "data/LanguageDB.h"
#include "data/LanguageManager.h"
#include "data/RecordServices.h"
#include "data/Skill.h"
#include "data/SupportLanguage.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/IdleChecks.h"
#include "engine/core/RecordBlocks.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/ShopManager.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UIRunCounters.h"
#include "ui/choose/UIChallenge.h"
#include "ui/choose/UIGameChoose.h"
#include "ui/choose/UIRankPanel.h"
#include "ui/options/UIHotkeyPanel.h"
#include "ui/options/UIOption.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIInfoPanel.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/panels/UIMask.h"
#include "ui/shell/HotkeyDefaults.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shop/UIItemInfo.h"
#include "ui/shop/UIShopPanel.h"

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
    // The object's own scene is preferred, with the current scene as the fallback. The resulting
    // isMain selects the menu's behaviour later on, for example for the escape key, the dialogue
    // log and the language record.
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene) scene = engine::Scenes::Current();
    isMain = scene && scene->name() == "Main";
}

// Enabling and disabling walk the same list, so every event joined is left.
template <class Visit>
void UIManager::ForEachSubscription(Visit&& visit) {
    // The visitor takes its parameters as auto because the handlers have different signatures. An
    // event added to this list is joined and left with no change to OnEnable or OnDisable.
    visit(EventManager::OnUIActionEvent, &UIManager::OnUIActionEvent);
    visit(EventManager::OnMoveCardEvent, &UIManager::OnMoveCardEvent);
    visit(EventManager::OnShowCardEvent, &UIManager::OnShowCardEvent);
    visit(EventManager::OnSelectCardEvent, &UIManager::OnSelectCardEvent);
    visit(EventManager::OnSelectCardOptionEvent, &UIManager::OnSelectCardOptionEvent);
    visit(EventManager::OnLanguageSelectedEvent, &UIManager::OnLanguageSelectedEvent);
    visit(EventManager::OnKeyDownEvent, &UIManager::OnKeyDownEvent);
    visit(EventManager::OnDialogEvent, &UIManager::OnDialogLogEvent);
}

void UIManager::OnEnable() {
    ForEachSubscription([this](auto& event, auto handler) { event.Join(this, handler); });
    InstallBattleScreenServices();
    // A card option plays as its panel: the reward row or a card list, which
    // ends the action when the choice is made. Without the panels' templates
    // there is nothing to show and the queue ends the action itself.
    UIActionHandlers::Join<CardOptionPayload>(
        this, [this](const CardOptionPayload& option, const UIActionInfoPtr&) {
            // The end token travels on to the panel that opens, so the queued action lasts until
            // that panel lets it go. The returned bool tells the queue whether a panel took the
            // action.
            return CreateCardOptionPanel(option.cards, option.count, option.option, UIActionEnd(1));
        });
    // Input scripts wait until the queue has nothing left to show, or only
    // a dialogue that waits for the player's answer, a card choice open for
    // the player, or a tutorial hint that waits to be clicked away.
    engine::Ref<UIManager> self(this);
    queueIdleCheck_ = engine::IdleChecks::Add("interface queue", [self] {
        // A manager that no longer exists counts as idle. The check holds a Ref and not a bare
        // pointer so that it can notice this, and input scripts are not held back by an interface
        // that is gone.
        const UIManager* ui = self.Get();
        return !ui || !ui->HaveUIAction() || ui->DialogWaitsForPlayer() ||
               ui->ChoiceWaitsForPlayer() || static_cast<bool>(ui->hintObject);
    });
}

void UIManager::OnDisable() {
    UIActionHandlers::LeaveAll(this);
    ForEachSubscription([this](auto& event, auto handler) { event.Leave(this, handler); });
    engine::IdleChecks::Remove(queueIdleCheck_);
    queueIdleCheck_ = -1;
    GameServices::Hooks& hooks = GameServices::Get();
    // The hooks live in GameServices and not in this component, so they are cleared one by one.
    // The list mirrors InstallBattleScreenServices: a hook added there needs its line here.
    hooks.uiBattleStart = nullptr;
    hooks.uiTurnStart = nullptr;
    hooks.uiDisableButtonPass = nullptr;
    hooks.uiTurnEndHint = nullptr;
    hooks.uiShowCardsCount = nullptr;
    hooks.showPlayerDialog = nullptr;
}

// The battle engine's calls into the battle screen. The manager answers them
// through Refs, so a scene without the battle panel shows nothing.
void UIManager::InstallBattleScreenServices() {
    engine::Ref<UIManager> self(this);
    GameServices::Hooks& hooks = GameServices::Get();
    hooks.uiBattleStart = [self] {
        if (UIManager* ui = self.Get()) ui->OnBattleStart();
    };
    hooks.uiTurnStart = [self](const UnitPtr& unit) {
        if (UIManager* ui = self.Get()) ui->OnTurnStart(unit);
    };
    hooks.uiDisableButtonPass = [self] {
        if (UIManager* ui = self.Get()) ui->DisableButtonPass();
    };
    hooks.uiTurnEndHint = [self](bool hint) {
        if (UIManager* ui = self.Get()) ui->TurnEndHint(hint);
    };
    hooks.uiShowCardsCount = [self] {
        if (UIManager* ui = self.Get()) ui->ShowCardsCount();
    };
    // The hook's second argument is not used; the text goes to the fight panel, and without a
    // panel the call does nothing.
    hooks.showPlayerDialog = [self](const std::string& text, bool) {
        if (UIManager* ui = self.Get())
            if (UIFightPanel* panel = ui->uiFightPanel.Get()) panel->ShowPlayerDialog(text);
    };
}

void UIManager::OnBattleStart() {
    if (UIFightPanel* panel = uiFightPanel.Get()) {
        // BattleStart runs before the object is switched on, so nothing in it may count on the
        // panel being active already.
        panel->BattleStart();
        panel->gameObject()->SetActive(true);
    }
}

void UIManager::OnTurnStart(const UnitPtr& unit) {
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->OnTurnStartEvent(unit);
}

void UIManager::ShowCardsCount() {
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->ShowCardsCount();
}

void UIManager::DisableButtonPass() {
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->DisableButtonPass();
}

void UIManager::TurnEndHint(bool hintState) {
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->TurnEndHint(hintState);
}

void UIManager::Update() {
    UpdateCursor();
    ApplyPanelChanges();
    WatchIdleQueue();
}

void UIManager::OnGameStart() {
    LayOutScreen();
    // From this state on Pause may stop the clock; in any other state it records the holder and
    // leaves the time scale alone.
    uiManagerState = UIManagerState::Game;
    language_ = ReadLanguageKey();
    FollowOrientation();
}

UIFightPanel* UIManager::LaidOutFightPanel() const {
    return uiFightPanel.Get();
}

// ---------------------------------------------------------------------------
// Target highlighting

namespace {

// The living units of the three board rows, front row first.
std::array<UnitList, 3> BoardRows() {
    // Without a slot manager the three lists stay empty, so callers can index rows 0 to 2 without
    // a further test.
    std::array<UnitList, 3> rows;
    if (SlotManager* slots = SlotManager::GetInstance())
        for (int r = 0; r < 3; ++r) rows[static_cast<size_t>(r)] = slots->GetUnits(r);
    return rows;
}

void MarkAll(const UnitList& units, bool canSelect, bool shouldAttackOthers) {
    for (const UnitPtr& u : units)
        if (u) u->SetCanSelect(canSelect, shouldAttackOthers);
}

}  // namespace

void UIManager::SetSelectUICard(UIFightItem* uiFightItem) {
    // Stored before any marking, because MarkUnitTargets goes through SetSelectUnit, which looks
    // up the selected card here.
    selectUIItem.Reset(uiFightItem);
    UIFightPanel* panel = uiFightPanel.Get();
    // No widget, or a widget without a card, ends the selection. This branch has to undo whatever
    // the three marking routines can set: the player, the units of all three rows and the cursors
    // of both piles.
    if (!uiFightItem || !uiFightItem->item) {
        SetEffectPanelActive(false);
        GameManager* game = GameManager::GetInstance();
        if (game && game->player) game->player->SetCanSelect(false, false);
        for (const UnitList& row : BoardRows()) MarkAll(row, false, false);
        if (panel) {
            panel->SetCardBoxCursor(CardBoxType::Library, Utility::colorShadow);
            panel->SetCardBoxCursor(CardBoxType::Discard, Utility::colorShadow);
        }
        return;
    }
    const ItemPtr& card = uiFightItem->item;
    // The card's select type picks the routine. Everything that is neither automatic nor aimed at
    // a pile is treated as aimed at units.
    switch (card->GetSelectType()) {
        case SelectType::AutoTarget:
            MarkAutoTargets(card);
            break;
        case SelectType::Pile:
            MarkPileTargets(card);
            break;
        default:
            MarkUnitTargets(card);
            break;
    }
}

// Forecasts whom a card with automatic targets will hit. The effects of its first skill are
// applied to a scratch copy of the player's status, the target range is read from the result, and
// the skill's conditions are tested on the units in that range. Later skills of the card play no
// part.
void UIManager::MarkAutoTargets(const ItemPtr& card) {
    const std::array<UnitList, 3> rows = BoardRows();
    // Such a card marks the whole front row straight away, with no look at its skills.
    if (card->GetBasicAttribute(AttributeType::MarkFirstRow) > 0) {
        MarkAll(rows[0], true, false);
        return;
    }
    GameManager* game = GameManager::GetInstance();
    const std::vector<DataPtr> skills = card->GetBasicSkills();
    const SkillPtr record =
        skills.empty() || !skills.front() ? nullptr : RecordServices::GetSkillByID(skills[0]->ID);
    // A card without skills, an unknown skill ID or a missing player leaves every mark as it was.
    if (!record || !game || !game->player) return;
    // The table's skill is shared by every scene: testing its conditions may
    // consume them, so the marking works on a copy.
    const SkillPtr skill = record->Clone();
    const UnitPtr& player = game->player;
    if (skill->skillTargetType == UnitType::Self || skill->skillTargetType == UnitType::Player) {
        player->SetCanSelect(true, false);
        return;
    }
    // A skill aimed at anything other than the player or enemies gets no highlight.
    if (skill->skillTargetType != UnitType::Enemy) return;
    // The effects are added to a clone, so the forecast does not change the player's real status.
    // The clone is then tied to the player as its unit.
    StatusPtr status = player->GetStatus()->Clone();
    status->unit = player;
    // With an attack balance buff above 0 the forecast uses level 1, whatever level the card has
    // by itself; otherwise the card's own level counts.
    status->SetAttribute(AttributeType::CardLevel,
                         card->GetStatus()->GetAttribute(AttributeType::BuffBalanceAttack) > 0
                             ? 1.0f
                             : card->GetBasicAttribute(AttributeType::CardLevel));
    // Two moments are collected, the one without a trigger and the player's own attack, because
    // the attributes that describe the target range may come from either.
    EffectList effects =
        skill->GetEffects(TriggerTime::When(UnitType::None, TriggerState::None), status, false);
    EffectList attack =
        skill->GetEffects(TriggerTime::When(UnitType::Self, TriggerState::Attack), status, false);
    effects.insert(effects.end(), attack.begin(), attack.end());
    Utility::AddStatusFromEffects(status, effects, nullptr, {}, false);
    // Any count other than 9999 ends the forecast here, with no unit marked.
    if (static_cast<int>(status->GetAttribute(AttributeType::TargetCount)) != 9999) return;
    const int r = static_cast<int>(status->GetAttribute(AttributeType::TargetPosRow));
    UnitList candidates;
    if (static_cast<int>(status->GetAttribute(AttributeType::TargetPosOnlyOneRow)) < 1) {
        // The front row and the rows behind it up to the aimed row, never
        // past the board's last row.
        candidates = rows[0];
        // The bound is exclusive: r = 2 adds row 1, r = 3 adds rows 1 and 2, and r = 1 or less
        // leaves the front row alone. A larger value such as 5 is cut to 3, which keeps the index
        // inside the array.
        for (int row = 1; row < std::min(r, 3); ++row)
            candidates.insert(candidates.end(), rows[static_cast<size_t>(row)].begin(),
                              rows[static_cast<size_t>(row)].end());
    } else if (r >= 0 && r < 3) {
        // Here r is used directly as the index of the single row, 0 being the front. A value
        // outside 0 to 2 leaves the candidates empty, so nothing is marked.
        candidates = rows[static_cast<size_t>(r)];
    }
    for (const UnitPtr& u : candidates) {
        if (!u) continue;
        const bool holds =
            skill->targetConditions->isTriggerConditionsSatisfied(status, u->GetStatus());
        // Skill 890 has a second way to qualify: when the card's level is above 0, a unit whose
        // damage is exactly 4 is marked even if the skill's conditions do not hold for it.
        const bool special = skill->ID == 890 &&
                             card->GetStatus()->GetAttribute(AttributeType::CardLevel) > 0 &&
                             static_cast<int>(u->GetAttribute(AttributeType::Damage)) == 4;
        if (holds || special) u->SetCanSelect(true, false);
    }
}

void UIManager::MarkPileTargets(const ItemPtr& card) {
    UIFightPanel* panel = uiFightPanel.Get();
    if (!panel) return;
    // The pile buttons' live top cards come with the pile buttons; until they
    // exist a card that aims only at summoned cards finds nothing to mark.
    if (card->GetBasicAttribute(AttributeType::TargetSummonOnly) > 0) return;
    // Both piles are marked as targets alike; SetSelectUICard turns them back to the shadow colour
    // when the selection ends.
    panel->SetCardBoxCursor(CardBoxType::Library, Utility::colorRed);
    panel->SetCardBoxCursor(CardBoxType::Discard, Utility::colorRed);
}

// Marks the board for a card aimed at units. For an attack, taunting units come first: if one is
// found within reach, only taunting units can be selected and the others are told that someone
// else must be attacked. Without a taunt, or for other cards, the front row is open, the second
// row only to ranged cards, and the third row to none.
void UIManager::MarkUnitTargets(const ItemPtr& card) {
    // Selects the current unit once more, so that the newly picked card also learns which unit the
    // pointer is on.
    if (card->GetSelectType() == SelectType::Unit) SetSelectUnit(selectUIUnit.Get());
    const std::array<UnitList, 3> rows = BoardRows();
    const bool ranged = card->GetStatus()->GetAttribute(AttributeType::RangedDamage) > 0;
    if (card->GetCardAbilityType() == CardAbilityType::Attack) {
        bool found = false;
        // Marks one row by taunt and remembers in found whether any unit had it. When none is
        // found, these marks are overwritten by the plain marking at the end of the method.
        auto taunts = [&found](const UnitList& row) {
            for (const UnitPtr& u : row) {
                if (!u) continue;
                const bool taunt = u->GetAttribute(AttributeType::KeyWordTaunt) > 0;
                u->SetCanSelect(taunt, !taunt);
                found = found || taunt;
            }
        };
        // The front row has to be scanned first, because for a card that is not ranged the second
        // row is marked with the value of found. A front row of one taunting and one plain unit
        // leaves only the first selectable and sets the second flag on the whole second row.
        taunts(rows[0]);
        if (ranged)
            taunts(rows[1]);
        else
            MarkAll(rows[1], false, found);
        if (found) {
            MarkAll(rows[2], false, true);
            return;
        }
    }
    MarkAll(rows[0], true, false);
    MarkAll(rows[1], ranged, false);
    MarkAll(rows[2], false, false);
}

// Remembers the unit the player points at and, if a card is selected, makes it that card's target.
// A null widget clears both. For the player with ID 110 the card's cursor also shows whether the
// card can be used and whether its conditions hold against this unit.
void UIManager::SetSelectUnit(UIFightUnit* uiFightUnit) {
    selectUIUnit.Reset(uiFightUnit);
    UIFightItem* card = selectUIItem.Get();
    if (!card) return;
    card->uiTargetUnit.Reset(uiFightUnit);
    GameManager* game = GameManager::GetInstance();
    // The widget holds its unit weakly, so a unit that has already gone yields null and the cursor
    // stays as it is.
    UnitPtr unit = uiFightUnit ? uiFightUnit->unit.lock() : nullptr;
    if (unit && card->item && game && game->player && game->player->ID == 110)
        card->SetCursor(card->item->IsUseConditionsSatisfied(),
                        card->item->isTriggerConditionsSatisfied(unit->GetStatus()));
}

void UIManager::SetSelectPile(AttributeType uiTargetPile) {
    if (UIFightItem* dragged = selectUIItem.Get()) dragged->uiTargetPile = uiTargetPile;
}

void UIManager::SetEffectPanelActive(bool active) {
    if (engine::GameObject* effects = effectPanel.Get()) effects->SetActive(active);
}

// ---------------------------------------------------------------------------
// Events to actions

void UIManager::OnDialogLogEvent(int dialogID, DialogState state) {
    // Only the start of a dialogue is logged, and nothing is logged in the main menu.
    if (state == DialogState::Start && !isMain) LogDialogStart(dialogID);
}

void UIManager::OnUIActionEvent(UIActionInfoPtr actionInfo) {
    AddUIAction(std::move(actionInfo));
}

void UIManager::OnMoveCardEvent(const MoveCardEventInfo& move) {
    // A missing unit becomes -1, an ID that TryGetUIObject rejects. The action carries IDs and not
    // the units themselves.
    const int fromID = move.fromUnit ? move.fromUnit->objectID : -1;
    const int toID = move.toUnit ? move.toUnit->objectID : -1;
    // Only the last card pauses: the move pipeline reports every card's end.
    for (size_t i = 0; i < move.cards.size(); ++i) {
        // With three cards, i = 0 and i = 1 get no delay and i = 2 waits for its handler. A move
        // without cards queues nothing.
        const float delay = i + 1 == move.cards.size() ? kUIWaitForHandler : 0.0f;
        AddUIAction(engine::MakeInBlocks<UIActionInfo>(
            MoveCardPayload{fromID, toID, move.cardFrom, move.destination, move.cards[i]}, delay));
    }
}

void UIManager::OnShowCardEvent(ItemUIInfoList itemUIInfos, CardOption cardUIOption) {
    // Queued from the last entry to the first: each lands at the same index,
    // so the queue ends up in list order with the first entry (the one that
    // pauses) ahead of the others.
    for (size_t i = itemUIInfos.size(); i-- > 0;) {
        // The loop condition compares i and then lowers it, so the unsigned index runs from size -
        // 1 down to 0 and an empty list is never entered.
        const auto& entry = itemUIInfos[i];
        if (!entry) continue;
        AddUIAction(engine::MakeInBlocks<UIActionInfo>(
            ShowCardPayload{entry->unitObjectID, entry->cardFrom, cardUIOption, entry->item,
                            entry->beforeItem, entry->pos},
            i == 0 ? kUIWaitForHandler : 0.0f));
    }
}

void UIManager::OnSelectCardEvent(const SelectCardEventInfo& choice) {
    AddUIAction(engine::MakeInBlocks<UIActionInfo>(
        SelectCardPayload{choice.cards, choice.skill, choice.skillStatus, choice.unit,
                          choice.destination, choice.option},
        kUIWaitForHandler));
}

void UIManager::OnSelectCardOptionEvent(ItemList cards, int count, CardOption cardOption) {
    // In the shop the panel opens at once: the shop's own services are not
    // waiting behind battle pictures.
    if (IsShopOpen() && cardOption != CardOption::Reward) {
        // No queued action stands behind this panel, so the default end token is used. A reward
        // goes through the queue even in the shop.
        CreateCardOptionPanel(cards, count, cardOption);
        return;
    }
    AddUIAction(engine::MakeInBlocks<UIActionInfo>(
        CardOptionPayload{std::move(cards), count, cardOption}, kUIWaitForHandler));
}

// ---------------------------------------------------------------------------
// Questions

bool UIManager::HavePopWindow() const {
    return HasModalPanel() || static_cast<bool>(uiFightChoose) || static_cast<bool>(uiItemPanel) ||
           static_cast<bool>(cardGroup) || HaveActiveDialog();
}

// Tells the idle check that the queue is held only by the player's decision. An option list counts
// once it is visible and neither of its two build sequences is running, since before that there is
// nothing steady to choose from. The reward row counts when it has opened and until its choice is
// made.
bool UIManager::ChoiceWaitsForPlayer() const {
    if (const UIItemPanel* list = uiItemPanel.Get();
        list && list->cardOption != CardOption::None && list->gameObject()->activeInHierarchy() &&
        !list->IsSequenceRunning("RebuildDelay") && !list->IsSequenceRunning("ShowOptionCard"))
        return true;
    if (const UIFightChoose* choice = uiFightChoose.Get(); choice && choice->WaitsForPlayer())
        return true;
    const UIChoose* row = chooseRewardPanel.Get();
    return row && row->opened && !row->IsChooseEnd();
}

// Unlike ChoiceWaitsForPlayer, this also holds while a choice is still being built or shown.
// OnKeyDownEvent uses it to keep the pile and deck keys from opening a list over a choice.
bool UIManager::HaveChoosePanel() const {
    const UIItemPanel* list = uiItemPanel.Get();
    return openChoosePanel || static_cast<bool>(chooseRewardPanel) ||
           (list && list->cardOption != CardOption::None);
}

// The result says that the unit exists in the camp, not that it has a widget: with true,
// uiFightUnit may still be empty. It is cleared first, so a failed lookup never leaves an old
// widget behind.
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
    // A change of zero only refreshes the counter and does so at once. A real change goes into the
    // queue, so that it shows in its turn among the other actions.
    if (changeCoin == 0) {
        if (UIRunCounters* counters = runCounters.Get()) counters->SetCoin(coin);
        return;
    }
    AddUIAction(
        engine::MakeInBlocks<UIActionInfo>(PopCoinPayload{coin, changeCoin}, kUIWaitForHandler));
}

void UIManager::ShowDiamonds(int diamonds) {
    (void)diamonds;  // there is no diamond counter on any screen yet
}

void UIManager::OnUnlockUnitEvent(int unitID) {
    (void)unitID;
}

// The returned reference points into the cached value, so its text changes when OnGameStart or
// OnLanguageSelectedEvent reads the key again. An empty key is not kept as a result but read anew
// on the next call.
const std::string& UIManager::GetLanguage() {
    if (!language_ || language_->empty()) language_ = ReadLanguageKey();
    return *language_;
}

SupportLanguagePtr UIManager::GetSupportLanguage() {
    // In the main menu the record is looked up on every call. Elsewhere it is kept until the
    // language changes, and a lookup that found nothing is tried again on the next call.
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
    // An index outside the table gives no record instead of reading past its end.
    if (index < 0 || static_cast<size_t>(index) >= table.language.size()) return nullptr;
    return table.language[static_cast<size_t>(index)];
}

// Opens the panel for a card choice and reports whether one is on its way. A plain reward becomes
// a row built by a sequence, so true there means scheduled and not yet visible; the other options
// open a card list at once. While another scene is loading nothing opens.
bool UIManager::CreateCardOptionPanel(const ItemList& cards, int count, CardOption cardOption,
                                      UIActionEnd end) {
    if (uiManagerState == UIManagerState::Loading) return false;
    if (cardOption == CardOption::Reward) {
        if (!engine::Templates::Has("UIChoose")) return false;
        StartSequence(CreateRewardDelay(cards, count, std::move(end)));
        return true;
    }
    if (!engine::Templates::Has("UIItemPanel")) return false;
    // A reward picked from a card group is shown in the list but otherwise treated as a normal
    // reward. Only the plain Reward option gets the row.
    ShowGroupCards(cards,
                   cardOption == CardOption::RewardByCardCroup ? CardOption::Reward : cardOption,
                   count);
    UIItemPanel* list = uiItemPanel.Get();
    if (!list) return false;
    // From here the list holds the token, so the queued action ends with the list and not with
    // this call.
    list->actionEnd = std::move(end);
    return true;
}

// The cards and the token are taken by value because the sequence goes on after its caller has
// returned, when references to the caller's arguments may be dead.
engine::Sequence UIManager::CreateRewardDelay(ItemList cards, int count, UIActionEnd end) {
    while (moveCount > 0) co_await engine::WaitEndOfFrame{};
    // The open card list closes through its own return, so its pause and any
    // action it owes are given back.
    if (UIItemPanel* list = uiItemPanel.Get()) list->Return();
    // In the shop the row goes straight under the canvas; in other places it goes under rewardT,
    // with the canvas as the fallback.
    engine::GameObject* parent = IsShopOpen() ? PanelParent({}) : PanelParent(rewardT);
    engine::GameObject* g = parent ? engine::Instantiate("UIChoose", parent) : nullptr;
    UIChoose* row = g ? g->GetComponent<UIChoose>() : nullptr;
    if (!row) co_return;  // the token reports the end as it goes
    chooseRewardPanel.Reset(row);
    row->actionEnd = std::move(end);
    row->Init(cards, count, CardOption::Reward);
}

// Returns the preferred parent while it exists, then the canvas, then null. Passing an empty Ref
// is the way to ask for the canvas itself.
engine::GameObject* UIManager::PanelParent(const engine::Ref<engine::GameObject>& preferred) const {
    if (engine::GameObject* p = preferred.Get()) return p;
    return canvas ? canvas->gameObject() : nullptr;
}

// The shared opening half of every card list; OnCardGroupClose is the closing half. The panel's
// own address serves as the pause holder. The caller still has to store the panel in uiItemPanel
// or cardGroup and call Init, and gets null when the template or parent is missing.
UIItemPanel* UIManager::MakeCardList(engine::GameObject* parent) {
    if (!parent || !engine::Templates::Has("UIItemPanel")) return nullptr;
    engine::GameObject* g = engine::Instantiate("UIItemPanel", parent);
    UIItemPanel* panel = g ? g->GetComponent<UIItemPanel>() : nullptr;
    if (!panel) return nullptr;
    OpenPanel(g, false);
    Pause(panel);
    return panel;
}

void UIManager::ShowPileCards(const ItemList& cards, UnitType pile, const char* titleKey) {
    UIItemPanel* panel = MakeCardList(PanelParent(showCardsT));
    if (!panel) return;
    uiItemPanel.Reset(panel);
    // Title and pile type are set before Init so that they are in place while the list is built.
    // OnKeyDownEvent later reads the pile type to tell which pile is open, and takes
    // CardOption::None as the sign of a list that is only being looked at.
    panel->titleKey = titleKey;
    panel->itemPanelType = pile;
    panel->Init(&cards, CardOption::None, 0, MergeType::All);
    panel->SetReturnButton(true);
}

void UIManager::ShowLibraryCards() {
    if (CardManager* piles = CardManager::GetInstance())
        ShowPileCards(piles->GetLibraryCardsForUI(), UnitType::LibraryCard, "UI356");
}

void UIManager::ShowDiscardCards() {
    if (CardManager* piles = CardManager::GetInstance())
        ShowPileCards(piles->discardCards, UnitType::DiscardCard, "UI357");
}

void UIManager::ShowGroupCards() {
    // A second call closes the open deck list, so the same button or key works as a switch.
    if (UIItemPanel* open = cardGroup.Get()) {
        open->Return();
        return;
    }
    BackPackManager* backpack = BackPackManager::GetInstance();
    // The list is local and Init gets its address, which is valid only during that call. Without a
    // backpack the deck list opens empty.
    const ItemList cards = backpack ? backpack->GetBattleBackpackCards() : ItemList{};
    // Orientations 5 and 6 are the upright ones; there the deck goes under the canvas and not
    // under rewardT. LayOutOpenPanels makes the same choice when the screen turns, so the two have
    // to agree.
    const bool portrait = deviceOrientation == 5 || deviceOrientation == 6;
    UIItemPanel* panel = MakeCardList(portrait ? PanelParent({}) : PanelParent(rewardT));
    if (!panel) return;
    cardGroup.Reset(panel);
    panel->gameObject()->name = "DeckList";
    panel->Init(&cards, CardOption::None, 0, MergeType::All);
    panel->ShowCount();
    panel->SetReturnButton(true);
}

void UIManager::ShowGroupCards(const ItemList& cards, CardOption cardUIOption, int count) {
    // Choosing cards to lose may leave the player with none: that is a death.
    if (BackPackManager* backpack = BackPackManager::GetInstance()) backpack->CheckDeath();
    ShopManager* shop = ShopManager::GetInstance();
    // Cards are merged only for levelling up or removing in the shop's normal state; for every
    // other choice each card is listed by itself.
    const bool merge =
        shop && shop->shopState == ShopState::Normal &&
        (cardUIOption == CardOption::CardLevelUp || cardUIOption == CardOption::Remove);
    // A list that asks for a choice goes under showCardsT, one without an option under popPanelT.
    engine::GameObject* parent =
        cardUIOption != CardOption::None ? PanelParent(showCardsT) : PanelParent(popPanelT);
    UIItemPanel* panel = MakeCardList(parent);
    if (!panel) return;
    uiItemPanel.Reset(panel);
    // Outside the shop the rules ask with no cards: the choice is then among
    // every card of the battle, which the list gathers itself.
    panel->Init(cards.empty() ? nullptr : &cards, cardUIOption, count,
                merge ? MergeType::All : MergeType::None);
    // The shop's services may be left without choosing.
    panel->SetReturnButton(IsShopOpen());
    panel->ShowCount();
}

// Undoes what MakeCardList did, using the same object and the same pause holder. Each Ref is
// cleared only if it points to this panel, because the deck and another list can be open together.
void UIManager::OnCardGroupClose(UIItemPanel* panel) {
    if (!panel) return;
    ClosePanel(panel->gameObject());
    ContinuePlay(panel);
    if (uiItemPanel == panel) uiItemPanel.Reset();
    if (cardGroup == panel) cardGroup.Reset();
}

void UIManager::Pause(const void* holder) {
    // A holder is entered once however often it pauses, so a single ContinuePlay is enough to
    // release it.
    if (std::find(pauseHolders_.begin(), pauseHolders_.end(), holder) == pauseHolders_.end())
        pauseHolders_.push_back(holder);
    // While loading, the time scale is the loader's.
    if (uiManagerState == UIManagerState::Game) engine::Time::timeScale = 0;
}

void UIManager::ContinuePlay(const void* holder) {
    auto it = std::find(pauseHolders_.begin(), pauseHolders_.end(), holder);
    if (it == pauseHolders_.end()) return;  // a closer gives back only its own pause
    pauseHolders_.erase(it);
    // Time runs again only when nobody holds it. If a list and a hint both pause, closing the list
    // leaves the game stopped and closing the hint sets the scale back to 1.
    if (pauseHolders_.empty()) engine::Time::timeScale = 1;
}

// Handles the escape, pile and deck keys. Escape closes what is open or brings up the options; the
// other keys open and close the card lists during a battle and do nothing while a choice is on
// screen.
void UIManager::OnKeyDownEvent(int key) {
    constexpr int kLifePileKey = 'a', kArmourPileKey = 's', kDeckKey = 'd', kEscapeKey = 27;
    // Handlers compare the table's default keys; the key source has turned
    // a rebound key into its hotkey's default.
    const int deckKey = HotkeyDefaults::KeyOf(7, kDeckKey);
    const int lifeKey = HotkeyDefaults::KeyOf(5, kLifePileKey);
    const int escapeKey = HotkeyDefaults::KeyOf(8, kEscapeKey);
    // On the way to another scene nothing opens any more.
    if (uiManagerState == UIManagerState::Loading) return;
    if (key == escapeKey) {
        if (isMain) {
            // Each open panel of the menu closes; the run's own panels come
            // with their owners. With none of them open, the top choice panel
            // (character, challenge, ranking, name) backs out.
            const bool settings = uiOption || hotkeyPanel || uiItemPanel;
            // The settings flag was read beforehand because each Return may empty the Ref it
            // tests, which would make the choice panel behind back out on the same press.
            if (UIOption* option = uiOption.Get()) option->Return();
            if (UIHotkeyPanel* hotkeys = hotkeyPanel.Get()) hotkeys->Return();
            if (UIItemPanel* list = uiItemPanel.Get()) list->Return();
            if (!settings) ReturnFromChoicePanel();
            return;
        }
        // In a run each press closes one layer: the hotkey panel, then the options, then a list
        // opened for looking, then the deck. A list that asks for a choice is passed over, and the
        // options open instead.
        if (UIHotkeyPanel* hotkeys = hotkeyPanel.Get()) {
            hotkeys->Return();
        } else if (UIOption* option = uiOption.Get()) {
            option->Return();
        } else if (UIItemPanel* list = uiItemPanel.Get();
                   list && list->cardOption == CardOption::None) {
            // A list the player opened to look at closes before the options open.
            list->Return();
        } else if (UIItemPanel* deck = cardGroup.Get();
                   deck && deck->cardOption == CardOption::None) {
            deck->Return();
        } else {
            CreateOptionPanel(false);
        }
        return;
    }
    // The pile and deck keys act in a battle only, and not beneath the options.
    if (isMain || uiOption || hotkeyPanel || !GameManager::GetInstance()) return;
    if (key != lifeKey && key != kArmourPileKey && key != deckKey) return;
    if (HaveChoosePanel()) return;
    auto openedBySkill = [](const UIItemPanel* p) { return p->cardOption != CardOption::None; };
    // The deck key closes an open deck. A list opened for looking is closed first and replaced by
    // the deck, while a list that belongs to a skill blocks the key.
    if (key == deckKey) {
        if (UIItemPanel* deck = cardGroup.Get()) {
            if (!openedBySkill(deck)) deck->Return();
            return;
        }
        if (UIItemPanel* list = uiItemPanel.Get()) {
            if (openedBySkill(list)) return;
            list->Return();
        }
        ShowGroupCards();
        return;
    }
    if (UIItemPanel* deck = cardGroup.Get(); deck && !openedBySkill(deck)) deck->Return();
    // Only the two pile keys get this far, so whatever is not the life key means the discard pile.
    // If the discard list is open, the life key closes it and opens the library; if the library is
    // open, the same key just closes it.
    const UnitType pile = key == lifeKey ? UnitType::LibraryCard : UnitType::DiscardCard;
    if (UIItemPanel* list = uiItemPanel.Get()) {
        if (openedBySkill(list)) return;
        list->Return();
        if (list->itemPanelType == pile) return;  // the key closes its own list
    }
    if (pile == UnitType::LibraryCard)
        ShowLibraryCards();
    else
        ShowDiscardCards();
}

// Fits the open panels to a turned screen. Each panel places its own parts; what happens here is
// the choice of parent for the deck, a new hint, and the removal of the card pop-up.
void UIManager::LayOutOpenPanels() {
    // A battle panel that places its own parts moves its piles, buttons and
    // hand to the turned screen's places (a phone turned mid-battle).
    if (UIFightPanel* fight = uiFightPanel.Get(); fight && fight->placesOwnParts)
        fight->SetDeviceOrientationState();
    if (UIItemPanel* list = uiItemPanel.Get()) list->SetDeviceOrientationState(false);
    if (UIItemPanel* deck = cardGroup.Get()) {
        const bool portrait = deviceOrientation == 5 || deviceOrientation == 6;
        if (engine::GameObject* parent = portrait ? PanelParent({}) : PanelParent(rewardT))
            deck->gameObject()->SetParent(parent);
        deck->SetDeviceOrientationState(false);
    }
    if (UIShopPanel* shop = uiShopPanel.Get()) shop->SetDeviceOrientationState();
    if (UIItemInfo* info = itemInfoPanel.Get()) info->SetDeviceOrientationState();
    // The character choice, the challenge and the ranking follow the screen's
    // shape themselves (in the menus too, where no orientation watch runs).
    // A hint is made again for the new screen, with the same key and column.
    if (hintObject) StartSequence(CreateHintDelay());
    // The pop-up beside a card would now point at the wrong place.
    if (popInfoPanel) {
        engine::Destroy(popInfoPanel);
        popInfoPanel.Reset();
    }
}

engine::Sequence UIManager::CreateHintDelay() {
    co_await engine::WaitEndOfFrame{};
    UIMask* hint = hintObject.Get();
    if (!hint) co_return;
    // Key and column are copied before the old mask is taken down, since the new hint is made from
    // them afterwards.
    const std::string key = hint->currentKey;
    const int col = hint->col;
    // This empties hintObject; otherwise CreateHint would find a hint still open and return
    // without making the new one.
    DestoryHint(hint);
    hint->gameObject()->SetActive(false);
    engine::Destroy(hint->gameObject());
    CreateHint(key, col);
}

void UIManager::OnHintEvent(std::string key, int col) {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    // A hint the archive already knows is not shown again; without an archive it is shown each
    // time. The rebuild after a screen turn calls CreateHint directly and so skips this test.
    if (archive && archive->LoadHintState(key)) return;
    CreateHint(key, col);
}

void UIManager::CreateHint(const std::string& key, int col) {
    if (hintObject || !engine::Templates::Has("UIMask")) return;  // one at a time; none queued
    engine::GameObject* parent = PanelParent({});
    engine::GameObject* g = parent ? engine::Instantiate("UIMask", parent) : nullptr;
    UIMask* mask = g ? g->GetComponent<UIMask>() : nullptr;
    if (!mask) return;
    // While this Ref is set the idle check reports idle, so input scripts can click the hint away
    // although its action is still open.
    hintObject.Reset(mask);
    OpenPanel(g, true);
    Pause(mask);
    mask->Init(key, col);
}

// Gives back the panel entry and the pause but does not destroy the object; that stays with the
// caller, as in CreateHintDelay.
void UIManager::DestoryHint(UIMask* mask) {
    if (!mask) return;
    if (hintObject == mask) hintObject.Reset();
    ClosePanel(mask->gameObject());
    ContinuePlay(mask);
}

// Pop-ups are centred on an upright screen, or when the archive says that descriptions do not
// follow the card. Without an archive a landscape screen lets them follow.
bool UIManager::CentredPopups() const {
    const bool portrait = deviceOrientation == 5 || deviceOrientation == 6;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    return portrait || (archive && !archive->GetDesFollow());
}

engine::GameObject* UIManager::PopItemInfo(const ItemPtr& item, engine::GameObject* leftT,
                                           engine::GameObject* rightT, bool showBasic,
                                           bool showItem, float downHeight) {
    (void)downHeight;  // the column is kept inside the screen as a whole
    // The old pop-up goes before the template is checked, so it disappears even when no new one
    // can be made. With showItem set it is left alone.
    if (!showItem && popInfoPanel) engine::Destroy(popInfoPanel);
    if (!engine::Templates::Has("UIInfoPanel")) return nullptr;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    engine::GameObject* parent = showItem && rightT ? rightT : PanelParent(popPanelT);
    UIInfoPanel* panel = UIInfoPanel::PopItemInfo(parent, item, leftT, rightT, showBasic,
                                                  CentredPopups() && !showItem,
                                                  archive && archive->GetHideKeyInfo());
    if (!panel) return nullptr;
    // Only the ordinary pop-up is remembered and replaced by the next one. A panel made with
    // showItem sits under rightT when that is given, and closing it is up to whoever receives the
    // returned object.
    if (!showItem) popInfoPanel.Reset(panel->gameObject());
    return panel->gameObject();
}

engine::GameObject* UIManager::PopInfo(const std::string& title, const std::string& desc,
                                       const std::vector<std::string>& keywords,
                                       engine::GameObject* leftT, engine::GameObject* rightT) {
    // There is a single text or card pop-up at a time: PopInfo and the ordinary form of
    // PopItemInfo share popInfoPanel, so each replaces the other's.
    if (popInfoPanel) engine::Destroy(popInfoPanel);
    if (!engine::Templates::Has("UIInfoPanel")) return nullptr;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    UIInfoPanel* panel =
        UIInfoPanel::PopInfo(PanelParent(popPanelT), title, desc, keywords, leftT, rightT,
                             CentredPopups(), archive && archive->GetHideKeyInfo());
    if (!panel) return nullptr;
    popInfoPanel.Reset(panel->gameObject());
    return panel->gameObject();
}

// An empty result means that there is no fight panel, which callers must keep apart from false,
// the enemy's turn or any other moment that is not the player's.
std::optional<bool> UIManager::ShownPlayerTurn() const {
    if (UIFightPanel* panel = uiFightPanel.Get()) return panel->isPlayerTurn;
    return std::nullopt;
}

// Returns true once a panel and a slot exist, even if the card list is empty or a widget could not
// be made; false means that nothing was tried.
bool UIManager::ShowCardsUnder(const ItemList& cards, engine::GameObject* slot) {
    UIFightPanel* panel = uiFightPanel.Get();
    if (!panel || !slot) return false;
    const engine::Vec3 at = slot->transform()->position();
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Ref<UIFightItem> widget =
            panel->CreateUIFightItem(cards[i], static_cast<int>(i), at, slot, false);
        if (UIFightItem* w = widget.Get()) {
            // Each new widget moves to the front of the sibling order, so cards A, B, C end up as
            // C, B, A and the first card comes last among them.
            w->gameObject()->SetAsFirstSibling();
            w->gameObject()->transform()->SetLocalScale({1, 1, 1});
        }
    }
    return true;
}

}  // namespace tovran
