#pragma once
// Who plays each kind of interface action. A widget, panel or counter joins
// as the handler of the action types it plays when it is enabled and leaves
// when it is disabled, the way it joins the event hub:
//
//   void UIFightPanel::OnEnable() {
//       UIActionHandlers::Join<UnitHPPayload>(
//           this, [this](const UnitHPPayload& hp, const UIActionInfoPtr&) {
//               ShowHP(hp.unitObjectID, hp.healthPoint);
//               return false;  // done at once: the queue ends the action
//           });
//       UIActionHandlers::Join<MoveCardPayload>(
//           this, [this](const MoveCardPayload& move, const UIActionInfoPtr&) {
//               StartSequence("fly", Fly(move.card, UIActionEnd(1)));
//               return true;  // playing: the token reports the end on landing
//           });
//   }
//   void UIFightPanel::OnDisable() { UIActionHandlers::LeaveAll(this); }
//
// A handler returns true when it took the action over and will report its
// end (through a UIActionEnd it keeps, or PlayNextUIAction); false when it
// finished at once or had nothing to play. One handler plays a type at a
// time: the one joined last; when it leaves, the one before it plays again.
// A type without a handler skips its visible step, and the queue ends the
// action itself so it never waits for a picture that nobody draws.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "bridge/UIActionInfo.h"
#include "bridge/UIActionType.h"

namespace tovran {

class UIActionHandlers {
public:
    using Handler = std::function<bool(const UIActionInfoPtr& info)>;

    static void Join(UIActionType type, const void* receiver, Handler handler);
    // Joins for the type of the payload struct P; the handler gets the
    // payload typed: bool(const P&, const UIActionInfoPtr&).
    template <class P, class F>
    static void Join(const void* receiver, F handler) {
        Join(kUIActionTypeOf<P>, receiver,
             [handler = std::move(handler)](const UIActionInfoPtr& info) {
                 const P* payload = info->template As<P>();
                 return payload ? handler(*payload, info) : false;
             });
    }
    static void Leave(UIActionType type, const void* receiver);
    // Leaves every type the receiver joined.
    static void LeaveAll(const void* receiver);
    static bool Has(UIActionType type) {
        const auto t = static_cast<unsigned>(type);
        return t < static_cast<unsigned>(kUIActionTypeCount) && ((joined_ >> t) & 1u) != 0;
    }

    // Hands a started action to its handler: the handler's answer, false when
    // there is none. A handler may join or leave while it plays. Every action
    // the queue starts asks, and where nothing is drawn most types have no
    // handler: that is told here, without a call.
    static bool Play(const UIActionInfoPtr& info) {
        if (!info || !Has(info->actionType)) return false;
        return PlayJoined(info);
    }

    // Empties every list; for tests that start from a clean slate.
    static void ResetAll();

private:
    struct Entry {
        const void* receiver = nullptr;
        Handler handler;
    };
    using Lists = std::array<std::vector<Entry>, kUIActionTypeCount>;
    static Lists& lists();
    // Play for a type that has a handler.
    static bool PlayJoined(const UIActionInfoPtr& info);
    // The type's bit in joined_ set as its list holds a handler or not.
    static void NoteList(size_t type);
    // One bit per type whose list holds a handler, kept with every change of
    // the lists.
    static_assert(kUIActionTypeCount <= 64);
    static inline uint64_t joined_ = 0;
};

}  // namespace tovran
