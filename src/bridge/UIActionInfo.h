#pragma once
// One queued user-interface action: what to play (the typed payload, whose
// kind is the action type) and how long the queue waits for it. The queue
// holds records by shared pointer, because a record is identified by itself:
// a deferred start finds its very record again, even when other actions were
// inserted ahead of it meanwhile.
#include <memory>

#include "bridge/UIActionPayload.h"
#include "bridge/UIActionType.h"

namespace tovran {

class UIActionInfo {
public:
    // delayTime: 0 does not pause the queue; above 0 and below
    // kUIWaitForHandler pauses for that many seconds of game time;
    // kUIWaitForHandler pauses until the handler reports.
    explicit UIActionInfo(UIActionPayload payloadValue, float delay = 0)
        : actionType(UIActionTypeOf(payloadValue)),
          delayTime(delay),
          payload(std::move(payloadValue)) {}
    // Made from the struct of its type, which goes straight into its place
    // in the payload.
    template <UIActionPayloadStruct P>
    explicit UIActionInfo(P payloadValue, float delay = 0)
        : actionType(kUIActionTypeOf<P>),
          delayTime(delay),
          payload(std::in_place_type<P>, std::move(payloadValue)) {}

    // Follows the payload; fixed for the record's life.
    const UIActionType actionType;
    float delayTime = 0;
    UIActionPayload payload;

    bool WaitsForHandler() const { return delayTime >= kUIWaitForHandler; }

    // The payload as the struct of its type, or null for another type.
    template <class P>
    const P* As() const {
        return std::get_if<P>(&payload);
    }
    template <class P>
    P* As() {
        return std::get_if<P>(&payload);
    }
};

using UIActionInfoPtr = std::shared_ptr<UIActionInfo>;

}  // namespace tovran
