/*
 * Converts run records to JSON and back, and checks loaded effects against the card table. The
 * ToJson overloads build on one another, from single data entries up to whole effects and customs,
 * and Dump turns the tree into text. On the way back, Parse or ParseKept makes a tree from text,
 * and DropUnknownCards can then remove effects that name cards the table lacks. The one state kept
 * between calls is ParseKept's per-thread store of recent trees.
 */
#include "run/SaveJson.h"

#include <cmath>
#include <deque>
#include <limits>
#include <map>

#include "data/DataManager.h"
#include "data/ItemDB.h"
#include "run/SavedTextReader.h"

namespace tovran {

// JSON has no form for NaN or infinity, so these are replaced before they reach the tree: NaN
// becomes 0, and negative infinity becomes about -3.4e38. A finite float widens to double exactly,
// so casting it back gives the same float.
OrderedJson FloatToJson(float value) {
    if (std::isfinite(value)) return static_cast<double>(value);
    engine::Log::Warning("a saved number was not finite (" + std::to_string(value) +
                         "); stored as " + (std::isnan(value) ? "0" : "the largest float"));
    if (std::isnan(value)) return 0.0;
    const float largest = std::numeric_limits<float>::max();
    return static_cast<double>(value > 0 ? largest : -largest);
}

OrderedJson ToJson(const Data& data) {
    OrderedJson out = OrderedJson::object();
    out["affectType"] = EnumToJson(data.affectType);
    out["dataType"] = EnumToJson(data.dataType);
    out["ID"] = data.ID;
    out["valueType"] = EnumToJson(data.valueType);
    out["value"] = FloatToJson(data.value);
    out["skillID"] = data.skillID;
    out["skillIDCondition"] = data.skillIDCondition;
    out["strValue"] = data.strValue;
    out["multiple"] = FloatToJson(data.multiple);
    out["weight"] = FloatToJson(data.weight);
    return out;
}

// The owner references and the memo of combined values are not part of it.
OrderedJson ToJson(const Status& status) {
    OrderedJson out = OrderedJson::object();
    out["list"] = ToJson(status.list);
    out["effectiveType"] = EnumToJson(status.effectiveType);
    out["randomCount"] = status.randomCount;
    out["removeOthers"] = status.removeOthers;
    return out;
}

OrderedJson ToJson(const Condition& condition) {
    OrderedJson out = OrderedJson::object();
    out["valueOperation"] = EnumToJson(condition.valueOperation);
    PutRecord(out, "data", condition.data);
    return out;
}

OrderedJson ToJson(const Conditions& conditions) {
    OrderedJson out = OrderedJson::object();
    out["isOnlySelfCondition"] = conditions.isOnlySelfCondition;
    out["list"] = ToJson(conditions.list);
    out["conditionOperation"] = EnumToJson(conditions.conditionOperation);
    return out;
}

OrderedJson ToJson(const TriggerTime& triggerTime) {
    OrderedJson out = OrderedJson::object();
    out["unitType"] = EnumToJson(triggerTime.unitType);
    out["triggerState"] = EnumToJson(triggerTime.triggerState);
    return out;
}

// The origin references (caster, card, buff) belong to the live battle.
OrderedJson ToJson(const Effect& effect) {
    OrderedJson out = OrderedJson::object();
    // The condition lists and the status are passed as pointers and not dereferenced here, because
    // such a pointer can be null, as the test in NamesUnknownCard shows for status.
    PutRecord(out, "auraConditions", effect.auraConditions);
    out["chance"] = FloatToJson(effect.chance);
    out["chanceAttributeType"] = EnumToJson(effect.chanceAttributeType);
    out["triggerTime"] = ToJson(effect.triggerTime);
    PutRecord(out, "triggerConditions", effect.triggerConditions);
    PutRecord(out, "status", effect.status);
    out["popup"] = effect.popup;
    return out;
}

OrderedJson ToJson(const Custom& custom) {
    OrderedJson out = OrderedJson::object();
    out["ID"] = custom.ID;
    out["name"] = custom.name;
    out["desc"] = custom.desc;
    out["customType"] = EnumToJson(custom.customType);
    out["mutexCustomIDs"] = ToJson(custom.mutexCustomIDs);
    out["mutexUnitIDs"] = ToJson(custom.mutexUnitIDs);
    out["allowChallenge"] = custom.allowChallenge;
    out["playerEffects"] = ToJson(custom.playerEffects);
    out["enemyEffects"] = ToJson(custom.enemyEffects);
    return out;
}

OrderedJson ToJson(const RandomSeed& seed) {
    OrderedJson out = OrderedJson::object();
    out["key"] = seed.key;
    out["buf"] = seed.buf;
    return out;
}

// The two names must stay the same as those ToJson writes above, or a stored seed no longer finds
// its fields.
void ReadJson(const Json& j, JsonPath& path, RandomSeed& out) {
    JsonObject o(j, path);
    o.Get("key", out.key).Get("buf", out.buf).Done();
}

std::string SaveJson::Dump(const OrderedJson& json) {
    // An indent of -1 gives compact text on one line, and false keeps non-ASCII characters as
    // UTF-8. With replace, an invalid byte sequence becomes the replacement character instead of
    // throwing, so one bad string can't stop a save, though that string reads back changed.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// A false result has already been logged, so callers need not report it again, and out should then
// not be used. The what argument only labels the message.
bool SaveJson::Parse(const std::string& text, const std::string& what, Json& out) {
    // The texts read back are nearly always ones this program wrote: the
    // quick reader takes those (it keeps to the nesting limit itself), and
    // the full parser every other text, once its nesting is checked.
    if (ReadPlainJson(text, out)) return true;
    if (!JsonNestingWithin(text)) {
        ReportUnreadable(what, JsonNestingFault());
        return false;
    }
    try {
        // The assignment happens only once the parse has succeeded, so a syntax error throws
        // before out is touched by this line.
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        ReportUnreadable(what, e.what());
        return false;
    }
    return true;
}

// Returns a shared read-only tree, or null when the text can't be parsed. A hit needs the same
// kind and exactly the same text. Since callers may share one tree, it is const and must not be
// altered. The store is per thread, so it needs no lock.
std::shared_ptr<const Json> SaveJson::ParseKept(const std::string& text, const std::string& what) {
    struct Kept {
        std::string text;
        std::shared_ptr<const Json> tree;
    };
    // Per kind, the trees read last, the latest first.
    thread_local std::map<std::string, std::deque<Kept>, std::less<>> kept;
    std::deque<Kept>& recent = kept[what];
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->text != text) continue;
        // Copied before the entry is moved below, since the move empties the pointer held in the
        // entry.
        std::shared_ptr<const Json> tree = it->tree;
        if (it != recent.begin()) {
            // Moves the hit to the front, so the back stays the least recently used: with A, B, C
            // stored, reading C gives C, A, B. The entry is taken out first because erase destroys
            // it and makes the iterator invalid, which is also why the loop must not go on
            // afterwards.
            Kept again = std::move(*it);
            recent.erase(it);
            recent.push_front(std::move(again));
        }
        return tree;
    }
    auto tree = std::make_shared<Json>();
    // A failed text is not stored, so asking for it again parses it and logs the error again.
    if (!Parse(text, what, *tree)) return nullptr;
    recent.push_front(Kept{text, tree});
    // Only the store's own reference goes; a caller still holding the dropped tree keeps it alive.
    if (recent.size() > kKeptTrees) recent.pop_back();
    return tree;
}

void SaveJson::ReportUnreadable(const std::string& what, const std::string& why) {
    engine::Log::Error("saved " + what + " is unreadable and was not loaded (" + why + ")");
}

// An empty check means that no loaded card table can be asked. NamesUnknownCard then reports
// nothing as unknown, so effects aren't thrown away just because the table isn't there.
CardCheck SaveJson::TableCardCheck() {
    DataManager* registry = DataManager::GetInstance();
    if (!registry || !registry->IsLoaded() || !registry->HasDB<ItemDB>()) return {};
    std::shared_ptr<ItemDB> table = registry->GetDB<ItemDB>();
    if (!table) return {};
    // The captured shared pointer keeps the table alive for as long as the check exists.
    return [table](int cardID) { return table->GetItemByID(cardID) != nullptr; };
}

// Stops at the first unknown card and writes cardID only when it returns true. Entries of another
// data type are passed over, since their ID isn't looked up as a card.
bool SaveJson::NamesUnknownCard(const Effect& effect, const CardCheck& known, int& cardID) {
    if (!known || !effect.status) return false;
    for (const DataPtr& entry : effect.status->list) {
        if (entry && entry->dataType == DataType::Item && !known(entry->ID)) {
            cardID = entry->ID;
            return true;
        }
    }
    return false;
}

// Adds to dropped without clearing it, so one list can gather the results of several calls. Each
// removed effect gives one ID, even if it names more unknown cards, and two effects naming card
// 501 list it twice. Null effects are removed too, but leave no ID.
void SaveJson::DropUnknownCards(EffectList& effects, const CardCheck& known,
                                std::vector<int>& dropped) {
    std::erase_if(effects, [&](const EffectPtr& effect) {
        if (!effect) return true;
        int cardID = 0;
        if (!NamesUnknownCard(*effect, known, cardID)) return false;
        dropped.push_back(cardID);
        return true;
    });
}

// The separator goes in only once there is text before it: 3 and 7 give "3, 7", and an empty list
// gives an empty string.
std::string SaveJson::JoinIDs(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ", ") + std::to_string(id);
    return out;
}

}  // namespace tovran
