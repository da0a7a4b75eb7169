/*
 * Fills one score line and opens its description box while the pointer rests on it. Init prepares
 * the texts and keeps the points for the panel's sum; entering makes the box and starts a sequence
 * that places it a frame end later. The reference to the open box is shared by the enter, exit,
 * placing and destroy steps, and an empty one means no box is open.
 */
#include "ui/score/UIScore.h"

#include "data/LanguageManager.h"
#include "data/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "run/Score.h"
#include "ui/panels/UIInfo.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// A name "Kills" with value 12 reads "Kills(12)" when the line counts more than once or merges.
// The number is the counted value, not the points earned.
std::string UIScore::LineName(const Score& score) {
    const std::string name = LanguageManager::GetValue(score.name);
    if (score.calculateType == CalculateType::Once && score.scoreMergeType == ScoreMergeType::None)
        return name;
    return name + "(" + std::to_string(score.value) + ")";
}

void UIScore::Init(const std::shared_ptr<Score>& score) {
    if (!score) return;
    points = score->scorePoint;
    if (engine::Text* t = nameT.Get()) t->text = LineName(*score);
    if (engine::Text* t = scorePointT.Get()) t->text = std::to_string(score->scorePoint);
    const std::string text = LanguageManager::GetValue(score->desc);
    TextManager* texts = TextManager::GetInstance();
    // Without a text manager the description keeps its number marks unreplaced.
    desc =
        texts ? texts->ReplaceStringNumber(text, std::to_string(score->value), score->value) : text;
}

void UIScore::OnPointerEnter(const engine::PointerEvent&) {
    // An open box blocks a second one, which would overwrite the only reference to the first and
    // leave it on screen.
    if (info || desc.empty()) return;
    engine::GameObject* where = parent ? parent.Get() : gameObject()->parent();
    engine::GameObject* box = where ? engine::Instantiate(infoPrefab, where) : nullptr;
    if (!box) return;
    if (UIInfo* text = box->GetComponent<UIInfo>()) text->Init("", desc);
    info.Reset(box);
    StartSequence("PlaceInfoDelay", PlaceInfoDelay());
}

engine::Sequence UIScore::PlaceInfoDelay() {
    // The box knows its height only once its text has been laid out.
    co_await engine::WaitEndOfFrame{};
    engine::GameObject* box = info.Get();
    // The pointer may have left during the wait, which empties the reference, so the box is looked
    // up again here.
    if (!box) co_return;
    auto* line = engine::RectTransform::Of(gameObject());
    auto* rt = engine::RectTransform::Of(box);
    // The box hangs from its top-left corner, in the list area's space where
    // the lines hang from their top centres.
    rt->SetAnchors(line->anchorMin(), line->anchorMax());
    rt->SetPivot({0, 1});
    const engine::Vec2 p = line->anchoredPosition();
    const float w = line->sizeDelta().x, h = line->sizeDelta().y;
    UIManager* ui = UIManager::GetInstance();
    const bool portrait = ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6);
    engine::Text* name = nameT.Get();
    const float nameWidth = name ? name->preferredWidth() : 0;
    if (portrait)
        rt->SetAnchoredPosition({p.x - w / 2, p.y - h});
    else
        rt->SetAnchoredPosition({p.x - w / 2 + padding + nameWidth + padding, p.y});
    // Last among its siblings, the box is drawn over the score lines that share its parent.
    box->SetAsLastSibling();
}

void UIScore::OnPointerExit(const engine::PointerEvent&) {
    if (engine::GameObject* box = info.Get()) engine::Destroy(box);
    info.Reset();
}

void UIScore::OnDestroy() {
    // The box lives under the list area, not under the line.
    if (engine::GameObject* box = info.Get()) engine::Destroy(box);
}

}  // namespace tovran
