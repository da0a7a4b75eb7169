#pragma once
// Shows the cards that the rules add, replace, upgrade, remove or reward
// outside the normal card moves (the ShowCard actions). Entries arriving
// within a short window form one batch: the batch's cards come to the middle
// of the screen side by side (from the deck button, a pile, the hand, the
// equipment row or a unit), show their change (a removed card vanishes, a
// replaced or upgraded card is redrawn as its new card with an effect), go
// on to where they belong, and then the batch reports one end per entry to
// the queue. Reward batches are handed to the card flights, which fly the
// new cards to the life pile or the equipment row. Every entry's end is
// reported exactly once, also when the display goes away mid-batch.
#include <memory>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/battle/UIEventCardTuning.h"
#include "ui/shell/UIActionEnd.h"

namespace tovran {

class UIFightItem;
class UIFightPanel;

class UIEventCardDisplay : public engine::Component {
public:
    std::shared_ptr<const UIEventCardTuning> tuning;
    engine::Ref<UIFightPanel> panel;

    void OnEnable() override;
    void OnDisable() override;

    // One entry of a ShowCard action; it joins the batch being gathered or
    // starts one. `end` is the entry's end.
    void StartShowEventCard(const ShowCardPayload& entry, UIActionEnd end);
    // A batch is being gathered or shown.
    bool Showing() const { return showing_; }
    // The widgets of the batch standing in (or flying to and from) the middle.
    const std::vector<engine::Ref<UIFightItem>>& ShownCards() const { return shown_; }

private:
    engine::Sequence ShowEventCardsDelay();
    engine::Sequence ShowEventCard(engine::Ref<UIFightItem> widget, engine::Vec3 end, bool destroy);
    engine::Sequence Vanish(engine::Ref<UIFightItem> widget);
    // The widget a card comes to the middle with, by where it comes from.
    engine::Ref<UIFightItem> BringToMiddle(const ShowCardPayload& entry, const ItemPtr& shown);
    // Sends the card's widget on by where it came from.
    void SendOn(const ShowCardPayload& entry, const engine::Ref<UIFightItem>& widget);
    engine::Vec3 LinedUp(size_t index, size_t count) const;
    engine::Vec3 PilePosition(bool library) const;
    engine::Vec3 DeckPosition() const;
    engine::Vec3 EquipPosition(const ItemPtr& card) const;
    void ReportAll();
    const UIEventCardTuning& Tune() const;

    std::vector<ShowCardPayload> entries_;
    std::vector<UIActionEnd> ends_;
    CardOption option_ = CardOption::None;
    bool gathering_ = false;
    bool showing_ = false;
    std::vector<engine::Ref<UIFightItem>> shown_;
    // Widgets still flying; the batch waits for them.
    std::shared_ptr<int> flying_ = std::make_shared<int>(0);
};

}  // namespace tovran
