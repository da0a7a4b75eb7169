/*
 * Builds a buff's icon under a row and plays its two flashes. Create wires the icon, the hidden
 * flash picture and the label into refs and copies the flash settings; Init then fills them from a
 * buff. Trigger and TimesTrigger enlarge one part and hand it to the shared Shrink sequence, which
 * brings it back to scale 1 frame by frame.
 */
#include "ui/battle/UIBuff.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/Buff.h"
#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/UIFightUnitTuning.h"

namespace tovran {

UIBuff* UIBuff::Create(engine::GameObject* row, const UIFightUnitTuning& t) {
    engine::GameObject* g = engine::RectTransform::CreateObject("Buff", row);
    engine::RectTransform::Of(g)->SetSizeDelta(t.buffSize);
    auto* icon = g->AddComponent<engine::Image>();
    icon->raycastTarget = false;
    engine::GameObject* flash = engine::RectTransform::CreateObject("Flash", g);
    engine::RectTransform::Of(flash)->SetSizeDelta(t.buffSize);
    auto* flashImage = flash->AddComponent<engine::Image>();
    flashImage->raycastTarget = false;
    flash->SetActive(false);
    engine::GameObject* label = engine::RectTransform::CreateObject("Times", g);
    auto* labelRect = engine::RectTransform::Of(label);
    labelRect->SetSizeDelta({t.buffSize.x, t.buffSize.y * 0.6f});
    labelRect->SetAnchoredPosition(t.durationOffset);
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = t.buffFontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outlineWidth = 2;
    text->raycastTarget = false;
    text->wrap = false;
    auto* buff = g->AddComponent<UIBuff>();
    buff->iconI.Reset(icon);
    buff->flashIcon.Reset(flashImage);
    buff->durationT.Reset(text);
    buff->flashScale_ = t.buffFlashScale;
    buff->flashSpeed_ = t.buffFlashSpeed;
    return buff;
}

// A null buff is stored, but the pictures and the label keep what they showed.
void UIBuff::Init(const std::shared_ptr<Buff>& shown) {
    buff = shown;
    if (!shown) return;
    if (engine::Image* icon = iconI.Get()) icon->sprite = shown->icon;
    if (engine::Image* flash = flashIcon.Get()) flash->sprite = shown->icon;
    engine::Text* label = durationT.Get();
    if (!label) return;
    label->text = shown->isDisplayNumber ? std::to_string(std::abs(shown->times)) : std::string();
    // Create leaves `tuning` unset, so until it is assigned the colours come from a default
    // UIFightUnitTuning, not from the one given to Create.
    static const UIFightUnitTuning defaults;
    const UIFightUnitTuning& t = tuning ? *tuning : defaults;
    const bool helpful = shown->type == BuffType::Buff;
    label->color = helpful ? t.buffColor : t.debuffColor;
    label->outlineColor = helpful ? t.buffLineColor : t.debuffLineColor;
}

void UIBuff::Trigger() {
    engine::Image* flash = flashIcon.Get();
    if (!flash || !gameObject()->activeInHierarchy()) return;
    flash->gameObject()->SetActive(true);
    flash->gameObject()->transform()->SetLocalScale({flashScale_, flashScale_, 1});
    // Stopping the running flash first keeps two Shrinks from working on the same picture.
    StopSequence("Flash");
    StartSequence("Flash", Shrink(engine::Ref<engine::GameObject>(flash->gameObject()), true));
}

void UIBuff::TimesTrigger() {
    engine::Text* label = durationT.Get();
    if (!label || !gameObject()->activeInHierarchy()) return;
    // Twice the icon's flash scale: 4 for a flashScale_ of 2, which takes about 0.6 seconds to
    // return to 1 at speed 5.
    label->gameObject()->transform()->SetLocalScale({flashScale_ * 2, flashScale_ * 2, 1});
    StopSequence("TimesFlash");
    StartSequence("TimesFlash",
                  Shrink(engine::Ref<engine::GameObject>(label->gameObject()), false));
}

engine::Sequence UIBuff::Shrink(engine::Ref<engine::GameObject> part, bool hideAfter) {
    // The ref is read again after each wait, because the object may be destroyed between frames;
    // the loop then ends and nothing more is touched.
    while (engine::GameObject* g = part.Get()) {
        const float s = g->transform()->localScale().x;
        if (s <= 1) break;
        // Clamped at 1 so a long frame can't overshoot: from 1.2 at speed 5, a frame of 0.1
        // seconds would otherwise give 0.7.
        const float next = std::max(1.0f, s - flashSpeed_ * engine::Time::deltaTime);
        g->transform()->SetLocalScale({next, next, 1});
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* g = part.Get()) {
        g->transform()->SetLocalScale({1, 1, 1});
        if (hideAfter) g->SetActive(false);
    }
}

}  // namespace tovran
