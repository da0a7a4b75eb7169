#include "presentation/KeyEventSource.h"

#include "bridge/EventManager.h"
#include "engine/ui/Input.h"
#include "ui/options/InputManager.h"

namespace tovran {

void KeyEventSource::OnEnable() {
    if (listener_) return;
    listener_ = engine::Input::AddKeyListener([](engine::KeyEventKind kind, int code) {
        if (code <= 0) return;
        if (kind == engine::KeyEventKind::Down) {
            // A key the rebinding panel waits for is its new binding and
            // nothing else; any other key acts as the hotkey bound to it.
            InputManager* input = InputManager::GetInstance();
            const bool captured = input->capturesKeys;
            EventManager::AnyKeyDown(code);
            if (captured) return;
            if (const int handlerKey = input->HandlerKeyOf(code)) EventManager::KeyDown(handlerKey);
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
