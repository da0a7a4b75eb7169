#pragma once
// The dialogue panel: a page's text typed out character by character, its
// picture, and either its choices or a button that leads on. Each choice is a
// UIDialogChoice; choosing applies the choice's results, and the run reacts
// to them and ends the dialogue.
#include <memory>
#include <vector>

#include "data/Choice.h"
#include "data/Dialog.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tovran {

class UIButton;
class UIDialog;

class UIDialogChoice : public engine::Component {
public:
    ChoicePtr choice;
    engine::Ref<engine::Text> descT;
    engine::Ref<UIDialog> uiDialog;
    engine::Ref<UIButton> uiButton;

    void Init(const ChoicePtr& value);
    void OnClick();
};

class UIDialog : public engine::Component {
public:
    DialogPtr dialog;
    int contentIndex = 0;
    engine::Ref<engine::Text> dialogText;
    engine::Ref<engine::Image> iconI;
    engine::Ref<engine::GameObject> choiceT;
    std::vector<engine::Ref<UIDialogChoice>> uiDialogChoices;
    engine::Ref<engine::GameObject> passButton;
    engine::Ref<engine::GameObject> completeButton;
    // Seconds of game time per typed character, and the choices' pitch.
    static constexpr float kTypeStep = 0.1f;
    static constexpr float kChoicePitch = 100;

    // The panel (template "UIDialog", content/ui/UIDialog.json) under the parent.
    static UIDialog* Build(engine::GameObject* parent);

    void SetDialog(const DialogPtr& value);
    void CompleteShowContent();
    void Init();
    void CreateUIDialogChoice(const std::vector<ChoicePtr>& choices);
    void UpdateChoices();
    void TurnNextContent();
    void SetDeviceOrientationState();
    // Once a choice is taken the others no longer answer: a second click
    // would apply a second result.
    void LockChoices();
    // The text is out and the panel waits for a choice or the pass button.
    bool WaitsForPlayer() const;
    // The choices shown now, in order.
    std::vector<ChoicePtr> ShownChoices() const;

private:
    engine::Sequence SlowlyShowContent(std::string text);
    engine::Sequence LayOutAfterFrame();
    std::string ContentText() const;
    UIDialogChoice* MakeChoiceWidget();
};

// The conditions of a choice are tested against the player's status with one
// entry for every card and piece of equipment owned.
StatusPtr DialogTestStatus();

}  // namespace tovran
