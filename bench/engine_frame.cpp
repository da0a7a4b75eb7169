// One frame of the engine with a busy scene: 2,000 objects, each with a
// component whose Update does a little work, and 2,000 live sequences, half
// waiting game seconds and half a frame at a time, in a loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { angle += engine::Time::deltaTime * 90.0f; }
    float angle = 0;
};

engine::Sequence EveryFrame(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

engine::Sequence EverySoOften(int* ticks, float seconds) {
    for (;;) {
        ++*ticks;
        co_await engine::WaitSeconds{seconds};
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Scenes::Register("Bench", [](engine::Scene&) {});
    engine::Scenes::LoadNow("Bench");
    int ticks = 0;
    auto* root = engine::GameObject::Create("root");
    for (int i = 0; i < objects; ++i) {
        // (Appending, not "o" + to_string: g++ 12 warns falsely on that at -O2.)
        std::string name = "o";
        name += std::to_string(i);
        auto* go = engine::GameObject::Create(std::move(name), root);
        auto* s = go->AddComponent<Spinner>();
        if (i % 2 == 0)
            s->StartSequence("tick", EveryFrame(&ticks));
        else
            s->StartSequence("tick",
                             EverySoOften(&ticks, 0.05f + 0.001f * static_cast<float>(i % 50)));
    }
    engine.Step(1.0f / 60.0f);  // starts everything
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    benchmark::DoNotOptimize(ticks);
    state.counters["ms_per_step"] = spent.count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
