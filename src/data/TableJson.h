/*
 * Declares the overload set that turns JSON into content tables, with the type of out choosing the
 * reader. Results arrive only through out, and no status is returned. The path is a non-const
 * reference, so the caller's own JsonPath object is handed on instead of a copy. Some rows have a
 * required field of their own besides the tables' main lists: key, langKey, interactName or
 * effectActionType. A new record type needs a declaration here and a matching field chain in the
 * source file.
 */
#pragma once
// Strict reading of the content tables and their row records (see
// RecordJson.h for the rules). Each table's main list is required; every
// other field may be left out and keeps its default.
#include "data/BackPackDB.h"
#include "data/BuffDB.h"
#include "data/CardLibrary.h"
#include "data/CustomDB.h"
#include "data/DialogDB.h"
#include "data/DifficultyDB.h"
#include "data/EffectDB.h"
#include "data/HelperDB.h"
#include "data/ImageDB.h"
#include "data/InteractObjectDB.h"
#include "data/ItemDB.h"
#include "data/LanguageDB.h"
#include "data/ObjectEventDB.h"
#include "data/RecordJson.h"
#include "data/SceneDB.h"
#include "data/ShopDB.h"
#include "data/SkillDB.h"
#include "data/TextDB.h"
#include "data/UnitDB.h"
#include "engine/core/Math.h"

namespace tovran {

// An engine type read by the same scheme as the game's records, so a record can hold a vector as
// an ordinary field.
void ReadJson(const Json& j, JsonPath& path, engine::Vec3& out);
void ReadJson(const Json& j, JsonPath& path, TextData& out);
void ReadJson(const Json& j, JsonPath& path, SupportLanguage& out);
void ReadJson(const Json& j, JsonPath& path, LanguageDB& out);
void ReadJson(const Json& j, JsonPath& path, Level& out);
void ReadJson(const Json& j, JsonPath& path, Scene& out);
void ReadJson(const Json& j, JsonPath& path, SceneDB& out);
void ReadJson(const Json& j, JsonPath& path, Shop& out);
void ReadJson(const Json& j, JsonPath& path, ShopDB& out);
void ReadJson(const Json& j, JsonPath& path, Difficulty& out);
void ReadJson(const Json& j, JsonPath& path, DifficultyDB& out);
void ReadJson(const Json& j, JsonPath& path, Custom& out);
void ReadJson(const Json& j, JsonPath& path, CustomDB& out);
void ReadJson(const Json& j, JsonPath& path, BackPack& out);
void ReadJson(const Json& j, JsonPath& path, BackPackDB& out);
// Choice, Content and Dialog are declared from the innermost record outwards. The order is for
// reading only, since overload resolution does not depend on which declaration comes first.
void ReadJson(const Json& j, JsonPath& path, Choice& out);
void ReadJson(const Json& j, JsonPath& path, Content& out);
void ReadJson(const Json& j, JsonPath& path, Dialog& out);
void ReadJson(const Json& j, JsonPath& path, DialogDB& out);
void ReadJson(const Json& j, JsonPath& path, ObjectEvent& out);
void ReadJson(const Json& j, JsonPath& path, ObjectEventDB& out);
void ReadJson(const Json& j, JsonPath& path, InteractObjectRecord& out);
void ReadJson(const Json& j, JsonPath& path, InteractObjectDB& out);
void ReadJson(const Json& j, JsonPath& path, HelperDB& out);
void ReadJson(const Json& j, JsonPath& path, VFXData& out);
void ReadJson(const Json& j, JsonPath& path, EffectDB& out);
void ReadJson(const Json& j, JsonPath& path, BuffDB& out);
void ReadJson(const Json& j, JsonPath& path, SkillDB& out);
void ReadJson(const Json& j, JsonPath& path, ItemDB& out);
void ReadJson(const Json& j, JsonPath& path, UnitDB& out);
void ReadJson(const Json& j, JsonPath& path, AttributeTextData& out);
void ReadJson(const Json& j, JsonPath& path, StateTextData& out);
void ReadJson(const Json& j, JsonPath& path, TextDB& out);
// CardLibrary has no row list and no required field, so it is read like a single row.
void ReadJson(const Json& j, JsonPath& path, CardLibrary& out);
void ReadJson(const Json& j, JsonPath& path, ImageData& out);
void ReadJson(const Json& j, JsonPath& path, LangImageData& out);
void ReadJson(const Json& j, JsonPath& path, ImageDB& out);

}  // namespace tovran
