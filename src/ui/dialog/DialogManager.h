#pragma once
// Turns the game's dialogue events into actions of the interface queue, so a
// dialogue waits for what is shown before it and the queue waits for the
// dialogue to finish or hide; answers the rules' questions about a
// dialogue's state.
#include "data/Dialog.h"
#include "engine/core/Singleton.h"

namespace tovran {

class UIManager;

class DialogManager : public engine::Singleton<DialogManager> {
public:
    int archiveID = 0;
    engine::Ref<UIManager> uiManager;

    static DialogManager* GetInstance() { return Singleton<DialogManager>::GetInstance(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnDialogEvent(int dialogID, DialogState dialogState);
    DialogPtr GetDialog(int ID) const;
    void SetAllDialogState();
    void ShowDialog(int id);
    void LoadDialog() {}
    void SaveDialog() {}
    void LoadDialogState() {}
    void DeleteArchive(int) {}
};

}  // namespace tovran
