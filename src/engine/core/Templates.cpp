#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> registry;
    return registry;
}

}  // namespace

void Templates::Register(const std::string& name, Builder builder) {
    Registry()[name] = std::move(builder);
}

void Templates::Unregister(const std::string& name) {
    Registry().erase(name);
}

bool Templates::Has(const std::string& name) {
    return Registry().count(name) != 0;
}

void Templates::Clear() {
    Registry().clear();
}

GameObject* Instantiate(const std::string& name, GameObject* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end() || !it->second) {
        // Normal when headless: the screens' templates are not registered.
        // Headless, a battle asks for some of them for every cell, so the
        // line is built only when someone would read it.
        if (Log::Wants(LogLevel::Debug)) Log::Debug("Instantiate: no template '" + name + "'");
        return nullptr;
    }
    Templates::Builder builder = it->second;  // the builder may re-register templates
    try {
        return builder(parent);
    } catch (const std::exception& e) {
        Log::Error("Instantiate('" + name + "') failed: " + e.what());
    } catch (...) {
        Log::Error("Instantiate('" + name + "') failed");
    }
    return nullptr;
}

}  // namespace engine
