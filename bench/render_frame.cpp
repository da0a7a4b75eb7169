// One battle-like frame drawn by the software renderer at 1280x720 and on an
// upright 720x1280 picture: 300 textured quads (a hand, board cards and icons
// on a perspective card camera and an interface canvas, some turned and
// tilted) and 40 text labels, four of which change every frame as damage
// numbers do. Reports the time per frame (build the draw list + draw); the
// target is under 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

void BuildBattle(std::vector<engine::Text*>& labels) {
    engine::GameObject* camObj = engine::GameObject::Create("Card Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 45;
    // 150 cards in the world: hand fan and board, turned and tilted.
    for (int i = 0; i < 150; ++i) {
        engine::GameObject* card = engine::GameObject::Create("Card");
        float x = -6 + (i % 15) * 0.85f, y = -2.5f + (i / 15) * 0.55f;
        card->transform()->SetPosition({x, y, 0.05f * (i % 7)});
        card->transform()->SetRotation(
            engine::Quat::Euler(15, (i % 5) * 8.0f - 16, (i % 9) * 4.0f - 16));
        auto* s = card->AddComponent<engine::SpriteRenderer>();
        s->sprite = i % 4 == 0 ? "ui/test/card_back" : "ui/test/card_front";
        s->size = {1.0f, 1.5f};
        s->sortingOrder = i;
    }
    // 150 interface pictures (icons, frames, bars) and 40 labels.
    engine::GameObject* ui = engine::RectTransform::CreateObject("UI");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::CanvasScaler>();
    for (int i = 0; i < 150; ++i) {
        engine::GameObject* g = engine::RectTransform::CreateObject("Icon", ui);
        auto* rt = engine::RectTransform::Of(g);
        rt->SetSizeDelta({64, 64});
        rt->SetAnchoredPosition({-900.f + (i % 25) * 72, -500.f + (i / 25) * 160});
        auto* img = g->AddComponent<engine::Image>();
        img->sprite =
            i % 3 == 0 ? "ui/test/box" : (i % 3 == 1 ? "ui/test/button" : "ui/test/check");
    }
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* g = engine::RectTransform::CreateObject("Label", ui);
        auto* rt = engine::RectTransform::Of(g);
        rt->SetSizeDelta({220, 40});
        rt->SetAnchoredPosition({-850.f + (i % 8) * 240, -420.f + (i / 8) * 180});
        auto* t = g->AddComponent<engine::Text>();
        t->fontSize = 26;
        t->outlineWidth = i % 2 ? 2 : 0;
        t->text = i % 5 == 0 ? "<color=#FF5555>12</color> 伤害"
                             : "Armour <color=#88CCFF>" + std::to_string(i) + "</color>";
        labels.push_back(t);
    }
}

void BM_RenderBattleFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Log::SetEnabled(false);
    engine::Engine eng;
    engine::Scenes::Register("Bench", [](engine::Scene&) {});
    engine::Scenes::LoadNow("Bench");
    // Arguments: horizontal bands drawn in parallel (0: one per core, as the
    // game's offscreen target does; 1: a single thread), then the picture's
    // width and height.
    auto target = engine::OffscreenTarget::Create(
        static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), TOVRAN_CONTENT_DIR,
        static_cast<int>(state.range(0)));
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    target->Attach(eng);
    std::vector<engine::Text*> labels;
    BuildBattle(labels);
    eng.Step(1.0f / 60);
    long long frame = 0;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k)
            labels[(frame * 4 + k) % labels.size()]->text = std::to_string(frame % 97);
        eng.Step(1.0f / 60);
        ++frame;
    }
    state.counters["quads"] = static_cast<double>(300);
    state.counters["labels"] = static_cast<double>(labels.size());
    target->Detach();
}
// Wall-clock time: the bands run on other threads, so CPU time of the
// benchmark thread alone would understate a frame.
BENCHMARK(BM_RenderBattleFrame)
    ->ArgNames({"bands", "w", "h"})
    ->Args({0, 1280, 720})
    ->Args({1, 1280, 720})
    ->Args({0, 720, 1280})
    ->Args({1, 720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
