#include "presentation/KeyEventSource.h"

#include "bridge/EventManager.h"
#include "engine/ui/Input.h"

namespace tovran {

void KeyEventSource::OnEnable() {
    if (listener_) return;
    listener_ = engine::Input::AddKeyListener([](engine::KeyEventKind kind, int code) {
        if (code <= 0) return;
        if (kind == engine::KeyEventKind::Down) {
            EventManager::AnyKeyDown(code);
            EventManager::KeyDown(code);
        } else {
            EventManager::KeyUp(code);
        }
    });
}

void KeyEventSource::OnDisable() {
    if (!listener_) return;
    engine::Input::RemoveKeyListener(listener_);
    listener_ = 0;
}

}  // namespace tovran
