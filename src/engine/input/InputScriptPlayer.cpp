#include "engine/input/InputScriptPlayer.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/IdleChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// A drag moves the pointer in this many steps, one per frame at the least,
// spread over its duration: enough for enter, leave and drag events on the way.
constexpr int kDragMoves = 8;
// Frames a screenshot may take to come back before the step fails.
constexpr int kShotFrames = 30;

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Every object matching parts[i..] at or under `g` (g itself must match parts[i]).
void MatchDown(GameObject* g, const std::vector<std::string>& parts, size_t i,
               std::vector<GameObject*>& out) {
    if (g->name != parts[i]) return;
    if (i + 1 == parts.size()) {
        out.push_back(g);
        return;
    }
    for (auto& c : g->children()) MatchDown(c.get(), parts, i + 1, out);
}

// Depth-first over a tree: every object whose name starts the path.
void MatchAnywhere(GameObject* g, const std::vector<std::string>& parts,
                   std::vector<GameObject*>& out) {
    MatchDown(g, parts, 0, out);
    for (auto& c : g->children()) MatchAnywhere(c.get(), parts, out);
}

std::string Format(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
    failures_ = static_cast<int>(script_.errors.size());
}

int InputScriptPlayer::currentLine() const {
    return next_ < script_.steps.size() ? script_.steps[next_].line : 0;
}

bool InputScriptPlayer::BeforeFrame() {
    while (!quit_ && next_ < script_.steps.size()) {
        if (Play(script_.steps[next_]) == Status::Yield) return true;
        ++next_;
        phase_ = 0;
        shot_.reset();
    }
    return false;
}

void InputScriptPlayer::Fail(const ScriptStep& step, const std::string& message) {
    ++failures_;
    Log::Error(script_.source + ":" + std::to_string(step.line) + ": " + message);
}

Vec2 InputScriptPlayer::CanvasToScreen(Vec2 c) {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    Vec2 ref = Screen::IsLandscape() ? Vec2{1920, 1080} : Vec2{1080, 1920};
    return {c.x * w / ref.x, h - c.y * h / ref.y};
}

GameObject* InputScriptPlayer::FindObject(const std::string& path, std::string& error) {
    std::vector<std::string> parts = Split(path);
    for (const std::string& p : parts)
        if (p.empty()) {
            error = "'" + path + "' is not a path of names";
            return nullptr;
        }
    std::vector<GameObject*> found;
    for (Scene* scene : {Scenes::Current(), Scenes::Persistent()})
        if (scene)
            for (auto& root : scene->roots()) MatchAnywhere(root.get(), parts, found);
    for (GameObject* g : found)
        if (g->activeInHierarchy() && !g->IsMarkedForDestroy()) return g;
    Scene* scene = Scenes::Current();
    error = found.empty() ? "no object '" + path + "' in scene '" +
                                (scene ? scene->name() : std::string("(none)")) + "'"
                          : "object '" + path + "' is hidden (inactive)";
    return nullptr;
}

bool InputScriptPlayer::ObjectPoint(const std::string& path, Vec2& screen, std::string& error) {
    GameObject* g = FindObject(path, error);
    if (!g) return false;
    RectTransform* rt = RectTransform::Of(g);
    if (!rt) {
        error = "object '" + path + "' has no rectangle to point at";
        return false;
    }
    // The layout of this frame may not have run yet (an object made by the
    // last step): place it as the next frame will.
    Canvas::UpdateAll();
    Vec3 c[4];
    rt->GetWorldCorners(c);
    Vec3 centre = (c[0] + c[2]) * 0.5f;
    Camera* camera = Canvas::CameraFor(g);
    Vec3 p = camera ? camera->WorldToScreenPoint(centre) : centre;
    screen = p.xy();
    bool behind = camera && p.z <= 0;
    if (behind || p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) ||
        p.y >= static_cast<float>(Screen::height())) {
        error = "object '" + path + "' is off screen at " + Format(screen);
        return false;
    }
    return true;
}

bool InputScriptPlayer::Resolve(const ScriptStep& step, const ScriptTarget& target, Vec2& screen) {
    if (!target.given) {
        screen = Input::mousePosition();
        return true;
    }
    if (target.name.empty()) {
        screen = CanvasToScreen(target.point);
        return true;
    }
    std::string error;
    if (ObjectPoint(target.name, screen, error)) return true;
    Fail(step, error);
    return false;
}

InputScriptPlayer::Status InputScriptPlayer::Play(const ScriptStep& step) {
    using K = ScriptStep::Kind;
    double now = Time::unscaledTime;
    const bool pointer = step.kind == K::Move || step.kind == K::Press || step.kind == K::Release ||
                         step.kind == K::Click || step.kind == K::Drag;
    if (pointer && phase_ == 0 && autoHints_ && guard_) {
        if (guard_()) {
            if (guardedAt_ < 0) guardedAt_ = now;
            return Status::Yield;
        }
        // What the guard cleared (a hint) held the game mid-way: the step
        // waits until the game is idle again, so it does not land on a
        // screen still moving, or under the next hint about to open.
        if (guardedAt_ >= 0 && now - guardedAt_ < kIdleAfterGuardSeconds && !IdleChecks::IsIdle())
            return Status::Yield;
        guardedAt_ = -1;
    }
    switch (step.kind) {
        case K::Move:
        case K::Press:
        case K::Release:
        case K::Click:
            return PlayPointer(step);
        case K::Drag:
            return PlayDrag(step);
        case K::Hints:
            autoHints_ = step.text != "manual";
            return Status::Done;
        case K::Key:
            // Down in one frame, up in the next, as a finger on a key.
            if (phase_ > 1) return Status::Done;
            Input::QueueKey(step.key, phase_ == 0);
            ++phase_;
            return Status::Yield;
        case K::Wait:
            if (phase_++ == 0) started_ = now;
            // Frame steps are sums of floats: a hair of slack keeps `wait 0.5`
            // at 30 frames of 1/60.
            return now - started_ >= step.seconds - 1e-4 ? Status::Done : Status::Yield;
        case K::WaitIdle: {
            if (phase_++ == 0) started_ = now;
            // What the guard clears (an open hint) is part of the waiting.
            if (autoHints_ && guard_ && now - started_ + 1e-4 < step.seconds && guard_())
                return Status::Yield;
            std::vector<std::string> busy = IdleChecks::Busy();
            if (busy.empty()) return Status::Done;
            if (now - started_ + 1e-4 < step.seconds) return Status::Yield;
            std::string names;
            for (const std::string& b : busy) names += (names.empty() ? "" : ", ") + b;
            char secs[32];
            std::snprintf(secs, sizeof secs, "%g", step.seconds);
            Fail(step, std::string("still busy after ") + secs + " s: " + names);
            return Status::Done;
        }
        case K::Screenshot:
            return PlayScreenshot(step);
        case K::ExpectObject: {
            std::string error;
            if (!FindObject(step.text, error)) Fail(step, error);
            return Status::Done;
        }
        case K::Quit:
            quit_ = true;
            if (Engine* e = Engine::Current()) e->Quit();
            return Status::Done;
    }
    return Status::Done;
}

InputScriptPlayer::Status InputScriptPlayer::PlayPointer(const ScriptStep& step) {
    using K = ScriptStep::Kind;
    if (phase_ == 0) {
        if (!Resolve(step, step.from, from_)) return Status::Done;
        if (step.kind == K::Move || step.kind == K::Click) Input::QueuePointerMove(from_);
        if (step.kind != K::Move)
            Input::QueuePointerButton(step.button, step.kind != K::Release, from_);
        phase_ = 1;
        return Status::Yield;
    }
    // A click lifts the button one frame after it went down.
    if (step.kind == K::Click && phase_ == 1) {
        Input::QueuePointerButton(step.button, false, from_);
        phase_ = 2;
        return Status::Yield;
    }
    return Status::Done;
}

InputScriptPlayer::Status InputScriptPlayer::PlayDrag(const ScriptStep& step) {
    double now = Time::unscaledTime;
    if (phase_ == 0) {
        if (!Resolve(step, step.from, from_) || !Resolve(step, step.to, to_)) return Status::Done;
        Input::QueuePointerMove(from_);
        Input::QueuePointerButton(step.button, true, from_);
        started_ = now;
        phase_ = 1;
        return Status::Yield;
    }
    if (phase_ <= kDragMoves) {
        // Move n of the drag waits until n/kDragMoves of its time has passed.
        double due = step.seconds * phase_ / kDragMoves;
        if (now - started_ + 1e-4 >= due) {
            float t = static_cast<float>(phase_) / kDragMoves;
            Input::QueuePointerMove(from_ + (to_ - from_) * t);
            ++phase_;
        }
        return Status::Yield;
    }
    if (phase_ == kDragMoves + 1) {
        Input::QueuePointerButton(step.button, false, to_);
        ++phase_;
        return Status::Yield;
    }
    return Status::Done;
}

InputScriptPlayer::Status InputScriptPlayer::PlayScreenshot(const ScriptStep& step) {
    if (phase_ == 0) {
        if (!capture_) {
            Log::Warning(script_.source + ":" + std::to_string(step.line) + ": screenshot " +
                         step.text + " skipped: this run draws no picture");
            return Status::Done;
        }
        auto shot = std::make_shared<Shot>();
        shot_ = shot;
        std::weak_ptr<Shot> weak = shot;
        capture_(step.text, [weak](bool ok) {
            if (auto s = weak.lock()) {
                s->done = true;
                s->ok = ok;
            }
        });
    }
    if (shot_ && shot_->done) {
        if (!shot_->ok) Fail(step, "cannot write the screenshot " + step.text);
        return Status::Done;
    }
    if (phase_++ >= kShotFrames) {
        Fail(step, "the screenshot " + step.text + " was not taken");
        return Status::Done;
    }
    return Status::Yield;
}

}  // namespace engine
