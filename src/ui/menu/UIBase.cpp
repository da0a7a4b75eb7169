/*
 * Carries the common life of a panel: enabling it joins the key event and opens it on the panel
 * stack, and destroying it takes it off. Disabling only leaves the key event, so the panel stays
 * on the stack. Both the key and the derived panels close through DestroySelf, where closing_ lets
 * the first call through alone.
 */
#include "ui/menu/UIBase.h"

#include <algorithm>

#include "bridge/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"
#include "ui/shell/HotkeyDefaults.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {
constexpr int kBackHotkey = 8;
constexpr int kEscape = 27;
}  // namespace

void UIBase::OnEnable() {
    EventManager::OnKeyDownEvent.Join(this, &UIBase::OnKeyDownEvent);
    if (UIManager* ui = UIManager::GetInstance()) ui->OpenPanel(gameObject(), true);
}

void UIBase::OnDisable() {
    EventManager::OnKeyDownEvent.Leave(this, &UIBase::OnKeyDownEvent);
}

void UIBase::OnDestroy() {
    if (UIManager* ui = UIManager::GetInstance()) ui->ClosePanel(gameObject());
}

void UIBase::OnKeyDownEvent(int key) {
    if (key != HotkeyDefaults::KeyOf(kBackHotkey, kEscape) || closing_) return;
    UIManager* ui = UIManager::GetInstance();
    // Of several open panels one key press closes just the top one; without an interface manager
    // there is no such check.
    if (ui && !ui->IsTopPanel(gameObject())) return;
    Close();
}

bool UIBase::PortraitLayout() {
    UIManager* ui = UIManager::GetInstance();
    if (ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6)) return true;
    return !engine::Screen::IsLandscape();
}

void UIBase::Close() {
    DestroySelf();
}

void UIBase::DestroySelf() {
    if (closing_) return;
    closing_ = true;
    engine::Destroy(gameObject());
}

void UIBase::PlayOpenAnimation() {
    StopSequence("OpenAnimation");
    StartSequence("OpenAnimation", OpenAnimation());
}

engine::Sequence UIBase::OpenAnimation() {
    engine::Image* plate = background.Get();
    if (!plate) co_return;
    engine::Transform* t = plate->transform();
    const engine::Vec3 full = t->localScale();
    float passed = 0;
    while (openTime > 0 && passed < openTime) {
        // The plate may be destroyed during the wait, so it is checked before t is used again.
        if (!background) co_return;
        // With 0.15 s to open, the plate stands at a third of its height after 0.05 s.
        t->SetLocalScale({full.x, full.y * passed / openTime, full.z});
        co_await engine::NextFrame{};
        passed += engine::Time::unscaledDeltaTime;
    }
    if (background) t->SetLocalScale(full);
}

}  // namespace tovran
