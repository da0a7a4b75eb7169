#pragma once
// Small builders shared by the object templates: a rectangle node anchored at
// one point of its parent, a picture, a one-style label and a button with its
// label. Every template lays its parts out with these, so the same values
// (anchor, size, position) mean the same placement everywhere.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace tovran {

class UIButton;

namespace UIParts {

// A screen's root canvas, scaled with the screen from its reference size.
engine::Canvas* ScreenCanvas(const char* name, engine::Vec2 referenceResolution,
                             float matchWidthOrHeight);
// A node that fills its parent.
engine::GameObject* Filling(const char* name, engine::GameObject* parent);
engine::RectTransform* Node(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                            engine::Vec2 pos, engine::Vec2 size);
engine::Image* Picture(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& sprite,
                       bool hit = false);
// A centred label that shrinks its font to fit (down to half its size).
engine::Text* Label(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                    engine::Vec2 size, int fontSize, engine::Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
UIButton* MakeButton(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                     engine::Vec2 pos, engine::Vec2 size, const std::string& sprite, int fontSize,
                     engine::Color textColor);

}  // namespace UIParts
}  // namespace tovran
