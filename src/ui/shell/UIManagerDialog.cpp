// The interface manager's dialogue panels.
#include <algorithm>

#include "data/Dialog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/dialog/UIDialog.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// Keeps the dialogue panels in uiDialogs and finds the panel of a dialogue by comparing the shared
// pointer, not the content. Creation runs as a sequence that waits for moveCount to reach zero, so
// a dialogue may be requested some frames before its panel can be found, shown or hidden. Hiding
// deactivates a panel and keeps its entry, while closing destroys the panel and erases the entry.
// A reference can become empty while its entry remains, so lookups test it first.
bool UIManager::HaveActiveDialog() const {
    return std::any_of(uiDialogs.begin(), uiDialogs.end(), [](const engine::Ref<UIDialog>& d) {
        return d && d->gameObject()->activeInHierarchy();
    });
}

bool UIManager::DialogWaitsForPlayer() const {
    return std::any_of(uiDialogs.begin(), uiDialogs.end(), [](const engine::Ref<UIDialog>& d) {
        return d && d->gameObject()->activeInHierarchy() && d->WaitsForPlayer();
    });
}

void UIManager::CreateDialogPanel(const std::shared_ptr<Dialog>& dialog) {
    StartSequence(CreateDialogPanelDelay(dialog));
}

// The dialogue is taken by value so that the sequence holds its own share of it across the waits,
// when the caller's pointer may be gone.
engine::Sequence UIManager::CreateDialogPanelDelay(std::shared_ptr<Dialog> dialog) {
    // Reward cards and coins still flying reach their places first.
    while (moveCount > 0) co_await engine::WaitEndOfFrame{};
    // Chosen after the wait, so the canvas is one that exists now. With neither canvas the
    // sequence ends and no entry is added.
    engine::Canvas* parent = canvas ? canvas.Get() : defaultCanvas.Get();
    if (!parent) co_return;
    UIDialog* panel = UIDialog::Build(parent->gameObject());
    panel->gameObject()->SetAsLastSibling();
    panel->SetDialog(dialog);
    uiDialogs.emplace_back(panel);
}

UIDialog* UIManager::DialogPanelOf(const std::shared_ptr<Dialog>& dialog) const {
    for (const engine::Ref<UIDialog>& d : uiDialogs)
        if (d && d->dialog == dialog) return d.Get();
    return nullptr;
}

bool UIManager::IsDialogShown(const std::shared_ptr<Dialog>& dialog) const {
    UIDialog* panel = DialogPanelOf(dialog);
    // Looks at the panel's own flag, so a panel under a hidden parent still counts as shown here,
    // though HaveActiveDialog does not count it.
    return panel && panel->gameObject()->activeSelf();
}

void UIManager::SetDialogUIState(const std::shared_ptr<Dialog>& dialog, DialogState dialogState) {
    UIDialog* panel = DialogPanelOf(dialog);
    if (!panel) return;
    if (dialogState == DialogState::Show) {
        // The choices are brought up to date before the panel becomes visible, so old ones do not
        // appear first.
        panel->UpdateChoices();
        panel->gameObject()->SetActive(true);
    } else if (dialogState == DialogState::Hide) {
        panel->gameObject()->SetActive(false);
    }
}

void UIManager::CloseDialogPanel(const std::shared_ptr<Dialog>& dialog) {
    // Empty references must go first, because the loop below dereferences each entry without
    // testing it.
    std::erase_if(uiDialogs, [](const engine::Ref<UIDialog>& d) { return !d; });
    for (auto it = uiDialogs.begin(); it != uiDialogs.end(); ++it) {
        if ((*it)->dialog != dialog) continue;
        engine::Destroy((*it)->gameObject());
        // Erasing invalidates the iterator, so the method returns at once instead of continuing
        // the loop.
        uiDialogs.erase(it);
        return;
    }
}

}  // namespace tovran
