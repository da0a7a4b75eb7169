#pragma once
// The player name window: the name to show on the leaderboards, checked by
// the server before it is kept. The confirm button takes a name only when the
// leaderboard client would send it (1 to 16 characters after trimming, no
// control characters). While the server is asked every control is off; an
// acceptance keeps the name and carries on with what asked for it (the
// challenge's start or the character choice's leaderboard), a refusal, a
// failure or no answer at all gives the controls back with a warning.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace tovran {

class UIButton;

class UISeed : public engine::Component {
public:
    engine::Ref<engine::InputField> inputField;
    engine::Ref<UIButton> sureButton;
    engine::Ref<UIButton> returnButton;
    engine::Ref<engine::Text> warningT;
    // Seconds of real time the window waits for the server's answer before it
    // gives the controls back; the client answers by itself well before.
    float answerTimeout = 25;

    // The window from content/ui/UISeed.json under the parent, bound.
    static UISeed* Build(engine::GameObject* parent);

    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void OnValueChanged(const std::string& text);
    void Sure();
    void Return();
    bool Waiting() const { return waiting_; }

private:
    void OnCheckNameFinish(std::string result);
    void Refused();
    void SetControls(bool on);
    engine::Sequence AnswerDeadline();

    bool waiting_ = false;
    std::string asked_;
};

}  // namespace tovran
