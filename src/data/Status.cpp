#include "data/Status.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/RecordServices.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {
bool IsAttribute(const Data& d) {
    return d.dataType == DataType::Attribute;
}
}  // namespace

StatusPtr Status::Clone() const {
    auto s = std::make_shared<Status>();
    s->effectiveType = effectiveType;
    s->randomCount = randomCount;
    s->unit = unit;
    s->item = item;
    s->list.reserve(list.size());
    for (const auto& d : list)
        if (d) s->list.push_back(d->Clone());
    return s;
}

void Status::Add(const std::vector<DataPtr>& dataList, AffectType affectType) {
    std::vector<DataPtr> matching;
    matching.reserve(dataList.size());
    for (const auto& d : dataList) {
        if (!d || d->affectType != affectType) continue;
        matching.push_back(d);
        Forget(d->ID);
    }
    // One insertion keeps the entries in their list order, at the front.
    list.insert(list.begin(), matching.begin(), matching.end());
}

void Status::InsertData(size_t index, const DataPtr& data) {
    if (!data) return;
    if (index > list.size()) {
        engine::Log::Warning("Status::InsertData index " + std::to_string(index) +
                             " past the end; appended");
        index = list.size();
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), data);
    if (IsAttribute(*data)) Forget(data->ID);
}

void Status::AddData(const DataPtr& data) {
    if (!data) return;
    list.push_back(data);
    if (IsAttribute(*data)) Forget(data->ID);
}

DataPtr Status::AddData(DataType dataType, int ID, float value) {
    if (dataType == DataType::Attribute) Forget(ID);
    auto d = std::make_shared<Data>(dataType, ID, value);
    list.push_back(d);
    return d;
}

void Status::AddRange(const Status* status) {
    if (!status) return;
    if (!list.empty())
        tempValue.clear();
    else
        tempValue = status->tempValue;
    list.insert(list.end(), status->list.begin(), status->list.end());
}

DataPtr Status::At(size_t index) const {
    if (index >= list.size()) {
        engine::Log::Warning("Status::At index " + std::to_string(index) + " of " +
                             std::to_string(list.size()) + " entries");
        return nullptr;
    }
    return list[index];
}

void Status::RemoveAt(size_t index) {
    if (index >= list.size()) {
        engine::Log::Warning("Status::RemoveAt index " + std::to_string(index) + " of " +
                             std::to_string(list.size()) + " entries");
        return;
    }
    DataPtr d = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (d && IsAttribute(*d)) Forget(d->ID);
}

void Status::Remove(const DataPtr& data) {
    auto it = std::find(list.begin(), list.end(), data);
    if (it == list.end()) return;
    list.erase(it);
    if (data && IsAttribute(*data)) Forget(data->ID);
}

void Status::Clear() {
    list.clear();
    if (!tempValue.empty()) tempValue.clear();
}

std::vector<DataPtr> Status::GetDataByType(DataType dataType) const {
    std::vector<DataPtr> out;
    for (const auto& d : list)
        if (d && d->dataType == dataType) out.push_back(d);
    return out;
}

bool Status::ContainsData(DataType dataType, int ID) const {
    for (const auto& d : list)
        if (d && d->dataType == dataType && d->ID == ID) return true;
    return false;
}

int Status::GetItemID() const {
    for (const auto& d : list)
        if (d && d->dataType == DataType::Item) return d->ID;
    engine::Log::Warning("Status::GetItemID: the status holds no card entry");
    return -1;
}

float Status::GetAttribute(AttributeType attributeType, bool computeSpecial) {
    if (const float* memo = tempValue.Find(attributeType)) return *memo;
    float r = Combine(attributeType, computeSpecial);
    tempValue.Set(attributeType, r);
    return r;
}

float Status::Combine(AttributeType attributeType, bool computeSpecial) {
    const int id = static_cast<int>(attributeType);
    bool haveFixed = false, haveSpecialFixed = false;
    float fixed = 0;
    for (const auto& d : list) {
        if (!d || !IsAttribute(*d) || d->ID != id) continue;
        if (d->valueType == ValueType::ValueFixed) {
            haveFixed = true;
            fixed = d->value;
        } else if (d->valueType == ValueType::SpecialValueFixed) {
            haveSpecialFixed = true;
        }
    }

    computing_.emplace_back(attributeType, computeSpecial);
    float v = 0;
    if (haveFixed) {
        v = fixed;
    } else if (haveSpecialFixed) {
        for (size_t i = 0; i < list.size(); ++i) {
            DataPtr d = list[i];
            if (!d || !IsAttribute(*d) || d->ID != id ||
                d->valueType != ValueType::SpecialValueFixed)
                continue;
            v += d->multiple * ReferencedValue(*d);
        }
    } else {
        float P = 0, M = 1, Q = 0, T = 0, M2 = 1, Q2 = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            DataPtr d = list[i];
            if (!d || !IsAttribute(*d) || d->ID != id) continue;
            switch (d->valueType) {
                case ValueType::Value:
                    P += d->value;
                    break;
                case ValueType::ValuePercentAdd:
                    Q += d->value * 0.01f;
                    break;
                case ValueType::ValuePercentMultiply:
                    M *= d->value * 0.01f;
                    break;
                case ValueType::SpecialValue:
                    if (computeSpecial) T += d->multiple * ReferencedValue(*d);
                    break;
                case ValueType::SpecialValuePercentAdd:
                    Q2 += d->value * 0.01f;
                    break;
                case ValueType::SpecialValuePercentMultiply:
                    M2 *= d->value * 0.01f;
                    break;
                default:
                    break;
            }
        }
        float S = computeSpecial ? T * (M2 + Q2) : 0.0f;
        v = (S + P) * (M + Q);
    }
    computing_.pop_back();

    if (v > 0 && v < 1) v = 1;
    float whole = std::trunc(v);
    float fraction = v - whole;  // single precision, as content values are
    float r = whole;
    if (static_cast<double>(fraction) > 0.4) r += 1;
    return r;
}

float Status::ReferencedValue(const Data& entry) {
    const int ref = static_cast<int>(entry.value);
    if (ref == static_cast<int>(AttributeType::SkillTargetCount))
        return static_cast<float>(RecordServices::SkillTargetCount(entry.skillID, unit.lock()));
    const auto refType = static_cast<AttributeType>(ref);
    auto inProgress = [this, refType](bool special) {
        return std::find(computing_.begin(), computing_.end(), std::pair{refType, special}) !=
               computing_.end();
    };
    // An attribute may refer to its own plain value.
    bool special = entry.ID != ref;
    // A chain of references that comes back to an attribute still being combined
    // would never end: it reads that attribute's plain value instead, and when
    // even the plain value is under way (fixed special values), 0.
    if (special && inProgress(true)) {
        engine::Log::Warning("Status: special value of attribute " + std::to_string(entry.ID) +
                             " leads back to attribute " + std::to_string(ref) +
                             "; its plain value is used");
        special = false;
    }
    if (!special && inProgress(false)) {
        engine::Log::Warning("Status: special value of attribute " + std::to_string(entry.ID) +
                             " refers to itself endlessly; it reads 0");
        return 0;
    }
    return GetAttribute(refType, special);
}

void Status::SetAttribute(AttributeType attributeType, float value) {
    const int id = static_cast<int>(attributeType);
    std::erase_if(list, [id](const DataPtr& d) { return d && d->ID == id; });
    auto d = std::make_shared<Data>(DataType::Attribute, id, std::floor(value));
    list.push_back(d);
    tempValue.Set(attributeType, value);
}

void Status::SetAttributeTempValue(AttributeType attributeType, float value) {
    tempValue.Set(attributeType, value);
}

void Status::AddAttribute(AttributeType attributeType, float value) {
    const int id = static_cast<int>(attributeType);
    list.push_back(std::make_shared<Data>(DataType::Attribute, id, std::floor(value)));
    Forget(id);
}

}  // namespace tovran
