#pragma once
// The object templates of the main menu's small panels, registered by name:
// "UISelectionPanel", "UISelect", "UIAttributeChoose" with its entry
// "UIAttribute", "UIAchievePanel" with its entry "UIAchieve", and "UIUnlock".
// Each reads its tuning file from content/ui once, when registered. The
// interface manager registers them the first time it opens one of them.
namespace engine {
class GameObject;
}

namespace tovran {

class MenuTemplates {
public:
    static void Register();
    static void Unregister();
    // Registers them unless they already are.
    static void EnsureRegistered();

    static engine::GameObject* BuildSelectionPanel(engine::GameObject* parent);
    static engine::GameObject* BuildSelect(engine::GameObject* parent);
    static engine::GameObject* BuildAttributeChoose(engine::GameObject* parent);
    static engine::GameObject* BuildAttribute(engine::GameObject* parent);
    static engine::GameObject* BuildAchievePanel(engine::GameObject* parent);
    static engine::GameObject* BuildAchieve(engine::GameObject* parent);
    static engine::GameObject* BuildUnlock(engine::GameObject* parent);
};

}  // namespace tovran
