#include "ui/options/InputManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"

namespace tovran {

namespace {

std::unique_ptr<InputManager>& Instance() {
    static std::unique_ptr<InputManager> instance;
    return instance;
}

}  // namespace

InputManager* InputManager::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<InputManager>();
        instance->hotkeyDB = HotkeyDB::LoadDB();
        if (!instance->hotkeyDB) {
            engine::Log::Error("hotkeys: no hotkey table; the keys keep their plain meaning");
            instance->hotkeyDB = std::make_shared<HotkeyDB>();
            instance->hotkeyDB->Build();
        }
        instance->LoadHotkey();
    }
    return instance.get();
}

void InputManager::ResetInstance() {
    Instance().reset();
}

void InputManager::LoadHotkey() {
    hotkeys.clear();
    hotkeyArray.fill(nullptr);
    for (size_t i = 0; i < hotkeyDB->hotkeys.size(); ++i) {
        const HotkeyPtr& row = hotkeyDB->hotkeys[i];
        if (!row) continue;
        HotkeyPtr copy = row->Clone();
        copy->customKeyCode =
            SaveManager::Get(SaveKeys::CustomKeyCode(static_cast<int>(i), row->customKeyCode));
        hotkeys.push_back(copy);
        if (copy->ID >= 0 && copy->ID < HotkeyDB::kHotkeyIDCount &&
            !hotkeyArray[static_cast<size_t>(copy->ID)])
            hotkeyArray[static_cast<size_t>(copy->ID)] = copy;
    }
}

std::vector<HotkeyPtr> InputManager::GetShowHotkeys() const {
    std::vector<HotkeyPtr> shown;
    for (const HotkeyPtr& h : hotkeys)
        if (h->isShow) shown.push_back(h);
    return shown;
}

std::string InputManager::GetKeyNameByID(int ID) const {
    if (ID < 0 || ID >= HotkeyDB::kHotkeyIDCount) return "";
    const HotkeyPtr& h = hotkeyArray[static_cast<size_t>(ID)];
    return h ? hotkeyDB->KeyName(h->customKeyCode) : "";
}

int InputManager::PositionOf(const HotkeyPtr& hotkey) const {
    auto it = std::find(hotkeys.begin(), hotkeys.end(), hotkey);
    return it == hotkeys.end() ? -1 : static_cast<int>(it - hotkeys.begin());
}

int InputManager::TableBinding(int position) const {
    HotkeyPtr row = hotkeyDB->GetKeyByIndex(position);
    return row ? row->customKeyCode : 0;
}

void InputManager::Store(const HotkeyPtr& hotkey) const {
    // By the copy's own position: identifiers may repeat in faulty content,
    // and the stored key of one hotkey must never land on another's.
    const int position = PositionOf(hotkey);
    if (position < 0) return;
    SaveManager::Set(SaveKeys::CustomKeyCode(position, TableBinding(position)),
                     hotkey->customKeyCode);
}

void InputManager::ChangeHotKey(const HotkeyPtr& hotkey, int key) {
    if (!hotkey || PositionOf(hotkey) < 0) return;
    if (!hotkeyDB->IsBindable(key) || key == hotkey->customKeyCode) return;
    const int old = hotkey->customKeyCode;
    // Every holder gives the key up, so that it ends bound once: the first
    // shown one takes the old key in exchange, any other holder is left
    // without a key.
    bool oldTaken = false;
    for (const HotkeyPtr& other : hotkeys) {
        if (other == hotkey || other->customKeyCode != key) continue;
        if (other->isShow && !oldTaken && old != 0) {
            other->customKeyCode = old;
            oldTaken = true;
        } else {
            other->customKeyCode = 0;
        }
        Store(other);
    }
    // The old key is free now: a hidden hotkey whose own key it is gets it back.
    if (!oldTaken && old != 0) {
        for (size_t i = 0; i < hotkeys.size(); ++i) {
            const HotkeyPtr& hidden = hotkeys[i];
            if (hidden == hotkey || hidden->isShow) continue;
            if (TableBinding(static_cast<int>(i)) != old) continue;
            hidden->customKeyCode = old;
            Store(hidden);
        }
    }
    hotkey->customKeyCode = key;
    Store(hotkey);
}

void InputManager::DefaultHotKeys() {
    for (size_t i = 0; i < hotkeys.size(); ++i) {
        hotkeys[i]->customKeyCode = TableBinding(static_cast<int>(i));
        Store(hotkeys[i]);
    }
}

int InputManager::HandlerKeyOf(int pressedKey) const {
    if (pressedKey <= 0) return 0;
    for (const HotkeyPtr& h : hotkeys)
        if (h->customKeyCode == pressedKey) return h->defaultKeyCode;
    // A hotkey's default key that the player moved elsewhere does nothing.
    for (const HotkeyPtr& h : hotkeys)
        if (h->defaultKeyCode == pressedKey) return 0;
    return pressedKey;
}

}  // namespace tovran
