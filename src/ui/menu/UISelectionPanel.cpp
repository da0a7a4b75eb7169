#include "ui/menu/UISelectionPanel.h"

#include <algorithm>

#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "run/ArchiveManager.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {
// The background's height in button heights: a row above and below each
// form's buttons.
constexpr float kLookOverRows = 5;
constexpr float kModeRows = 3;

void Show(const engine::Ref<UIButton>& b, bool shown) {
    if (UIButton* button = b.Get()) button->gameObject()->SetActive(shown);
}
}  // namespace

void UISelectionPanel::Init(SelectionPanelType type) {
    selectionPanelType = type;
    const bool mode = type == SelectionPanelType::ModeSelection;
    const bool look = type == SelectionPanelType::LookOver;
    Show(playerButton, mode);
    Show(roguelikeButton, mode);
    Show(cardGroupButton, look);
    Show(equipButton, look);
    Show(monsterButton, look);
    Show(helpButton, look);

    // The shown buttons stand one spacing apart about the middle.
    const std::vector<UIButton*> shown = ShownButtons();
    const float n = static_cast<float>(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* rt = engine::RectTransform::Of(shown[i]->gameObject());
        rt->SetAnchoredPosition({0, buttonSpacing * ((n - 1) * 0.5f - static_cast<float>(i))});
    }

    UIButton* reference = playerButton.Get();
    engine::RectTransform* plate =
        background ? engine::RectTransform::Of(background->gameObject()) : nullptr;
    if (reference && plate) {
        const float h = engine::RectTransform::Of(reference->gameObject())->size().y;
        float height = (look ? kLookOverRows : kModeRows) * h;
        if (look) {
            const float panelHeight = engine::RectTransform::Of(gameObject())->size().y;
            if (panelHeight > 0) height = std::min(height, panelHeight);
        }
        plate->SetSizeDelta({plate->sizeDelta().x, height});
    }
    StartSequence("SetTextGroundSize", SetTextGroundSize());
    PlayOpenAnimation();
}

std::vector<UIButton*> UISelectionPanel::ShownButtons() const {
    std::vector<UIButton*> out;
    for (const auto* b : {&playerButton, &roguelikeButton, &cardGroupButton, &equipButton,
                          &monsterButton, &helpButton})
        if (UIButton* button = b->Get(); button && button->gameObject()->activeSelf())
            out.push_back(button);
    return out;
}

std::vector<engine::Text*> UISelectionPanel::ShownLabels() const {
    std::vector<const engine::Ref<engine::Text>*> labels;
    if (selectionPanelType == SelectionPanelType::ModeSelection)
        labels = {&playerText, &roguelikeText};
    else if (selectionPanelType == SelectionPanelType::LookOver)
        labels = {&cardGroupText, &equipText, &monsterText, &helpText};
    std::vector<engine::Text*> out;
    for (const auto* l : labels)
        if (engine::Text* t = l->Get()) out.push_back(t);
    return out;
}

engine::Sequence UISelectionPanel::SetTextGroundSize() {
    co_await engine::WaitEndOfFrame{};
    float w = 0;
    const std::vector<engine::Text*> labels = ShownLabels();
    for (engine::Text* label : labels) w = std::max(w, label->preferredWidth());
    if (!labels.empty()) w += labelMargin;
    for (const engine::Ref<engine::Image>& ground : textGrounds) {
        engine::Image* g = ground.Get();
        if (!g) continue;
        auto* rt = engine::RectTransform::Of(g->gameObject());
        rt->SetSizeDelta({w, rt->sizeDelta().y});
    }
    // The labels keep the width of their backgrounds, so none is squeezed.
    for (engine::Text* label : labels) {
        auto* rt = engine::RectTransform::Of(label->gameObject());
        rt->SetSizeDelta({w, rt->sizeDelta().y});
    }
    if (engine::GameObject* root = rectTransform.Get())
        engine::RectTransform::Of(root)->SetAnchoredPosition({0, 0});
}

void UISelectionPanel::LeftAction() {
    if (closing()) return;
    if (selectionPanelType == SelectionPanelType::ModeSelection) {
        if (ArchiveManager* archive = ArchiveManager::GetInstance()) archive->CreateNewGameOption();
    } else if (UIManager* ui = UIManager::GetInstance()) {
        ui->CreateIllustration(CardAbilityType::All);
    }
    Close();
}

void UISelectionPanel::RightAction() {
    if (closing()) return;
    if (UIManager* ui = UIManager::GetInstance()) {
        if (selectionPanelType == SelectionPanelType::ModeSelection)
            ui->CreateNewChallengeOption();
        else
            ui->CreateHelp(0);
    }
    Close();
}

void UISelectionPanel::OpenEquipment() {
    if (closing()) return;
    if (UIManager* ui = UIManager::GetInstance()) ui->CreateIllustration(CardAbilityType::Equip);
    Close();
}

void UISelectionPanel::OpenMonsters() {
    if (closing()) return;
    if (UIManager* ui = UIManager::GetInstance()) ui->CreateUnitPanel();
    Close();
}

}  // namespace tovran
