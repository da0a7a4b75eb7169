#pragma once
// The container of every value of the game: an ordered list of entries with a
// per-attribute memo of combined values and an index of the entries by number
// (so that combining an attribute reads its own entries only, in list order). A card's basic and
// current values, a unit's statuses, an effect's payload and a reward's result are all statuses.
// GetAttribute is the one rule by which entries of an attribute combine.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/Data.h"

namespace tovran {

class Item;
class Unit;
class Status;
using StatusPtr = std::shared_ptr<Status>;

// A dropped status is kept for the next one made (see ReadyForReuse): a field
// added to it must be set back there to what a new status holds.
class Status {
public:
    std::vector<DataPtr> list;
    EffectiveType effectiveType = EffectiveType::AllEffective;
    int randomCount = 0;
    bool removeOthers = false;
    std::weak_ptr<Unit> unit;
    std::weak_ptr<Item> item;
    // Open addressing from an attribute number to a value, with linear
    // probing. Statuses are cleared and refilled on every rebuild, so the
    // table keeps its storage across clears.
    template <class V>
    class AttributeTable {
    public:
        const V* Find(int key) const {
            if (count_ == 0) return nullptr;
            for (size_t i = Home(key);; i = (i + 1) & mask_) {
                const Slot& s = slots_[i];
                if (s.key == key) return &s.value;
                if (s.key == kFree) return nullptr;
            }
        }
        V* Find(int key) {
            return const_cast<V*>(static_cast<const AttributeTable&>(*this).Find(key));
        }
        // The value of the key, inserted as `fresh` when absent.
        V& Get(int key, const V& fresh) {
            if (count_ >= room_) Grow();
            return GetRoomy(key, fresh);
        }
        // Get when there is room for the key.
        V& GetRoomy(int key, const V& fresh) {
            for (size_t i = Home(key);; i = (i + 1) & mask_) {
                Slot& s = slots_[i];
                if (s.key == key) return s.value;
                if (s.key == kFree) {
                    s.key = key;
                    s.value = fresh;
                    ++count_;
                    return s.value;
                }
            }
        }
        void Erase(int key) {
            if (count_ == 0) return;
            size_t i = Home(key);
            for (;; i = (i + 1) & mask_) {
                if (slots_[i].key == key) break;
                if (slots_[i].key == kFree) return;
            }
            // Backward shift: the entries after the hole that probed past it
            // move into it, so no search stops early at the hole.
            for (size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
                if (slots_[j].key == kFree) break;
                const size_t home = Home(slots_[j].key);
                if (((j - home) & mask_) >= ((j - i) & mask_)) {
                    slots_[i] = slots_[j];
                    i = j;
                }
            }
            slots_[i].key = kFree;
            --count_;
        }
        void clear() {
            if (count_ == 0) return;
            FreeAll();
            count_ = 0;
        }
        bool empty() const { return count_ == 0; }
        size_t size() const { return count_; }

    private:
        // Every byte of a free key is 0x80 (no attribute has such a number),
        // so that freeing the whole table is one fill of its bytes: it is
        // emptied on every rebuild of its status.
        static constexpr int kFree = static_cast<int>(0x80808080u);
        struct Slot {
            // Left unset: a new table is filled with free keys at once, and
            // a zero fill before that would only be written over.
            Slot() {}
            int key;
            V value;
        };
        static_assert(std::is_trivially_copyable_v<Slot>);
        void FreeAll() {
            std::memset(static_cast<void*>(slots_.data()), 0x80, slots_.size() * sizeof(Slot));
        }
        size_t Home(int key) const {
            return (static_cast<uint32_t>(key) * 2654435761u >> 7) & mask_;
        }
        // Out of line, so that the look-up itself stays small enough to be
        // inlined where it is called.
        [[gnu::noinline]] void Grow();
        std::vector<Slot> slots_;
        size_t mask_ = 0;
        size_t count_ = 0;
        // How many keys the table takes before it grows: half its slots, so
        // that a probe always meets a free slot soon. Kept apart from the
        // slots' size, as the check on every insertion reads it alone.
        size_t room_ = 0;
    };
    // Memo of combined attribute values. Every named attribute has a fixed
    // slot in one block of the status, so that a look-up is an index and a
    // stamp test with no hashing or probing, and a clear (on every rebuild)
    // moves the status on to a new stamp instead of writing the block. Any
    // other number goes to a hashed table.
    class Memo {
    public:
        Memo() = default;
        Memo(const Memo& other) { *this = other; }
        Memo(Memo&& other) noexcept { *this = std::move(other); }
        Memo& operator=(const Memo& other);
        Memo& operator=(Memo&& other) noexcept;
        ~Memo() {
            if (block_ != &unstamped_) delete block_;
        }

        const float* Find(AttributeType type) const {
            const int key = static_cast<int>(type);
            const size_t slot = SlotOf(key);
            if (block_->stamp[slot] == stamp_) return &block_->value[slot];
            return others_.Find(key);
        }
        // Forced inline, as the column's helpers below: the status's file
        // is at the edge of the compiler's inlining budget.
        [[gnu::always_inline]] void Set(AttributeType type, float value) {
            const int key = static_cast<int>(type);
            const size_t slot = SlotOf(key);
            if (slot == 0) {
                others_.Get(key, 0) = value;
                return;
            }
            if (block_ == &unstamped_) Own();
            // The block is read once, as the stamp's store (a byte) could
            // otherwise be taken to change it.
            Block* const block = block_;
            block->stamp[slot] = stamp_;
            block->value[slot] = value;
        }
        void Erase(AttributeType type) {
            const int key = static_cast<int>(type);
            const size_t slot = SlotOf(key);
            // The shared empty block never holds the current stamp, so it is
            // never written here.
            if (block_->stamp[slot] == stamp_) block_->stamp[slot] = 0;
            others_.Erase(key);
        }
        void clear() {
            if (block_ != &unstamped_ && ++stamp_ == 0) Restamp();
            others_.clear();
        }
        // The slot of a named attribute; 0 for any other number.
        static uint16_t SlotOf(AttributeType type) {
            return static_cast<uint16_t>(SlotOf(static_cast<int>(type)));
        }
        // Makes the block this status's own, so that SetSlots may write it.
        void MakeOwn() {
            if (block_ == &unstamped_) Own();
        }
        // Set for named attributes by their slots (never 0) and values in
        // turn, after MakeOwn. The block, the stamp and each slot are read
        // once: a stamp is a byte, whose store could otherwise be taken to
        // change them, and they would be read again for each.
        void SetSlots(const uint16_t* slots, const float* values, size_t count) {
            Block* const block = block_;
            const uint8_t stamp = stamp_;
            for (size_t k = 0; k < count; ++k) {
                const uint16_t slot = slots[k];
                block->stamp[slot] = stamp;
                block->value[slot] = values[k];
            }
        }
        // The block's stamps and values and the stamp of a value written
        // now, after MakeOwn: for a batch that writes its slots while it
        // goes over its numbers for its entries, as SetSlots would.
        uint8_t* Stamps() { return block_->stamp; }
        float* Values() { return block_->value; }
        uint8_t Stamp() const { return stamp_; }
        // Counted from the block: only checks ask.
        bool empty() const { return size() == 0; }
        size_t size() const;

        // The named attributes with a slot each, read once at start-up from
        // the attribute names; slot 0 stands for every other number and is
        // never stamped.
        static constexpr size_t kSlots = 448;
        static constexpr uint32_t kNumbers = 16384;
        static void NoteNamed(int key, uint16_t slot) { slotOf_[key] = slot; }

    private:
        struct Block {
            uint8_t stamp[kSlots];
            float value[kSlots];
        };
        static size_t SlotOf(int key) {
            return static_cast<uint32_t>(key) < kNumbers ? slotOf_[key] : 0;
        }
        // The status's own block, its stamps all cleared.
        void Own();
        // Every slot cleared once the stamps have come round again.
        void Restamp();
        // Zero until filled at start-up: a number read before then goes to
        // the hashed table, and is found there afterwards too.
        static inline uint16_t slotOf_[kNumbers] = {};
        // The block of a status that has never held a named value: no stamp
        // is ever 0, so nothing is found in it.
        static inline Block unstamped_ = {};
        Block* block_ = &unstamped_;
        uint8_t stamp_ = 1;
        AttributeTable<float> others_;
    };
    Memo tempValue;

    // A card's current status is marked stale when what it is built from may
    // have changed; its next use (any call below) first has the card rebuild
    // it. A stale status is never read as it stood.
    void MarkStale(std::weak_ptr<Item> owner) {
        stale_ = true;
        staleOwnerAt_ = owner.lock().get();
        staleOwner_ = std::move(owner);
    }
    bool IsStale() const { return stale_; }
    // Stale already, to be rebuilt by this very card (a live one at its
    // address): marking it again would change nothing.
    bool IsStaleFor(const Item* owner) const {
        return stale_ && staleOwnerAt_ == owner && !staleOwner_.expired();
    }
    // The owner is rebuilding it.
    void MarkFresh() {
        stale_ = false;
        staleOwner_.reset();
        staleOwnerAt_ = nullptr;
    }
    // The owner reads or rebuilds its stale status itself: the status is no
    // longer stale, but its owner stays noted, so that MarkStaleAgain can
    // mark it stale for the same owner without taking a new handle to it
    // (each handle taken or let go is an atomic count).
    void PauseStale() { stale_ = false; }
    // Stale again for the owner noted last, when that is `owner` and still
    // alive; false (and nothing changed) otherwise, when MarkStale must name
    // the owner.
    bool MarkStaleAgain(const Item* owner) {
        if (staleOwnerAt_ != owner || staleOwner_.expired()) return false;
        stale_ = true;
        return true;
    }
    void Fresh() const {
        if (stale_) Refresh();
    }

    // A copy with effectiveType, randomCount, unit, item and a clone of every
    // entry; removeOthers keeps its default and the memo starts empty.
    StatusPtr Clone() const;

    // Pooled statuses are kept for reuse when dropped (see MakePooled).
    static constexpr bool kKeptForReuse = true;
    // Makes this status what a new one is, letting go of every entry, owner
    // and spare, but keeping the storage of its list, column and memo.
    void ReadyForReuse();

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
    // Appends the entries of another status (empty slots left out), shared,
    // and clears the memo whether this status was empty or not: what the
    // values combine to is worked out again from the entries, as for a clone.
    void AddShared(const Status& status);

    std::vector<DataPtr>& GetDataList() {
        Fresh();
        return list;
    }
    const std::vector<DataPtr>& GetDataList() const {
        Fresh();
        return list;
    }
    size_t Count() const {
        Fresh();
        return list.size();
    }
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
    // Most reads find the value in the memo; they are answered here, where
    // the caller inlines them, and the rest combine the entries.
    float GetAttribute(AttributeType attributeType, bool computeSpecial = true) {
        if (!stale_)
            if (const float* memo = tempValue.Find(attributeType)) return *memo;
        return CombineAndNote(attributeType, computeSpecial);
    }
    // Replaces every entry numbered as the attribute by one Value entry holding
    // the value rounded down; the memo keeps the unrounded value.
    void SetAttribute(AttributeType attributeType, float value);
    // The same as SetAttribute for each pair in turn, in one pass over the
    // list.
    void SetAttributes(const std::pair<AttributeType, float>* sets, size_t count);
    // The same as SetAttributes. When the
    // list already ends as the settings would leave it (the numbers' only
    // entries, in the order given, plain and holding the values rounded
    // down), the list stays as it is and only the memo takes the values.
    void SetAttributesUnlessSame(const std::pair<AttributeType, float>* sets, size_t count);
    class SettingPlan;
    // The same as SetAttributes with the plan's numbers paired in turn with
    // the values, one for each number of the plan.
    void SetAttributes(const SettingPlan& plan, const float* values);
    // The same as AddShared(status) followed by SetAttributes(plan, values).
    // Into an empty status, the other's entries of the plan's numbers are not
    // copied, and the batch's entries go after the rest with no search.
    void AddSharedThenSet(const Status& status, const SettingPlan& plan, const float* values);
    // The setting of the attribute whose one entry is the plain one at the
    // index, left in its place: what SetAttribute leaves when that entry is
    // last. The entry held by this status alone takes the value (rounded
    // down), a shared one is replaced unless it already holds it as a plain
    // setting; the memo keeps the unrounded value.
    void ResetSettingAt(size_t index, float value);
    // Writes the memo only.
    void SetAttributeTempValue(AttributeType attributeType, float value) {
        Fresh();
        tempValue.Set(attributeType, value);
    }
    // Appends a Value entry holding the value rounded down.
    void AddAttribute(AttributeType attributeType, float value);
    // False only when no entry of the list is numbered `attributeType`, as
    // the column's bits tell without reading the entries; true may be either.
    bool MayHoldEntry(AttributeType attributeType) const {
        return !IdsCurrent() || MayHold(static_cast<int>(attributeType));
    }
    // False only when every entry is an attribute or a state holding an
    // amount of its own: none names a card, skill, unit, dialogue or event,
    // and none takes another attribute's value. Told without reading the
    // entries while the column is kept; true may be either.
    bool MayHoldSpecialEntry() const { return !IdsCurrent() || (kinds_ & kSpecialKind) != 0; }
    static bool IsSpecialEntry(const Data& d) {
        return (d.dataType != DataType::Attribute && d.dataType != DataType::State) ||
               d.valueType == ValueType::SpecialValue ||
               d.valueType == ValueType::SpecialValueFixed;
    }
    // False only when every entry is an attribute (of any value type): no
    // state and nothing else. Told without reading the entries while the
    // column is kept; true may be either.
    bool MayHoldOtherThanAttributes() const { return !IdsCurrent() || (kinds_ & kOtherKind) != 0; }
    // Entry numbers asked about together, as the column's bits: made once,
    // then tested against a status without reading its column.
    class NumberBits;
    // False only when no entry is numbered as any of the set's numbers, as
    // the column's bits tell; true may be either (a bit may stand for other
    // numbers too).
    inline bool MayHoldAnyOf(const NumberBits& numbers) const;
    // Whether the column is kept and no number in it passes the test (an
    // empty slot is not tested); false may be either. The entries are not
    // read.
    template <class IsNumber>
    bool KnownToHoldNone(const IsNumber& isNumber) const {
        if (!IdsCurrent()) return false;
        for (const int id : ids_)
            if (id != kNoEntry && isNumber(id)) return false;
        return true;
    }
    // The position of the first entry at or after `from` numbered
    // `attributeType`, or the list's size. The column is searched when it is
    // kept, so that the other entries are not read. The list is read as it
    // stands: a stale status is not rebuilt first.
    size_t NextEntryOf(AttributeType attributeType, size_t from) const;

private:
    void Refresh() const;
    float CombineAndNote(AttributeType attributeType, bool computeSpecial);
    void Forget(int ID) { tempValue.Erase(static_cast<AttributeType>(ID)); }
    // Inlined into CombineAndNote, its one caller: most combinations end
    // here after a few tests, and a call of its own would cost as much.
    [[gnu::always_inline]] inline float Combine(AttributeType attributeType, bool computeSpecial);
    // The rest of Combine, for an attribute with more than one entry or one
    // that is not a plain amount, its first two found at `first` and
    // `second` (the column's size when there is no second). Out of line: most
    // attributes combine one plain amount, and the gathering of positions
    // and the passes over them would otherwise weigh on every combination.
    [[gnu::noinline]] float CombineEntries(AttributeType attributeType, bool computeSpecial,
                                           size_t first, size_t second);
    float ReferencedValue(const Data& entry);

    // Attributes whose combination is under way, so that a chain of special
    // values that leads back to one of them ends instead of recursing forever.
    std::vector<std::pair<AttributeType, bool>> computing_;
    mutable bool stale_ = false;
    mutable std::weak_ptr<Item> staleOwner_;
    mutable const Item* staleOwnerAt_ = nullptr;

    // The entry numbers in list order (kNoEntry for an empty slot), so that
    // finding an attribute's entries reads a column of numbers instead of
    // every entry. Kept by the changes made here; the list is a public field,
    // so the column also notes the list's size and storage it was made for
    // and is made again when they differ.
    static constexpr int kNoEntry = -2147483647 - 1;
    bool IdsCurrent() const { return idsSize_ == list.size() && idsData_ == list.data(); }
    void SyncIds();
    void NoteIds() {
        idsSize_ = list.size();
        idsData_ = list.data();
        ++columnEdits_;
    }
    std::vector<int> ids_;
    size_t idsSize_ = 0;
    const DataPtr* idsData_ = nullptr;
    // How many times the column has been changed (each change ends in
    // NoteIds, or counts itself where the column keeps its size), and the position from which, as
    // of such a count, no number of the column was found anywhere else in it. The same numbers are
    // set again and again at the end of a list, and while the column stands as it was, whether each
    // is alone there is known without a search.
    uint64_t columnEdits_ = 0;
    uint64_t aloneAsOf_ = ~uint64_t{0};
    size_t aloneFrom_ = 0;
    bool AloneFrom(size_t at) const { return aloneAsOf_ == columnEdits_ && aloneFrom_ <= at; }
    void NoteAloneFrom(size_t at) {
        aloneAsOf_ = columnEdits_;
        aloneFrom_ = at;
    }
    // The numbers the column may hold, one bit per hashed number: a bit is
    // set as its number goes into the column and cleared only when the
    // column is emptied or made again, so a clear bit means the number has
    // no entry. Most attributes looked up have none, and this answers them
    // without reading the column.
    static constexpr size_t kIdWords = 16;
    uint64_t idBits_[kIdWords] = {};
    // The bits noted twice since the column was emptied or made again: a
    // clear one means its numbers have one entry at most, so that a number
    // found once is not looked for again in the rest of the column.
    uint64_t twiceBits_[kIdWords] = {};
    // One bit set as a special entry goes into the column, another as an
    // entry that is not an attribute does (a state included), both cleared
    // with its bits: settings only ever put plain attributes in, an entry
    // made by AddData and handed back to be filled in counts as both, and
    // nothing else changes an entry's kind where it stands.
    static constexpr uint8_t kSpecialKind = 1;
    static constexpr uint8_t kOtherKind = 2;
    uint8_t kinds_ = 0;
    static uint8_t KindOf(const Data& d) {
        const bool other = d.dataType != DataType::Attribute;
        const bool special = (other && d.dataType != DataType::State) ||
                             d.valueType == ValueType::SpecialValue ||
                             d.valueType == ValueType::SpecialValueFixed;
        return static_cast<uint8_t>((special ? kSpecialKind : 0) | (other ? kOtherKind : 0));
    }
    void NoteKind(const Data& d) { kinds_ |= KindOf(d); }
    // The multiplier is chosen so that the numbers statuses hold and are
    // asked for most often get bits of their own: a shared bit makes a
    // number with no entry look as if it may have one, and the column is
    // read for nothing (a skill's status was read for a buff removal on
    // every card choice, its bit being that of the scene every player holds).
    static uint32_t IdBit(int id) { return static_cast<uint32_t>(id) * 0x9b117381u >> 22; }
    void NoteId(int id) {
        const uint32_t b = IdBit(id);
        const uint64_t bit = uint64_t{1} << (b & 63);
        uint64_t& word = idBits_[b >> 6];
        twiceBits_[b >> 6] |= word & bit;
        word |= bit;
    }
    // With none of the plan's numbers noted twice and each having a bit of
    // the column's to itself, the column holds no more of the plan's entries
    // than it has of the plan's bits; otherwise (or without a column of the
    // plan's own bits) as many as its n entries.
    size_t PlanEntriesAtMost(const SettingPlan& plan, size_t n) const;
    bool MayHold(int id) const {
        const uint32_t b = IdBit(id);
        return (idBits_[b >> 6] >> (b & 63)) & 1;
    }
    bool MayHoldTwice(int id) const {
        const uint32_t b = IdBit(id);
        return (twiceBits_[b >> 6] >> (b & 63)) & 1;
    }
    [[gnu::always_inline]] void PushId(int id) {
        ids_.push_back(id);
        NoteId(id);
    }
    // Every bit cleared, as the column is emptied or made again.
    void ForgetIdBits();
    // Notes numbers whose bits are `words`, each of which gets one entry and
    // had none left in the column: settings take out every entry of their
    // numbers first.
    void NoteIdBits(const uint64_t (&words)[kIdWords]) {
        for (size_t i = 0; i < kIdWords; ++i) idBits_[i] |= words[i];
    }
    // Notes the numbers of another status's column, appended to this one
    // (whose column was empty before when `emptyBefore`).
    [[gnu::always_inline]] inline void NoteIdBits(const Status& other, bool emptyBefore);
    // Takes out every entry whose number the test names (never an empty
    // slot), the others keeping their order; returns how many are left.
    template <class IsSet>
    size_t DropSetEntries(const IsSet& isSet);
    // Takes out every entry of the plan's numbers, the first at `first`, the
    // others keeping their order; returns how many are left. The list and
    // the column keep their size: the slots after the kept entries hold
    // nothing of this status's own (copies of entries moved up, entries let
    // go), and the caller writes over or empties them before anything can
    // fail.
    // Inlined where the batches call it (and the two below), once in each
    // batch: a batch is made for every status built in a battle.
    [[gnu::always_inline]] inline size_t DropPlanEntries(const SettingPlan& plan, size_t first);
    // Whether the list ends with the plan's entries in its order, none of
    // its numbers being before them: as the plan's batch would leave it.
    bool PlanTailStands(const SettingPlan& plan) const;
    // When the plan's entries stand together from `first` (its first entry
    // of them) in the plan's order, none being after them, moves them last
    // and returns true; else changes nothing.
    bool MovePlanRunLast(const SettingPlan& plan, size_t first);
    static constexpr size_t kMostMovedRun = 32;
    // Writes the values into the plan's entries, standing last in its order.
    [[gnu::always_inline]] inline void WritePlanTail(const SettingPlan& plan, const float* values);
    // Room in the list, the column and the memo for `count` settings after
    // the `kept` entries, whose numbers are in the filter.
    [[gnu::always_inline]] inline void MakeRoomForSettings(size_t kept, size_t count,
                                                           const uint64_t (&filter)[kIdWords]);

public:
    // The numbers of a batch of settings, known before its values: the test
    // of which entries a batch takes out is made here once, for every status
    // that takes a batch of these numbers.
    class SettingPlan {
    public:
        explicit SettingPlan(const std::vector<AttributeType>& numbers);
        // A plan whose batches leave the same entries as the plain plan's,
        // except that an entry holding a value is shared between every
        // status given that value for its number by such a plan, instead of
        // each status holding one of its own (see ShareSettings). For values
        // that many statuses take at once and that seldom change (the
        // battle-wide counts); a plan with a number that has no memo slot
        // does not share.
        struct SharingEntries {};
        SettingPlan(const std::vector<AttributeType>& numbers, SharingEntries);
        size_t size() const { return numbers_.size(); }
        AttributeType Number(size_t k) const { return numbers_[k]; }

    private:
        friend class Status;
        // Every number below the lowest wraps round past the span.
        bool Holds(int id) const {
            const uint32_t at = static_cast<uint32_t>(id) - static_cast<uint32_t>(low_);
            return at < span_ && members_[at] != 0;
        }
        // The first position at or after `from` of the column whose number
        // is one of the plan's, or n.
        size_t Next(const int* ids, size_t from, size_t n) const;
        std::vector<AttributeType> numbers_;
        // The memo slot of each number, and whether every number has one.
        std::vector<uint16_t> slots_;
        bool named_ = true;
        // The numbers, one byte each from the lowest (read for every entry a
        // batch passes over, a byte is one load where a bit takes shifts
        // too), and the bits of their hashes that a status's column notes
        // for them.
        int low_ = 0;
        uint32_t span_ = 0;
        std::vector<uint8_t> members_;
        uint64_t filter_[kIdWords] = {};
        // A few ranges that hold every number of the plan between them, the
        // gaps between the numbers being mostly wider than the numbers of a
        // range are apart: the column is tested against them four numbers at
        // a time, and only a number inside one is looked up. Each range is
        // its lowest number and how far its highest is from it.
        static constexpr size_t kRanges = 3;
        int rangeLow_[kRanges] = {};
        uint32_t rangeWidth_[kRanges] = {};
        // The same as the column's test reads them, in four lanes each and
        // with their sign bits flipped (see Next), made once with the plan.
        alignas(16) int32_t laneLow_[kRanges][4] = {};
        alignas(16) int32_t laneTop_[kRanges][4] = {};
        // No number twice (a number set twice goes where its last setting
        // puts it), no number an empty slot has and no numbers far apart:
        // else the general batch takes the settings.
        bool plain_ = true;
        // Made to share its entries, every number having a memo slot.
        bool shares_ = false;
        // Every number has a bit of the column's to itself: with none of
        // them noted twice, a status holds no more of the plan's entries
        // than it has of these bits, so a batch that has taken out that many
        // has found them all.
        bool ownBits_ = false;
        // The words of the filter that hold any of its bits, and those bits,
        // for a count of the plan's bits in a column's.
        size_t filterWords_ = 0;
        uint8_t filterAt_[kIdWords] = {};
        uint64_t filterWord_[kIdWords] = {};
    };

private:
    // Entries this status dropped that no one else held: a status is cleared
    // and refilled with as many entries on every rebuild, so its new entries
    // are made from these instead of being allocated each time. Only this
    // status can reach them.
    DataPtr NewEntry(DataType dataType, int ID, float value) {
        while (!spare_.empty()) {
            DataPtr d = std::move(spare_.back());
            spare_.pop_back();
            // A copy of this status holds the same spares: such an entry is
            // not this status's alone any more.
            if (d.use_count() != 1) continue;
            d->Reset(dataType, ID, value);
            return d;
        }
        return MakeEntry(dataType, ID, value);
    }
    // The entries of a sharing plan's batch into `slots`, which hold the
    // plan's entries when `filled` and are empty otherwise (the numbers then
    // go into the column too), and the values into the memo. Out of line,
    // called once per batch: this file's hot paths take all the room the
    // compiler leaves for inlining.
    [[gnu::noinline]] void ShareSettings(const SettingPlan& plan, const float* values,
                                         DataPtr* slots, int* column, bool filled);
    // A new entry from the record storage, when no spare is left.
    static DataPtr MakeEntry(DataType dataType, int ID, float value);
    void Spare(DataPtr&& entry) {
        if (entry && entry.use_count() == 1 && spare_.size() < kMaxSpare)
            spare_.push_back(std::move(entry));
    }
    static constexpr size_t kMaxSpare = 256;
    std::vector<DataPtr> spare_;

    // Room in the list (and the column, when it is kept) for `count` entries
    // taken from another status and the settings that follow them.
    void MakeRoomForShared(size_t count, bool column);
    // Appends the entries of another status's list, shared, none of them an
    // empty slot.
    void AppendWhole(const std::vector<DataPtr>& entries);
};

class Status::NumberBits {
public:
    template <class Numbers>
    explicit NumberBits(const Numbers& numbers) {
        for (const auto n : numbers) {
            const uint32_t b = IdBit(static_cast<int>(n));
            words_[b >> 6] |= uint64_t{1} << (b & 63);
        }
    }

private:
    friend class Status;
    uint64_t words_[kIdWords] = {};
};

inline bool Status::MayHoldAnyOf(const NumberBits& numbers) const {
    if (!IdsCurrent()) return true;
    uint64_t any = 0;
    for (size_t i = 0; i < kIdWords; ++i) any |= idBits_[i] & numbers.words_[i];
    return any != 0;
}

}  // namespace tovran
