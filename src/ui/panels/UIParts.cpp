/*
 * Builds interface objects from a name, a parent and a few layout values, and returns the
 * component or object the caller goes on with. Node does the placing at a point: Picture adds an
 * image to a node and Label a text, and MakeButton joins one of each under a UIButton. Filling
 * follows its parent's rectangle instead, and ScreenCanvas starts a tree without a parent.
 */
#include "ui/panels/UIParts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/UIButton.h"

namespace tovran::UIParts {

using engine::Vec2;

engine::Canvas* ScreenCanvas(const char* name, Vec2 referenceResolution, float matchWidthOrHeight) {
    engine::GameObject* root = engine::RectTransform::CreateObject(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = matchWidthOrHeight;
    return canvas;
}

engine::GameObject* Filling(const char* name, engine::GameObject* parent) {
    engine::GameObject* g = engine::RectTransform::CreateObject(name, parent);
    auto* rt = engine::RectTransform::Of(g);
    // Anchors on opposite corners with no size difference make the rectangle equal to the
    // parent's, also after the parent is resized.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return g;
}

engine::RectTransform* Node(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos,
                            Vec2 size) {
    engine::GameObject* g = engine::RectTransform::CreateObject(name, parent);
    auto* rt = engine::RectTransform::Of(g);
    // Both anchors on one point make size absolute and pos an offset from that point: anchor {0.5,
    // 1} with pos {0, -80} sets the pivot 80 below the parent's top middle.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Image* Picture(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos,
                       Vec2 size, const std::string& sprite, bool hit) {
    auto* image =
        Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = hit;
    return image;
}

engine::Text* Label(const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size, int fontSize,
                    engine::Color color, engine::TextAnchor align) {
    auto* text =
        Node(name, parent, {0.5f, 0.5f}, pos, size)->gameObject()->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = align;
    text->bestFit = true;
    // Half the font size, but not under 8: 40 gives 20, while 14 gives 7 and is raised to 8.
    text->minSize = std::max(8, fontSize / 2);
    text->raycastTarget = false;
    return text;
}

UIButton* MakeButton(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const std::string& sprite, int fontSize, engine::Color textColor) {
    // The background has to take the pointer, because the label of the same size over it ignores
    // it.
    engine::Image* bg = Picture(name, parent, anchor, pos, size, sprite, true);
    engine::GameObject* g = bg->gameObject();
    auto* toolkit = g->AddComponent<engine::Button>();
    engine::Text* text = Label("Label", g, {0, 0}, size, fontSize, textColor);
    auto* button = g->AddComponent<UIButton>();
    button->button.Reset(toolkit);
    button->background.Reset(bg);
    button->text.Reset(text);
    return button;
}

}  // namespace tovran::UIParts
