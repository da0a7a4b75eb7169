/*
 * Writes a buff as a JSON object and reads it back from the same two keys, buffID and times.
 */
#include "run/BuffData.h"

namespace tovran {

OrderedJson ToJson(const BuffData& buff) {
    OrderedJson out = OrderedJson::object();
    out["buffID"] = buff.buffID;
    out["times"] = buff.times;
    return out;
}

void ReadJson(const Json& j, JsonPath& path, BuffData& out) {
    JsonObject o(j, path);
    o.Get("buffID", out.buffID).Get("times", out.times).Done();
}

}  // namespace tovran
