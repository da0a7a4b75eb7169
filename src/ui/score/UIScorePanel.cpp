/*
 * Builds a list of score lines with a total and lays it out in one or two columns. Both Init forms
 * make the lines at once and leave sizes and positions to a sequence at the frame's end, when text
 * widths can be measured. The form with a title also fades the backdrop in and reveals the return
 * control afterwards. Return then leads on to the challenge panel or the main scene.
 */
#include "ui/score/UIScorePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "run/Archive.h"
#include "run/ArchiveManager.h"
#include "run/Score.h"
#include "ui/score/UIScore.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIScorePanel::Init(const std::vector<std::shared_ptr<Score>>& scores, int total,
                        const std::string& title) {
    MakeLines(scores);
    // The total is taken as given and never added up here; LinePointsSum gives the sum of the
    // lines for comparison.
    shownTotal_ = total;
    if (engine::Text* t = totalT.Get()) t->text = std::to_string(total);
    if (engine::Text* t = titleT.Get()) t->text = title;
    // Hidden until Deeper has finished the fade and switches it on again.
    if (engine::GameObject* t = textT.Get()) t->SetActive(false);
    StartSequence("SetPosition", SetPosition());
    StartSequence("Deeper", Deeper());
}

// The form for a panel set inside another screen, such as the history: title, backdrop and return
// control stay untouched.
void UIScorePanel::Init(const std::vector<std::shared_ptr<Score>>& scores, int total) {
    MakeLines(scores);
    shownTotal_ = total;
    if (engine::Text* t = totalT.Get()) t->text = std::to_string(total);
    StartSequence("SetPosition", SetPosition());
}

void UIScorePanel::MakeLines(const std::vector<std::shared_ptr<Score>>& scores) {
    for (const engine::Ref<UIScore>& line : uiScores)
        if (UIScore* s = line.Get()) {
            // Old lines are switched off before being destroyed, so they cannot show together with
            // the new ones.
            s->gameObject()->SetActive(false);
            engine::Destroy(s->gameObject());
        }
    uiScores.clear();
    // Stays false until SetPosition has run, as the new lines have no final place yet.
    laidOut_ = false;
    engine::GameObject* list = scoreT.Get();
    if (!list) return;
    for (const std::shared_ptr<Score>& score : scores) {
        if (!score) continue;
        engine::GameObject* g = engine::Instantiate(scorePrefab, list);
        UIScore* line = g ? g->GetComponent<UIScore>() : nullptr;
        // A failed line ends the loop, since the same template would serve the rest; lines already
        // made stay in the list.
        if (!line) {
            engine::Log::Error("score panel: no line template '" + scorePrefab + "'");
            return;
        }
        line->Init(score);
        // Description boxes are made under the list, beside the lines, so their positions share
        // the lines' coordinate space.
        line->parent.Reset(list);
        uiScores.emplace_back(line);
    }
}

int UIScorePanel::LinePointsSum() const {
    int sum = 0;
    for (const engine::Ref<UIScore>& line : uiScores)
        if (const UIScore* s = line.Get()) sum += s->points;
    return sum;
}

engine::Sequence UIScorePanel::SetPosition() {
    // The names are measured once the frame has laid their texts out.
    co_await engine::WaitEndOfFrame{};
    const UIScorePanelTuning fallback;
    const UIScorePanelTuning& t = tuning ? *tuning : fallback;
    float w = t.lineSize.x, h = t.lineSize.y;
    const int n = static_cast<int>(uiScores.size());
    float widest = 0;
    for (const engine::Ref<UIScore>& line : uiScores)
        if (UIScore* s = line.Get(); s && s->nameT)
            widest = std::max(widest, s->nameT->preferredWidth());
    engine::Text* total = totalT.Get();
    // The width must hold the widest name and the total's number side by side. With slack 10 and
    // padding 16, a name of 400 and a total of 150 need 592 and fit the default 640; a name of 500
    // needs 692 and widens every line.
    const float needed =
        widest + (total ? total->preferredWidth() : 0) + t.widenSlack + 2 * t.linePadding;
    if (n >= t.tightFrom) h -= t.tightBy;
    if (w < needed) w = needed;
    for (const engine::Ref<UIScore>& line : uiScores)
        if (UIScore* s = line.Get())
            engine::RectTransform::Of(s->gameObject())->SetSizeDelta({w, h});
    if (engine::GameObject* r = totalRect.Get())
        engine::RectTransform::Of(r)->SetSizeDelta(
            {w, engine::RectTransform::Of(r)->sizeDelta().y});
    // Each layout starts from the template's column size, so a shorter list
    // shown after a long one goes back to one column.
    row = std::max(1, t.row);
    col = 1;
    float x0 = 0;
    // The rows are split evenly, rounding up: 25 lines with a limit of 20 give columns of 13 and
    // 12. At width 640 and gap 100 the column centres lie at -370 and 370, symmetric about the
    // list's centre.
    if (n > row) {
        col = 2;
        row = (n + 1) / 2;
        x0 = -(w + offsetX) / 2;
    } else {
        row = n;
    }
    for (int c = 0; c < col; ++c) {
        for (int j = 0; j < row; ++j) {
            const int k = c * row + j;
            if (k >= n) break;
            UIScore* s = uiScores[static_cast<size_t>(k)].Get();
            if (!s) continue;
            engine::RectTransform::Of(s->gameObject())
                ->SetAnchoredPosition(
                    {x0 + static_cast<float>(c) * (w + offsetX), -h * static_cast<float>(j)});
        }
    }
    // The first column is never the shorter one, so its rows set the height. For 25 lines at 45
    // that is 585, and with the list at y 330 and a gap of 20 the total stands at -275. An empty
    // list has height 0 and the total moves up under its top.
    const float listHeight = h * static_cast<float>(row);
    if (engine::GameObject* list = scoreT.Get()) {
        auto* rt = engine::RectTransform::Of(list);
        rt->SetSizeDelta({rt->sizeDelta().x, listHeight});
        if (engine::GameObject* r = totalRect.Get())
            engine::RectTransform::Of(r)->SetAnchoredPosition(
                {rt->anchoredPosition().x, rt->anchoredPosition().y - listHeight - t.totalGap});
    }
    laidOut_ = true;
}

engine::Sequence UIScorePanel::Deeper() {
    // Real time: the end of a run may come while the game is paused, and the
    // return control must still appear. A fade that adds nothing ends at once.
    engine::Image* bg = background.Get();
    // Only opacity ends the fade; the colour channels merely stop at 1. From alpha 0.2 at 0.8 per
    // second it takes about one second.
    while (bg && fixedColor.a > 0 && bg->color.a < 1) {
        const float dt = engine::Time::unscaledDeltaTime;
        bg->color = engine::Color{std::min(1.0f, bg->color.r + fixedColor.r * dt),
                                  std::min(1.0f, bg->color.g + fixedColor.g * dt),
                                  std::min(1.0f, bg->color.b + fixedColor.b * dt),
                                  std::min(1.0f, bg->color.a + fixedColor.a * dt)};
        co_await engine::NextFrame{};
        // Looked up again after each wait, because the picture may have been destroyed in the
        // meantime.
        bg = background.Get();
    }
    if (engine::GameObject* t = textT.Get()) t->SetActive(true);
}

// A challenge run opens the challenge panel over this one, and any other run, or none, goes to the
// main scene.
void UIScorePanel::Return() {
    UIManager* ui = UIManager::GetInstance();
    if (!ui) return;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    ArchivePtr run = archive ? archive->GetCurrentArchive() : nullptr;
    if (run && run->archiveType == ArchiveType::Challenge) {
        // One challenge panel at a time, however often the button is pressed.
        if (!ui->challengePanel) ui->CreateUIChallenge();
        return;
    }
    ui->CreateLoadingPanel("Main", 0);
}

}  // namespace tovran
