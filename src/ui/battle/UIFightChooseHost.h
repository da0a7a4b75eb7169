#pragma once
// Plays the SelectCard action on the battle screen: it opens the skill
// card-choice window (template "UIFightChoose") over the battle panel it sits
// on, and records it as the interface manager's choice window. A request
// with nothing to choose (or without the window template) is answered at once
// with no cards, so the skill goes on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tovran {

class UIFightPanel;

class UIFightChooseHost : public engine::Component {
public:
    engine::Ref<UIFightPanel> panel;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tovran
