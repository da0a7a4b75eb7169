/*
 * Runs one floating text from Init to End. Init fills the label and icon, resets the animation
 * state and shows the object; Update then scales and raises it each frame until its duration runs
 * out. End hides it, reports a finished hint to its owner and gives the widget back to the board,
 * so Init must set up everything a reused widget needs.
 */
#include "ui/battle/UIDamage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/UIFightBoard.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UIFightUnitTuning.h"

namespace tovran {

void UIDamage::Init(const std::string& info, const std::string& icon, bool damage,
                    const std::string& colour, UIFightUnit* owner) {
    uiFightUnit.Reset(owner);
    isDamage = damage;
    UIFightBoard* b = board.Get();
    if (engine::Text* text = infoT.Get()) {
        text->text = info;
        // Without a board there is no tuning, and the label keeps its colour and font size.
        if (b) {
            const UIFightUnitTuning& t = b->Tune();
            if (colour == "red")
                text->color = t.redColor;
            else if (colour == "green")
                text->color = t.greenColor;
            else if (colour == "white")
                text->color = t.whiteColor;
            else if (!damage)
                text->color = t.hintColor;
            text->fontSize = damage ? t.damageFontSize : t.hintFontSize;
        }
    }
    if (engine::Image* picture = iconI.Get()) {
        picture->sprite = icon;
        picture->gameObject()->SetActive(!icon.empty());
    }
    duration = lifeTime;
    maxLarge = false;
    transform()->SetLocalScale({1, 1, 1});
    moveStart = true;
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
}

void UIDamage::Place(engine::Vec3 boardPoint) {
    if (UIFightBoard* b = board.Get())
        transform()->SetPosition(b->transform()->TransformPoint(boardPoint));
}

void UIDamage::Update() {
    if (!moveStart) return;
    const float t = engine::Time::deltaTime;
    float s = transform()->localScale().x;
    // Grows to maxScale, then shrinks to 1 and stays there: with maxScale 2 and sizeSpeed 4, each
    // way takes about 0.25 seconds.
    if (!maxLarge) {
        s = std::min(s + sizeSpeed * t, maxScale);
        if (s >= maxScale) maxLarge = true;
    } else {
        s = std::max(s - sizeSpeed * t, 1.0f);
    }
    transform()->SetLocalScale({s, s, 1});
    engine::Vec3 p = transform()->localPosition();
    p.y += speed * t;
    transform()->SetLocalPosition(p);
    duration -= t;
    if (duration <= 0) End();
}

void UIDamage::End() {
    // Stops Update before anything else is told of the end.
    moveStart = false;
    maxLarge = false;
    duration = lifeTime;
    gameObject()->SetActive(false);
    // A widget destroyed while its hint rose is not called back.
    if (!isDamage)
        if (UIFightUnit* owner = uiFightUnit.Get()) owner->BuffHintEnded();
    // The owner is cleared only after its callback, and the board gets the widget last, once its
    // state is reset.
    uiFightUnit.Reset(nullptr);
    if (UIFightBoard* b = board.Get()) b->ReturnText(this);
}

}  // namespace tovran
