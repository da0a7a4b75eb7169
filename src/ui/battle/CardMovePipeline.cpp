/*
 * Shows the battle's card moves as flying widgets and tells the interface queue when they are
 * over. OnMoveCardEvent gathers cards into groups by source, destination and unit; after a short
 * wait MoveCardDelay hands each group to RunGroup, which takes the widgets, launches them with
 * pauses between and waits for them to land. Fly moves one widget along its CardFlight, and Land
 * or Dissolve finishes it. owedEnds_ holds the ends the queue still waits for, and MoveCardEnd
 * pays them back. inAir_ and shownRow_ name the widgets that BattleEnd must destroy when it stops
 * everything midway.
 */
#include "ui/battle/CardMovePipeline.h"

#include <algorithm>
#include <utility>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/UIActionPayload.h"
#include "bridge/Views.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/ShopManager.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightChooseHost.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

using AT = AttributeType;
using UT = UnitType;

// Counts one running thing for as long as the sequence holding it lives. The
// count is shared, so a sequence stopped after the pipeline is gone touches
// nothing freed.
struct Counted {
    std::shared_ptr<int> count;
    explicit Counted(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~Counted() { --*count; }
    // A copy would lower the count a second time without having raised it.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

bool IsPile(UT from) {
    return from == UT::LibraryCard || from == UT::DiscardCard;
}

bool IsPileDestination(AT to) {
    return to == AT::ToLibrary || to == AT::ToDiscard;
}

bool UnderAUnit(UT from) {
    return from == UT::EnemyCard || from == UT::PlayerCard;
}

// Sources that have a handling of their own; any other flies straight.
bool KnownSource(UT from) {
    switch (from) {
        case UT::CurrentCard:
        case UT::PlayedCard:
        case UT::HandCard:
        case UT::LibraryCard:
        case UT::DiscardCard:
        case UT::Equip:
        case UT::MiddleChooseCard:
        case UT::AvailableCards:
        case UT::EnemyCard:
        case UT::PlayerCard:
        case UT::RewardCard:
            return true;
        default:
            return false;
    }
}

// New cards shown in a row before they fly on.
bool ShownFirst(UT from, AT to) {
    // A reward going to the discard pile is shown first; the same reward going to the hand is not,
    // since the hand itself displays it.
    return (from == UT::AvailableCards || from == UT::RewardCard) && to != AT::ToHand &&
           to != AT::ToMiddleChoose;
}

bool IsSummon(const ItemPtr& card) {
    return card && card->GetBasicAttribute(AT::Summon) > 0;
}

// Null for a null card and for a card without a live widget, so callers test the result and make a
// new widget if they need one.
UIFightItem* WidgetOf(const ItemPtr& card) {
    return card ? card->uiFightItem.As<UIFightItem>().Get() : nullptr;
}

}  // namespace

// The defaults are built once and stay for the program's life, so the returned reference is good
// even when no tuning was set.
const CardMoveTuning& CardMovePipeline::Tune() const {
    static const CardMoveTuning defaults;
    return tuning ? *tuning : defaults;
}

// ---------------------------------------------------------------------------
// Lifecycle

void CardMovePipeline::Awake() {
    // A panel assigned beforehand is kept; otherwise it is looked up on the same object.
    if (!panel) panel.Reset(gameObject()->GetComponent<UIFightPanel>());
}

void CardMovePipeline::OnEnable() {
    EventManager::OnBattleEndEvent.Join(this, &CardMovePipeline::BattleEnd);
    UIActionHandlers::Join<MoveCardPayload>(this, [this](const MoveCardPayload& move,
                                                         const UIActionInfoPtr&) {
        CampManager* camp = CampManager::GetInstance();
        // A negative object ID means the move names no unit. The unit then stays null, and Launch
        // and TakeWidget fall back to a place in the show row.
        UnitPtr unit =
            camp && move.fromObjectID >= 0 ? camp->GetUnitByObjectID(move.fromObjectID) : nullptr;
        // Owed is true here: each payload from the queue must be answered by exactly one end, or
        // the queue would go on waiting for it.
        OnMoveCardEvent(move.card, move.cardFrom, move.destination, unit, true);
        return true;  // the card's group reports its end
    });
}

void CardMovePipeline::OnDisable() {
    // Both subscriptions go before BattleEnd reports, because that report may make the queue hand
    // over its next move, which must not start here on a disabled object.
    EventManager::OnBattleEndEvent.Leave(this, &CardMovePipeline::BattleEnd);
    UIActionHandlers::LeaveAll(this);
    // The sequences stop with the object: what they owed is reported here.
    BattleEnd();
}

void CardMovePipeline::BattleEnd() {
    // Taken before the flights stop: stopping takes them off the list.
    std::vector<engine::Ref<UIFightItem>> caught = *inAir_;
    // Widgets in the show row have not been launched yet, so they are not in inAir_ and have to be
    // collected separately.
    caught.insert(caught.end(), shownRow_.begin(), shownRow_.end());
    StopAllSequences();
    inAir_->clear();
    shownRow_.clear();
    for (const engine::Ref<UIFightItem>& w : caught)
        if (w) engine::Destroy(w->gameObject());
    // The gathering state is reset before the ends are reported. If moveCardDelay were still set,
    // a move arriving from that report would wait for a sequence that has just been stopped.
    cardMoveInfos.clear();
    dispatched_ = 0;
    moveCardDelay = false;
    MoveCardEnd(owedEnds_);
}

// ---------------------------------------------------------------------------
// Gathering and dispatch

void CardMovePipeline::OnMoveCardEvent(const ItemPtr& card, UnitType cardFrom,
                                       AttributeType destination, const UnitPtr& unit, bool owed) {
    // Raised before the null check, since MoveCardEnd passes on no more than owedEnds_ holds.
    if (owed) ++owedEnds_;
    if (!card) {
        // Nothing to show; the queue still hears of its end.
        if (owed) MoveCardEnd(1);
        return;
    }
    // Only groups still waiting for dispatch take more cards: a card joining
    // a group already in the air would never fly nor be reported.
    auto it = std::find_if(cardMoveInfos.begin() + static_cast<std::ptrdiff_t>(dispatched_),
                           cardMoveInfos.end(), [&](const Gathered& g) {
                               // The unit is part of the key: cards sent to two different units
                               // form two groups, because a group has a single unit to fly to.
                               return g.info.cardFrom == cardFrom &&
                                      g.info.destination == destination && g.info.unit == unit;
                           });
    if (it == cardMoveInfos.end()) {
        Gathered g;
        g.info.cardFrom = cardFrom;
        g.info.destination = destination;
        g.info.unit = unit;
        cardMoveInfos.push_back(std::move(g));
        // push_back may have moved the storage, so the iterator is taken again from the end.
        it = cardMoveInfos.end() - 1;
    }
    it->info.cards.push_back(card);
    if (owed) ++it->owed;
    // The wait is already running and will pick this card up with its group.
    if (moveCardDelay) return;
    moveCardDelay = true;
    if (!isActiveAndEnabled()) {
        // A hidden screen shows nothing: the cards end at once.
        cardMoveInfos.clear();
        dispatched_ = 0;
        moveCardDelay = false;
        // Reports everything owed, not just this card. The list and flag are cleared first because
        // the report can bring the next move straight back into this method.
        MoveCardEnd(owedEnds_);
        return;
    }
    StartSequence("MoveCardDelay", MoveCardDelay());
}

engine::Sequence CardMovePipeline::MoveCardDelay() {
    Counted running(inFlight_);
    co_await engine::WaitSeconds{Tune().gatherTime};
    // The list may grow while it is dispatched (a group that ends at once
    // lets the queue hand over the next move): its length is read each time.
    for (size_t i = 0; i < cardMoveInfos.size(); ++i) {
        while (panel && panel->selectOptionCount > 0) co_await engine::WaitFixedStep{};
        // Moved past the group before it is started, so a matching card that arrives from now on
        // opens a group of its own. With i = 0 the search in OnMoveCardEvent begins at index 1.
        dispatched_ = i + 1;
        // The group is passed as a copy: the list can grow and move its storage while the group is
        // being processed.
        MoveCardProcess(cardMoveInfos[i]);
    }
    // Nothing waits between here and the flag below, so no card can slip in between the clearing
    // and the moment a new gathering may start.
    cardMoveInfos.clear();
    dispatched_ = 0;
    moveCardDelay = false;
}

// Read from the panel for each group at dispatch. A change of the card speed option therefore
// affects later groups, while those already running keep the speed they started with.
CardSpeed CardMovePipeline::CurrentSpeed() const {
    const UIFightPanel* p = panel.Get();
    return p ? CardSpeed::FromPanel(p->timeScale, p->moveSpeed) : CardSpeed::Initial();
}

void CardMovePipeline::MoveCardProcess(Gathered gathered) {
    Group group;
    group.info = std::move(gathered.info);
    group.owed = gathered.owed;
    group.speed = CurrentSpeed();
    // Cards leaving the played row fly shorter curves whatever the card speed;
    // only their own group's.
    group.steps = group.info.cardFrom == UT::PlayedCard ? Tune().playedSteps : group.speed.steps;
    StartSequence("MoveCardProcess", RunGroup(std::move(group)));
}

// A card refused here gets no widget from RunGroup and causes no pause, but its end is still
// reported with the group's owed count.
bool CardMovePipeline::FliesAtAll(const Group& group, const ItemPtr& card) const {
    const UT from = group.info.cardFrom;
    const AT to = group.info.destination;
    if (!card) return false;
    // Summon cards stand on the pile buttons instead of flying.
    if (IsSummon(card) && ((IsPile(from) && to == AT::ToDestroy) ||
                           (from == UT::AvailableCards && IsPileDestination(to))))
        return false;
    // Cards offered in the middle belong to the choice window.
    if ((from == UT::CurrentCard || from == UT::AvailableCards) && to == AT::ToMiddleChoose)
        return false;
    return true;
}

// Seconds between two launches of the same group; 0 launches them together. The order of the tests
// matters, as the general cases at the bottom would also match the special ones above. From the
// library to the hand gives drawSpacing x timeScale, while from the hand to the discard pile falls
// through to removeSpacing x timeScale.
float CardMovePipeline::Spacing(const Group& group) const {
    const CardMoveTuning& t = Tune();
    const UT from = group.info.cardFrom;
    const AT to = group.info.destination;
    const float scale = group.speed.timeScale;
    // Cards shown first have already had their wait in the row, and cards going from pile to pile
    // rise into view side by side.
    if (ShownFirst(from, to) || (IsPile(from) && IsPileDestination(to))) return 0;
    // Into the middle row: the piles deal their cards one by one, the rest fly at once.
    if (to == AT::ToMiddleChoose) return IsPile(from) ? t.drawSpacing * scale : 0;
    // The one pause that the card speed does not shorten.
    if (UnderAUnit(from) && (to == AT::ToHand || to == AT::ToDestroy)) return t.fromUnitSpacing;
    if (to == AT::ToUnit || to == AT::ToPlayer) return t.unitSpacing * scale;
    if (IsPile(from) && to == AT::ToHand) return t.drawSpacing * scale;
    if (to == AT::ToDestroy)
        return (IsPile(from) ? t.pileDestroySpacing : t.destroySpacing) * scale;
    return t.removeSpacing * scale;
}

// The group is taken by value so that the sequence owns it. `cards` refers into that copy and
// stays valid across every wait below.
engine::Sequence CardMovePipeline::RunGroup(Group group) {
    Counted running(inFlight_);
    const UT from = group.info.cardFrom;
    const AT to = group.info.destination;
    const ItemList& cards = group.info.cards;
    const size_t count = cards.size();
    // Runs parallel to `cards`: an entry stays empty for a card that does not fly, and turns empty
    // when its widget is destroyed.
    std::vector<engine::Ref<UIFightItem>> widgets(count);

    // These cards leave without a flight or an animation: their widgets are destroyed and the end
    // is reported at once.
    if (to == AT::ToDisapper) {
        for (const ItemPtr& card : cards)
            if (UIFightItem* w = WidgetOf(card)) engine::Destroy(w->gameObject());
        MoveCardEnd(group.owed);
        co_return;
    }
    if (to == AT::ToMiddleChoose) {
        // Needed before any launch, since it opens the window and fills middleTargets, which
        // Launch and AppearInMiddle read.
        PrepareMiddle(group);
        if (from == UT::AvailableCards || from == UT::CurrentCard) {
            if (from == UT::AvailableCards) AppearInMiddle(group);
            MoveCardEnd(group.owed);
            co_return;
        }
    }
    // New cards are shown in their row first.
    if (ShownFirst(from, to)) {
        for (size_t i = 0; i < count; ++i)
            if (FliesAtAll(group, cards[i])) {
                widgets[i] = TakeWidget(group, i);
                // Listed so that BattleEnd can find the widgets while they stand in the row,
                // before any flight holds them.
                if (widgets[i]) shownRow_.push_back(widgets[i]);
            }
        // The wait shrinks with the card speed: at a timeScale of 0.65, one second of show time
        // lasts 0.65 seconds.
        const float show = from == UT::RewardCard ? Tune().rewardShowTime : Tune().showTime;
        co_await engine::WaitSeconds{show * group.speed.timeScale};
    }
    // Cards leaving the hand or the played row go from the last to the first.
    const bool backwards =
        from == UT::HandCard || from == UT::PlayedCard || to == AT::ToMiddleChoose;
    const float spacing = Spacing(group);
    engine::Ref<UIFightItem> lastToHand;
    bool launched = false;
    for (size_t n = 0; n < count; ++n) {
        // Backwards with three cards, n = 0, 1, 2 gives i = 2, 1, 0. The index stays the card's
        // own, so its place in a row does not depend on the launch order.
        const size_t i = backwards ? count - 1 - n : n;
        if (!FliesAtAll(group, cards[i])) continue;
        // Taken before the pause, so the card already leaves its hand, row or pile while it waits
        // its turn. Cards shown first have their widget from above.
        if (!widgets[i]) widgets[i] = TakeWidget(group, i);
        if (!widgets[i]) continue;
        // Only between two launches: the first card starts at once, and skipped cards add no
        // pause.
        if (launched && spacing > 0) co_await engine::WaitSeconds{spacing};
        launched = true;
        if (!widgets[i]) continue;  // gone during the pause
        // From here the flight keeps track of the widget. Entries whose widget is gone are dropped
        // along the way.
        std::erase_if(shownRow_,
                      [&](const engine::Ref<UIFightItem>& w) { return !w || w == widgets[i]; });
        Launch(group, i, widgets[i]);
        if (to == AT::ToHand) lastToHand = widgets[i];
    }
    // Every flight of the group lands (or its widget is gone).
    while (std::any_of(widgets.begin(), widgets.end(), [this](const engine::Ref<UIFightItem>& w) {
        // A widget stays in inAir_ until its Fly sequence ends, so a dissolving card holds the
        // group until its animation is over. Cards for the hand are never put there by JoinHand;
        // the block below waits for them instead.
        return w && std::find(inAir_->begin(), inAir_->end(), w) != inAir_->end();
    }))
        co_await engine::NextFrame{};
    if (to == AT::ToHand) {
        // The last card settles in its place in the hand.
        while (lastToHand && lastToHand->IsMoveState()) co_await engine::NextFrame{};
        UIManager* ui = UIManager::GetInstance();
        for (size_t i = 0; i < count; ++i) {
            UIFightItem* w = widgets[i].Get();
            if (!w) continue;
            // Only a widget still marked as being drawn is settled; one that has meanwhile taken
            // another state keeps it.
            if (w->itemUIState == ItemUIState::DrawCard) {
                w->itemUIState = ItemUIState::Normal;
                if (UIFightPanel* p = panel.Get()) p->SetUIItemsPosition(nullptr);
            }
            // A card whose own move is still queued waits for it.
            if (cards[i]->raycast && !(ui && ui->IsMoveActionContainsCard(cards[i])))
                w->SetInteractive(true);
        }
    }
    // Reported once for the whole group, after the last card has settled, so the queue does not
    // move on while cards are still flying.
    MoveCardEnd(group.owed);
    if (IsPile(from) && to == AT::ToHand) EventManager::ShowHint("Hint1", -1);
    if ((from == UT::HandCard || from == UT::PlayedCard) && to == AT::ToDiscard && panel &&
        !panel->isPlayerTurn)
        EventManager::ShowHint("Hint5", -1);
}

// Pays back ends to the queue, at most as many as are owed: with 2 owed, a call with 3 passes on 2
// and logs 1. This keeps owedEnds_ from going below zero, which the clamp itself relies on.
void CardMovePipeline::MoveCardEnd(int cardCount) {
    const int reported = std::clamp(cardCount, 0, owedEnds_);
    if (cardCount > owedEnds_)
        engine::Log::Warning("card moves: " + std::to_string(cardCount - owedEnds_) +
                             " ends more than moves received, not passed on");
    // Lowered before the queue is told, since PlayNextUIAction can lead back to OnMoveCardEvent,
    // which raises the count again.
    owedEnds_ -= reported;
    if (reported <= 0) return;
    // A manager that is gone or switched off takes its counters with it.
    UIManager* ui = UIManager::GetInstance();
    if (ui && ui->isActiveAndEnabled()) ui->PlayNextUIAction(reported, false);
}

void CardMovePipeline::LateUpdate() {
    // The pile counters follow the flights card by card. With nothing in the
    // air and no move waiting they show the piles themselves, so a move the
    // rules made without announcing it cannot leave them wrong.
    UIFightPanel* p = panel.Get();
    CardManager* cards = CardManager::GetInstance();
    UIManager* ui = UIManager::GetInstance();
    // While moves run or wait, the piles already hold their final content but the cards are still
    // on their way. Writing the sizes then would jump ahead of the counting done in TakeWidget and
    // Land.
    if (!p || !cards || Busy() || (ui && ui->HaveAction(UIActionType::MoveCard))) return;
    const std::pair<engine::Text*, size_t> counters[] = {
        {p->libraryCountT.Get(), cards->libraryCards.size()},
        {p->discardCountT.Get(), cards->discardCards.size()}};
    for (const auto& [label, count] : counters) {
        const std::string shown = std::to_string(count);
        if (label && label->text != shown) label->text = shown;
    }
}

// ---------------------------------------------------------------------------
// Widgets

engine::Ref<UIFightItem> CardMovePipeline::TakeWidget(const Group& group, size_t index) {
    // Finds the card's existing widget or makes one at the place it comes from, and takes it out
    // of the lists that held it. The result is empty without a panel; RunGroup then skips the card
    // but still reports its end.
    UIFightPanel* p = panel.Get();
    if (!p) return {};
    const ItemPtr& card = group.info.cards[index];
    const UT from = group.info.cardFrom;
    const AT to = group.info.destination;
    const size_t count = group.info.cards.size();
    engine::GameObject* parent = p->gameObject();
    // `scale` is a factor of the widget's normalScale, not an absolute size: 1 is the normal card
    // size.
    auto make = [&](engine::Vec3 at, float scale) -> engine::Ref<UIFightItem> {
        engine::Ref<UIFightItem> w =
            p->CreateUIFightItem(card, static_cast<int>(p->handUIItems.size()), at, parent, true);
        if (UIFightItem* made = w.Get()) {
            made->itemUIState = ItemUIState::LeavePanel;
            // A card in flight must not be picked up. RunGroup makes it interactive again once it
            // has settled in the hand.
            made->SetInteractive(false);
            made->ShowEnergy(true);
            made->transform()->SetLocalScale(made->normalScale * scale);
        }
        return w;
    };
    // An existing widget leaves its place for the panel, keeping where it is on screen.
    auto lift = [&](UIFightItem* w) -> engine::Ref<UIFightItem> {
        if (!w) return {};
        // Both the panel and the interface manager may hold this widget as the selected one; both
        // let go before it leaves.
        if (p->selectUIItem == w) p->selectUIItem.Reset();
        if (UIManager* ui = UIManager::GetInstance(); ui && ui->selectUIItem == w)
            ui->SetSelectUICard(nullptr);
        // Ends the widget's own motion, which would otherwise compete with the position Fly sets
        // in each frame.
        w->StopMoveAction(ItemUIState::LeavePanel);
        w->SetCursor(false, false);
        w->gameObject()->SetActive(true);
        w->gameObject()->SetParent(parent, true);
        w->gameObject()->SetAsLastSibling();
        return engine::Ref<UIFightItem>(w);
    };

    auto drop = [](std::vector<engine::Ref<UIFightItem>>& list, UIFightItem* w) {
        std::erase_if(list, [w](const engine::Ref<UIFightItem>& r) { return r == w; });
    };

    switch (from) {
        case UT::HandCard: {
            UIFightItem* w = p->GetHandUIItem(card).Get();
            if (!w) w = WidgetOf(card);
            if (w) {
                // Removed from the hand before the layout is redone, so that the remaining cards
                // close the gap instead of keeping a place for it.
                drop(p->handUIItems, w);
                // The arrow is cleared only when it starts at this widget; an arrow drawn from
                // another card stays.
                if (p->arrowStartT == w->gameObject()) p->DeletePoints();
                p->SetUIItemsPosition(nullptr);
                return lift(w);
            }
            return make(p->handT ? p->handT->transform()->position() : ShowRow(0, 1), 1);
        }
        case UT::PlayedCard: {
            UIFightItem* w = p->GetPlayedCard(card).Get();
            if (!w) w = WidgetOf(card);
            if (w) {
                drop(p->playedCards, w);
                // The widget may still be listed in the hand as well, so it is removed from both
                // lists.
                drop(p->handUIItems, w);
                return lift(w);
            }
            return make(p->playedT ? p->playedT->transform()->position() : ShowRow(0, 1), 1);
        }
        case UT::LibraryCard:
        case UT::DiscardCard: {
            const bool library = from == UT::LibraryCard;
            // The counter drops as each card is taken, not when the group starts, so it follows
            // the cards one by one. Land raises the other pile's counter in the same way on
            // arrival.
            if (library)
                p->ChangeLibraryCardCount(-1);
            else
                p->ChangeDiscardCardCount(-1);
            // Comes from the panel's AddItem rather than from make, so it gets neither the
            // LeavePanel state nor the pile scale set there.
            if (to == AT::ToHand) return p->AddItem(card, PilePosition(library));
            return make(PilePosition(library), Tune().pileScale);
        }
        case UT::EnemyCard:
        case UT::PlayerCard: {
            if (UIFightItem* w = WidgetOf(card)) {
                engine::Ref<UIFightItem> taken = lift(w);
                taken->transform()->SetLocalScale(taken->normalScale * Tune().underUnitScale);
                return taken;
            }
            // The player's view is looked up from the game itself; an enemy's comes from the unit
            // named by the group.
            UnitView* unit = from == UT::PlayerCard ? PlayerView() : ViewOf(group.info.unit);
            return make(unit ? UnitPosition(unit) : ShowRow(index, count), Tune().underUnitScale);
        }
        case UT::MiddleChooseCard:
            // The card leaves the choice window's row; the window closes
            // when its last card has gone.
            if (UIFightItem* w = WidgetOf(card)) {
                if (UIFightChoose* window = UIFightChooseHost::MiddleWindow())
                    window->MiddleChooseEnd(w);
                return lift(w);
            }
            return make(ShowRow(index, count), 1);
        case UT::CurrentCard:
            if (UIFightItem* w = WidgetOf(card)) return lift(w);
            return make(ShowRow(index, count), 1);
        case UT::AvailableCards:
        case UT::RewardCard:
            return make(NewCardRow(index, count), 1);
        case UT::Equip:
            return make(p->equipT ? p->equipT->transform()->position() : ShowRow(index, count),
                        Tune().pileScale);
        default:
            return make(ShowRow(index, count), 1);
    }
}

void CardMovePipeline::Launch(const Group& group, size_t index,
                              const engine::Ref<UIFightItem>& widget) {
    UIFightItem* w = widget.Get();
    UIFightPanel* p = panel.Get();
    if (!w || !p) return;
    const CardMoveTuning& t = Tune();
    const UT from = group.info.cardFrom;
    const AT to = group.info.destination;
    const size_t count = group.info.cards.size();
    // Tuning speeds are in canvas units, positions in world units. With a panel scale of 0.01, a
    // speed of 5000 becomes 50 world units per second.
    const float speed = World(group.speed.moveSpeed);
    const engine::Vec3 here = w->transform()->position();
    // The current size as a factor of the normal one, so the flight starts at the size on screen
    // without a jump: a local scale of 0.5 against a normal 1.25 gives 0.4.
    const float scaleHere =
        w->normalScale.x > 0 ? w->transform()->localScale().x / w->normalScale.x : 1;
    CardFlight flight;
    flight.speed = speed;
    Landing landing;
    landing.destination = to;
    const bool known = KnownSource(from);

    switch (to) {
        case AT::ToHand:
            // The hand moves its cards with the widget's own move action, so this returns without
            // starting a Fly sequence.
            JoinHand(w, speed);
            return;
        case AT::ToLibrary:
        case AT::ToDiscard: {
            const bool library = to == AT::ToLibrary;
            landing.arrival = Arrival::Pile;
            const engine::Vec3 end = PilePosition(library);
            // The landing is replaced by a dissolve, so Land is not called and the pile counter
            // does not rise here. The destination is kept, so onLanded still hears which pile the
            // card went to.
            if (ShopOpen() && (from == UT::MiddleChooseCard || from == UT::AvailableCards)) {
                // Bought or won in the shop: shown leaving for good.
                landing = {Arrival::Dissolve,
                           to,
                           {},
                           t.destroyPause * group.speed.timeScale,
                           group.speed.destroyTrigger};
                flight.legs.push_back(
                    CardFlight::Straight(here, DestroyRow(index, count), scaleHere, 1));
            } else if (IsPile(from)) {
                // From a pile to a pile: up into view, then down onto the other.
                const engine::Vec3 middle =
                    ShowRow(std::min<size_t>(index, 15), std::min<size_t>(count, 16));
                // The first leg starts at pileScale, the size TakeWidget gave the card, grows to
                // full size in the middle and shrinks again on the second. The middle place is
                // capped at 16: card 20 of 30 shares place 15 of 16 with others.
                flight.legs.push_back(CardFlight::Curve(here, middle,
                                                        PileControl(from == UT::LibraryCard),
                                                        group.steps, t.pileScale, 1));
                flight.legs.push_back(CardFlight::Curve(middle, end, PileControl(library),
                                                        group.steps, 1, t.pileScale));
            } else if (known) {
                flight.legs.push_back(CardFlight::Curve(here, end, PileControl(library),
                                                        group.steps, scaleHere, t.pileScale));
            } else {
                flight.legs.push_back(CardFlight::Straight(here, end, scaleHere, t.pileScale));
            }
            break;
        }
        case AT::ToDestroy: {
            landing = {Arrival::Dissolve,
                       to,
                       {},
                       t.destroyPause * group.speed.timeScale,
                       group.speed.destroyTrigger};
            engine::Vec3 end = DestroyRow(index, count);
            if (from == UT::PlayedCard) {
                // A played card dissolves where it lies.
                end = here;
                landing.pause = t.playedDestroyPause * group.speed.timeScale;
            } else if (IsPile(from)) {
                // Cards from the library spread to the right and cards from the discard pile to
                // the left. The card with index 2 ends two steps from its pile, and index 0 rises
                // straight up.
                const float d = from == UT::LibraryCard ? 1.0f : -1.0f;
                const engine::Vec3 row = Local(0, Tune().pileDestroyHeight * ShowPosY());
                end = {here.x + World(t.pileDestroyStep) * d * static_cast<float>(index), row.y,
                       here.z};
            } else if (from == UT::HandCard) {
                // Rises to the height of the show row in its own column, but never sinks if it is
                // already higher.
                end = {here.x, std::max(here.y, ShowRow(0, 1).y), here.z};
            }
            flight.legs.push_back(CardFlight::Straight(here, end, scaleHere, 1));
            break;
        }
        case AT::ToUnit:
        case AT::ToPlayer:
        case AT::ToSacrifice: {
            UnitView* unit = to == AT::ToUnit ? ViewOf(group.info.unit) : PlayerView();
            const engine::Vec3 end = unit ? UnitPosition(unit) : ShowRow(index, count);
            // Without a view there is nothing to lie under, so the card is treated like a
            // sacrifice: it shrinks on its way and returns to the pool.
            if (to == AT::ToSacrifice || !unit) {
                landing.arrival = Arrival::Pool;
                flight.legs.push_back(CardFlight::Straight(here, end, scaleHere, t.pileScale));
            } else {
                landing.arrival = Arrival::UnderUnit;
                landing.unit.Reset(unit);
                // Into the board: half the flight speed.
                flight.speed = speed * 0.5f;
                flight.legs.push_back(CardFlight::Straight(here, end, scaleHere, t.underUnitScale));
            }
            break;
        }
        case AT::ToMiddleChoose: {
            landing.arrival = Arrival::Middle;
            // The targets were worked out for the whole group in PrepareMiddle; the show row steps
            // in when the window gave none for this index.
            const engine::Vec3 end = index < group.middleTargets.size() ? group.middleTargets[index]
                                                                        : ShowRow(index, count);
            // Straightened first, as a card coming from elsewhere may be tilted and the row shows
            // its cards upright.
            w->SetAngle(0);
            if (IsPile(from))
                flight.legs.push_back(CardFlight::Curve(
                    here, end, PileControl(from == UT::LibraryCard), group.steps, t.pileScale, 1));
            else
                flight.legs.push_back(CardFlight::Straight(here, end, scaleHere, 1));
            break;
        }
        case AT::ToPlay:
            landing.arrival = Arrival::Played;
            flight.legs.push_back(CardFlight::Straight(
                here, p->playedT ? p->playedT->transform()->position() : ShowRow(0, 1), scaleHere,
                1));
            break;
        default: {
            // Equipment, the middle choice and any code without a place of
            // its own: straight to where it goes, then back to the pool.
            engine::Vec3 end = ShowRow(index, count);
            if (to == AT::ToEquip && p->equipT) end = p->equipT->transform()->position();
            flight.legs.push_back(CardFlight::Straight(here, end, scaleHere, t.pileScale));
            break;
        }
    }
    // Path and landing are moved into the sequence, which outlives this call.
    StartSequence("CardFlight", Fly(widget, std::move(flight), std::move(landing)));
}

void CardMovePipeline::JoinHand(UIFightItem* w, float speed) {
    UIFightPanel* p = panel.Get();
    if (!p) return;
    // A card that lay small under a unit or on a pile comes back at hand size.
    if (w->transform()->localScale().x < w->normalScale.x)
        w->transform()->SetLocalScale(w->normalScale);
    // A widget from AddItem may already be in the hand list; adding it twice would give one card
    // two places.
    if (std::find(p->handUIItems.begin(), p->handUIItems.end(), w) == p->handUIItems.end()) {
        w->StopMoveAction(ItemUIState::DrawCard);
        w->gameObject()->SetParent(p->handT ? p->handT.Get() : p->gameObject(), true);
        w->largePosY = p->GetLargePos();
        p->handUIItems.emplace_back(w);
        p->SetUIItemsPosition(w);
    }
    // This state marks the card as arriving; RunGroup looks for it after the move and turns it
    // into Normal.
    w->itemUIState = ItemUIState::DrawCard;
    // normalPosition is read only now, after the panel has laid out the hand with this card in it.
    w->SetMoveAction(ItemUIState::Normal, w->normalPosition, speed);
}

// Carries one widget along its path, then lands or dissolves it. The arguments are held by value
// because the sequence runs over many frames, and the widget is fetched anew after each wait since
// it may be destroyed meanwhile.
engine::Sequence CardMovePipeline::Fly(engine::Ref<UIFightItem> widget, CardFlight flight,
                                       Landing landing) {
    Counted flying(flights_);
    inAir_->push_back(widget);
    // Off the list however the flight ends (landed, widget gone, stopped).
    struct Leave {
        // Shares ownership of the list, so a sequence torn down after the pipeline still has a
        // valid list to erase from.
        std::shared_ptr<std::vector<engine::Ref<UIFightItem>>> list;
        engine::Ref<UIFightItem> widget;
        ~Leave() {
            auto it = std::find(list->begin(), list->end(), widget);
            if (it != list->end()) list->erase(it);
            std::erase_if(*list, [](const engine::Ref<UIFightItem>& w) { return !w; });
        }
    } leave{inAir_, widget};
    const float length = flight.Length();
    float travelled = 0;
    while (true) {
        UIFightItem* w = widget.Get();
        if (!w) co_return;  // destroyed in the air: the flight is over
        engine::Vec3 at;
        float scale = 1;
        // Placed before the end is tested, so the last pass puts the widget exactly on the end
        // point. With a length of 1000 and 80 per frame, the 13th step reaches 1040 and Sample
        // holds it at 1000.
        flight.Sample(travelled, at, scale);
        w->transform()->SetPosition(at);
        w->transform()->SetLocalScale(w->normalScale * scale);
        if (travelled >= length) break;
        co_await engine::NextFrame{};
        travelled += flight.speed * engine::Time::deltaTime;
    }
    // Listeners hear of the landing before the widget is pooled, reparented or dissolved. It is
    // fetched again afterwards, as a listener may have destroyed it.
    if (UIFightItem* w = widget.Get()) onLanded.Invoke(w, landing.destination);
    if (landing.arrival == Arrival::Dissolve) {
        if (landing.pause > 0) co_await engine::WaitSeconds{landing.pause};
        if (UIFightItem* w = widget.Get()) Dissolve(w, landing.trigger);
        // Gone when its animation ends; a widget that cannot play it goes at once.
        const float limit = engine::Time::time + Tune().destroyTime + Tune().fastDestroyTime + 1;
        while (widget && engine::Time::time < limit) co_await engine::NextFrame{};
        if (UIFightItem* w = widget.Get()) engine::Destroy(w->gameObject());
        co_return;
    }
    if (UIFightItem* w = widget.Get()) Land(w, landing);
}

void CardMovePipeline::Land(UIFightItem* w, const Landing& landing) {
    UIFightPanel* p = panel.Get();
    if (!p) return;
    switch (landing.arrival) {
        case Arrival::Pile:
            // The counterpart of the count taken off in TakeWidget: a card moving between piles
            // lowers one number at its start and raises the other here.
            if (landing.destination == AT::ToLibrary)
                p->ChangeLibraryCardCount(1);
            else
                p->ChangeDiscardCardCount(1);
            p->AddLoopUIItem(w);
            break;
        case Arrival::Played:
            w->gameObject()->SetParent(p->playedT ? p->playedT.Get() : p->gameObject(), true);
            // Guards against listing the same widget twice in the played row.
            if (std::find(p->playedCards.begin(), p->playedCards.end(), w) == p->playedCards.end())
                p->playedCards.emplace_back(w);
            break;
        case Arrival::UnderUnit:
            if (UnitView* unit = landing.unit.Get()) {
                // It lies under the unit until a move takes it away; the unit
                // lays out its stack.
                w->gameObject()->SetParent(unit->gameObject(), true);
                w->gameObject()->SetAsFirstSibling();
                w->transform()->SetLocalPosition(
                    {Tune().underUnitOffset.x, Tune().underUnitOffset.y, 0});
                w->SetInteractive(false);
                UnitPtr u = unit->GetUnit();
                // A dead unit is not asked to lay out its stack. The card is still placed under
                // it.
                if (!u || u->unitState != UnitState::Dead) unit->PutCardUnder();
            } else {
                // The unit's view vanished during the flight, so the widget goes back to the pool
                // instead of being left in the air.
                p->AddLoopUIItem(w);
            }
            break;
        case Arrival::Middle:
            // The window takes each card at the front of its row as it
            // arrives: the last card flies first, so the row ends in card order.
            if (UIFightChoose* window = UIFightChooseHost::MiddleWindow())
                window->InsertChooseMiddleItem(w, 0);
            else
                p->AddLoopUIItem(w);
            break;
        case Arrival::Pool:
        case Arrival::Dissolve:
            p->AddLoopUIItem(w);
            break;
    }
}

void CardMovePipeline::PrepareMiddle(Group& group) {
    UIFightChoose* window = UIFightChooseHost::CreateMiddlePanel(
        panel.Get(), group.info.cardFrom, AT::ToMiddleChoose, CardOption::Battle);
    // Asked for all cards at once, so every place is known before the first card flies. Without a
    // window the list is empty and the show row is used instead.
    group.middleTargets =
        window ? window->GetTargetPositions(group.info.cards) : std::vector<engine::Vec3>{};
}

// Puts the cards straight into their places without a flight. They are added at the end in card
// order, whereas flown cards arrive last to first and are inserted at the front; both give the
// same row.
void CardMovePipeline::AppearInMiddle(const Group& group) {
    UIFightPanel* p = panel.Get();
    UIFightChoose* window = UIFightChooseHost::MiddleWindow();
    if (!p || !window) return;
    const ItemList& cards = group.info.cards;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        const engine::Vec3 at =
            i < group.middleTargets.size() ? group.middleTargets[i] : ShowRow(i, cards.size());
        engine::Ref<UIFightItem> w = p->CreateUIFightItem(cards[i], 0, at, p->gameObject(), true);
        if (!w) continue;
        w->SetInteractive(false);
        w->ShowEnergy(true);
        window->AddChooseMiddleItem(w.Get());
    }
}

void CardMovePipeline::Dissolve(UIFightItem* w, const std::string& trigger) {
    const CardMoveTuning& t = Tune();
    auto* animator = w->gameObject()->GetComponent<engine::Animator>();
    if (!animator) animator = w->gameObject()->AddComponent<engine::Animator>();
    // The trigger is compared by its exact spelling, which must match the one CardSpeed::FromPanel
    // sets.
    const float length = trigger == "fastdestory" ? t.fastDestroyTime : t.destroyTime;
    const engine::Vec3 from = w->transform()->localScale();
    engine::AnimationClip clip;
    clip.name = trigger;
    // Shrinks or grows from the size the card has now, so a card caught at an unusual scale does
    // not jump when the animation begins.
    clip.tracks.push_back(
        {engine::AnimatedProperty::Scale, {{0, from}, {length, from * t.dissolveScale}}});
    // The alpha value sits in the first component of each key and fades from 1 to 0.
    clip.tracks.push_back({engine::AnimatedProperty::Alpha, {{0, {1, 0, 0}}, {length, {0, 0, 0}}}});
    animator->AddClip(std::move(clip));
    // The callback holds a reference instead of the pointer, because the widget may be destroyed
    // before its animation ends.
    engine::Ref<UIFightItem> ref(w);
    animator->Play(trigger, [ref] {
        if (UIFightItem* gone = ref.Get()) engine::Destroy(gone->gameObject());
    });
}

// ---------------------------------------------------------------------------
// Places

float CardMovePipeline::ShowPosY() const {
    // Without a panel or its tuning, the default of the tuning type is used, so the rows keep a
    // sensible height.
    const UIFightPanel* p = panel.Get();
    if (p && p->tuning) return p->tuning->showPosY;
    return UIFightPanelTuning{}.showPosY;
}

// Turns a place in the panel's own coordinates into a world position; without a panel the values
// pass through unchanged.
engine::Vec3 CardMovePipeline::Local(float x, float y) const {
    const UIFightPanel* p = panel.Get();
    return p ? p->transform()->TransformPoint({x, y, 0}) : engine::Vec3{x, y, 0};
}

// Converts a length, not a position, by the panel's horizontal scale. A scale of zero or less
// counts as 1, so a speed does not become zero and leave a flight hanging.
float CardMovePipeline::World(float canvasUnits) const {
    const UIFightPanel* p = panel.Get();
    const float scale = p ? p->transform()->lossyScale().x : 1;
    return canvasUnits * (scale > 0 ? scale : 1);
}

engine::Vec3 CardMovePipeline::PilePosition(bool library) const {
    const UIFightPanel* p = panel.Get();
    if (!p) return {};
    const engine::Ref<engine::GameObject>& box = library ? p->libraryCardBox : p->discardCardBox;
    engine::Vec3 at = box ? box->transform()->position() : p->transform()->position();
    // The panel's depth replaces the box's own, keeping the flights in the panel's plane.
    at.z = p->transform()->position().z;
    return at;
}

// The point that bends a curve to or from a pile: an offset from the pile in canvas units, so the
// bend keeps its shape at any canvas scale.
engine::Vec3 CardMovePipeline::PileControl(bool library) const {
    const engine::Vec2 offset = library ? Tune().libraryControl : Tune().discardControl;
    const engine::Vec3 pile = PilePosition(library);
    return {pile.x + World(offset.x), pile.y + World(offset.y), pile.z};
}

engine::Vec3 CardMovePipeline::ShowRow(size_t index, size_t count) const {
    const UIFightPanel* p = panel.Get();
    // The count is raised to at least 1, so the panel is never asked to lay out an empty row.
    return p ? p->GetPosition(static_cast<int>(index), static_cast<int>(std::max<size_t>(count, 1)))
             : engine::Vec3{};
}

engine::Vec3 CardMovePipeline::NewCardRow(size_t index, size_t count) const {
    const UIFightPanel* p = panel.Get();
    if (!p) return {};
    const float y =
        p->playedT ? p->transform()->InverseTransformPoint(p->playedT->transform()->position()).y
                   : ShowPosY();
    // Four cards stand at -2, -1, 0 and 1 times rowSpacing.
    const float x =
        (static_cast<float>(index) - static_cast<float>(count) * 0.5f) * Tune().rowSpacing;
    return Local(x, y);
}

engine::Vec3 CardMovePipeline::DestroyRow(size_t index, size_t count) const {
    const UIFightPanel* p = panel.Get();
    if (!p) return {};
    // Half the panel's width: it spans the canvas.
    const engine::RectTransform* rt = engine::RectTransform::Of(p->gameObject());
    const float half = rt ? rt->rect().width * 0.5f : p->itemWidth;
    // The row starts at the panel's centre and runs to the right. With half = 960, a card width of
    // 200 and 4 cards, the step is 760 / 4 = 190, or destroySpread if that is smaller. Without a
    // rect, half equals the card width and the step is at most zero.
    const float spread =
        std::min((half - p->itemWidth) / static_cast<float>(std::max<size_t>(count, 1)),
                 Tune().destroySpread);
    return Local(spread * static_cast<float>(index), ShowPosY());
}

UnitView* CardMovePipeline::ViewOf(const UnitPtr& unit) const {
    return unit ? unit->uiFightUnit.Get() : nullptr;
}

// Null when there is no game manager, no player or no view for the player; callers then use a
// place in the show row.
UnitView* CardMovePipeline::PlayerView() const {
    GameManager* game = GameManager::GetInstance();
    return game ? ViewOf(game->player) : nullptr;
}

// The view must not be null; callers check it first. The depth is the panel's, as for the piles.
engine::Vec3 CardMovePipeline::UnitPosition(const UnitView* unit) const {
    engine::Vec3 at = unit->transform()->position();
    if (const UIFightPanel* p = panel.Get()) at.z = p->transform()->position().z;
    return at;
}

bool CardMovePipeline::ShopOpen() const {
    ShopManager* shop = ShopManager::GetInstance();
    return shop && shop->shopState != ShopState::None;
}

}  // namespace tovran
