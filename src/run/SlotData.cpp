/*
 * Converts a board slot and its coordinate to JSON and back; the keys each ToJson writes must
 * match those its ReadJson asks for, so a new field needs a line on both sides.
 */
#include "run/SlotData.h"

namespace tovran {

OrderedJson ToJson(const Slot::Coord& coord) {
    OrderedJson out = OrderedJson::object();
    out["m_X"] = coord.x;
    out["m_Y"] = coord.y;
    return out;
}

void ReadJson(const Json& j, JsonPath& path, Slot::Coord& out) {
    JsonObject o(j, path);
    o.Get("m_X", out.x).Get("m_Y", out.y).Done();
}

OrderedJson ToJson(const SlotData& slot) {
    // An ordered object keeps its keys as inserted, so moving these lines changes the saved text.
    OrderedJson out = OrderedJson::object();
    out["unitID"] = slot.unitID;
    out["objectID"] = slot.objectID;
    out["coord"] = ToJson(slot.coord);
    PutRecord(out, "unitStatus", slot.unitStatus);
    out["buffDatas"] = ToJson(slot.buffDatas);
    out["unitCardDatas"] = ToJson(slot.unitCardDatas);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, SlotData& out) {
    JsonObject o(j, path);
    o.Get("unitID", out.unitID)
        .Get("objectID", out.objectID)
        .Get("coord", out.coord)
        .Get("unitStatus", out.unitStatus)
        .Get("buffDatas", out.buffDatas)
        .Get("unitCardDatas", out.unitCardDatas)
        .Done();
}

}  // namespace tovran
