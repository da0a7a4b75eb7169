/*
 * Turns a list of texts into labels under content and stacks them from top to bottom by their
 * measured heights. Init creates the labels and starts a short delay, after which SetPositionNow
 * does the layout; it can also be called directly, as it recomputes everything from helpInfos.
 */
#include "ui/catalogue/UIHelp.h"

#include <algorithm>

#include "data/LanguageDB.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// Sets the gap between lines along with the font; any other language keeps the values already
// there.
void UIHelp::ChooseFont(const std::string& language) {
    if (language == "English") {
        font = enFont;
        offset = 10;
    } else if (language == "Chinese") {
        font = cnFont;
        offset = 12;
    }
}

void UIHelp::Init() {
    std::vector<std::string> lines;
    for (const std::string& key : helpKeys) lines.push_back(LanguageManager::GetValue(key));
    Init(lines);
}

void UIHelp::Init(const std::vector<std::string>& lines) {
    UIManager* ui = UIManager::GetInstance();
    ChooseFont(ui ? ui->GetLanguage() : std::string(LanguageDB::kFallbackLanguage));
    engine::GameObject* parent = content.Get();
    if (!parent) return;
    const float width = engine::RectTransform::Of(parent)->size().x;
    for (const std::string& line : lines) {
        // The height of 40 is provisional: SetPositionNow replaces it with the preferred height of
        // the text.
        engine::Text* t = UIParts::Label("Line", parent, {0, 0}, {width, 40}, fontSize,
                                         {0.92f, 0.9f, 0.84f, 1}, engine::TextAnchor::UpperLeft);
        t->bestFit = false;
        t->text = line;
        helpInfos.emplace_back(t);
    }
    StartSequence("SetPositionDelay", SetPositionDelay());
}

engine::Sequence UIHelp::SetPositionDelay() {
    // The lines know their heights once they have been laid out.
    co_await engine::WaitSecondsRealtime{0.01f};
    SetPositionNow();
}

void UIHelp::SetPositionNow() {
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    if (!area) return;
    float total = 0;
    // A lost label still gets an entry, of height 0, so heights and helpInfos share the same
    // indices.
    std::vector<float> heights;
    for (const auto& ref : helpInfos) {
        engine::Text* t = ref.Get();
        const float h = t ? t->preferredHeight() : 0;
        heights.push_back(h);
        total += h;
    }
    if (!heights.empty()) total += offset * static_cast<float>(heights.size() - 1);
    engine::RectTransform* scroll = engine::RectTransform::Of(scrollRect.Get());
    const float scrollHeight = scroll ? scroll->size().y : area->size().y;
    // The area grows to fit the lines but never shrinks below its present height.
    const float height = std::max(total, area->sizeDelta().y);
    area->SetSizeDelta({area->sizeDelta().x, height});
    // Lines up the top edges when both are measured from their centres: a scroll height of 50 and
    // content of 70 give -10, and -10 + 35 is 25, half of 50.
    area->SetAnchoredPosition({0, (scrollHeight - height) / 2});
    // y is the top edge of the next line, measured from the centre. Heights 20 and 40 with offset
    // 10 give 70, so y starts at 35, the lines are centred at 25 and -15, and the last ends at
    // -35.
    float y = height / 2;
    for (size_t i = 0; i < helpInfos.size(); ++i) {
        engine::Text* t = helpInfos[i].Get();
        if (!t) continue;
        auto* rt = engine::RectTransform::Of(t->gameObject());
        rt->SetSizeDelta({rt->sizeDelta().x, heights[i]});
        y -= heights[i] / 2;
        rt->SetAnchoredPosition({0, y});
        y -= heights[i] / 2 + offset;
    }
}

void UIHelp::Close() {
    // The manager is handed this component before its object is destroyed.
    if (UIManager* ui = UIManager::GetInstance()) ui->ContinuePlay(this);
    engine::Destroy(gameObject());
}

}  // namespace tovran
