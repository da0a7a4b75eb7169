// The interface manager's score and history panels.
#include "data/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "run/Score.h"
#include "ui/score/ScoreTemplates.h"
#include "ui/score/ScoreTunings.h"
#include "ui/score/UIHistory.h"
#include "ui/score/UIScorePanel.h"
#include "ui/score/UIShowInfo.h"
#include "ui/shell/CanvasAutoMatch.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// Opens the history, the score panel at the end of a run and short hint texts. They treat repeated
// calls differently: a new history replaces the old one, the score panel is reused while it
// exists, and each hint is a new object to which no reference is kept. OnGameFinish and OnGameOver
// both lead to ShowScorePanel with their own title key. The openers register the score templates
// before creating anything by name, and do nothing without a parent.
void UIManager::CreateHistroy(int index) {
    engine::GameObject* parent = PanelParent({});
    if (!parent) return;
    ScoreTemplates::EnsureRegistered();
    // One history at a time: a new one (after a turned screen) replaces it.
    if (UIHistory* old = historyPanel.Get()) {
        // Closed while the object is still alive, then hidden, so the old history does not stay
        // visible beside the new one until its destruction takes effect.
        ClosePanel(old->gameObject());
        old->gameObject()->SetActive(false);
        engine::Destroy(old->gameObject());
        historyPanel.Reset();
    }
    const bool portrait = UIHistory::PortraitLayout();
    // Puts the canvas back to its normal match first, so a value set by an earlier portrait
    // history does not carry over to a landscape one.
    CanvasAutoMatch::SetMatch(canvas.Get(), matchWidthOrHeight);
    engine::GameObject* g = engine::Instantiate(portrait ? "UIPhoneHistory" : "UIHistory", parent);
    UIHistory* panel = g ? g->GetComponent<UIHistory>() : nullptr;
    if (!panel) return;
    // The portrait match needs the portrait layout, a screen narrower than it is high, and a
    // tuning. At 1080 by 1920 the ratio is about 0.56 and the match changes; at 1920 by 1080 it is
    // about 1.78 and the normal one stays. The height test comes first to prevent a division by
    // zero.
    if (portrait && engine::Screen::height() > 0 &&
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) <
            1 &&
        panel->tuning)
        CanvasAutoMatch::SetMatch(canvas.Get(), panel->tuning->portraitMatch);
    g->transform()->SetLocalPosition({0, 0, 0});
    historyPanel.Reset(panel);
    OpenPanel(g, false);
    panel->Init(index);
}

void UIManager::OnGameFinish(const std::vector<std::shared_ptr<Score>>& scores, int totalPoint) {
    ShowScorePanel(scores, totalPoint, "UI33");
}

void UIManager::OnGameOver(const std::vector<std::shared_ptr<Score>>& scores, int totalPoint) {
    TurnEndHint(false);
    ShowScorePanel(scores, totalPoint, "UI35");
}

void UIManager::ShowScorePanel(const std::vector<std::shared_ptr<Score>>& scores, int totalPoint,
                               const std::string& titleKey) {
    // Once a change of scene has begun the result is dropped, since the panel would open on a
    // scene being left.
    if (uiManagerState == UIManagerState::Loading) return;
    engine::GameObject* parent = PanelParent({});
    if (!parent) return;
    ScoreTemplates::EnsureRegistered();
    // A second end of the same run shows its lines in the panel already open.
    UIScorePanel* panel = scorePanel.Get();
    // Only a newly made panel is stored and passed to OpenPanel, so reusing it does not register
    // it twice.
    if (!panel) {
        engine::GameObject* g = engine::Instantiate("UIScorePanel", parent);
        panel = g ? g->GetComponent<UIScorePanel>() : nullptr;
        if (!panel) return;
        g->transform()->SetLocalPosition({0, 0, 0});
        scorePanel.Reset(panel);
        OpenPanel(g, false);
    }
    // A reused panel may lie beneath others opened since, so it is brought to the front on both
    // paths.
    panel->gameObject()->SetAsLastSibling();
    panel->Init(scores, totalPoint, LanguageManager::GetValue(titleKey));
}

void UIManager::ShowHintInfo(const std::string& str) {
    engine::GameObject* parent = PanelParent({});
    if (!parent) return;
    ScoreTemplates::EnsureRegistered();
    engine::GameObject* g = engine::Instantiate("UIShowInfo", parent);
    UIShowInfo* info = g ? g->GetComponent<UIShowInfo>() : nullptr;
    if (!info) return;
    g->transform()->SetLocalPosition({0, 0, 0});
    g->SetAsLastSibling();
    info->Init(str);
}

}  // namespace tovran
