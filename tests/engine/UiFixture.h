#pragma once
// An engine with the interface's event system installed, a 1920x1080 screen
// and an overlay canvas scaled from a 1920x1080 reference, so canvas units are
// screen pixels with the canvas centre at (960, 540). Helpers make boxes and
// drive the pointer one frame at a time.
#include <string>
#include <vector>

#include "engine/ui/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/FontSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"

namespace tovran::test {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::Application::Reset();
        engine::FontSettings::Reset();
        engine::FontMetrics::Install(nullptr);
        engine::EventSystem::Reset();
        engine::EventSystem::Install(engine());
        canvasObject = engine::RectTransform::CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        EngineFixture::TearDown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // A box centred at `center` (canvas units from the canvas centre).
    engine::GameObject* Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* g =
            engine::RectTransform::CreateObject(name, parent ? parent : canvasObject);
        auto* rt = engine::RectTransform::Of(g);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        g->AddComponent<engine::Image>();
        return g;
    }

    // Records every pointer event of an object as "kind:name[:R]".
    engine::PointerListener* Record(engine::GameObject* g) {
        auto* l = g->AddComponent<engine::PointerListener>();
        std::string n = g->name;
        auto add = [this, n](const char* kind) {
            return [this, n, kind](const engine::PointerEvent& e) {
                log.push_back(std::string(kind) + ":" + n +
                              (e.button == engine::PointerButton::Right ? ":R" : ""));
            };
        };
        l->onEnter = add("enter");
        l->onExit = add("exit");
        l->onDown = add("down");
        l->onUp = add("up");
        l->onClick = add("click");
        l->onBeginDrag = add("begindrag");
        l->onDrag = add("drag");
        l->onEndDrag = add("enddrag");
        return l;
    }

    // Pointer helpers in canvas units from the centre; each steps one frame.
    static engine::Vec2 At(engine::Vec2 c) { return {960 + c.x, 540 + c.y}; }
    void MoveTo(engine::Vec2 c) {
        engine::Input::QueuePointerMove(At(c));
        Step();
    }
    void Press(engine::Vec2 c, engine::PointerButton b = engine::PointerButton::Left) {
        engine::Input::QueuePointerButton(b, true, At(c));
        Step();
    }
    void Release(engine::Vec2 c, engine::PointerButton b = engine::PointerButton::Left) {
        engine::Input::QueuePointerButton(b, false, At(c));
        Step();
    }
    void Click(engine::Vec2 c, engine::PointerButton b = engine::PointerButton::Left) {
        MoveTo(c);
        Press(c, b);
        Release(c, b);
    }
    // Takes the recorded events.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    std::vector<std::string> log;
};

}  // namespace tovran::test
