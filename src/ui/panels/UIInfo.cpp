/*
 * Stacks a title and a description from the top of a box and then sets the box's height to fit.
 * The width is taken as given; only the height changes.
 */
#include "ui/panels/UIInfo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tovran {

float UIInfo::Init(const std::string& name, const std::string& desc) {
    auto* box = engine::RectTransform::Of(gameObject());
    const float width = box->sizeDelta().x;
    float y = -padding;
    auto place = [&](engine::Text* t, const std::string& s) {
        if (!t) return;
        t->gameObject()->SetActive(!s.empty());
        if (s.empty()) return;
        t->text = s;
        auto* rt = engine::RectTransform::Of(t->gameObject());
        // Lines are laid out from the box's top edge down.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        // The width must be set before measuring; 10000 is a provisional height, replaced by the
        // measured one.
        rt->SetSizeDelta({width - 2 * padding, 10000});
        const float h = t->preferredHeight();
        rt->SetSizeDelta({width - 2 * padding, h});
        rt->SetAnchoredPosition({0, y - h * 0.5f});
        y -= h + gap;
    };
    place(nameT.Get(), name);
    place(descT.Get(), desc);
    // Takes off the gap after the last line and adds the bottom padding. Lines of 30 and 60 with
    // padding 14 and gap 6 leave y at -116, so the height is 124.
    const float height = -y - gap + padding;
    box->SetSizeDelta({width, height});
    return height;
}

float UIInfo::Height() const {
    return engine::RectTransform::Of(gameObject())->sizeDelta().y;
}

}  // namespace tovran
