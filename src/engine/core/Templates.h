#pragma once
// Object templates (panels, widgets, effects) registered by name as builder
// functions. Instantiate() makes one under a parent; an unknown name answers
// null, so headless runs without the screen's templates skip visible steps.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Templates {
public:
    using Builder = std::function<GameObject*(GameObject* parent)>;
    static void Register(const std::string& name, Builder builder);
    static void Unregister(const std::string& name);
    static bool Has(const std::string& name);
    static void Clear();
};

// Makes an object from the template `name` under `parent` (scene root when
// null); null when no such template is registered.
GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

}  // namespace engine
