/*
 * Holds an on/off state, mirrors it in a graphic and keeps it in step with an optional group.
 * Clicks and both setters lead to Set, which asks the group's rules first, then stores, switches
 * the others off, updates the mark and notifies last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_.Reset(group);
    if (group) {
        group->RegisterToggle(this);
        // Joining while on switches the group's other toggles off, with their callbacks.
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        ShowGraphic();  // the mark may have been attached since
        return;
    }
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that does not allow none stays on.
    if (!on && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1) return;
    // Set before telling the group: with A on and B turning on, ActiveToggles then counts two, so
    // the check above lets A go off.
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->gameObject()->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !interactable() || !isActiveAndEnabled()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
