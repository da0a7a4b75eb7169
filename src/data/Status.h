#pragma once
// The container of every value of the game: an ordered list of entries with a
// per-attribute memo of combined values. A card's basic and current values, a
// unit's statuses, an effect's payload and a reward's result are all statuses.
// GetAttribute is the one rule by which entries of an attribute combine.
#include <memory>
#include <utility>
#include <vector>

#include "data/Data.h"

namespace tovran {

class Item;
class Unit;
class Status;
using StatusPtr = std::shared_ptr<Status>;

class Status {
public:
    std::vector<DataPtr> list;
    EffectiveType effectiveType = EffectiveType::AllEffective;
    int randomCount = 0;
    bool removeOthers = false;
    std::weak_ptr<Unit> unit;
    std::weak_ptr<Item> item;
    // Memo of combined attribute values. A status holds a few dozen
    // attributes at most and is cleared and refilled on every rebuild, so the
    // memo is a flat list that keeps its storage across clears.
    class Memo {
    public:
        const float* Find(AttributeType type) const {
            for (const auto& [key, value] : entries_)
                if (key == type) return &value;
            return nullptr;
        }
        void Set(AttributeType type, float value) {
            for (auto& [key, held] : entries_)
                if (key == type) {
                    held = value;
                    return;
                }
            entries_.emplace_back(type, value);
        }
        void Erase(AttributeType type) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == type) {
                    entries_[i] = entries_.back();
                    entries_.pop_back();
                    return;
                }
        }
        void clear() { entries_.clear(); }
        bool empty() const { return entries_.empty(); }
        size_t size() const { return entries_.size(); }

    private:
        std::vector<std::pair<AttributeType, float>> entries_;
    };
    Memo tempValue;

    // A copy with effectiveType, randomCount, unit, item and a clone of every
    // entry; removeOthers keeps its default and the memo starts empty.
    StatusPtr Clone() const;

    // Puts the entries of dataList whose affectType matches at the front, in
    // their list order. The entries are shared, not copied.
    void Add(const std::vector<DataPtr>& dataList, AffectType affectType);
    // Inserts at the index (clamped to the list) or appends.
    void InsertData(size_t index, const DataPtr& data);
    void AddData(const DataPtr& data);
    // Appends a new entry and returns it.
    DataPtr AddData(DataType dataType, int ID, float value);
    // Appends the entries of another status, shared. Into an empty status the
    // other's memo is taken over; into a non-empty one the memo is cleared.
    void AddRange(const Status* status);
    void AddRange(const StatusPtr& status) { AddRange(status.get()); }

    std::vector<DataPtr>& GetDataList() { return list; }
    const std::vector<DataPtr>& GetDataList() const { return list; }
    size_t Count() const { return list.size(); }
    // The entry at the index, or null (with a log line) past the end.
    DataPtr At(size_t index) const;
    void RemoveAt(size_t index);
    void Remove(const DataPtr& data);
    void Clear();
    std::vector<DataPtr> GetDataByType(DataType dataType) const;
    bool ContainsData(DataType dataType, int ID) const;
    // The identifier of the first Item entry; -1 (logged) when there is none.
    int GetItemID() const;

    // The combined value of an attribute, a whole number held as a float.
    float GetAttribute(AttributeType attributeType, bool computeSpecial = true);
    // Replaces every entry numbered as the attribute by one Value entry holding
    // the value rounded down; the memo keeps the unrounded value.
    void SetAttribute(AttributeType attributeType, float value);
    // Writes the memo only.
    void SetAttributeTempValue(AttributeType attributeType, float value);
    // Appends a Value entry holding the value rounded down.
    void AddAttribute(AttributeType attributeType, float value);

private:
    void Forget(int ID) { tempValue.Erase(static_cast<AttributeType>(ID)); }
    float Combine(AttributeType attributeType, bool computeSpecial);
    float ReferencedValue(const Data& entry);

    // Attributes whose combination is under way, so that a chain of special
    // values that leads back to one of them ends instead of recursing forever.
    std::vector<std::pair<AttributeType, bool>> computing_;
};

}  // namespace tovran
