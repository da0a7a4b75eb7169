#pragma once
// Strict reading of the records from their content form: fields named as the
// records' fields, enumerations as numbers, pictures, sounds and object
// templates by name. Runtime-only fields (owners, widgets, caches, working
// counters) are not part of the content form and are refused like any other
// unknown field. The records themselves stay plain.
#include <nlohmann/json.hpp>

#include "data/Buff.h"
#include "data/Condition.h"
#include "data/Conditions.h"
#include "data/Data.h"
#include "data/Effect.h"
#include "data/Item.h"
#include "data/JsonReader.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/TriggerTime.h"
#include "data/Unit.h"

namespace tovran {

void ReadJson(const Json& j, JsonPath& path, Data& out);
// A new entry read from its object.
void ReadJson(const Json& j, JsonPath& path, DataPtr& out);
void ReadJson(const Json& j, JsonPath& path, Status& out);
void ReadJson(const Json& j, JsonPath& path, Condition& out);
void ReadJson(const Json& j, JsonPath& path, Conditions& out);
void ReadJson(const Json& j, JsonPath& path, TriggerTime& out);
void ReadJson(const Json& j, JsonPath& path, Effect& out);
void ReadJson(const Json& j, JsonPath& path, MomentEffects& out);
void ReadJson(const Json& j, JsonPath& path, Skill& out);
void ReadJson(const Json& j, JsonPath& path, Buff& out);
void ReadJson(const Json& j, JsonPath& path, Item& out);
void ReadJson(const Json& j, JsonPath& path, Unit& out);

// nlohmann's conversion entry points, for callers that hold a document of
// their own; faults are thrown as ContentError naming the field.
void from_json(const Json& j, Data& out);
void from_json(const Json& j, Status& out);
void from_json(const Json& j, Condition& out);
void from_json(const Json& j, Conditions& out);
void from_json(const Json& j, TriggerTime& out);
void from_json(const Json& j, Effect& out);
void from_json(const Json& j, Skill& out);
void from_json(const Json& j, Buff& out);
void from_json(const Json& j, Item& out);
void from_json(const Json& j, Unit& out);

}  // namespace tovran
