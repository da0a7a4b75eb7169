/*
 * Builds a default payload for an action type known only at run time.
 */
#include "bridge/UIActionPayload.h"

#include <utility>

namespace tovran {

namespace {
template <size_t... I>
UIActionPayload Make(size_t index, std::index_sequence<I...>) {
    // With index 5 only I == 5 matches and emplaces a UnitHPPayload.
    UIActionPayload out;
    ((index == I ? (out.emplace<I>(), 0) : 0), ...);
    return out;
}
}  // namespace

UIActionPayload DefaultPayload(UIActionType type) {
    const auto index = static_cast<size_t>(type);
    // A negative type casts to a huge index and also yields alternative 0.
    if (index >= std::variant_size_v<UIActionPayload>) return UIActionPayload{};
    return Make(index, std::make_index_sequence<std::variant_size_v<UIActionPayload>>{});
}

}  // namespace tovran
