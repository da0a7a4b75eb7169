/*
 * Shows an achievement's name and icon, and its description while the pointer is held on it. Init
 * must come first, as CreateInfo opens nothing without a stored achievement. The open popup is
 * held in info, which both release and destruction of the entry use to remove it.
 */
#include "ui/menu/UIAchieve.h"

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIAchieve::Init(const AchievePtr& shown) {
    achieve = shown;
    if (!shown) return;
    if (engine::Text* name = nameT.Get()) {
        name->text = LanguageManager::GetValue(shown->name);
        name->color = shown->unLock ? nameColor : lockNameColor;
    }
    if (engine::Image* icon = iconI.Get())
        icon->sprite = shown->unLock ? shown->icon : shown->lockIcon;
}

void UIAchieve::CreateInfo() {
    // A popup already open is kept, so pressing the second button during a hold does not stack
    // another.
    if (info || !achieve) return;
    UIManager* ui = UIManager::GetInstance();
    if (!ui) return;
    engine::GameObject* anchor = infoT ? infoT.Get() : gameObject();
    engine::GameObject* pop =
        ui->PopInfo("", LanguageManager::GetValue(achieve->desc), {}, anchor, anchor);
    if (!pop) return;
    if (engine::Canvas* c = ui->canvas.Get()) pop->SetParent(c->gameObject());
    info.Reset(pop);
}

void UIAchieve::OnPointerDown(const engine::PointerEvent& e) {
    // The right button too: a finger's long press arrives as the right button.
    if (e.button == engine::PointerButton::Left || e.button == engine::PointerButton::Right)
        CreateInfo();
}

void UIAchieve::OnPointerUp(const engine::PointerEvent&) {
    if (engine::GameObject* pop = info.Get()) engine::Destroy(pop);
    info.Reset();
}

void UIAchieve::OnDestroy() {
    // The popup may hang under the canvas instead of this entry, so it needs its own removal.
    if (engine::GameObject* pop = info.Get()) engine::Destroy(pop);
}

}  // namespace tovran
