#pragma once
// The object templates of the panels, registered by name: "UIItem" (the static
// card view), "UIItemPanel" (the card list panel), "UIChoose" (the reward row),
// "UIInfoPanel" with its boxes "UIInfo" and "UIInfoKey" (the information
// pop-ups) and "UIMask" (the tutorial hint). Each reads its tuning file from content/ui once, when
// registered; the card view's face reads the hand card's file, so both faces match.
namespace engine {
class GameObject;
}

namespace tovran {

struct UIInfoTuning;

class PanelTemplates {
public:
    static void Register();
    static void Unregister();
    static const UIInfoTuning& InfoTuning();

    static engine::GameObject* BuildItem(engine::GameObject* parent);
    static engine::GameObject* BuildItemPanel(engine::GameObject* parent);
    static engine::GameObject* BuildChoose(engine::GameObject* parent);
    static engine::GameObject* BuildInfoPanel(engine::GameObject* parent);
    static engine::GameObject* BuildInfo(engine::GameObject* parent, bool keyword);
    static engine::GameObject* BuildMask(engine::GameObject* parent);
};

}  // namespace tovran
