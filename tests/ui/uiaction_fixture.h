#pragma once
// A running engine with an interface manager whose actions are played by
// scripted handlers: the manager joins as the handler of every action type and
// records each visible step; a scripted type is "played" by a widget that
// reports its end after a set number of frames, alone or in a batch with the
// actions of the same type that start while the batch is open (the way the
// card-move pipeline and the event-card display group their work). The other
// types answer "nothing played", as a missing handler does. Units live in a
// real camp; the score is the battle's damage-score hook.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle/CampManager.h"
#include "battle/GameServices.h"
#include "bridge/EventManager.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/shell/UIActionEnd.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran::uitest {

inline constexpr float kFrame = 1.0f / 60.0f;

// How a scripted handler ends its action.
enum class Report {
    PlayNext,   // PlayNextUIAction through a token
    CountOnly,  // UpdateUIActionCount: counted, next one not started
    Never,      // a window that releases its pause itself
};

struct Handler {
    // Frames until the report; -1: the record's entry in `latency` carries
    // them (a negative one: never reports, like an open window).
    int frames = 1;
    bool batch = false;
    Report report = Report::PlayNext;
};

// One batch of actions of one type that report together.
struct Batch {
    int count = 0;
    bool open = true;
};

class FakeWidget : public engine::Component {
public:
    void Play(int frames, Report report) {
        if (report == Report::CountOnly)
            StartSequence("play", RunCountOnly(frames));
        else
            StartSequence("play", Run(frames, UIActionEnd(1)));
    }
    void PlayBatch(int frames, std::shared_ptr<Batch> batch) {
        StartSequence("batch", RunBatch(frames, std::move(batch)));
    }

private:
    // Holds its end in the sequence: stopping the sequence reports it.
    static engine::Sequence Run(int frames, UIActionEnd end) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        end.Report();
    }
    static engine::Sequence RunCountOnly(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        UIManager::GetInstance()->UpdateUIActionCount(1, false);
    }
    static engine::Sequence RunBatch(int frames, std::shared_ptr<Batch> batch) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        batch->open = false;
        UIManager::GetInstance()->PlayNextUIAction(batch->count, false);
    }
};

class ScriptedUIManager : public UIManager {
public:
    std::map<UIActionType, Handler> handlers;
    // Report latencies by record, for handlers with frames -1.
    std::map<const UIActionInfo*, int> latency;
    std::vector<UIActionInfoPtr> started;
    std::vector<long long> startedFrame;
    bool shopOpen = false;
    // Each handled action gets a widget of its own, so that a test can
    // destroy the one playing it (only those that hold their end in a token:
    // batches and count-only handlers report without one).
    std::vector<engine::Ref<FakeWidget>> widgets;

    int StartedCount(const UIActionInfoPtr& info) const {
        int n = 0;
        for (auto& s : started) n += s == info;
        return n;
    }

    void OnEnable() override {
        UIManager::OnEnable();
        for (int t = 0; t < kUIActionTypeCount; ++t)
            UIActionHandlers::Join(static_cast<UIActionType>(t), this,
                                   [this](const UIActionInfoPtr& info) { return Scripted(info); });
    }
    void OnDisable() override {
        UIActionHandlers::LeaveAll(this);
        UIManager::OnDisable();
    }

private:
    bool Scripted(const UIActionInfoPtr& info) {
        started.push_back(info);
        startedFrame.push_back(engine::Time::frameCount);
        auto it = handlers.find(info->actionType);
        if (it == handlers.end()) return false;
        Handler h = it->second;
        if (h.frames < 0) {
            auto l = latency.find(info.get());
            h.frames = l == latency.end() ? -1 : l->second;
            if (h.frames < 0) h.report = Report::Never;
        }
        if (h.report == Report::Never) return true;
        if (h.batch) {
            auto& open = batches_[info->actionType];
            if (open && open->open) {
                ++open->count;
                return true;
            }
            open = std::make_shared<Batch>();
            open->count = 1;
            NewWidget(false)->PlayBatch(h.frames, open);
            return true;
        }
        // Only a handler holding its end in a token survives being stopped.
        NewWidget(h.report == Report::PlayNext)->Play(h.frames, h.report);
        return true;
    }

    FakeWidget* NewWidget(bool listed) {
        auto* w = engine::GameObject::Create("FakeWidget")->AddComponent<FakeWidget>();
        if (listed) widgets.emplace_back(w);
        return w;
    }
    bool IsShopOpen() const override { return shopOpen; }

    std::map<UIActionType, std::shared_ptr<Batch>> batches_;
};

class UIActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetAll();
        UIActionHandlers::ResetAll();
        GameServices::Reset();
        GameServices::Get().setDamageScore = [this](int damage) { scores.push_back(damage); };
        engine_ = std::make_unique<engine::Engine>();
        camp = engine::GameObject::Create("Camp")->AddComponent<CampManager>();
        ui = engine::GameObject::Create("UIManager")->AddComponent<ScriptedUIManager>();
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(UIManager::GetInstance(), ui);
    }
    void TearDown() override {
        if (camp) camp->allUnits.clear();
        engine_.reset();
        engine::Time::timeScale = 1;
        EventManager::ResetAll();
        UIActionHandlers::ResetAll();
        GameServices::Reset();
    }

    // A unit of the camp, found by its object identifier.
    UnitPtr AddUnit(int objectID) {
        auto unit = std::make_shared<Unit>();
        unit->objectID = objectID;
        camp->allUnits.push_back(unit);
        return unit;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->Step(kFrame);
    }
    // Frames stepped until the record has started; -1 when it has not within
    // the limit.
    int FramesUntilStarted(const UIActionInfoPtr& info, int limit = 600) {
        for (int i = 0; i <= limit; ++i) {
            if (ui->StartedCount(info) > 0) return i;
            Frames();
        }
        return -1;
    }
    // Queues the payload's action.
    UIActionInfoPtr Add(UIActionPayload payload, float delay) {
        auto info = std::make_shared<UIActionInfo>(std::move(payload), delay);
        ui->AddUIAction(info);
        return info;
    }
    // Queues an action of the type with an empty payload.
    UIActionInfoPtr Add(UIActionType type, float delay) { return Add(DefaultPayload(type), delay); }
    void ExpectDrained() const {
        EXPECT_TRUE(ui->actionInfos.empty());
        EXPECT_EQ(ui->pauseActionCount, 0);
        EXPECT_EQ(ui->noPauseActionCount, 0);
        EXPECT_FALSE(ui->pauseNextAction);
        EXPECT_FALSE(ui->HaveUIAction());
    }
    std::vector<UIActionType> QueuedTypes() const {
        std::vector<UIActionType> out;
        for (auto& a : ui->actionInfos) out.push_back(a->actionType);
        return out;
    }

    std::unique_ptr<engine::Engine> engine_;
    CampManager* camp = nullptr;
    ScriptedUIManager* ui = nullptr;
    std::vector<int> scores;
};

}  // namespace tovran::uitest
