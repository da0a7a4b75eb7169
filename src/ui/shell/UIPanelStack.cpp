/*
 * Keeps the open panels in a vector whose back is the top, beside a queue of requested changes.
 * OpenPanel and ClosePanel only add to the queue, and ApplyPanelChanges carries it out; the
 * queries read the vector alone, so a request does not show in them before that step. A reference
 * turns empty when its panel is destroyed, which is why the queries test it.
 */
#include "ui/shell/UIPanelStack.h"

#include <algorithm>

namespace tovran {

void UIPanelStack::OpenPanel(engine::GameObject* panel, bool modal) {
    if (panel) pending_.push_back({engine::Ref<engine::GameObject>(panel), true, modal});
}

void UIPanelStack::ClosePanel(engine::GameObject* panel) {
    if (panel) pending_.push_back({engine::Ref<engine::GameObject>(panel), false, false});
}

void UIPanelStack::ApplyPanelChanges() {
    // Asked once a frame: with nothing open and nothing asked for, there is
    // nothing to carry out.
    if (pending_.empty() && panels_.empty()) return;
    std::vector<Change> changes;
    changes.swap(pending_);
    std::erase_if(panels_, [](const Entry& e) { return !e.panel; });
    for (const Change& c : changes) {
        engine::GameObject* panel = c.panel.Get();
        if (!panel) continue;
        // Opening also removes the old entry first, so no panel is listed twice: with A below B,
        // opening A gives B below A.
        std::erase_if(panels_, [&](const Entry& e) { return e.panel.Get() == panel; });
        if (c.open) panels_.push_back({c.panel, c.modal});
    }
}

engine::GameObject* UIPanelStack::TopPanel() const {
    for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
        if (engine::GameObject* p = it->panel.Get()) return p;
    return nullptr;
}

// The null test matters on an empty stack, where TopPanel is null too and would equal a null
// argument.
bool UIPanelStack::IsTopPanel(const engine::GameObject* panel) const {
    return panel && TopPanel() == panel;
}

bool UIPanelStack::IsPanelOpen(const engine::GameObject* panel) const {
    return panel && std::any_of(panels_.begin(), panels_.end(),
                                [&](const Entry& e) { return e.panel.Get() == panel; });
}

bool UIPanelStack::HasModalPanel() const {
    return std::any_of(panels_.begin(), panels_.end(),
                       [](const Entry& e) { return e.modal && e.panel; });
}

size_t UIPanelStack::PanelCount() const {
    return static_cast<size_t>(std::count_if(panels_.begin(), panels_.end(),
                                             [](const Entry& e) { return bool(e.panel); }));
}

}  // namespace tovran
