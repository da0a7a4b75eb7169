/*
 * Runs the battle screen around one list of hand widgets, handUIItems, which it keeps in step with
 * the card manager's hand and lays out as a fan. After each frame's updates the piles are compared
 * with the widgets: leftover widgets go to a pool searched by icon, and new cards take a widget
 * from there or from the template. A played card leaves the list, and the rules hear of it last,
 * through EventManager::PlayCard. Key presses, the aiming arrow and the pool share selectUIItem.
 * Subscriptions last from OnEnable to OnDisable, and timed steps run as named sequences.
 */
#include "ui/battle/UIFightPanel.h"

#include "engine/core/IdleChecks.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/BattleServices.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Item.h"
#include "data/RecordServices.h"
#include "data/Unit.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "run/ArchiveManager.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/HandFanLayout.h"
#include "ui/battle/UIEventCardDisplay.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/options/InputManager.h"
#include "ui/shell/HotkeyDefaults.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UISounds.h"

namespace tovran {

namespace {

using AT = AttributeType;
constexpr int kPlayerCamp = 100;
// Hotkey table identifiers: hand cards 1 to 5, then the end of the turn.
constexpr int kFirstCardHotkey = 0;
constexpr int kCardHotkeys = 5;
// The cards take identifiers 0 to 4 and the end of the turn takes 6, so identifier 5 is not read
// here.
constexpr int kEndTurnHotkey = 6;

// A null unit counts as not the player's, so the turn handlers can pass their argument on
// unchecked.
bool IsPlayerUnit(const UnitPtr& unit) {
    return unit && static_cast<int>(unit->GetBasicAttribute(AT::CampID)) == kPlayerCamp;
}

// The whole text has to be one number: "12" gives 12, while "", "12a", " 12" and a value too large
// for an int give 0.
int ParseCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

// A panel without a template falls back to one shared set of default values, so callers never need
// to test for missing tuning.
const UIFightPanelTuning& UIFightPanel::Tune() const {
    static const UIFightPanelTuning defaults;
    return tuning ? *tuning : defaults;
}

// ---------------------------------------------------------------------------
// Lifecycle

void UIFightPanel::Awake() {
    // The table's keys stand until stored bindings are read.
    for (int i = 0; i < kCardHotkeys && i < static_cast<int>(handKeys.size()); ++i)
        handKeys[static_cast<size_t>(i)] =
            HotkeyDefaults::KeyOf(kFirstCardHotkey + i, handKeys[static_cast<size_t>(i)]);
    endTurnKey = HotkeyDefaults::KeyOf(kEndTurnHotkey, endTurnKey);
}

// Without an archive the label is shown without its key.
void UIFightPanel::Start() {
    PlaceForOrientation();
    ArchiveManager* archive = ArchiveManager::GetInstance();
    SetPassLabel(archive && archive->GetShowKeyCode());
}

// Each subscription made here has its counterpart in OnDisable. A handler added on one side only
// would either stay joined while the panel is off or be joined twice after it is switched on
// again.
void UIFightPanel::OnEnable() {
    EventManager::OnTurnEndEvent.Join(this, &UIFightPanel::OnTurnEndEvent);
    EventManager::OnCardSpeedSelectedEvent.Join(this, &UIFightPanel::OnCardSpeedSelectedEvent);
    EventManager::OnKeyDownEvent.Join(this, &UIFightPanel::OnKeyDownEvent);
    EventManager::OnShowKeyCodeEvent.Join(this, &UIFightPanel::OnShowKeyCodeEvent);
    // The battle's end resets the screen; nothing else would.
    EventManager::OnBattleEndEvent.Join(this, &UIFightPanel::BattleEnd);
    // The player's turn gives the end-turn button back; done at once.
    UIActionHandlers::Join<ShowButtonPayload>(
        this, [this](const ShowButtonPayload&, const UIActionInfoPtr&) {
            ShowPassButton();
            return false;
        });
    // Input scripts wait until the battle stands in the player's turn with
    // the hand at rest (or no battle turn is running at all).
    engine::Ref<UIFightPanel> self(this);
    // The hero-skill points the battle engine reports show on the button.
    BattleServices::SetSkillPointDisplay([self](int points) {
        // The callback holds a Ref instead of a bare pointer, so a report that comes after the
        // panel is destroyed finds an empty Ref and does nothing.
        if (UIFightPanel* p = self.Get()) p->ShowSkillPointCount(points);
    });
    // A panel that is gone counts as idle, since otherwise a waiting script would never continue.
    // The identifier is kept so that OnDisable can remove this check.
    idleCheck_ = engine::IdleChecks::Add("battle screen", [self] {
        const UIFightPanel* panel = self.Get();
        return !panel || panel->BattleIdle();
    });
}

// Answers whether an input script may act now. The order matters: windows that wait for the player
// count as idle even in the middle of a sequence, then come the states without a running turn, and
// only after those is the player's turn examined.
bool UIFightPanel::BattleIdle() const {
    // A dialogue, a card choice or a tutorial hint over the board waits for
    // the player, as the turn does (the hint stops the game, cards in flight
    // included).
    if (UIManager* ui = UIManager::GetInstance();
        ui && (ui->DialogWaitsForPlayer() || ui->ChoiceWaitsForPlayer() || ui->hintObject))
        return true;
    GameManager* game = GameManager::GetInstance();
    if (!game || game->gameState == GameState::GameOver) return true;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    // With no archive or no current run this is false, and the states before and after a battle
    // then count as idle.
    const bool fight = archive && archive->currentArchive &&
                       archive->currentArchive->archiveState == ArchiveState::Fight;
    // A run's battle scene before its battle has begun is busy; a battle
    // that has ended, a shop or a reward shown again is not.
    if (game->gameState == GameState::BattleEnd || game->gameState == GameState::GameStart)
        return !fight || (game->player != nullptr && game->gameState == GameState::BattleEnd);
    // The game manager's own turn flag is asked here, not the panel's isPlayerTurn, which TurnPass
    // clears before the game has begun to pass. A wait that still holds or a running TurnPass
    // sequence also means busy.
    if (game->gameState != GameState::UnitTurn || !game->isPlayerTurn() || game->AnyWaitHolds() ||
        game->IsSequenceRunning("TurnPass"))
        return false;
    // One card that is lifted, held or still travelling keeps the screen busy. Empty references
    // are skipped, and an empty hand counts as at rest.
    for (const auto& ref : handUIItems) {
        const UIFightItem* w = ref.Get();
        if (w && (w->itemUIState != ItemUIState::Normal || w->IsMoveState())) return false;
    }
    return true;
}

// Undoes OnEnable step by step. The idle check's identifier goes back to -1 so that it no longer
// names a check that has been removed.
void UIFightPanel::OnDisable() {
    EventManager::OnTurnEndEvent.Leave(this, &UIFightPanel::OnTurnEndEvent);
    EventManager::OnCardSpeedSelectedEvent.Leave(this, &UIFightPanel::OnCardSpeedSelectedEvent);
    EventManager::OnKeyDownEvent.Leave(this, &UIFightPanel::OnKeyDownEvent);
    EventManager::OnShowKeyCodeEvent.Leave(this, &UIFightPanel::OnShowKeyCodeEvent);
    EventManager::OnBattleEndEvent.Leave(this, &UIFightPanel::BattleEnd);
    BattleServices::SetSkillPointDisplay(nullptr);
    UIActionHandlers::LeaveAll(this);
    engine::IdleChecks::Remove(idleCheck_);
    idleCheck_ = -1;
}

// The hand is synchronised first, so that the names given afterwards match the widgets as they
// stand at the end of this frame.
void UIFightPanel::LateUpdate() {
    SyncWithPiles();
    NameHeldCards();
}

// Gives each hand widget a child object named after its card's place in the card manager's hand,
// so the third card carries "HeldCard2". Widgets stay in heldNamed_ after they leave the hand,
// because their child must then fall back to the plain "HeldCard" instead of keeping a place that
// another card now has.
void UIFightPanel::NameHeldCards() {
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    // Destroyed widgets are dropped before the loop below, which uses each pointer without a null
    // test.
    std::erase_if(heldNamed_, [](const engine::Ref<UIFightItem>& w) { return !w; });
    for (const engine::Ref<UIFightItem>& ref : handUIItems)
        if (ref && std::find(heldNamed_.begin(), heldNamed_.end(), ref) == heldNamed_.end())
            heldNamed_.push_back(ref);
    for (const engine::Ref<UIFightItem>& ref : heldNamed_) {
        UIFightItem* w = ref.Get();
        engine::GameObject* card = w->gameObject();
        engine::GameObject* held = nullptr;
        // Comparing with rfind at position 0 is a prefix test, so the child is found again as
        // "HeldCard" or "HeldCard2" and no second one is made.
        for (size_t i = 0; i < card->childCount() && !held; ++i)
            if (card->GetChild(i)->name.rfind("HeldCard", 0) == 0) held = card->GetChild(i);
        if (!held) {
            // No picture: the press at its centre reaches the card under it.
            held = engine::RectTransform::CreateObject("HeldCard", card);
            auto* rt = engine::RectTransform::Of(held);
            // Anchors at opposite corners with a zero size difference stretch the child over the
            // whole card, so its centre is the card's centre.
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
        }
        // A widget that has left the hand (a card on its way to a pile) has
        // no place.
        const bool inHand =
            std::find(handUIItems.begin(), handUIItems.end(), ref) != handUIItems.end();
        // The place comes from the card manager's hand and not from handUIItems, whose order can
        // lag behind until the next layout.
        auto it = std::find(cards->handCards.begin(), cards->handCards.end(), w->item);
        const std::string name = !inHand || it == cards->handCards.end()
                                     ? std::string("HeldCard")
                                     : "HeldCard" + std::to_string(it - cards->handCards.begin());
        // This runs every frame, so the name is written only when it has changed.
        if (held->name != name) held->name = name;
    }
}

// The card move pipeline plays every announced move. Moves the rules make
// without announcing them are caught here: once nothing is moving and no move
// waits in the queue, the hand follows the card manager's piles (cards there
// fly in from the life pile, cards gone leave for the pool).
void UIFightPanel::SyncWithPiles() {
    // Each early return below leaves the widgets untouched for this frame. Nothing is lost by
    // that, because LateUpdate asks again in the next one.
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    // Correcting the hand while the pipeline still moves cards would pool or duplicate widgets
    // that are in flight. A panel without a pipeline passes this test.
    if (const CardMovePipeline* moves = cardMoves.Get(); moves && moves->Busy()) return;
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->HaveAction(UIActionType::MoveCard))
        return;
    // Hand cards standing in a choice window's row, or shown in the middle
    // as event cards, are still the hand's.
    if (UIManager* ui = UIManager::GetInstance();
        ui && (ui->uiFightChoose || ui->HaveAction(UIActionType::ShowCard)))
        return;
    if (const auto* shown = gameObject()->GetComponent<UIEventCardDisplay>();
        shown && shown->Showing())
        return;
    // Remembers that the fan has a gap to close, so the layout runs once at the end and not once
    // for each removed widget.
    bool changed = false;
    // Walking from the back keeps the remaining indexes valid after an erase. The test compares
    // before it counts down, so three widgets are visited as 2, 1, 0 and an empty list is not
    // entered.
    for (size_t i = handUIItems.size(); i-- > 0;) {
        UIFightItem* w = handUIItems[i].Get();
        const bool inHand = w && w->item &&
                            std::find(cards->handCards.begin(), cards->handCards.end(), w->item) !=
                                cards->handCards.end();
        if (inHand) continue;
        handUIItems.erase(handUIItems.begin() + static_cast<std::ptrdiff_t>(i));
        // A widget in LeavePanel is already on its way out. It is dropped from the hand but not
        // pooled, since the pool would reset it in the middle of its move.
        if (w && w->itemUIState != ItemUIState::LeavePanel) AddLoopUIItem(w);
        changed = true;
    }
    // The played row follows the same backward walk, but a widget stays as long as the card
    // manager still counts its card as played.
    for (size_t i = playedCards.size(); i-- > 0;) {
        UIFightItem* w = playedCards[i].Get();
        if (w && w->item && cards->GetTargetCardType(w->item) == UnitType::PlayedCard) continue;
        playedCards.erase(playedCards.begin() + static_cast<std::ptrdiff_t>(i));
        if (w) AddLoopUIItem(w);
    }
    // Cards without a widget get one now. The played row is searched too, so a card whose widget
    // already lies there is not given a second one.
    for (const ItemPtr& card : cards->handCards) {
        if (!card || GetHandUIItem(card) || GetPlayedCard(card)) continue;
        engine::Vec3 from = transform()->position();
        // The flight starts at the library pile, or at the panel's own position when there is no
        // pile object.
        if (engine::GameObject* pile = libraryCardBox.Get()) from = pile->transform()->position();
        AddItem(card, from);
        changed = false;  // AddItem laid the hand out
    }
    if (changed) SetUIItemsPosition(nullptr);
}

// ---------------------------------------------------------------------------
// Battle and turns

void UIFightPanel::BattleStart() {
    // The button stays hidden until ShowPassButton brings it back in the player's turn.
    isPlayerTurn = false;
    if (UIButton* b = pass.Get()) b->gameObject()->SetActive(false);
}

// Brings the screen back to an empty state. The arrow goes first, while the aimed card still
// exists, which also gives the pointer back.
void UIFightPanel::BattleEnd() {
    passClicked = false;
    DeletePoints();
    // The widgets are destroyed here instead of pooled, in the hand and in the played row alike.
    // Both lists are cleared afterwards so that no dead references remain in them.
    for (auto* list : {&handUIItems, &playedCards})
        for (const engine::Ref<UIFightItem>& w : *list)
            if (w) engine::Destroy(w->gameObject());
    handUIItems.clear();
    playedCards.clear();
    selectUIItem.Reset();
    // The UI manager keeps a selection of its own besides the panel's, so both have to be cleared.
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->selectUIItem)
        ui->SetSelectUICard(nullptr);
    if (UIButton* b = pass.Get()) b->Off();
    moveCount = 0;
    selectOptionCount = 0;
    // This also stops a pending TurnPassDelay, which would otherwise pass a turn after the battle.
    // It stops HideBubble as well, so the bubble has to be hidden by hand below.
    StopAllSequences();
    if (engine::GameObject* b = bubble.Get()) b->SetActive(false);
}

// Opens the player's turn and ignores other units' turns. Clearing passClicked is what lets
// TurnPass work again, and the cards are refreshed because what can be used may have changed since
// the last turn.
void UIFightPanel::OnTurnStartEvent(UnitPtr unit) {
    if (!IsPlayerUnit(unit)) return;
    isPlayerTurn = true;
    passClicked = false;
    SetHeroSkillInteractable(true);
    if (UIButton* b = pass.Get()) b->SetInteractable(true);
    for (const engine::Ref<UIFightItem>& w : handUIItems)
        if (w) w->UpdateInfo();
}

// Takes the highlight off the whole hand when the player's turn is over. The widgets stay where
// they are.
void UIFightPanel::OnTurnEndEvent(UnitPtr unit) {
    if (!IsPlayerUnit(unit)) return;
    isPlayerTurn = false;
    for (const engine::Ref<UIFightItem>& w : handUIItems)
        if (w) w->SetCursor(false, false);
}

// Reached from the end-turn key as well as by callers outside this code. The two flags let it
// through once per turn, so a second press while the first is still being handled does nothing.
void UIFightPanel::TurnPass() {
    if (!isPlayerTurn || passClicked) return;
    UISounds::Play(UISound::PassDown);
    passClicked = true;
    TurnEndHint(false);
    // Cleared at once and not when the game really passes, so ShowPassButton cannot enable the
    // button again in between.
    isPlayerTurn = false;
    SetHeroSkillInteractable(false);
    if (UIButton* b = pass.Get()) b->SetInteractable(false);
    ArchiveManager* archive = ArchiveManager::GetInstance();
    CardManager* cards = CardManager::GetInstance();
    // With no archive the hint counts as shown, so nothing delays the pass.
    const bool hintShown = !archive || archive->LoadHintState("Hint5");
    // The hint is for passing with an empty hand before it has been shown. With cards left in the
    // hand, or with the hint already shown, the turn passes immediately.
    if (hintShown || (cards && !cards->handCards.empty())) {
        if (GameManager* game = GameManager::GetInstance()) game->StartTurnPass();
        return;
    }
    EventManager::ShowHint("Hint5", -1);
    // The pass still happens after the hint, just later, so the player is not asked to press
    // again.
    StartSequence("TurnPassDelay", TurnPassDelay());
}

engine::Sequence UIFightPanel::TurnPassDelay() {
    co_await engine::WaitSeconds{Tune().hintPassDelay};
    // The game manager is looked up after the wait, because one fetched before it could be gone by
    // now.
    if (GameManager* game = GameManager::GetInstance()) game->StartTurnPass();
}

void UIFightPanel::TurnEndHint(bool hintState) {
    if (UIButton* b = pass.Get()) b->ShowHint(hintState);
}

// Removes the button altogether: no input, switched off and hidden. ShowPassButton is the way
// back.
void UIFightPanel::DisableButtonPass() {
    if (UIButton* b = pass.Get()) {
        b->SetInteractable(false);
        b->Off();
        b->gameObject()->SetActive(false);
    }
}

void UIFightPanel::ShowPassButton() {
    if (UIButton* b = pass.Get()) {
        b->gameObject()->SetActive(true);
        // Showing the button does not by itself make it usable. After a pass it can come back
        // visible but disabled until the next turn starts.
        b->SetInteractable(isPlayerTurn && !passClicked);
    }
}

// The click fires the player's UseSkillPoint trigger first and has the skill pool checked
// afterwards. Without a game or a player it does nothing.
void UIFightPanel::OnHeroSkillClick() {
    GameManager* game = GameManager::GetInstance();
    if (!game || !game->player) return;
    game->TriggerUnit(game->player, TriggerTime::When(UnitType::Self, TriggerState::UseSkillPoint),
                      nullptr);
    game->CheckSkillPool();
}

void UIFightPanel::SetHeroSkillInteractable(bool interactable) {
    UIButton* b = heroSkillButton.Get();
    if (!b) return;
    // The old state has to be read before SetActive changes it. Only a real change starts or stops
    // the flashing, so repeated calls with the same value do not restart it.
    const bool was = b->gameObject()->activeSelf();
    b->gameObject()->SetActive(interactable);
    if (engine::Text* label = b->text.Get()) label->gameObject()->SetActive(interactable);
    if (!was && interactable) b->StartFlash();
    if (was && !interactable) b->StopFlash();
}

void UIFightPanel::ShowSkillPointCount(int count) {
    UIButton* b = heroSkillButton.Get();
    if (b && b->text) b->text->text = std::to_string(count);
    // Only a rise flashes: going from 2 to 3 does, going from 3 to 1 just changes the text. A
    // hidden panel starts no sequence. The old count is overwritten after this comparison, not
    // before.
    if (count > skillCount && gameObject()->activeInHierarchy()) {
        StopSequence("FlashSkillCount");
        StartSequence("FlashSkillCount", FlashSkillCount());
    }
    skillCount = count;
    // While options are being selected, that is while selectOptionCount is not 0, a new count must
    // not bring the button back.
    SetHeroSkillInteractable(selectOptionCount == 0);
}

// Sets the label to an enlarged scale and shrinks it evenly to 1. The label is held as a Ref and
// tested after each wait, since it can be destroyed between frames.
engine::Sequence UIFightPanel::FlashSkillCount() {
    UIButton* b = heroSkillButton.Get();
    engine::Ref<engine::Text> label = b ? b->text : engine::Ref<engine::Text>{};
    if (!label) co_return;
    const float start = Tune().skillFlashScale;
    label->transform()->SetLocalScale({start, start, 1});
    while (label && label->transform()->localScale().x > 1.01f) {
        // The step is clamped so the label never shrinks below its normal size. With a
        // skillFlashSpeed of 2 and a frame of 0.1 seconds, a scale of 1.5 becomes 1.3, and 1.1
        // becomes 1.
        const float s = std::max(1.0f, label->transform()->localScale().x -
                                           Tune().skillFlashSpeed * engine::Time::deltaTime);
        label->transform()->SetLocalScale({s, s, 1});
        co_await engine::NextFrame{};
    }
    if (label) label->transform()->SetLocalScale({1, 1, 1});
}

// Handles the end-turn key and the card keys. Nothing happens after the battle's end or while a
// dialog is active.
void UIFightPanel::OnKeyDownEvent(int key) {
    GameManager* game = GameManager::GetInstance();
    if (game && game->gameState == GameState::BattleEnd) return;
    UIManager* ui = UIManager::GetInstance();
    if (ui && ui->HaveActiveDialog()) return;
    const bool choice = ui && ui->HaveChoosePanel();
    // The end-turn key is tested first, so it wins if a card is bound to the same key. With a
    // choice window open it is swallowed without passing the turn.
    if (key == endTurnKey) {
        if (!choice) TurnPass();
        return;
    }
    auto it = std::find(handKeys.begin(), handKeys.end(), key);
    if (it == handKeys.end()) return;
    // The key's position in the table is the card's position in the hand, so the second key picks
    // the second card from the left. A key beyond the last card does nothing.
    const size_t index = static_cast<size_t>(it - handKeys.begin());
    if (index >= handUIItems.size() || choice) return;
    UIFightItem* w = handUIItems[index].Get();
    if (!w || !w->interactive) return;
    // Pressing the key of the picked card again puts the card back.
    if (selectUIItem == w) {
        w->ReturnHand(0);
        selectUIItem.Reset();
        return;
    }
    if (UIFightItem* other = selectUIItem.Get()) {
        // The card picked before goes back first. It is sent home only if it is still in the hand,
        // since a card that has left has no place to return to.
        if (std::find(handUIItems.begin(), handUIItems.end(), selectUIItem) != handUIItems.end())
            other->ReturnHand(0);
        selectUIItem.Reset();
    }
    // The place is read before the hover and the press, which may move the card, so it rises
    // straight above where it stood.
    const float x = w->transform()->position().x;
    w->PointerEnter();
    w->SetMouseClicked();
    // A card that needs a unit as its target skips the carrying and starts at its leave height.
    // With the canvas bottom at -540 and a leaveHeight of 240 it stands at -300. The state test
    // makes sure the press was accepted.
    if (w->item && w->item->GetSelectType() == SelectType::Unit &&
        w->itemUIState == ItemUIState::MouseClicked) {
        const float z = w->transform()->position().z;
        w->transform()->SetPosition({x, CanvasBottom() + w->leaveHeight, z});
        w->SetMouseFollow();
    }
    // A card picked by key stays picked until a second press or a pointer
    // carries it on.
    if (!selectUIItem && w->itemUIState == ItemUIState::MouseClicked) selectUIItem.Reset(w);
}

// The fast setting doubles the card speed from 5000 to 10000 and lowers timeScale from 0.9 to
// 0.65.
void UIFightPanel::OnCardSpeedSelectedEvent(bool speedUp) {
    timeScale = speedUp ? 0.65f : 0.9f;
    moveSpeed = speedUp ? 10000.0f : 5000.0f;
}

void UIFightPanel::OnShowKeyCodeEvent(bool show) {
    SetPassLabel(show);
}

void UIFightPanel::SetPassLabel(bool showKey) {
    UIButton* b = pass.Get();
    if (!b || !b->text) return;
    std::string label = RecordServices::GetText("UI49");
    if (showKey) {
        // The key the player bound, by the name the hotkey table gives it.
        const std::string name = InputManager::GetInstance()->GetKeyNameByID(kEndTurnHotkey);
        // The key goes on a second line in brackets. An empty name leaves the plain label, so no
        // empty brackets appear.
        if (!name.empty()) label += "\n(" + name + ")";
    }
    b->text->text = label;
}

// Shows a line of speech at the player's unit if there is one, and in the panel's own bubble only
// if that unit's widget has none.
void UIFightPanel::ShowPlayerDialog(const std::string& text) {
    GameManager* game = GameManager::GetInstance();
    if (game && game->player)
        if (UIFightUnit* unit = game->player->uiFightUnit.As<UIFightUnit>().Get()) {
            unit->ShowDialog(text, false);
            // The player's own widget has a bubble: one bubble is enough.
            if (unit->bubble) return;
        }
    engine::GameObject* b = bubble.Get();
    if (!b) return;
    if (engine::Text* label = bubbleText.Get()) label->text = text;
    b->SetActive(true);
    b->SetAsLastSibling();
    // The old timer is stopped first, since it would otherwise hide the new line before its time
    // is up.
    StopSequence("HideBubble");
    StartSequence("HideBubble", HideBubble());
}

engine::Sequence UIFightPanel::HideBubble() {
    co_await engine::WaitSeconds{Tune().bubbleTime};
    if (engine::GameObject* b = bubble.Get()) b->SetActive(false);
}

// ---------------------------------------------------------------------------
// Card moves

void UIFightPanel::MoveCardEnd(int cardCount) {
    // The pipeline takes the report when there is one. Without it the action queue is advanced
    // directly, so that it does not stand still, and a count of 0 advances nothing.
    if (CardMovePipeline* moves = cardMoves.Get()) {
        moves->MoveCardEnd(cardCount);
    } else if (UIManager* ui = UIManager::GetInstance(); ui && cardCount > 0) {
        ui->PlayNextUIAction(cardCount, false);
    }
}

void UIFightPanel::ChangeMoveCount(int changeCount) {
    // The count stops at 0: with 1 move open, a change of -3 gives 0 and not -2, so surplus end
    // reports cannot cancel later moves.
    moveCount = std::max(moveCount + changeCount, 0);
}

bool UIFightPanel::HaveCardMove() const {
    const CardMovePipeline* moves = cardMoves.Get();
    // Either source is enough, the panel's own counter or cards the pipeline still has in flight.
    return moveCount > 0 || (moves && moves->InFlight() > 0);
}

// ---------------------------------------------------------------------------
// Piles

void UIFightPanel::ShowCardsCount() {
    // Writes the true sizes of both piles, while ChangeCount only adjusts the number already on
    // the label. Calling this brings the two back into agreement.
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    if (engine::Text* l = libraryCountT.Get()) l->text = std::to_string(cards->libraryCards.size());
    if (engine::Text* d = discardCountT.Get()) d->text = std::to_string(cards->discardCards.size());
}

// The label's text itself is the counter, so an unreadable or missing label counts as 0. With a
// change of -1, "2" becomes "1", and "1" becomes "0" and also reports the pile as empty.
void UIFightPanel::ChangeCount(engine::Text* label, int changeCount, CardBoxType box) {
    int count = (label ? ParseCount(label->text) : 0) + changeCount;
    if (count < 1) {
        count = 0;
        EventManager::OnEmptyStack(box);
    }
    if (label) label->text = std::to_string(count);
}

void UIFightPanel::ChangeLibraryCardCount(int changeCount) {
    ChangeCount(libraryCountT.Get(), changeCount, CardBoxType::Library);
}

void UIFightPanel::ChangeDiscardCardCount(int changeCount) {
    ChangeCount(discardCountT.Get(), changeCount, CardBoxType::Discard);
}

// ---------------------------------------------------------------------------
// Hand

bool UIFightPanel::IsPortrait() const {
    UIManager* ui = UIManager::GetInstance();
    // The UI manager's orientation goes before the screen's own, which is asked only when there is
    // no manager.
    const int code = ui ? ui->GetDeviceOrientation() : engine::Screen::orientation();
    return code == 5 || code == 6;
}

// World height of the canvas's lower edge, the zero line for the drag heights. The first corner is
// the lower left one, and without a root canvas the answer is 0.
float UIFightPanel::CanvasBottom() const {
    engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
    engine::RectTransform* rt = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    if (!rt) return 0;
    engine::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    return corners[0].y;
}

float UIFightPanel::HeightAboveFoot(float units) const {
    // The panel's own foot carries the portrait lift, so the heights follow
    // the hand wherever it stands; canvas units turn into world units with
    // the panel's scale.
    const float foot = transform()->position().y - CanvasBottom();
    // With the panel's foot 40 above the canvas bottom and a scale of 0.5, 240 canvas units give
    // 40 + 120 = 160 world units.
    return foot + units * transform()->lossyScale().y;
}

// Height of an enlarged card. The marker object wins if it exists, and otherwise the tuned value
// is turned from panel units into world units, so both answers can be compared.
float UIFightPanel::GetLargePos() const {
    if (engine::GameObject* large = largeT.Get()) return large->transform()->position().y;
    return transform()->TransformPoint({0, Tune().largeY, 0}).y;
}

// Sorts the widgets by the card manager's order, gives each its rest values and sends the resting
// ones there. Passing a drawCard refreshes the values without starting any of those moves; AddItem
// then starts the new card itself.
void UIFightPanel::SetUIItemsPosition(UIFightItem* drawCard) {
    std::erase_if(handUIItems, [](const engine::Ref<UIFightItem>& w) { return !w; });
    CardManager* cards = CardManager::GetInstance();
    // A widget whose card is not in the hand gets -1 and so sorts ahead of place 0.
    auto position = [cards](const engine::Ref<UIFightItem>& w) -> long {
        if (!cards || !w->item) return -1;
        auto it = std::find(cards->handCards.begin(), cards->handCards.end(), w->item);
        return it == cards->handCards.end() ? -1 : it - cards->handCards.begin();
    };
    // Stable: widgets of equal place keep their order from one layout to the next.
    std::stable_sort(handUIItems.begin(), handUIItems.end(),
                     [&](const engine::Ref<UIFightItem>& a, const engine::Ref<UIFightItem>& b) {
                         return position(a) < position(b);
                     });
    const UIFightPanelTuning& t = Tune();
    HandFanLayout::Input in;
    in.count = static_cast<int>(handUIItems.size());
    in.portrait = IsPortrait();
    in.handWidth = t.handWidth;
    if (engine::RectTransform* hand = handT ? engine::RectTransform::Of(handT.Get()) : nullptr)
        in.handWidth = hand->rect().width;
    // Without marker objects the distance comes from the tuned limits: -400 and 400 give 800. Both
    // markers are needed to replace it, as one alone defines no distance.
    in.markerDistance = t.handLimits.y - t.handLimits.x;
    if (handCardLeftT && handCardRightT)
        in.markerDistance = handCardRightT->transform()->localPosition().x -
                            handCardLeftT->transform()->localPosition().x;
    in.screenWidth = engine::Screen::width();
    in.screenHeight = engine::Screen::height();
    // The loop below reads one slot per widget, so the layout has to return at least in.count of
    // them.
    const std::vector<HandFanLayout::Slot> slots = HandFanLayout::Compute(t, in);
    startX = slots.empty() ? 0 : slots.front().offset.x;
    // These three heights are the same for the whole hand, so they are worked out once before the
    // loop.
    const float largeY = GetLargePos();
    const float leave = HeightAboveFoot(t.leaveHeight);
    const float back = HeightAboveFoot(t.returnHeight);
    for (size_t i = 0; i < handUIItems.size(); ++i) {
        UIFightItem* w = handUIItems[i].Get();
        // Slots are offsets in the panel's own units, while the widgets move in world space.
        w->normalPosition = transform()->TransformPoint({slots[i].offset.x, slots[i].offset.y, 0});
        w->largePosY = largeY;
        w->normalAngle = slots[i].angle;
        w->index = static_cast<int>(i);
        // Input scripts name a hand card by its place: Hand/Card0, Hand/Card1, ...
        w->gameObject()->name = "Card" + std::to_string(i);
        w->leaveHeight = leave;
        w->returnHeight = back;
    }
    // The second pass starts after all rest values are set. Cards in states other than the ones
    // tested here, such as one being drawn or leaving, are not disturbed.
    for (size_t i = 0; i < handUIItems.size(); ++i) {
        UIFightItem* w = handUIItems[i].Get();
        if (w->itemUIState == ItemUIState::Normal && !drawCard) {
            // The sibling order is the drawing order, so each resting card overlaps its left
            // neighbour.
            w->gameObject()->SetSiblingIndex(static_cast<int>(i));
            w->SetMoveAction(ItemUIState::Normal, w->normalPosition, 0);
        } else if (w->itemUIState == ItemUIState::MouseClicked ||
                   w->itemUIState == ItemUIState::FollowMouse) {
            w->gameObject()->SetAsLastSibling();
        }
    }
}

// Pushes the cards on both sides of the one at index apart. For index 2, card 3 moves right by
// pushOffsets[1] and card 0 moves left by pushOffsets[2]. Entry 0 is never used, and cards farther
// away than the table reaches stay put.
void UIFightPanel::MoveNearCards(int index) {
    if (index < 0 || index >= static_cast<int>(handUIItems.size())) return;
    const std::vector<float>& push = Tune().pushOffsets;
    for (int j = 0; j < static_cast<int>(handUIItems.size()); ++j) {
        const int d = std::abs(j - index);
        if (d < 1 || d >= static_cast<int>(push.size())) continue;
        UIFightItem* w = handUIItems[static_cast<size_t>(j)].Get();
        if (!w) continue;
        const float dx = transform()->lossyScale().x * push[static_cast<size_t>(d)];
        const engine::Vec3 offset{j > index ? dx : -dx, 0, 0};
        // The offset is added to the rest position and not to where the card is now, so hovering
        // back and forth does not add up.
        w->SetMoveAction(ItemUIState::Normal, w->normalPosition + offset, 0);
    }
}

void UIFightPanel::ReturnNearCards() {
    // Only resting cards close in again. One that is held or leaving keeps its own movement.
    for (const engine::Ref<UIFightItem>& w : handUIItems)
        if (w && w->itemUIState == ItemUIState::Normal)
            w->SetMoveAction(ItemUIState::Normal, w->normalPosition, 0);
}

// Puts a widget for a new card into the hand and lets it fly in from startPos. The result is empty
// when there is no card.
engine::Ref<UIFightItem> UIFightPanel::AddItem(const ItemPtr& newItem, engine::Vec3 startPos) {
    engine::Ref<UIFightItem> widget =
        CreateUIFightItem(newItem, static_cast<int>(handUIItems.size()), startPos,
                          handT ? handT.Get() : gameObject(), true);
    UIFightItem* w = widget.Get();
    if (!w) return widget;
    // Marked as being drawn before the layout runs, so the layout does not treat it as a card at
    // rest.
    w->itemUIState = ItemUIState::DrawCard;
    w->largePosY = GetLargePos();
    handUIItems.push_back(widget);
    // The layout comes before the move because it works out normalPosition. It may also sort the
    // widget away from the end of the list, which is why w is used from here on and not the last
    // entry.
    SetUIItemsPosition(w);
    w->SetMoveAction(ItemUIState::Normal, w->normalPosition, 0);
    return widget;
}

// Rebuilds the hand by position: the first widget takes the first card and so on, whatever each
// showed before. SyncWithPiles, in contrast, matches widgets to cards.
void UIFightPanel::RefreshHandCards() {
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    // One widget per hand card: extra widgets go to the pool, missing ones are made.
    std::erase_if(handUIItems, [](const engine::Ref<UIFightItem>& w) { return !w; });
    while (handUIItems.size() > cards->handCards.size()) {
        AddLoopUIItem(handUIItems.back().Get());
        handUIItems.pop_back();
    }
    for (size_t i = 0; i < cards->handCards.size(); ++i) {
        const ItemPtr& card = cards->handCards[i];
        if (i < handUIItems.size()) {
            if (UIFightItem* w = handUIItems[i].Get()) w->Init(card, static_cast<int>(i), this);
            continue;
        }
        engine::Ref<UIFightItem> w =
            CreateUIFightItem(card, static_cast<int>(i), transform()->position(),
                              handT ? handT.Get() : gameObject(), true);
        if (w) handUIItems.push_back(w);
    }
    SetUIItemsPosition(nullptr);
}

// The result is empty when no hand widget shows the card, so callers have to test it.
engine::Ref<UIFightItem> UIFightPanel::GetHandUIItem(const ItemPtr& card) const {
    for (const engine::Ref<UIFightItem>& w : handUIItems)
        if (w && w->item == card) return w;
    return {};
}

engine::Ref<UIFightItem> UIFightPanel::GetPlayedCard(const ItemPtr& card) const {
    for (const engine::Ref<UIFightItem>& w : playedCards)
        if (w && w->item == card) return w;
    return {};
}

// Takes a card out of the hand and hands it to the rules. The panel's own lists, selection and
// layout are settled first, because the rules may change the piles as soon as they hear of the
// play.
void UIFightPanel::SetPlayedCard(UIFightItem* uiFightItem, bool consumeCardsToGainEnergy) {
    (void)consumeCardsToGainEnergy;
    if (!uiFightItem || !uiFightItem->item) return;
    DeletePoints();
    std::erase_if(handUIItems,
                  [uiFightItem](const engine::Ref<UIFightItem>& w) { return w == uiFightItem; });
    if (selectUIItem == uiFightItem) selectUIItem.Reset();
    // The card is held separately from the widget, so the log and the event below still name it if
    // the widget is bound to something else.
    ItemPtr card = uiFightItem->item;
    // A summon card does not enter the played row here; other cards move there and are recorded in
    // playedCards.
    if (card->GetBasicAttribute(AT::Summon) <= 0) {
        engine::GameObject* parent = playedT ? playedT.Get() : gameObject();
        uiFightItem->gameObject()->SetParent(parent, true);
        playedCards.emplace_back(uiFightItem);
        // Into the played row at the card speed.
        uiFightItem->SetMoveAction(ItemUIState::LeavePanel, parent->transform()->position(),
                                   moveSpeed * transform()->lossyScale().x);
    }
    UnitPtr target;
    // The unit is held weakly by its widget. If it is gone, the target stays null and the card is
    // played without one.
    if (UIFightUnit* unit = uiFightItem->uiTargetUnit.Get()) target = unit->unit.lock();
    SetUIItemsPosition(nullptr);
    engine::Log::Info("card played: " + card->GetName() + " (" + std::to_string(card->ID) + ")" +
                      (target ? " on " + target->unitName : std::string()));
    // Comes last, with the gap in the hand already closing.
    EventManager::PlayCard(card, target, uiFightItem->uiTargetPile);
}

// Places the panel, the piles, their marks and the buttons for the present orientation.
void UIFightPanel::PlaceForOrientation() {
    const UIFightPanelTuning& t = Tune();
    const bool portrait = IsPortrait();
    // Placed from the template's values each time, so turning the screen
    // back and forth never accumulates.
    const float lift = portrait ? HandFanLayout::OrientationShift(t, engine::Screen::width(),
                                                                  engine::Screen::height(), true)
                                : 0.0f;
    if (engine::RectTransform* rt = engine::RectTransform::Of(gameObject()))
        rt->SetAnchoredPosition({0, lift});
    if (largeT) {
        if (engine::RectTransform* rt = engine::RectTransform::Of(largeT.Get()))
            rt->SetAnchoredPosition({0, portrait ? t.portraitLargeY : t.largeY});
    }
    // Portrait stands the piles and the end-turn button in a row along the
    // screen's foot, under the lifted hand; landscape keeps them in the corners.
    const engine::Vec2 bottom{0.5f, 0}, left{0, 0}, right{1, 0}, drop{0, lift};
    // Setting both anchors to the same point fixes the object to that point and keeps its size. A
    // missing object is skipped.
    auto place = [](engine::GameObject* g, engine::Vec2 anchor, engine::Vec2 pos) {
        engine::RectTransform* rt = g ? engine::RectTransform::Of(g) : nullptr;
        if (!rt) return;
        rt->SetAnchors(anchor, anchor);
        rt->SetAnchoredPosition(pos);
    };
    // The panel's lift is subtracted so the piles stay at the foot while the panel rises. With a
    // lift of 300, a tuned height of 100 is placed at -200 and shows at 100 again.
    const engine::Vec2 library = portrait ? t.portraitLibraryPosition - drop : t.libraryPosition;
    const engine::Vec2 discard = portrait ? t.portraitDiscardPosition - drop : t.discardPosition;
    place(libraryCardBox.Get(), portrait ? bottom : left, library);
    place(discardCardBox.Get(), portrait ? bottom : right, discard);
    // The marks take exactly the same anchor and place as their piles, so the two stay on top of
    // each other.
    if (libraryCursor) place(libraryCursor->gameObject(), portrait ? bottom : left, library);
    if (discardCursor) place(discardCursor->gameObject(), portrait ? bottom : right, discard);
    if (pass)
        place(pass->gameObject(), portrait ? bottom : right,
              portrait ? t.portraitPassPosition - drop : t.passPosition);
    if (heroSkillButton)
        place(heroSkillButton->gameObject(), left,
              portrait ? t.portraitHeroSkillPosition : t.heroSkillPosition);
}

void UIFightPanel::SetDeviceOrientationState() {
    PlaceForOrientation();
    // Stopping the earlier sequence leaves one pending layout however often the screen turns. The
    // name has to be spelled the same in both calls, or the old one would run on.
    StopSequence("SetUIItemsPositionDealy");
    StartSequence("SetUIItemsPositionDealy", SetUIItemsPositionDelay());
}

engine::Sequence UIFightPanel::SetUIItemsPositionDelay() {
    co_await engine::WaitEndOfFrame{};
    for (const engine::Ref<UIFightItem>& w : handUIItems) {
        if (!w) continue;
        // Moves in flight still aim at the old layout's places. They are stopped and asked back to
        // Normal first, since the layout below moves only cards in that state.
        w->StopMoveAction(ItemUIState::Normal);
        w->SetDeviceOrientationState();
    }
    SetUIItemsPosition(nullptr);
}

// Place of one card in a centred display, in world space. Up to eight cards stand in one row; from
// nine on, the first eight fill the upper row and the rest are centred below.
engine::Vec3 UIFightPanel::GetPosition(int index, int maxCount) const {
    const float w = itemWidth + 20;
    float x = 0, y = Tune().showPosY;
    if (maxCount < 9) {
        // With a width of 220 including the gap, three cards stand at -220, 0 and 220.
        x = w * static_cast<float>(index) - (static_cast<float>(maxCount) * 0.5f - 0.5f) * w;
    } else if (index < 8) {
        x = w * static_cast<float>(index) - 3.5f * w;
        y = 668;
    } else {
        // For ten cards the last two stand half a width left and right of the centre: index 8 at
        // -0.5w and index 9 at 0.5w.
        x = w * static_cast<float>(index - 8) -
            (static_cast<float>(maxCount - 8) * 0.5f - 0.5f) * w;
        y = 265;
    }
    return transform()->TransformPoint({x, y, 0});
}

// ---------------------------------------------------------------------------
// Widgets and the pool

engine::Ref<UIFightItem> UIFightPanel::GetLoopUIItem(const std::string& icon) {
    // Destroyed widgets are removed first, because the search below reads from each entry.
    std::erase_if(loopUIItems, [](const engine::Ref<UIFightItem>& w) { return !w; });
    auto it = std::find_if(loopUIItems.begin(), loopUIItems.end(),
                           [&](const engine::Ref<UIFightItem>& w) { return w->shownIcon == icon; });
    // A widget is taken only if it already shows the wanted icon. A pool full of other pictures
    // therefore gives nothing, and the caller makes a new widget.
    if (it == loopUIItems.end()) return {};
    engine::Ref<UIFightItem> found = *it;
    loopUIItems.erase(it);
    return found;
}

engine::Ref<UIFightItem> UIFightPanel::CreateUIFightItem(const ItemPtr& item, int index,
                                                         engine::Vec3 position,
                                                         engine::GameObject* parent, bool usePool) {
    // Without a card there is no widget, so callers get an empty reference and have to test it.
    if (!item) return {};
    engine::Ref<UIFightItem> widget = usePool ? GetLoopUIItem(item->GetIcon()) : nullptr;
    if (UIFightItem* w = widget.Get()) {
        w->gameObject()->SetParent(parent, false);
        w->gameObject()->SetActive(true);
        w->ResetItem(item, index);
        // A widget that left for a pile was made deaf to the pointer; taken
        // again for a card it listens again, or the card could not be played.
        w->SetInteractive(true);
        if (w->counterIconI) w->counterIconI->gameObject()->SetActive(false);
    } else {
        // The template is the normal source. If nothing comes of it, a bare object is made, and
        // the component is added when it is missing, so a widget exists in either case.
        engine::GameObject* object = engine::Instantiate(itemTemplate, parent);
        if (!object) object = engine::GameObject::Create("UIFightItem", parent);
        UIFightItem* component = object->GetComponent<UIFightItem>();
        if (!component) component = object->AddComponent<UIFightItem>();
        widget = component;
        component->Init(item, index, this);
    }
    UIFightItem* w = widget.Get();
    w->uiFightPanel.Reset(this);
    // The depth comes from the panel whatever position was passed in, which keeps the card on the
    // panel's plane.
    w->transform()->SetPosition({position.x, position.y, transform()->position().z});
    // A widget from the pool may still have the size of its last use.
    w->transform()->SetLocalScale(w->normalScale);
    return widget;
}

// Cuts a widget's ties to its card and to both selections before it is reset and stored. Null is
// accepted, so callers can pass a reference's content directly.
void UIFightPanel::AddLoopUIItem(UIFightItem* uiFightItem) {
    if (!uiFightItem) return;
    // The card's link is cleared only if it still points at this widget. The card may have a newer
    // one by now, and that link must stay.
    if (uiFightItem->item && uiFightItem->item->uiFightItem == uiFightItem)
        uiFightItem->item->uiFightItem.Reset();
    if (selectUIItem == uiFightItem) selectUIItem.Reset();
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->selectUIItem == uiFightItem)
        ui->SetSelectUICard(nullptr);
    uiFightItem->gameObject()->SetParent(loopT ? loopT.Get() : gameObject(), false);
    uiFightItem->ResetUIState();
    // A widget stored twice could be given to two cards at once, so an entry already in the pool
    // is not added again.
    if (std::find(loopUIItems.begin(), loopUIItems.end(), uiFightItem) == loopUIItems.end())
        loopUIItems.emplace_back(uiFightItem);
}

void UIFightPanel::ReturnToPool(const engine::Ref<UIFightItem>& widget) {
    AddLoopUIItem(widget.Get());
}

// ---------------------------------------------------------------------------
// Targeting arrow

void UIFightPanel::DrawLine(engine::GameObject* startT, bool isLibraryTop) {
    // This reference doubles as the sign that aiming is going on: ArrowAction runs while it is
    // set, and DeletePoints uses it to decide whether the pointer must be given back.
    arrowStartT.Reset(startT);
    if (engine::LineRenderer* arrow = arrowRenderer.Get()) {
        arrow->gameObject()->SetActive(true);
        arrow->gameObject()->SetAsLastSibling();
    }
    engine::Input::SetCursorVisible(false);
    if (UIManager* ui = UIManager::GetInstance()) ui->ShowCursor(false);
    // Placed at once because the sequence skips its first frame, in which the arrow would
    // otherwise show its old ends.
    PlaceArrow(isLibraryTop);
    StopSequence("ArrowAction");
    StartSequence("ArrowAction", ArrowAction(isLibraryTop));
}

// Turns a screen position into a world point on the panel's plane. If the conversion fails, the
// raw screen coordinates are used at the panel's depth.
engine::Vec3 UIFightPanel::PanelPointAt(engine::Vec2 screen) const {
    const engine::RectTransform* rt = engine::RectTransform::Of(gameObject());
    engine::Vec2 local{screen.x, screen.y};
    if (rt && rt->ScreenPointToLocal(screen, engine::Canvas::CameraFor(gameObject()), local))
        return rt->TransformPoint({local.x, local.y, 0});
    return {screen.x, screen.y, transform()->position().z};
}

// The arrow lies on the panel's own plane, a little in front of it, so it
// lines up with the card and the pointer in whichever way the canvas is drawn.
void UIFightPanel::PlaceArrow(bool isLibraryTop) {
    engine::LineRenderer* arrow = arrowRenderer.Get();
    engine::GameObject* start = arrowStartT.Get();
    if (!arrow || !start) return;
    engine::Vec3 from = start->transform()->position();
    UIManager* ui = UIManager::GetInstance();
    // The top card of the library is seen through a camera of its own. Its position is first
    // projected to the screen and from there onto the panel, so the arrow starts where the card
    // appears.
    if (engine::Camera* cards = ui ? ui->cardCamera.Get() : nullptr; isLibraryTop && cards) {
        const engine::Vec3 seen = cards->WorldToScreenPoint(from);
        from = PanelPointAt({seen.x, seen.y});
    }
    engine::Vec3 to = PanelPointAt(engine::Input::mousePosition());
    const float z = transform()->position().z - Tune().arrowDepth;
    from.z = to.z = z;
    arrow->SetPositions(from, to);
}

void UIFightPanel::HideArrow() {
    if (engine::LineRenderer* arrow = arrowRenderer.Get()) arrow->gameObject()->SetActive(false);
}

engine::Sequence UIFightPanel::ArrowAction(bool isLibraryTop) {
    // Skips the frame of the lift itself, whose release is not an aim.
    co_await engine::NextFrame{};
    // The loop depends on the starting object still existing, so it ends both when aiming is
    // called off and when the card is destroyed.
    while (arrowStartT) {
        PlaceArrow(isLibraryTop);
        // The left release is passed to the picked card, which decides whether it is a play or a
        // return.
        if (engine::Input::GetMouseButtonUp(engine::PointerButton::Left))
            if (UIFightItem* w = selectUIItem.Get()) w->OnSelectedLeftButtonClick();
        if (engine::Input::GetMouseButtonUp(engine::PointerButton::Right)) {
            if (UIFightItem* w = selectUIItem.Get()) w->OnSelectedRightButtonClick();
            // The right release always ends the picking, whatever the card did with it.
            selectUIItem.Reset();
        }
        if (!arrowStartT) co_return;  // the release removed the arrow
        co_await engine::NextFrame{};
    }
    // The aimed card vanished without a return or a play: the arrow and the
    // hidden pointers must not stay behind it, nor its marks.
    HideArrow();
    engine::Input::SetCursorVisible(true);
    if (UIManager* ui = UIManager::GetInstance()) {
        ui->ShowCursor(true);
        // Setting an empty selection again clears the marks. A selection that still exists is left
        // alone.
        if (!ui->selectUIItem) ui->SetSelectUICard(nullptr);
    }
}

// Ends the aiming and may also be called when there is none, as playing a card and ending the
// battle do.
void UIFightPanel::DeletePoints() {
    StopSequence("ArrowAction");
    // Read before the reset below. Without an aim the pointer is left as it is, since this panel
    // did not hide it.
    const bool wasAiming = static_cast<bool>(arrowStartT);
    arrowStartT.Reset();
    HideArrow();
    if (!wasAiming) return;
    engine::Input::SetCursorVisible(true);
    if (UIManager* ui = UIManager::GetInstance()) ui->ShowCursor(true);
}

void UIFightPanel::SetCardBoxCursor(CardBoxType box, engine::Color color) {
    const engine::Ref<engine::Image>& mark =
        box == CardBoxType::Library ? libraryCursor : discardCursor;
    // Any box other than Library colours the discard pile's mark.
    if (engine::Image* image = mark.Get()) image->color = color;
}

}  // namespace tovran
