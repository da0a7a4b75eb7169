#pragma once
// The object templates of the end-of-run screens, registered by name:
// "UIScorePanel" (the score panel at the end of a run), "UIScore" (one score
// line), "UIHistoryScore" (the history's score list), "UIHistory" and
// "UIPhoneHistory" (the history in landscape and in portrait) and
// "UIShowInfo" (the short message). Each reads its tuning file from
// content/ui once, when registered; the card lists and information boxes
// they use come from the panels' templates, registered here when missing.
#include <memory>

namespace engine {
class GameObject;
}

namespace tovran {

struct UIScorePanelTuning;

class ScoreTemplates {
public:
    static void Register();
    // Registers them unless they already are.
    static void EnsureRegistered();
    static void Unregister();

    static engine::GameObject* BuildScorePanel(engine::GameObject* parent, bool full);
    static engine::GameObject* BuildScore(engine::GameObject* parent);
    static engine::GameObject* BuildHistory(engine::GameObject* parent, bool portrait);
    static engine::GameObject* BuildShowInfo(engine::GameObject* parent);
};

}  // namespace tovran
