#include "ui/shell/UIActionQueue.h"

#include <algorithm>
#include <string>

#include "battle/BattleActionRules.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/shell/UIActionHandlers.h"

namespace tovran {

namespace {
bool Play(const UIActionInfoPtr& info) {
    return UIActionHandlers::Play(info);
}

[[gnu::cold, gnu::noinline]] void UnknownTypeSkipped(UIActionType type) {
    engine::Log::Error("UIAction: unknown action type " + std::to_string(static_cast<int>(type)) +
                       ", skipped");
}
}  // namespace

// The idle watch. A queue that holds actions while nothing is outstanding and
// no start is pending has nobody left to report an end, so it would wait
// forever (for example a pausing action whose handler counted its end through
// UpdateUIActionCount, which never plays the next one). Such a queue is played
// on from here, one frame later.
void UIActionQueue::WatchIdleQueue() {
    if (actions_.empty() || pumping_) return;
    if (pauseActionCount > 0 || noPauseActionCount > 0 || *pendingStarts_ > 0) return;
    engine::Log::WarningOf([&] {
        return "UIAction: queue of " + std::to_string(actions_.size()) +
               " held with nothing playing; playing on";
    });
    PlayNextUIAction(0, false);
}

float UIActionQueue::SanitizeDelay(float delayTime) {
    // Negative and NaN delays mean "no pause".
    return delayTime > 0 ? delayTime : 0.0f;
}

bool UIActionQueue::IsQueued(const UIActionInfoPtr& actionInfo) const {
    return std::find(actions_.begin(), actions_.end(), actionInfo) != actions_.end();
}

void UIActionQueue::ClearActions() {
    actions_.clear();
    waiting_.fill(0);
}

void UIActionQueue::AddUIAction(UIActionInfoPtr actionInfo) {
    if (!actionInfo) return;
    if (!AcceptsActions()) return;
    if (actionLogOpen_) WriteActionLog(*actionInfo);
    actionInfo->delayTime = SanitizeDelay(actionInfo->delayTime);
    if (!actions_.empty() || pauseActionCount > 0) {
        // The queue takes the caller's hold on the record over.
        const UIActionInfo* const added = actionInfo.get();
        const UIActionType type = actionInfo->actionType;
        if (type == UIActionType::CardOption || type == UIActionType::ShowCard) {
            // Choices and shown cards go right after the last coin pop, so a
            // reward never covers the coins it follows, but ahead of the rest.
            auto at = actions_.begin();
            if (Waiting(UIActionType::PopCoin) > 0) {
                for (size_t i = actions_.size(); i-- > 0;) {
                    if (actions_[i]->actionType == UIActionType::PopCoin) {
                        at = actions_.begin() + static_cast<std::ptrdiff_t>(i + 1);
                        break;
                    }
                }
            }
            actions_.insert(at, std::move(actionInfo));
        } else {
            actions_.push_back(std::move(actionInfo));
        }
        NoteQueued(type);
        Trace("add", added, 0);
        return;
    }
    actions_.push_back(actionInfo);
    NoteQueued(actionInfo->actionType);
    Trace("add", actionInfo.get(), 0);
    // The queue's sequences have names short enough to be held in place: most
    // actions start one, and a longer name would be made on the heap for each.
    owner_.StartSequence("UIActionStart", PlayUIActionDelay(std::move(actionInfo)));
}

engine::Sequence UIActionQueue::PlayUIActionDelay(UIActionInfoPtr actionInfo) {
    // The counter is shared so that a sequence outliving its manager (stopped
    // late during a scene change) touches nothing freed.
    std::shared_ptr<int> pending = pendingStarts_;
    ++*pending;
    struct Done {
        std::shared_ptr<int> n;
        ~Done() { --*n; }
    } done{pending};
    co_await engine::WaitEndOfFrame{};
    PlayUIAction(actionInfo);
}

void UIActionQueue::PlayUIAction(const UIActionInfoPtr& actionInfo) {
    if (pauseNextAction) return;
    // Played already, by a reported end that reached it first, or dropped with
    // the queue: a deferred start never starts an action twice.
    if (!IsQueued(actionInfo)) return;
    UIAction(actionInfo);
}

// ---------------------------------------------------------------------------
// Playing

void UIActionQueue::UIAction(const UIActionInfoPtr& actionInfo) {
    if (!actionInfo || !IsQueued(actionInfo)) {
        engine::Log::Warning("UIAction: action started twice, ignored");
        return;
    }
    if (pumping_) {
        RunAction(actionInfo);
        return;
    }
    // The delay-0 cascade: every start that lets the next one go asks for it
    // (pumpRequested_) and this loop plays it, so a thousand actions that do
    // not pause need a thousand turns of the loop, not a thousand frames of
    // the stack.
    struct Pump {
        UIActionQueue& m;
        explicit Pump(UIActionQueue& manager) : m(manager) {
            m.pumping_ = true;
            m.pumpRequested_ = false;
        }
        ~Pump() {
            m.pumping_ = false;
            m.pumpRequested_ = false;
        }
    } pump(*this);
    RunAction(actionInfo);
    while (pumpRequested_) {
        pumpRequested_ = false;
        if (pauseActionCount > 0 || actions_.empty()) break;
        pauseNextAction = false;
        RunAction(actions_.front());
    }
}

void UIActionQueue::RunAction(const UIActionInfoPtr& actionInfo) {
    UIActionInfo* const started = actionInfo.get();
    started->delayTime = SanitizeDelay(started->delayTime);
    if (started->delayTime > 0) {
        pauseNextAction = true;
        ++pauseActionCount;
    } else {
        ++noPauseActionCount;
    }
    Trace("start", started, 0);
    // Keeps the record alive while it is dispatched. Almost every start is the
    // head's: its record is taken off the front as it is, without a search, a
    // shift of the rest or one more holder counted (actionInfo may be that
    // very head and is not read from here on).
    UIActionInfoPtr info;
    if (!actions_.empty() && actions_.front().get() == started) {
        info = std::move(actions_.front());
        actions_.pop_front();
        NoteLeft(started->actionType);
    } else {
        info = actionInfo;
        auto it = std::find(actions_.begin(), actions_.end(), info);
        if (it != actions_.end()) {
            actions_.erase(it);
            NoteLeft(started->actionType);
        }
    }

    const ActionEnd end = Dispatch(info);

    // Some dispatches change the delay; read it again.
    const float delay = SanitizeDelay(info->delayTime);
    if (end == ActionEnd::ByHandler) {
        // The handler reports the end. A clock on top of it would count the
        // same action twice and let the queue run ahead, so a timed delay
        // here waits for the handler like 999 does.
        if (delay > 0 && delay < kUIWaitForHandler) {
            engine::Log::WarningOf([&] {
                return std::string("UIAction: ") + std::string(ToString(info->actionType)) +
                       " ends by its handler; delay " + std::to_string(delay) + " waits for it";
            });
        }
        if (delay == 0) PlayNextUIAction(0, false);
        return;
    }
    if (delay == 0) {
        PlayNextUIAction(1, false);
    } else if (delay < kUIWaitForHandler) {
        owner_.StartSequence("UIActionPause", PlayNextUIActionDelay(delay));
    } else {
        // Nothing will report this action's end: count it now instead of
        // holding the queue forever. A handler that is missing (nothing is
        // drawn) is normal; a type that never has one is the sender's slip.
        if (end == ActionEnd::ByType) {
            engine::Log::WarningOf([&] {
                return std::string("UIAction: ") + std::string(ToString(info->actionType)) +
                       " has no handler to wait for; ended at once";
            });
        }
        PlayNextUIAction(1, false);
    }
}

engine::Sequence UIActionQueue::PlayNextUIActionDelay(float delayTime) {
    co_await engine::WaitSeconds{delayTime};
    PlayNextUIAction(1, false);
}

// ---------------------------------------------------------------------------
// Ending

void UIActionQueue::UpdateUIActionCount(int count, bool log) {
    Trace("count", nullptr, count, log);
    // With no pausing action outstanding nothing may hold a deferred start
    // back: a flag left set here would stop every later start.
    if (count < 1) {
        if (pauseActionCount <= 0) pauseNextAction = false;
        return;
    }
    int& n = noPauseActionCount;
    int& p = pauseActionCount;
    if (n >= count) {
        n -= count;
    } else if (n < 1) {
        p -= count;
    } else {
        p -= count - n;
        n = 0;
    }
    // More ends than started actions: a handler reported twice. Going below 0
    // would let the next pausing action run without waiting, so the surplus is
    // dropped.
    if (p < 0 || n < 0) {
        engine::Log::WarningOf([&] {
            return "UIAction: " + std::to_string(-std::min(p, 0) - std::min(n, 0)) +
                   " more ends than started actions, ignored";
        });
        p = std::max(p, 0);
        n = std::max(n, 0);
    }
    if (p <= 0) pauseNextAction = false;
}

void UIActionQueue::PlayNextUIAction(int count, bool log) {
    UpdateUIActionCount(count, log);
    if (pauseActionCount > 0) return;
    pauseNextAction = false;
    if (actions_.empty()) return;
    if (pumping_) {
        pumpRequested_ = true;
        return;
    }
    UIAction(actions_.front());
}

void UIActionQueue::TraceLine(const char* what, const UIActionInfo* info, int count) const {
    std::string line = std::string("UIAction ") + what;
    if (info) {
        line += " " + std::string(ToString(info->actionType)) + " delay " +
                std::to_string(info->delayTime);
    } else {
        line += " " + std::to_string(count);
    }
    line += " queue " + std::to_string(actions_.size()) + " pause " +
            std::to_string(pauseActionCount) + " nopause " + std::to_string(noPauseActionCount);
    engine::Log::Info(line);
}

UIActionQueue::ActionEnd UIActionQueue::Dispatch(const UIActionInfoPtr& info) {
    switch (info->actionType) {
        case UIActionType::SkillEffect:
        case UIActionType::EquipEffect:
        case UIActionType::UnitAttack:
        case UIActionType::UnitHP:
        case UIActionType::UnitAttribute:
        case UIActionType::UnitBuffs:
        case UIActionType::BuffTrigger:
        case UIActionType::BuffTimesTrigger:
        case UIActionType::ShowButton:
        case UIActionType::LibraryTop:
            Play(info);
            return ActionEnd::ByType;
        case UIActionType::ActionDelay:
            // Only its delay matters: the clock (or nothing) ends it.
            Play(info);
            return ActionEnd::ByType;
        case UIActionType::SelfEffect:
            // A shown effect reports its own end; updating or removing an
            // attached one ends at once.
            return Play(info) ? ActionEnd::ByHandler : ActionEnd::Skipped;
        case UIActionType::ShowDamage:
            Play(info);
            if (const auto* damage = info->As<ShowDamagePayload>())
                BattleActionRules::DamageShown(damage->unitObjectID, damage->damage);
            return ActionEnd::ByType;
        case UIActionType::UnitDeath:
            // The unit leaves its camp before its widget plays the death.
            if (const auto* death = info->As<UnitDeathPayload>())
                BattleActionRules::UnitDeathShown(death->unitObjectID);
            Play(info);
            return ActionEnd::ByType;
        case UIActionType::SummonActive:
            Play(info);  // the new unit's widget on its slot
            if (const auto* summon = info->As<SummonActivePayload>())
                BattleActionRules::SummonShown(summon->unitObjectID);
            return ActionEnd::ByType;
        case UIActionType::SelectCard:
            if (!Play(info)) return ActionEnd::Skipped;
            ReleaseMiddleChoosePause(info);
            return ActionEnd::ByHandler;
        case UIActionType::DropOutUnit:
        case UIActionType::AttackAction:
        case UIActionType::UnderAttack:
        case UIActionType::SummonAttack:
            // A unit (or card) that is gone has nothing to animate: the action
            // is over at once, its delay dropped, and the next one starts in
            // the same call.
            if (Play(info)) return ActionEnd::ByHandler;
            info->delayTime = 0;
            return ActionEnd::Skipped;
        case UIActionType::MoveCard:
        case UIActionType::ShowCard:
        case UIActionType::CardOption:
        case UIActionType::Dialog:
        case UIActionType::PlayerEnergy:
        case UIActionType::EXP:
        case UIActionType::PopCoin:
        case UIActionType::PopEXP:
            // Played by a widget, panel or counter that reports the end; with
            // nothing to play it, the action ends here.
            return Play(info) ? ActionEnd::ByHandler : ActionEnd::Skipped;
    }
    UnknownTypeSkipped(info->actionType);
    return ActionEnd::Skipped;
}

void UIActionQueue::ReleaseMiddleChoosePause(const UIActionInfoPtr& info) {
    // A choice among cards moved to the middle counts its own pause at once;
    // the next reported end plays the queue on.
    const auto* choice = info->As<SelectCardPayload>();
    if (info->delayTime <= 0 || !choice || !choice->skill ||
        choice->skill->skillTargetType != UnitType::MiddleChooseCard)
        return;
    pauseActionCount = std::max(pauseActionCount - 1, 0);
    if (pauseActionCount <= 0) pauseNextAction = false;
}

bool UIActionQueue::Queued(UIActionType first, UIActionType second) const {
    return std::any_of(actions_.begin(), actions_.end(), [&](const UIActionInfoPtr& a) {
        return a->actionType == first || a->actionType == second;
    });
}

bool UIActionQueue::HaveUIAction() const {
    return noPauseActionCount > 0 || pauseActionCount > 0 || !actions_.empty();
}

bool UIActionQueue::IsMoveActionContainsCard(const ItemPtr& card) const {
    if (!card || Waiting(UIActionType::MoveCard) == 0) return false;
    return std::any_of(actions_.begin(), actions_.end(), [&](const UIActionInfoPtr& a) {
        const auto* move = a->As<MoveCardPayload>();
        return move && move->card == card;
    });
}

}  // namespace tovran
