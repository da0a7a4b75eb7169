// Thousands of mixed actions with random delays, report latencies and widgets
// destroyed mid-play: the battle engine's wait for the interface must end
// within a bounded number of frames, and the queue must drain clean.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "battle/GameManager.h"
#include "data/Skill.h"
#include "engine/core/Log.h"
#include "uiaction_fixture.h"

namespace tovran::uitest {
namespace {

using T = UIActionType;

TEST_F(UIActionTest, RandomMixDrainsWithinBoundedFrames) {
    // Misfit delays and dead queues are logged by design; keep the console quiet.
    const bool logWasOn = engine::Log::IsEnabled();
    engine::Log::SetEnabled(false);
    struct Restore {
        bool on;
        ~Restore() { engine::Log::SetEnabled(on); }
    } restore{logWasOn};
    std::mt19937 rng(20261231u);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    // Handler types report after the latency each action carries; the move
    // pipeline and the event-card display report in batches.
    for (T t : {T::DropOutUnit, T::CardOption, T::AttackAction, T::UnderAttack, T::SummonAttack,
                T::PlayerEnergy, T::EXP, T::PopCoin, T::PopEXP, T::SelfEffect, T::SelectCard}) {
        ui->handlers[t] = {.frames = -1};
    }
    ui->handlers[T::Dialog] = {.frames = -1, .report = Report::CountOnly};
    ui->handlers[T::MoveCard] = {.frames = 3, .batch = true};
    ui->handlers[T::ShowCard] = {.frames = 2, .batch = true};
    auto middle = std::make_shared<Skill>();
    middle->skillTargetType = UnitType::MiddleChooseCard;

    const float delays[] = {
        0, 0, 0, 0, 0.05f, 0.2f, kUIWaitForHandler, kUIWaitForHandler, -1, std::nanf("")};
    std::vector<UIActionInfoPtr> raisedInfos;
    constexpr int kActions = 3000;
    long long bound = 200;
    auto killSome = [&] {
        if (!chance(3)) return;
        std::vector<FakeWidget*> live;
        for (auto& w : ui->widgets)
            if (w && w->RunningSequenceCount() > 0) live.push_back(w.Get());
        if (!live.empty())
            engine::Destroy(
                live[static_cast<size_t>(pick(static_cast<int>(live.size())))]->gameObject());
    };
    auto checkCounters = [&] {
        ASSERT_GE(ui->pauseActionCount, 0);
        ASSERT_GE(ui->noPauseActionCount, 0);
    };

    int raised = 0;
    while (raised < kActions) {
        for (int k = pick(7); k > 0 && raised < kActions; --k, ++raised) {
            const T type = static_cast<T>(pick(kUIActionTypeCount));
            const float delay = delays[pick(10)];
            const int latency = pick(7);
            UIActionInfoPtr info;
            if (type == T::SelectCard && chance(20)) {
                // A choice among middle cards: releases its own pause, its
                // window never reports.
                info = std::make_shared<UIActionInfo>(SelectCardPayload{.skill = middle},
                                                      kUIWaitForHandler);
                ui->latency[info.get()] = -1;
            } else {
                info = std::make_shared<UIActionInfo>(DefaultPayload(type), delay);
                ui->latency[info.get()] = latency;
            }
            raisedInfos.push_back(info);
            EventManager::OnUIActionEvent.Raise(info);
            bound += (delay > 0 && delay < kUIWaitForHandler ? 13 : 0) + latency + 4;
        }
        killSome();
        Frames();
        checkCounters();
        if (HasFatalFailure()) return;
    }

    // The battle engine's own wait between turns: it re-tests after each
    // drawn frame whether a choice or dialogue is pending, a pop-up is open
    // or actions wait, and its sequence ends when none holds.
    auto* game = engine::GameObject::Create("Battle")->AddComponent<GameManager>();
    game->StartWaitChangeCamp();
    auto waiting = [&] { return game->RunningSequenceCount() > 0; };
    ASSERT_TRUE(waiting());
    long long frames = 0;
    while ((waiting() || ui->HaveUIAction()) && frames < bound) {
        killSome();
        Frames();
        checkCounters();
        if (HasFatalFailure()) return;
        ++frames;
    }
    ASSERT_LT(frames, bound) << "the queue did not drain: queue " << ui->actionInfos.size()
                             << " pause " << ui->pauseActionCount << " nopause "
                             << ui->noPauseActionCount << " wait " << waiting() << " head "
                             << (ui->actionInfos.empty()
                                     ? -1
                                     : static_cast<int>(ui->actionInfos[0]->actionType))
                             << " raise-phase frames " << engine::Time::frameCount;
    ExpectDrained();

    // Every action played exactly once.
    std::map<const UIActionInfo*, int> plays;
    for (auto& info : ui->started) ++plays[info.get()];
    ASSERT_EQ(plays.size(), static_cast<size_t>(kActions));
    for (size_t i = 0; i < raisedInfos.size(); ++i)
        EXPECT_EQ(plays[raisedInfos[i].get()], 1) << "action " << i;
}

}  // namespace
}  // namespace tovran::uitest
