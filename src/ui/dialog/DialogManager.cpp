/*
 * Connects dialogue events, the interface queue and the dialogue table. A Start or Show event is
 * queued as a DialogPayload, and the handler joined in OnEnable later opens or shows the panel
 * when that payload reaches it. Finish and Hide act on the panel at once and move the queue on.
 */
#include "ui/dialog/DialogManager.h"

#include <string>

#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/DialogDB.h"
#include "data/RecordServices.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void DialogManager::Awake() {
    Singleton<DialogManager>::Awake();
    // The rules' dialogue conditions read the state the dialogues are in.
    RecordServices::SetDialogStateSource([](int id) -> std::optional<int> {
        DialogManager* m = GetInstance();
        DialogPtr d = m ? m->GetDialog(id) : nullptr;
        if (!d) return std::nullopt;
        return static_cast<int>(d->state);
    });
}

void DialogManager::Start() {
    uiManager.Reset(UIManager::GetInstance());
}

void DialogManager::OnEnable() {
    EventManager::OnDialogEvent.Join(this, &DialogManager::OnDialogEvent);
    UIActionHandlers::Join<DialogPayload>(
        this, [this](const DialogPayload& p, const UIActionInfoPtr&) {
            UIManager* ui = UIManager::GetInstance();
            DialogPtr d = GetDialog(p.dialogID);
            if (!ui || !d) return false;
            if (p.state == DialogState::Start) {
                ui->CreateDialogPanel(d);
                return true;  // the dialogue's finish or hide reports the end
            }
            if (p.state == DialogState::Show) {
                ui->SetDialogUIState(d, DialogState::Show);
                return true;
            }
            return false;
        });
}

void DialogManager::OnDisable() {
    EventManager::OnDialogEvent.Leave(this, &DialogManager::OnDialogEvent);
    UIActionHandlers::LeaveAll(this);
}

// Only the current instance clears the source, so destroying a second manager does not cut off the
// one still in use.
void DialogManager::OnDestroy() {
    if (GetInstance() == this) RecordServices::SetDialogStateSource(nullptr);
}

// Returns the first entry with this ID, or null when the data, the table or the entry is absent.
// Empty table entries are skipped.
DialogPtr DialogManager::GetDialog(int ID) const {
    DataManager* data = DataManager::GetInstance();
    auto table = data && data->HasDB<DialogDB>() ? data->GetDB<DialogDB>() : nullptr;
    if (!table) return nullptr;
    for (const DialogPtr& d : table->dialogs)
        if (d && d->ID == ID) return d;
    return nullptr;
}

void DialogManager::OnDialogEvent(int dialogID, DialogState dialogState) {
    DialogPtr dialog = GetDialog(dialogID);
    UIManager* ui = UIManager::GetInstance();
    switch (dialogState) {
        case DialogState::Start:
        case DialogState::Show:
            // An unknown dialogue would open an empty panel that nothing
            // closes, and the queue would wait on it for ever.
            if (!dialog) {
                engine::Log::Warning("dialogue " + std::to_string(dialogID) +
                                     " is not in the dialogue table; nothing is shown");
                return;
            }
            EventManager::UIAction(DialogPayload{dialogID, dialogState}, kUIWaitForHandler);
            break;
        case DialogState::Finish:
            if (!ui) return;
            // The shown check comes before the panel is closed, while it can still be true. A
            // Finish for a dialogue that is not on screen does not advance the queue, which would
            // otherwise skip past some other action.
            if (dialog && ui->IsDialogShown(dialog)) ui->PlayNextUIAction(1, false);
            if (dialog) ui->CloseDialogPanel(dialog);
            break;
        case DialogState::Hide:
            if (!ui) return;
            if (dialog && ui->IsDialogShown(dialog)) ui->PlayNextUIAction(1, false);
            // Unlike Finish, this keeps the panel, so a later Show can bring it back.
            if (dialog) ui->SetDialogUIState(dialog, DialogState::Hide);
            break;
        case DialogState::Satisfied:
        case DialogState::Talked:
            break;
    }
}

// Moves dialogues from Start to Satisfied once the player's status meets their trigger conditions.
// Those without conditions, and those already in another state, such as Talked, stay as they are,
// so repeated calls do no harm.
void DialogManager::SetAllDialogState() {
    DataManager* data = DataManager::GetInstance();
    auto table = data && data->HasDB<DialogDB>() ? data->GetDB<DialogDB>() : nullptr;
    UnitPtr player = DataHooks::Player();
    if (!table || !player) return;
    for (const DialogPtr& d : table->dialogs)
        if (d && d->state == DialogState::Start && d->triggerConditions &&
            d->triggerConditions->isTriggerConditionsSatisfied(player->GetStatus(), nullptr))
            d->state = DialogState::Satisfied;
}

// Opens the panel directly, without waiting for its turn in the queue.
void DialogManager::ShowDialog(int id) {
    UIManager* ui = UIManager::GetInstance();
    DialogPtr d = GetDialog(id);
    if (ui && d) ui->CreateDialogPanel(d);
}

}  // namespace tovran
