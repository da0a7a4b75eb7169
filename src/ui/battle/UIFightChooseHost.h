#pragma once
// Plays the SelectCard action on the battle screen: it opens the skill
// card-choice window (template "UIFightChoose") over the battle panel it sits
// on, and records it as the interface manager's choice window. A choice
// among the cards of the middle row shows the window that the card moves
// made for it while the cards flew in. A request with nothing to choose (or
// without the window template) is answered at once with no cards, so the
// skill goes on.
#include "data/AttributeType.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tovran {

class UIFightChoose;
class UIFightPanel;

class UIFightChooseHost : public engine::Component {
public:
    engine::Ref<UIFightPanel> panel;

    void OnEnable() override;
    void OnDisable() override;

    // The middle window that cards moving to the middle row fly into: the
    // one waiting for its choice, or a new hidden one inside the battle
    // panel. Null without the window template. A waiting window is not yet
    // the interface manager's choice window, so the battle engine goes on to
    // the skill that asks for the choice.
    static UIFightChoose* CreateMiddlePanel(UIFightPanel* owner, UnitType cardFrom,
                                            AttributeType destination, CardOption option);
    // The window of the middle row: waiting, or shown for its choice; null
    // when there is none.
    static UIFightChoose* MiddleWindow();
};

}  // namespace tovran
