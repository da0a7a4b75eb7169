#pragma once
// The saved form of records: one JSON object per record whose keys are the
// record's field names in their declared order, lists as arrays, nested
// records as objects, enumerations as their numbers, flags as true or false.
// Writing builds ordered_json so the order holds. Reading uses the data
// layer's readers in their lenient form: a value of the wrong type, a field
// the record does not have or an enumeration number that names no value is
// skipped with one warning naming it, and every field that reads is kept (a
// record written by a later version, or damaged in one place, keeps the rest
// of its history).
//
// A text that cannot be read at all (not JSON, too deeply nested, not an
// object) leaves the record as it was and says why in one error line.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "data/Custom.h"
#include "data/Effect.h"
#include "data/JsonReader.h"
#include "data/RandomSeed.h"
#include "data/RecordJson.h"
#include "data/TableJson.h"
#include "engine/core/Log.h"

namespace tovran {

using OrderedJson = nlohmann::ordered_json;

// Answers whether a card identifier names a card of the content tables.
using CardCheck = std::function<bool(int cardID)>;

OrderedJson ToJson(const Data& data);
OrderedJson ToJson(const Status& status);
OrderedJson ToJson(const Condition& condition);
OrderedJson ToJson(const Conditions& conditions);
OrderedJson ToJson(const TriggerTime& triggerTime);
OrderedJson ToJson(const Effect& effect);
OrderedJson ToJson(const Custom& custom);
OrderedJson ToJson(const RandomSeed& seed);

void ReadJson(const Json& j, JsonPath& path, RandomSeed& out);

namespace save_json_detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
// An entry's handle is saved as a shared record is.
template <>
struct IsSharedPtr<DataPtr> : std::true_type {};
}  // namespace save_json_detail

// A float exactly as it is (it reads back bit for bit). JSON has no NaN or
// infinity, and a null would refuse the whole record on reading: NaN is
// written as 0 and infinities as the largest finite floats, with a warning.
OrderedJson FloatToJson(float value);

template <class E>
requires std::is_enum_v<E>
int EnumToJson(E value) {
    return static_cast<int>(value);
}

// Lists: absent entries of a list of records are left out (there is nothing
// to save of them, and a null would refuse the list on reading).
template <class T>
OrderedJson ToJson(const std::vector<T>& list) {
    OrderedJson out = OrderedJson::array();
    for (const T& entry : list) {
        if constexpr (save_json_detail::IsSharedPtr<T>::value) {
            if (entry) out.push_back(ToJson(*entry));
        } else if constexpr (std::is_same_v<T, float>) {
            out.push_back(FloatToJson(entry));
        } else if constexpr (std::is_enum_v<T>) {
            out.push_back(EnumToJson(entry));
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            out.push_back(entry);
        } else {
            out.push_back(ToJson(entry));
        }
    }
    return out;
}

// Sets a nested record's field, leaving it out when the record is absent
// (reading then keeps the field's default).
template <class T>
void PutRecord(OrderedJson& out, const char* name, const std::shared_ptr<T>& record) {
    if (record) out[name] = ToJson(*record);
}
inline void PutRecord(OrderedJson& out, const char* name, const DataPtr& record) {
    if (record) out[name] = ToJson(*record);
}

class SaveJson {
public:
    // The compact text of a record. Texts that are not valid UTF-8 (a name
    // typed or received with broken bytes) are written with replacement
    // characters instead of failing the whole save.
    static std::string Dump(const OrderedJson& json);

    // Overwrites `record` from the saved text; `what` names it in the log line.
    // Empty text is "nothing stored": false without a log line. Unreadable
    // text (bad JSON, too deep, not an object): false, one error line,
    // `record` unchanged. A field that does not read is skipped with one
    // warning; the rest is taken and the answer is true.
    template <class T>
    static bool LoadRecord(const std::string& text, const std::string& what, T& record);

    // The card table of the scene's content registry (which loads on first
    // use); an empty check, which passes everything, when the scene has no
    // loaded card table to ask. The scene has one card table: in the main
    // menu "ItemDB", in a game scene the character's own.
    static CardCheck TableCardCheck();
    // Whether an effect names a card (an Item entry) the check does not know;
    // its first such identifier goes to `cardID`.
    static bool NamesUnknownCard(const Effect& effect, const CardCheck& known, int& cardID);
    // Removes the effects that name unknown cards (and absent entries) from
    // the list; appends the identifiers dropped.
    static void DropUnknownCards(EffectList& effects, const CardCheck& known,
                                 std::vector<int>& dropped);
    // "1, 2, 3", for log lines.
    static std::string JoinIDs(const std::vector<int>& ids);

    // How many of the trees read last of each kind of record are kept to be
    // given again for the same text.
    static constexpr size_t kKeptTrees = 4;

private:
    static bool Parse(const std::string& text, const std::string& what, Json& out);
    // The tree of the text (null, reported, when it cannot be read). Most
    // records are read again at every scene change with a text they had at a
    // recent read (the achievement progress, the archive of runs, the score
    // table as a run starts): the last few trees read of each kind are kept
    // and given again for the same text. A text that cannot be read is never
    // kept, so it is reported at every read.
    static std::shared_ptr<const Json> ParseKept(const std::string& text, const std::string& what);
    static void ReportUnreadable(const std::string& what, const std::string& why);
};

template <class T>
bool SaveJson::LoadRecord(const std::string& text, const std::string& what, T& record) {
    if (text.empty()) return false;
    std::shared_ptr<const Json> json = ParseKept(text, what);
    if (!json) return false;
    T copy = record;
    try {
        JsonPath path(what);
        path.SetLenient(true);
        ReadJson(*json, path, copy);
    } catch (const std::exception& e) {
        // ContentError (a refused field) and Json::exception (a wrong type)
        // are both std::exception and are reported the same way.
        ReportUnreadable(what, e.what());
        return false;
    }
    record = std::move(copy);
    return true;
}

}  // namespace tovran
