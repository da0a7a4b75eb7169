#pragma once
// One entry of a status: an attribute amount, or a reference to a card, skill,
// dialogue, unit and the like, with whom it applies to and how it combines.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data/Enums.h"
#include "data/RecordPool.h"

namespace tovran {

class Data;
class DataPtr;
template <class... Args>
DataPtr MakeData(Args&&... args);

class Data {
public:
    // Free text carried in content; no rule reads it. Hardly any entry has
    // one, so its characters are held apart and an entry is only a pointer
    // wide for it: a whole entry with its count then fits within one cache
    // line, and statuses read and rewrite entries by the hundred thousand.
    // Reads as the string it holds (an empty one when there is none).
    class Text {
    public:
        Text() = default;
        Text(const Text& other)
            : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
        Text(Text&&) noexcept = default;
        Text& operator=(const Text& other) {
            if (this != &other) *this = other.str();
            return *this;
        }
        Text& operator=(Text&&) noexcept = default;
        Text& operator=(std::string text) {
            // No storage for an empty text, so that empty() reads the
            // pointer alone.
            if (text.empty())
                text_.reset();
            else if (text_)
                *text_ = std::move(text);
            else
                text_ = std::make_unique<std::string>(std::move(text));
            return *this;
        }
        Text& operator=(const char* text) { return *this = std::string(text); }

        const std::string& str() const { return text_ ? *text_ : None(); }
        operator const std::string&() const { return str(); }
        bool empty() const { return !text_; }
        void clear() {
            if (text_) [[unlikely]]
                Drop();
        }

        friend bool operator==(const Text& a, const Text& b) { return a.str() == b.str(); }
        friend bool operator==(const Text& a, std::string_view b) { return a.str() == b; }
        // Read from a record file as the plain string it is there.
        template <class Json, class Path>
        friend void ReadJson(const Json& j, Path& path, Text& out) {
            std::string text;
            ReadJson(j, path, text);
            out = std::move(text);
        }

    private:
        // Out of line: entries are reset wherever statuses make them, and
        // hardly any has a text to drop.
        [[gnu::noinline]] void Drop() { text_.reset(); }
        static const std::string& None() {
            static const std::string none;
            return none;
        }
        std::unique_ptr<std::string> text_;
    };

    AffectType affectType = AffectType::Self;
    DataType dataType = DataType::Attribute;
    // The attribute identifier of an Attribute entry, else the identifier of the
    // card, skill, dialogue, unit ... the entry names.
    int ID = -1;
    ValueType valueType = ValueType::Value;
    // The amount; for the special value types it holds an AttributeType number.
    float value = 0;
    // The skill whose target count a SkillTargetCount special value counts.
    int skillID = -1;
    // The same for the compared value of a condition.
    int skillIDCondition = -1;

private:
    friend class DataPtr;
    template <class... Args>
    friend DataPtr MakeData(Args&&... args);
    // The handles that hold this entry. It belongs to the entry's storage,
    // not to its fields: a copy of the fields is another entry, held by none
    // until a handle takes it, and an entry given new fields keeps its
    // holders. Plain, not atomic: entries never leave the thread.
    class Holders {
    public:
        Holders() = default;
        Holders(const Holders&) noexcept {}
        Holders& operator=(const Holders&) noexcept { return *this; }
        uint32_t n = 0;
    };
    Holders holders_;

public:
    Text strValue;
    // Factor applied to a special value.
    float multiple = 1;
    // Weight for random choices.
    float weight = 0;

    Data() = default;
    Data(DataType type, int id, float amount) : dataType(type), ID(id), value(amount) {}

    // A copy of every field of `from` except strValue, which starts empty:
    // made field by field in one go, as statuses copy every entry they clone.
    struct WithoutText {};
    Data(const Data& from, WithoutText)
        : affectType(from.affectType),
          dataType(from.dataType),
          ID(from.ID),
          valueType(from.valueType),
          value(from.value),
          skillID(from.skillID),
          skillIDCondition(from.skillIDCondition),
          multiple(from.multiple),
          weight(from.weight) {}

    // A copy of every field except strValue, which stays empty.
    DataPtr Clone() const;
    // Makes this entry what Data(type, id, amount) is. Field by field, the
    // defaults of a new entry: statuses reset an entry for every value they
    // set, so this is written out here where they can inline it.
    void Reset(DataType type, int id, float amount) {
        affectType = AffectType::Self;
        dataType = type;
        ID = id;
        valueType = ValueType::Value;
        value = amount;
        skillID = -1;
        skillIDCondition = -1;
        strValue.clear();
        multiple = 1;
        weight = 0;
    }

    // The entries alive now (made and not yet let go), for tests that check
    // that what a status drops is let go.
    static size_t Alive() {
#if TOVRAN_POOLED_RECORDS
        return Blocks::HandedOut();
#else
        return alive_;
#endif
    }

private:
    // Where a new entry's storage comes from and goes back to: a whole cache
    // line, started on one, so that an entry is read with one line and never
    // two (the general allocator would hand out the line anyway). A list of
    // the entries' own, so that the blocks handed out are the entries alive.
    using Blocks = detail::BlockList<64, 64, Data>;
#if !TOVRAN_POOLED_RECORDS
    static inline size_t alive_ = 0;
#endif
    // Destroys an entry no handle holds any more and gives its storage back.
    static void Free(Data* d) noexcept {
#if TOVRAN_POOLED_RECORDS
        // With no text the destructor has nothing to do, and an entry's text
        // is rare: only then is it run.
        if (!d->strValue.empty()) [[unlikely]]
            d->~Data();
        Blocks::Give(d);
#else
        --alive_;
        delete d;
#endif
    }
};

static_assert(sizeof(Data) <= 64, "an entry fits its block");

// A counted handle to an entry, one pointer wide. Statuses keep their entries
// in lists of these and copy, compare and drop them by the hundred thousand:
// the count lives in the entry, so a copy or a drop touches only the entry,
// which is read anyway, and a list is a plain array of pointers.
class DataPtr {
public:
    DataPtr() noexcept = default;
    DataPtr(std::nullptr_t) noexcept {}
    DataPtr(const DataPtr& other) noexcept : d_(other.d_) {
        if (d_) ++d_->holders_.n;
    }
    DataPtr(DataPtr&& other) noexcept : d_(std::exchange(other.d_, nullptr)) {}
    // Forced inline: a status's file is at the edge of the compiler's
    // inlining budget, and with the drop out of line its new entries were
    // made out of line too, on every single setting.
    [[gnu::always_inline]] ~DataPtr() { LetGo(d_); }

    DataPtr& operator=(const DataPtr& other) noexcept {
        if (other.d_) ++other.d_->holders_.n;
        LetGo(std::exchange(d_, other.d_));
        return *this;
    }
    DataPtr& operator=(DataPtr&& other) noexcept {
        // The source is emptied before the old entry is let go, so that a
        // move to itself keeps its entry.
        Data* taken = std::exchange(other.d_, nullptr);
        LetGo(std::exchange(d_, taken));
        return *this;
    }
    DataPtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    Data* get() const noexcept { return d_; }
    Data& operator*() const noexcept { return *d_; }
    Data* operator->() const noexcept { return d_; }
    explicit operator bool() const noexcept { return d_ != nullptr; }
    // The handles holding this one's entry, this one among them; 0 for none.
    long use_count() const noexcept { return d_ ? static_cast<long>(d_->holders_.n) : 0; }
    void reset() noexcept { LetGo(std::exchange(d_, nullptr)); }
    void swap(DataPtr& other) noexcept { std::swap(d_, other.d_); }

    // Makes the `count` empty handles at `to` hold the entries of the handles
    // at `from`, none of them empty. Statuses share another's entries by the
    // dozen on every rebuild: the handles are written four at a time, with
    // no test of a handle for an entry and nothing to let go in the slots.
    static void ShareInto(DataPtr* to, const DataPtr* from, size_t count) noexcept {
        size_t k = 0;
        for (; k + 4 <= count; k += 4) {
            Data* a = from[k].d_;
            Data* b = from[k + 1].d_;
            Data* c = from[k + 2].d_;
            Data* d = from[k + 3].d_;
            ++a->holders_.n;
            ++b->holders_.n;
            ++c->holders_.n;
            ++d->holders_.n;
            to[k].d_ = a;
            to[k + 1].d_ = b;
            to[k + 2].d_ = c;
            to[k + 3].d_ = d;
        }
        for (; k < count; ++k) {
            Data* a = from[k].d_;
            ++a->holders_.n;
            to[k].d_ = a;
        }
    }

    friend bool operator==(const DataPtr& a, const DataPtr& b) noexcept { return a.d_ == b.d_; }
    friend bool operator==(const DataPtr& a, std::nullptr_t) noexcept { return !a.d_; }

private:
    template <class... Args>
    friend DataPtr MakeData(Args&&... args);
    // Takes an entry just made, which this handle is the first to hold.
    struct Adopt {};
    DataPtr(Data* made, Adopt) noexcept : d_(made) { d_->holders_.n = 1; }
    // Holds an entry, known to be there, that others already hold.
    struct Share {};
    DataPtr(Data* held, Share) noexcept : d_(held) { ++d_->holders_.n; }

    static void LetGo(Data* d) noexcept {
        if (d && --d->holders_.n == 0) Data::Free(d);
    }
    Data* d_ = nullptr;
};

// A new entry, made as Data(args...) is, in the record storage (or by the
// general allocator under the address sanitizer, so that it sees every use of
// an entry let go).
template <class... Args>
DataPtr MakeData(Args&&... args) {
#if TOVRAN_POOLED_RECORDS
    Data* d = ::new (Data::Blocks::Take()) Data(std::forward<Args>(args)...);
#else
    Data* d = new Data(std::forward<Args>(args)...);
    ++Data::alive_;
#endif
    return DataPtr(d, DataPtr::Adopt{});
}

}  // namespace tovran
