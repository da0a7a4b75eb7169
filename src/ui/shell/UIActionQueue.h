#pragma once
// The queue of user-interface actions. The battle engine never draws and never
// waits for a picture; it raises each visible consequence as an action, and
// the queue plays the actions one after another, each for its own time, while
// the rules run ahead. It answers the questions the battle engine polls (is
// an action of a kind waiting, is anything waiting or playing, how long is
// the queue).
//
// Order rules in short:
// - an idle queue starts a new action once the frame has been drawn;
// - an action with delay 0 does not pause: it starts, and the next one starts
//   in the same call; one with 0 < delay < kUIWaitForHandler pauses for that
//   many seconds of game time; one with kUIWaitForHandler pauses until its
//   handler reports its end (PlayNextUIAction / UpdateUIActionCount);
// - card options and shown cards go right after the last coin pop;
// - ends are not matched to actions: they are taken from the non-pausing
//   count first; nothing starts while a pausing action is outstanding.
//
// Each started action goes to its handler (UIActionHandlers); with none the
// visible step is skipped and the action ends at once, so the queue runs
// headless. The battle rules that take effect when an action plays
// (BattleActionRules) are called from the dispatch, drawn or not.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "bridge/UIActionInfo.h"
#include "bridge/UIActionType.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace tovran {

class UIActionQueue {
public:
    // Timed steps run as sequences of the owner and stop with it.
    explicit UIActionQueue(engine::Component& owner) : owner_(owner) {}
    virtual ~UIActionQueue() = default;
    UIActionQueue(const UIActionQueue&) = delete;
    UIActionQueue& operator=(const UIActionQueue&) = delete;

    // Index 0 is the head; an action leaves the queue when it starts. Read
    // here; changed only by the queue's own steps and ClearActions, which
    // keep the count of waiting actions of each type with it.
    const std::deque<UIActionInfoPtr>& actionInfos = actions_;
    // Started pausing actions (delay above 0) whose end has not been counted.
    int pauseActionCount = 0;
    // Started non-pausing actions (delay 0) whose end has not been counted.
    int noPauseActionCount = 0;
    // Set when a pausing action starts; while set, a deferred start does nothing.
    bool pauseNextAction = false;
    // Diagnostic switch: one log line per queued, started and counted action.
    bool openLog = false;

    // Queues an action and, when the queue is idle, starts it once the frame
    // has been drawn.
    void AddUIAction(UIActionInfoPtr actionInfo);
    // Starts the action unless a pausing action has started meanwhile.
    void PlayUIAction(const UIActionInfoPtr& actionInfo);
    // Starts one queued action. An action that is no longer queued has already
    // started and is not started again.
    void UIAction(const UIActionInfoPtr& actionInfo);
    // Counts `count` ended actions without starting the next one.
    void UpdateUIActionCount(int count, bool openLog);
    // Counts `count` ended actions, then plays the head when no pausing action
    // is outstanding. Every handler reports the end of its action through this.
    void PlayNextUIAction(int count, bool openLog);

    // True while an action of that type waits in the queue (started ones do not).
    bool HaveAction(UIActionType actionType) const {
        return Counted(actionType) ? Waiting(actionType) > 0 : Queued(actionType, actionType);
    }
    // True while an action of either type waits in the queue.
    bool HaveActionOf(UIActionType first, UIActionType second) const {
        if (Counted(first) && Counted(second)) return Waiting(first) + Waiting(second) > 0;
        return Queued(first, second);
    }
    // True while any action waits or is still playing.
    bool HaveUIAction() const;
    size_t QueueLength() const { return actions_.size(); }
    // Drops every waiting action without playing it (started ones still end
    // as they would).
    void ClearActions();
    // True when a MoveCard action for that very card waits in the queue.
    bool IsMoveActionContainsCard(const ItemPtr& card) const;

    // The idle watch, once a frame: a queue that holds actions while nothing
    // is outstanding and no start is pending has nobody left to report an end;
    // it is played on from here.
    void WatchIdleQueue();

    // The action log: one line per action the rules raise (as it is queued),
    // its type and its identifying fields, so that a run played on screen
    // can be compared with the same run played by the simulator. The log is
    // the process's, kept across scenes; an empty path closes it.
    // Left out: the dialogue actions (the interface's own) and a top card
    // state that repeats the last one written; the rules' start of a
    // dialogue has its line.
    static bool OpenActionLog(const std::string& path);
    static std::string ActionLogLine(const UIActionInfo& info);
    static void LogDialogStart(int dialogID);

protected:
    // False while the owner takes no actions (the main menu). Every owner
    // answers it itself: a body here would be guessed at and tried first at
    // each action added.
    virtual bool AcceptsActions() const = 0;

private:
    engine::Sequence PlayUIActionDelay(UIActionInfoPtr actionInfo);
    engine::Sequence PlayNextUIActionDelay(float delayTime);

    // Steps of a start: count it, take it out of the queue, dispatch it, then
    // end it by its delay.
    void RunAction(const UIActionInfoPtr& actionInfo);
    // Who ends a started action: the dispatcher by its type (or, for a timed
    // delay, the clock), the dispatcher because there was nothing to play it,
    // or the handler that plays it.
    enum class ActionEnd { ByType, Skipped, ByHandler };
    ActionEnd Dispatch(const UIActionInfoPtr& actionInfo);
    // A choice among cards moved to the middle counts its own pause at once.
    void ReleaseMiddleChoosePause(const UIActionInfoPtr& actionInfo);
    // A negative or NaN delay is 0 (no pause).
    static float SanitizeDelay(float delayTime);
    bool IsQueued(const UIActionInfoPtr& actionInfo) const;
    // A line per queue step only when the log is switched on: the check is
    // inline, as every queued, started and counted action asks it.
    void Trace(const char* what, const UIActionInfo* info, int count, bool force = false) const {
        if (openLog || force) TraceLine(what, info, count);
    }
    [[gnu::cold]] void TraceLine(const char* what, const UIActionInfo* info, int count) const;
    // The action log's line of a queued action (UIActionQueueLog.cpp); asked
    // only while the log is open.
    [[gnu::cold]] static void WriteActionLog(const UIActionInfo& info);
    static inline bool actionLogOpen_ = false;

    // A type counted in waiting_ (every type the payloads give).
    static bool Counted(UIActionType type) {
        return static_cast<unsigned>(type) < static_cast<unsigned>(kUIActionTypeCount);
    }
    void NoteQueued(UIActionType type) {
        if (Counted(type)) ++waiting_[static_cast<size_t>(type)];
    }
    void NoteLeft(UIActionType type) {
        if (Counted(type)) --waiting_[static_cast<size_t>(type)];
    }
    // How many actions of a type wait: the rules ask whether one does many
    // times per action they raise, and the records are spread in memory.
    size_t Waiting(UIActionType type) const { return waiting_[static_cast<size_t>(type)]; }
    // Whether an action of either type waits, by a walk of the queue.
    bool Queued(UIActionType first, UIActionType second) const;

    std::deque<UIActionInfoPtr> actions_;
    std::array<uint32_t, kUIActionTypeCount> waiting_{};
    engine::Component& owner_;
    // The delay-0 cascade runs as a loop: a start that ends at once asks for the
    // next head instead of starting it from inside itself.
    bool pumping_ = false;
    bool pumpRequested_ = false;
    // Deferred starts waiting for the end of the frame (they keep the idle
    // watch from kicking a queue that is about to start). Shared with the
    // sequences, which may be stopped after the queue is gone.
    std::shared_ptr<int> pendingStarts_ = std::make_shared<int>(0);
};

}  // namespace tovran
