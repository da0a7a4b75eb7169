/*
 * Reads the hotkey table from JSON and answers lookups by position, identifier and key code.
 * LoadDB parses the file and then runs Build, which derives the name array and the list of
 * bindable codes from enableCustomKeys. KeyName and IsBindable read only those derived members, so
 * Build must run again after enableCustomKeys changes. The hotkey lookups scan the list itself and
 * need no such step.
 */
#include "data/HotkeyDB.h"

#include <algorithm>

#include "data/JsonReader.h"
#include "data/LanguageManager.h"
#include "data/TableLoader.h"
#include "engine/core/Log.h"

namespace tovran {

void ReadJson(const Json& j, JsonPath& path, KeyCodeData& out) {
    JsonObject o(j, path);
    o.Need("keyCode", out.keyCode).Get("name", out.name).Done();
}

void ReadJson(const Json& j, JsonPath& path, Hotkey& out) {
    JsonObject o(j, path);
    o.Get("name", out.name)
        .Need("ID", out.ID)
        .Get("customKeyCode", out.customKeyCode)
        .Get("defaultKeyCode", out.defaultKeyCode)
        .Get("isShow", out.isShow)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, HotkeyDB& out) {
    JsonObject o(j, path);
    o.Need("hotkeys", out.hotkeys).Get("enableCustomKeys", out.enableCustomKeys).Done();
}

std::shared_ptr<HotkeyDB> HotkeyDB::LoadDB() {
    std::shared_ptr<HotkeyDB> table = TableLoader::Load<HotkeyDB>("HotkeyDB");
    if (table) table->Build();
    return table;
}

void HotkeyDB::Build() {
    // Both derived members start afresh, so a repeated Build leaves no old names or codes behind.
    keyCodeArray.assign(kKeyCodeCount, std::string());
    enableKeyCodes.clear();
    for (const KeyCodeData& key : enableCustomKeys) {
        if (key.keyCode <= 0 || key.keyCode >= kKeyCodeCount) {
            engine::Log::Error("tables/HotkeyDB.json: bindable key code " +
                               std::to_string(key.keyCode) + " is outside 1.." +
                               std::to_string(kKeyCodeCount - 1) + "; it cannot be bound");
            continue;
        }
        // When a code is listed twice, the later name replaces the earlier one, while the check
        // below keeps the code in the list once.
        keyCodeArray[static_cast<size_t>(key.keyCode)] = key.name;
        if (!IsBindable(key.keyCode)) enableKeyCodes.push_back(key.keyCode);
    }
    for (const HotkeyPtr& h : hotkeys) {
        if (h && (h->ID < 0 || h->ID >= kHotkeyIDCount))
            engine::Log::Error("tables/HotkeyDB.json: hotkey \"" + h->name + "\" has identifier " +
                               std::to_string(h->ID) + ", outside 0.." +
                               std::to_string(kHotkeyIDCount - 1) +
                               "; it is not reachable by identifier");
    }
}

std::vector<std::string> HotkeyDB::GetKeyNames() const {
    std::vector<std::string> names;
    // A null entry still adds an empty name, so positions here match those GetKeyByIndex takes.
    for (const HotkeyPtr& h : hotkeys) names.push_back(h ? LanguageManager::GetValue(h->name) : "");
    return names;
}

HotkeyPtr HotkeyDB::GetKeyByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(hotkeys.size())) return nullptr;
    return hotkeys[static_cast<size_t>(index)];
}

int HotkeyDB::GetKeyIndexByKeyID(int ID) const {
    for (size_t i = 0; i < hotkeys.size(); ++i)
        if (hotkeys[i] && hotkeys[i]->ID == ID) return static_cast<int>(i);
    return -1;
}

HotkeyPtr HotkeyDB::GetKeyByID(int ID) const {
    // An unknown identifier gives index -1, which GetKeyByIndex turns into null.
    return GetKeyByIndex(GetKeyIndexByKeyID(ID));
}

const std::string& HotkeyDB::KeyName(int keyCode) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    // Tested against the array's real size, so before Build, when it is empty, each code gives the
    // empty name.
    if (keyCode <= 0 || keyCode >= static_cast<int>(keyCodeArray.size())) return none;
    return keyCodeArray[static_cast<size_t>(keyCode)];
}

bool HotkeyDB::IsBindable(int keyCode) const {
    return std::find(enableKeyCodes.begin(), enableKeyCodes.end(), keyCode) != enableKeyCodes.end();
}

}  // namespace tovran
