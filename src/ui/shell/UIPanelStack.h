#pragma once
// The open panels, bottom to top. Opening and closing take effect at the next
// step (ApplyPanelChanges, once a frame), so a panel that opens or closes
// another from inside its own input handler never changes the stack under
// the caller's feet. The top panel gets the input; a modal panel (a pop
// window) holds the battle engine, which asks HasModalPanel before it goes on.
// A panel destroyed while open simply drops out at the next step.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tovran {

class UIPanelStack {
public:
    // Puts the panel on top at the next step; a panel already open moves to
    // the top with the new modal flag.
    void OpenPanel(engine::GameObject* panel, bool modal);
    // Takes the panel out at the next step.
    void ClosePanel(engine::GameObject* panel);
    // Carries out the opens and closes asked for since the last step, in the
    // order they were asked for.
    void ApplyPanelChanges();

    // The panel that gets the input; null when none is open.
    engine::GameObject* TopPanel() const;
    bool IsTopPanel(const engine::GameObject* panel) const;
    bool IsPanelOpen(const engine::GameObject* panel) const;
    // True while any open panel is modal: a pop window is on screen.
    bool HasModalPanel() const;
    size_t PanelCount() const;

private:
    struct Entry {
        engine::Ref<engine::GameObject> panel;
        bool modal = false;
    };
    struct Change {
        engine::Ref<engine::GameObject> panel;
        bool open = false;
        bool modal = false;
    };
    // Live entries only: destroyed panels are skipped by every question.
    std::vector<Entry> panels_;
    std::vector<Change> pending_;
};

}  // namespace tovran
