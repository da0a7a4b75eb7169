/*
 * Keeps a list of handlers per action type, shared by the whole program, and a bit mask of the
 * lists that hold one. Joining, leaving and resetting update both together, so Play can turn a
 * type away by testing its bit. The last entry of a list is the one that plays.
 */
#include "ui/shell/UIActionHandlers.h"

#include <algorithm>

namespace tovran {

namespace {
bool Valid(UIActionType type) {
    const int t = static_cast<int>(type);
    return t >= 0 && t < kUIActionTypeCount;
}
}  // namespace

UIActionHandlers::Lists& UIActionHandlers::lists() {
    static Lists l;
    return l;
}

void UIActionHandlers::NoteList(size_t type) {
    const uint64_t bit = uint64_t{1} << type;
    // For type 3 the bit is 8: set while that list has an entry, cleared once its last one leaves.
    joined_ = lists()[type].empty() ? joined_ & ~bit : joined_ | bit;
}

void UIActionHandlers::Join(UIActionType type, const void* receiver, Handler handler) {
    if (!Valid(type) || !handler) return;
    Leave(type, receiver);  // joining twice keeps one entry, the newest
    lists()[static_cast<size_t>(type)].push_back({receiver, std::move(handler)});
    NoteList(static_cast<size_t>(type));
}

void UIActionHandlers::Leave(UIActionType type, const void* receiver) {
    if (!Valid(type)) return;
    std::erase_if(lists()[static_cast<size_t>(type)],
                  [&](const Entry& e) { return e.receiver == receiver; });
    NoteList(static_cast<size_t>(type));
}

void UIActionHandlers::LeaveAll(const void* receiver) {
    for (size_t type = 0; type < lists().size(); ++type) {
        std::erase_if(lists()[type], [&](const Entry& e) { return e.receiver == receiver; });
        NoteList(type);
    }
}

// Needs a list with an entry, since back() on an empty one is undefined; Play tests the type's bit
// first.
bool UIActionHandlers::PlayJoined(const UIActionInfoPtr& info) {
    // A copy: the handler may leave (and so destroy its entry) while it runs.
    const Handler handler = lists()[static_cast<size_t>(info->actionType)].back().handler;
    return handler(info);
}

void UIActionHandlers::ResetAll() {
    for (auto& list : lists()) list.clear();
    joined_ = 0;
}

}  // namespace tovran
