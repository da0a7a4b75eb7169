/*
 * Gathers card entries into batches and plays each batch as one scene of moving card widgets. The
 * first entry opens a batch and starts the main sequence; entries arriving before the gather wait
 * ends join it, each leaving its end in ends_. The sequence then brings widgets to the middle,
 * applies the change, sends them on, and waits at each stage until the shared flight counter is
 * back to zero. shown_ holds the widgets the display must still clean up, so a widget handed to
 * the hand or to a card move is taken out first. Normal finish and disabling both settle the ends
 * through ReportAll.
 */
#include "ui/battle/UIEventCardDisplay.h"

#include <algorithm>
#include <utility>

#include "battle/CampManager.h"
#include "battle/GameServices.h"
#include "bridge/Views.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "run/ShopManager.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIRunCounters.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

using AT = AttributeType;
using UT = UnitType;
// Compared with dx*dx + dy*dy, so a widget counts as there once it is within 0.1 units of its
// target, as 0.1 * 0.1 = 0.01.
constexpr float kArrived = 0.01f;  // squared distance that counts as there

// For these two options an entry's widget starts out as beforeCard, if there is one, and is
// redrawn as card in the middle; the other options show card from the start.
bool Changes(CardOption option) {
    return option == CardOption::Replace || option == CardOption::CardLevelUp;
}

bool ShopOpen() {
    ShopManager* shop = ShopManager::GetInstance();
    return shop && shop->shopState != ShopState::None;
}

// Null when there is no camp, no unit with that ID, or no view on the unit, so callers need just
// one check.
UnitView* ViewOfUnit(int objectID) {
    CampManager* camp = CampManager::GetInstance();
    UnitPtr u = camp ? camp->GetUnitByObjectID(objectID) : nullptr;
    return u ? u->uiFightUnit.Get() : nullptr;
}

// Counts one flying widget for as long as its flight lives.
struct Flying {
    // Shared ownership keeps the counter alive for the decrement even if a sequence's frame is
    // destroyed after the display itself.
    std::shared_ptr<int> count;
    explicit Flying(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    // Runs on every way out of a flight, including a sequence that is stopped halfway, so the
    // counter cannot stay raised and hold up a later batch.
    ~Flying() { --*count; }
    Flying(const Flying&) = delete;
    Flying& operator=(const Flying&) = delete;
};

}  // namespace

const UIEventCardTuning& UIEventCardDisplay::Tune() const {
    static const UIEventCardTuning fallback;
    return tuning ? *tuning : fallback;
}

void UIEventCardDisplay::OnEnable() {
    UIActionHandlers::Join<ShowCardPayload>(
        this, [this](const ShowCardPayload& entry, const UIActionInfoPtr&) {
            // Without a panel there is nowhere to show the card, so the action is declined before
            // an end is made for it. Returning true means the display now owes that end.
            if (!panel) return false;
            StartShowEventCard(entry, UIActionEnd(1));
            return true;
        });
}

void UIEventCardDisplay::OnDisable() {
    UIActionHandlers::LeaveAll(this);
    // The batch stops with the display: what it owed is reported, and its
    // widgets go with it.
    StopAllSequences();
    // A widget that is the hand's current widget for its item belongs to the hand and is spared.
    // The others in shown_ have no other place to go and are destroyed.
    for (const engine::Ref<UIFightItem>& w : shown_)
        if (w && (!panel || !w->item || panel->GetHandUIItem(w->item) != w))
            engine::Destroy(w->gameObject());
    shown_.clear();
    ReportAll();
}

void UIEventCardDisplay::ReportAll() {
    // The batch is over before its ends go out: an end may play the next
    // entry at once, which starts the next batch.
    std::vector<UIActionEnd> ends = std::move(ends_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly before an end can
    // start a new batch that pushes into it.
    ends_.clear();
    entries_.clear();
    gathering_ = false;
    showing_ = false;
    for (UIActionEnd& end : ends) end.Report();
}

void UIEventCardDisplay::StartShowEventCard(const ShowCardPayload& entry, UIActionEnd end) {
    // Joining takes no new sequence: the one already waiting picks up whatever is in entries_ when
    // its gather time is over. entries_ and ends_ grow together, one end per entry.
    if (gathering_) {
        entries_.push_back(entry);
        ends_.push_back(std::move(end));
        return;
    }
    entries_.clear();
    ends_.clear();
    entries_.push_back(entry);
    ends_.push_back(std::move(end));
    // The first entry decides the option for the whole batch; the option of an entry that joins
    // later is not looked at.
    option_ = entry.option;
    gathering_ = true;
    showing_ = true;
    // Unnamed: the next batch may start from inside the last one's end.
    StartSequence(ShowEventCardsDelay());
}

// ---------------------------------------------------------------------------
// Places

engine::Vec3 UIEventCardDisplay::LinedUp(size_t index, size_t count) const {
    const UIFightPanel* p = panel.Get();
    if (!p) return {};
    const float w = p->itemWidth;
    const float n = static_cast<float>(count);
    // Centres the row on the panel's x = 0. With w = 100 and three cards the places are -100, 0
    // and 100; a single card lands on 0.
    const float x = w * (1 - n) * 0.5f + w * static_cast<float>(index);
    float y = UIFightPanelTuning{}.showPosY;
    if (p->tuning) y = p->tuning->showPosY;
    return p->transform()->TransformPoint({x, y, 0});
}

engine::Vec3 UIEventCardDisplay::PilePosition(bool library) const {
    const UIFightPanel* p = panel.Get();
    if (!p) return {};
    const engine::Ref<engine::GameObject>& box = library ? p->libraryCardBox : p->discardCardBox;
    return box ? box->transform()->position() : p->transform()->position();
}

// Falls back to the middle of the panel when the run counters or their card group are not there.
engine::Vec3 UIEventCardDisplay::DeckPosition() const {
    UIManager* ui = UIManager::GetInstance();
    const UIRunCounters* counters = ui ? ui->runCounters.Get() : nullptr;
    if (counters && counters->cardGroupT) return counters->cardGroupT->transform()->position();
    return LinedUp(0, 1);
}

// Prefers the card's own icon, then the equipment area as a whole, then the middle, so a card not
// yet in the row still has a place to fly to.
engine::Vec3 UIEventCardDisplay::EquipPosition(const ItemPtr& card) const {
    if (card && card->uiEquip) return card->uiEquip->transform()->position();
    const UIFightPanel* p = panel.Get();
    if (p && p->equipT) return p->equipT->transform()->position();
    return LinedUp(0, 1);
}

// ---------------------------------------------------------------------------
// The batch

engine::Ref<UIFightItem> UIEventCardDisplay::BringToMiddle(const ShowCardPayload& entry,
                                                           const ItemPtr& shown) {
    UIFightPanel* p = panel.Get();
    if (!p || !shown) return {};
    engine::GameObject* parent = p->gameObject();
    // Makes a new widget for cards that have none on the screen. It is put in the LeavePanel state
    // and made non-interactive at once, so the player cannot pick it up during the show.
    auto make = [&](engine::Vec3 at) {
        engine::Ref<UIFightItem> w = p->CreateUIFightItem(shown, 0, at, parent, false);
        if (UIFightItem* made = w.Get()) {
            made->itemUIState = ItemUIState::LeavePanel;
            made->SetInteractive(false);
            made->ShowEnergy(true);
        }
        return w;
    };
    // Reuses a widget that is already on the screen. Its running move is stopped first, since that
    // move would compete with the flight to the middle, and angle and scale are reset because the
    // hand or unit may have changed them. It becomes the last sibling to be drawn over the rest of
    // the panel.
    auto take = [&](UIFightItem* w) {
        w->StopMoveAction(ItemUIState::LeavePanel);
        w->SetInteractive(false);
        w->SetAngle(0);
        w->transform()->SetLocalScale(w->normalScale);
        w->gameObject()->SetActive(true);
        w->gameObject()->SetParent(parent, true);
        w->gameObject()->SetAsLastSibling();
        return engine::Ref<UIFightItem>(w);
    };
    switch (entry.cardFrom) {
        case UT::HandCard:
            if (UIFightItem* w = p->GetHandUIItem(shown).Get()) {
                // The widget leaves the hand list before the hand is laid out again, so the
                // remaining cards close the gap. Dead references are dropped in the same pass.
                std::erase_if(p->handUIItems, [w](const auto& r) { return !r || r.Get() == w; });
                // A selection left on this widget would let the panel go on treating it as the
                // selected hand card.
                if (p->selectUIItem == w) p->selectUIItem.Reset();
                p->SetUIItemsPosition(nullptr);
                return take(w);
            }
            return make(p->handT ? p->handT->transform()->position() : LinedUp(0, 1));
        case UT::LibraryCard:
        case UT::DiscardCard:
            return make(PilePosition(entry.cardFrom == UT::LibraryCard));
        case UT::Equip:
            return make(EquipPosition(shown));
        case UT::EnemyCard:
        case UT::PlayerCard:
            // The widget already under the unit is preferred; otherwise a new one starts from the
            // unit's view, or from the middle if the unit has none.
            if (UIFightItem* w = shown->uiFightItem.As<UIFightItem>().Get()) return take(w);
            if (UnitView* unit = ViewOfUnit(entry.unitObjectID))
                return make(unit->transform()->position());
            return make(LinedUp(0, 1));
        default:
            return make(DeckPosition());
    }
}

engine::Sequence UIEventCardDisplay::ShowEventCardsDelay() {
    co_await engine::WaitSecondsRealtime{Tune().gatherTime};
    // Closed before n is taken, so no further entry joins this batch and the indices of entries_
    // and widgets keep matching.
    gathering_ = false;
    UIFightPanel* p = panel.Get();
    const size_t n = entries_.size();

    if (option_ == CardOption::Reward) {
        // The card flights take the rewards to the life pile or the
        // equipment row; the batch ends when they have landed.
        CardMovePipeline* moves = p ? p->cardMoves.Get() : nullptr;
        // For a reward, cardFrom picks the destination: Equip sends the card to the equipment row,
        // any other value to the library. Entries without a card are skipped but still get their
        // end reported.
        for (const ShowCardPayload& e : entries_)
            if (moves && e.card)
                moves->OnMoveCardEvent(e.card, UT::RewardCard,
                                       e.cardFrom == UT::Equip ? AT::ToEquip : AT::ToLibrary,
                                       nullptr, false);
        while (moves && moves->Busy()) co_await engine::NextFrame{};
        ReportAll();
        co_return;
    }

    // With the shop open every entry loses its origin, so its card comes from the deck button and
    // returns there, and the pile counts below are left alone.
    if (ShopOpen())
        for (ShowCardPayload& e : entries_) e.cardFrom = UT::None;
    const bool change = Changes(option_);
    // The widget each entry shows (none for a played card, which changes in place).
    std::vector<engine::Ref<UIFightItem>> widgets(n);
    for (size_t i = 0; i < n; ++i) {
        const ShowCardPayload& e = entries_[i];
        const ItemPtr shown = change && e.beforeCard ? e.beforeCard : e.card;
        // The pile counts drop as the card leaves its pile, not when it vanishes, so the number
        // matches what is seen during the flight.
        if (option_ == CardOption::Remove && p) {
            if (e.cardFrom == UT::LibraryCard) p->ChangeLibraryCardCount(-1);
            if (e.cardFrom == UT::DiscardCard) p->ChangeDiscardCardCount(-1);
        }
        // A played card stays where it lies. It is kept out of shown_, so neither the vanishing
        // nor the clean-up touches it.
        if (e.cardFrom == UT::PlayedCard) {
            if (p && shown) widgets[i] = p->GetPlayedCard(shown);
            continue;
        }
        widgets[i] = BringToMiddle(e, shown);
        if (!widgets[i]) {
            engine::Log::Warning("event card: no widget for an entry; it is not shown");
            continue;
        }
        // Registered before the flight starts, so that disabling the display in mid-flight still
        // finds the widget.
        shown_.push_back(widgets[i]);
        StartSequence(ShowEventCard(widgets[i], LinedUp(i, n), false));
    }
    while (*flying_ > 0) co_await engine::NextFrame{};
    co_await engine::WaitSecondsRealtime{Tune().showTime};

    // The change.
    if (option_ == CardOption::Remove) {
        for (const engine::Ref<UIFightItem>& w : widgets)
            if (w && std::find(shown_.begin(), shown_.end(), w) != shown_.end())
                StartSequence(Vanish(w));
        while (*flying_ > 0) co_await engine::NextFrame{};
        // Each Vanish has destroyed its own widget by now, so just the references are left to
        // drop.
        shown_.clear();
        ReportAll();
        co_return;
    }
    if (change) {
        for (size_t i = 0; i < n; ++i) {
            UIFightItem* w = widgets[i].Get();
            const ItemPtr& fresh = entries_[i].card;
            if (!w || !fresh) continue;
            // Init rebinds the same widget to the new card, keeping its place on the screen.
            // Played cards found earlier are redrawn here too.
            w->Init(fresh, w->index, p);
            GameServices::UIPlayCardEffect(Tune().changeEffect, fresh);
        }
        co_await engine::WaitSecondsRealtime{Tune().changeTime};
    }

    // Sending the cards on.
    for (size_t i = 0; i < n; ++i)
        if (entries_[i].cardFrom != UT::PlayedCard) SendOn(entries_[i], widgets[i]);
    while (*flying_ > 0) co_await engine::NextFrame{};
    shown_.clear();
    ReportAll();
}

// A lost widget or panel ends the work for this entry here; its end is still reported with the
// batch.
void UIEventCardDisplay::SendOn(const ShowCardPayload& e, const engine::Ref<UIFightItem>& widget) {
    UIFightItem* w = widget.Get();
    UIFightPanel* p = panel.Get();
    if (!w || !p) return;
    switch (e.cardFrom) {
        case UT::HandCard: {
            // Back into the hand, playable again.
            std::erase_if(shown_, [w](const auto& r) { return r.Get() == w; });
            w->gameObject()->SetParent(p->handT ? p->handT.Get() : p->gameObject(), true);
            w->itemUIState = ItemUIState::Normal;
            // The card rejoins at the end of the hand list, not at its old place. The list must
            // hold it before the hand is laid out, and normalPosition is read for the move after
            // that.
            p->handUIItems.emplace_back(w);
            p->SetUIItemsPosition(nullptr);
            w->SetMoveAction(ItemUIState::Normal, w->normalPosition, 0);
            w->SetInteractive(true);
            w->UpdateInfo();
            return;
        }
        case UT::LibraryCard:
        case UT::DiscardCard:
            StartSequence(ShowEventCard(widget, PilePosition(e.cardFrom == UT::LibraryCard), true));
            return;
        case UT::Equip: {
            StartSequence(ShowEventCard(widget, EquipPosition(e.card), true));
            return;
        }
        case UT::EnemyCard:
        case UT::PlayerCard: {
            // Under its unit again, as a card move from where it stands.
            std::erase_if(shown_, [w](const auto& r) { return r.Get() == w; });
            // The card move takes over from here and is not counted in flying_, so the batch does
            // not wait for it. Without a pipeline or a card, nothing would take the widget, so it
            // is destroyed.
            CardMovePipeline* moves = p->cardMoves.Get();
            CampManager* camp = CampManager::GetInstance();
            UnitPtr unit = camp ? camp->GetUnitByObjectID(e.unitObjectID) : nullptr;
            if (moves && e.card)
                moves->OnMoveCardEvent(e.card, UT::CurrentCard,
                                       e.cardFrom == UT::EnemyCard ? AT::ToUnit : AT::ToPlayer,
                                       unit, false);
            else
                engine::Destroy(w->gameObject());
            return;
        }
        default:
            StartSequence(ShowEventCard(widget, DeckPosition(), true));
            return;
    }
}

engine::Sequence UIEventCardDisplay::ShowEventCard(engine::Ref<UIFightItem> widget,
                                                   engine::Vec3 end, bool destroy) {
    Flying flying(flying_);
    const UIFightPanel* p = panel.Get();
    // Turns the canvas speed into world speed: 4000 at a panel scale of 0.5 gives 2000 world units
    // per second. The lower bound keeps a panel scaled to zero from stopping the flight for good.
    const float scale = p ? std::max(p->transform()->lossyScale().x, 0.0001f) : 1.0f;
    const float speed = Tune().moveSpeed * scale;
    // The reference is checked again after each frame, because the widget may be destroyed by
    // others while the sequence sleeps.
    while (UIFightItem* w = widget.Get()) {
        const engine::Vec3 at = w->transform()->position();
        const engine::Vec3 d = end - at;
        // Depth is left out of the distance, and the widget keeps its own z throughout, so a
        // target at another depth can still be reached.
        if (d.x * d.x + d.y * d.y <= kArrived) break;
        w->transform()->SetPosition(engine::Vec3::MoveTowards(
            at, {end.x, end.y, at.z}, speed * engine::Time::unscaledDeltaTime));
        co_await engine::NextFrame{};
    }
    UIFightItem* w = widget.Get();
    if (!w) co_return;
    w->transform()->SetPosition({end.x, end.y, w->transform()->position().z});
    if (!destroy) co_return;
    // Taken out of shown_ before the destruction, so the clean-up in OnDisable does not meet it
    // again.
    std::erase_if(shown_, [w](const auto& r) { return !r || r.Get() == w; });
    // An equipment card that reaches its goal sets off its icon in the row, as long as that icon
    // exists.
    if (w->item && w->item->uiEquip && w->item->GetCardAbilityType() == CardAbilityType::Equip)
        w->item->uiEquip->Trigger();
    engine::Destroy(w->gameObject());
}

engine::Sequence UIEventCardDisplay::Vanish(engine::Ref<UIFightItem> widget) {
    Flying flying(flying_);
    // The lower bound avoids a division by zero. With 0.4 seconds, the scale is at three quarters
    // after 0.1 seconds and at zero after 0.4.
    const float length = std::max(Tune().vanishTime, 0.01f);
    const engine::Vec3 from = widget ? widget->transform()->localScale() : engine::Vec3{1, 1, 1};
    float t = 0;
    while (UIFightItem* w = widget.Get()) {
        t += engine::Time::unscaledDeltaTime;
        const float k = std::max(0.0f, 1 - t / length);
        w->transform()->SetLocalScale(from * k);
        if (k <= 0) break;
        co_await engine::NextFrame{};
    }
    if (UIFightItem* w = widget.Get()) engine::Destroy(w->gameObject());
}

}  // namespace tovran
