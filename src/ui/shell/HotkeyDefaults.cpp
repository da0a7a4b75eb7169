#include "ui/shell/HotkeyDefaults.h"

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

std::unique_ptr<std::map<int, int>>& Cache() {
    static std::unique_ptr<std::map<int, int>> cache;
    return cache;
}

}  // namespace

const std::map<int, int>& HotkeyDefaults::Table() {
    auto& cache = Cache();
    if (cache) return *cache;
    cache = std::make_unique<std::map<int, int>>();
    std::ifstream in(DataManager::ContentDir() / "tables" / "HotkeyDB.json");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const auto list = doc.is_object() ? doc.find("hotkeys") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        engine::Log::Error("HotkeyDB: no hotkey list; the screens keep their default keys");
        return *cache;
    }
    for (const nlohmann::json& h : *list) {
        if (!h.is_object() || !h.contains("ID") || !h["ID"].is_number_integer() ||
            !h.contains("defaultKeyCode") || !h["defaultKeyCode"].is_number_integer()) {
            engine::Log::Error("HotkeyDB: a hotkey without a whole ID and defaultKeyCode, skipped");
            continue;
        }
        (*cache)[h["ID"].get<int>()] = h["defaultKeyCode"].get<int>();
    }
    return *cache;
}

int HotkeyDefaults::KeyOf(int id, int fallback) {
    const auto& table = Table();
    auto it = table.find(id);
    return it == table.end() ? fallback : it->second;
}

void HotkeyDefaults::Reset() {
    Cache().reset();
}

}  // namespace tovran
