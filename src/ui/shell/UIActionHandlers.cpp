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

void UIActionHandlers::Join(UIActionType type, const void* receiver, Handler handler) {
    if (!Valid(type) || !handler) return;
    Leave(type, receiver);  // joining twice keeps one entry, the newest
    lists()[static_cast<size_t>(type)].push_back({receiver, std::move(handler)});
}

void UIActionHandlers::Leave(UIActionType type, const void* receiver) {
    if (!Valid(type)) return;
    std::erase_if(lists()[static_cast<size_t>(type)],
                  [&](const Entry& e) { return e.receiver == receiver; });
}

void UIActionHandlers::LeaveAll(const void* receiver) {
    for (auto& list : lists())
        std::erase_if(list, [&](const Entry& e) { return e.receiver == receiver; });
}

bool UIActionHandlers::Has(UIActionType type) {
    return Valid(type) && !lists()[static_cast<size_t>(type)].empty();
}

bool UIActionHandlers::Play(const UIActionInfoPtr& info) {
    if (!info || !Has(info->actionType)) return false;
    // A copy: the handler may leave (and so destroy its entry) while it runs.
    const Handler handler = lists()[static_cast<size_t>(info->actionType)].back().handler;
    return handler(info);
}

void UIActionHandlers::ResetAll() {
    for (auto& list : lists()) list.clear();
}

}  // namespace tovran
