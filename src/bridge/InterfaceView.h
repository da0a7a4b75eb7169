#pragma once
// The interface shell as the rules see it: the questions the battle engine
// polls before it goes on (is an action of a kind queued, is anything queued
// or playing, is a pop window open, how long is the queue) and the few
// displays the run updates. The interface manager implements it; headless
// there is none and every caller takes the neutral path.
#include <cstddef>
#include <optional>

#include "bridge/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tovran {

enum class UIActionType : int;

class InterfaceView : public engine::Component {
public:
    // The recorded interface, else the first one found in the current scene,
    // else in the persistent scene (and recorded); null when there is none.
    // The rules ask for it many times a turn: the recorded one is answered
    // here, inline.
    static InterfaceView* Current() {
        if (InterfaceView* v = recorded_.Get()) return v;
        return Find();
    }

    // True while an action of that type waits in the queue (started ones do not).
    virtual bool HaveAction(UIActionType actionType) const = 0;
    // True while an action of either type waits, found in one walk of the queue.
    virtual bool HaveActionOf(UIActionType first, UIActionType second) const = 0;
    // True while an action waits or plays.
    virtual bool HaveUIAction() const = 0;
    virtual bool HavePopWindow() const = 0;
    virtual bool HaveChoosePanel() const = 0;
    // Actions waiting in the queue.
    virtual size_t QueueLength() const = 0;
    // Layout orientation code: 3 landscape, 5 and 6 portrait.
    virtual int GetDeviceOrientation() const = 0;
    // Whose turn the battle panel shows; none without a battle panel.
    virtual std::optional<bool> ShownPlayerTurn() const = 0;
    // Lays card widgets for the cards under the slot's unit; false without a battle panel.
    virtual bool ShowCardsUnder(const ItemList& cards, engine::GameObject* slot) = 0;
    // A change of 0 sets the coin display; otherwise the change is shown flying in.
    virtual void ShowCoin(int coin, int changeCoin) = 0;
    virtual void ShowDiamonds(int diamonds) = 0;
    virtual void OnUnlockUnitEvent(int unitID) = 0;
    // Reward and coin animations in flight, counted up and down by the run.
    virtual void ChangeMoveCount(int delta) = 0;
    // Cards gained in the shop, shown in a row on their way to the deck.
    virtual void ShowRewardCards(const ItemList& cards) { (void)cards; }
    // A battle reward card taken while a card choice is open, sent to its place.
    virtual void ShowFightRewardUIItem(const ItemPtr& item, engine::Vec3 pos) {
        (void)item;
        (void)pos;
    }

protected:
    // Records this interface unless one is recorded already; called from Awake.
    void Record();

private:
    // Current without a recorded interface.
    static InterfaceView* Find();
    static inline engine::Ref<InterfaceView> recorded_;
};

}  // namespace tovran
