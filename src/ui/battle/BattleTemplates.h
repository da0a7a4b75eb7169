#pragma once
// The object templates of the battle screen, registered by name: "UIFightPanel"
// (the panel with its hand area, piles, counters, buttons and speech bubble)
// "UIFightItem" (one card widget) and "UIFightChoose" (the skill card-choice
// window). Each reads its tuning file from
// content/ui once, when registered.
#include <memory>

#include "ui/battle/UIFightChooseTuning.h"
#include "ui/battle/UIFightItemTuning.h"
#include "ui/battle/UIFightPanelTuning.h"

namespace engine {
class GameObject;
}

namespace tovran {

class UIFightPanel;

class BattleTemplates {
public:
    static void Register();
    static void Unregister();
    // Makes the battle panel under the canvas and hands it to the interface manager.
    static UIFightPanel* CreateBattlePanel(engine::GameObject* canvas);

    static engine::GameObject* BuildPanel(engine::GameObject* parent,
                                          std::shared_ptr<const UIFightPanelTuning> tuning);
    static engine::GameObject* BuildItem(engine::GameObject* parent,
                                         std::shared_ptr<const UIFightItemTuning> tuning);
    static engine::GameObject* BuildChoose(engine::GameObject* parent,
                                           std::shared_ptr<const UIFightChooseTuning> tuning);
};

}  // namespace tovran
