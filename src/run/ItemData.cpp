/*
 * Turns a saved card into a JSON object and back under matching keys, with its buffs nested as
 * buffDatas; a field added to one function needs its twin in the other.
 */
#include "run/ItemData.h"

namespace tovran {

OrderedJson ToJson(const ItemData& item) {
    OrderedJson out = OrderedJson::object();
    out["itemID"] = item.itemID;
    out["cardLevel"] = item.cardLevel;
    out["maxCardLevel"] = item.maxCardLevel;
    out["damage"] = item.damage;
    out["buffDatas"] = ToJson(item.buffDatas);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, ItemData& out) {
    JsonObject o(j, path);
    o.Get("itemID", out.itemID)
        .Get("cardLevel", out.cardLevel)
        .Get("maxCardLevel", out.maxCardLevel)
        .Get("damage", out.damage)
        .Get("buffDatas", out.buffDatas)
        .Done();
}

}  // namespace tovran
