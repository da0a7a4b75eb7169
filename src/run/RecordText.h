#pragma once
// Saved records written as their compact JSON text directly, instead of
// through a JSON tree: byte for byte what dumping the record's tree gives
// (tests hold the two equal), numbers formatted by the same routine. Used for
// the records saved every turn.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Status.h"
#include "run/SaveJson.h"

namespace tovran {

class Archive;
class ArchiveDB;
class AchieveDBData;
class AchieveCondition;
class Achieve;
class AchieveDB;
class Score;

class RecordText {
public:
    // Kept texts are at most kLongestKept characters long, each held in
    // storage a whole number of blocks long and no shorter than kFirstBlocks,
    // which are copied whatever the text's size, without a test between them:
    // most kept texts (data records) are a little shorter.
    static constexpr size_t kBlock = 16;
    static constexpr size_t kLongestKept = 240;
    static constexpr size_t kFirstBlocks = 9;
    // The fields a data record's text is made of, as they are written.
    struct DataFields {
        std::array<int32_t, 9> values{};
        bool operator==(const DataFields&) const = default;
    };
    // The entries of a status as its list was last written by StatusText
    // with this memo, each with its fields and its text (none, size 0, when
    // it may not be kept). A status written again turn after turn mostly has
    // the same entries in the same places.
    struct StatusListMemo {
        static constexpr size_t kMaxText = 240;
        static_assert(kMaxText % kBlock == 0 && kMaxText >= kFirstBlocks * kBlock &&
                      kMaxText <= kLongestKept);
        struct Entry {
            DataFields fields;
            uint8_t size = 0;
            char text[kMaxText];
        };
        std::vector<Entry> entries;
    };

    // Appends to `out`. The text is made in place at `out`'s end, which is
    // lengthened a little at a time ahead of it (so that no text is made
    // elsewhere and copied in whole) and cut back to the text at Finish (and
    // at the writer's end).
    explicit RecordText(std::string& out);
    ~RecordText() { Finish(); }
    RecordText(const RecordText&) = delete;
    RecordText& operator=(const RecordText&) = delete;

    // How much has been written since the last Finish, and the text written
    // from such a point on (good until the next write).
    size_t Written() const { return length_; }
    std::string_view WrittenSince(size_t start) const {
        return std::string_view(buffer_ + start, length_ - start);
    }

    // Leaves `out` holding what was written, and nothing past it; what is
    // written next follows it.
    void Finish();

    void Open(char c) {
        Put(c);
        first_.push_back(1);
    }
    void Close(char c) {
        Put(c);
        first_.pop_back();
    }
    // Before an array element.
    void Item() {
        if (!first_.back()) Put(',');
        first_.back() = 0;
    }
    // A key is a literal: it goes out, quoted and followed by the colon, in
    // one copy.
    template <size_t N>
    void Key(const char (&name)[N]) {
        Item();
        KeyText(name);
    }
    // The comma, the quoted name and the colon, where a field is known to
    // follow another in the same object.
    template <size_t N>
    void NextKeyText(const char (&name)[N]) {
        char* at = Room(N + 3);
        at[0] = ',';
        at[1] = '"';
        std::memcpy(at + 2, name, N - 1);
        at[N + 1] = '"';
        at[N + 2] = ':';
        length_ += N + 3;
    }
    // The quoted name and the colon alone, where no comma can be due.
    template <size_t N>
    void KeyText(const char (&name)[N]) {
        char* at = Room(N + 2);
        at[0] = '"';
        std::memcpy(at + 1, name, N - 1);
        at[N] = '"';
        at[N + 1] = ':';
        length_ += N + 2;
    }
    void Int(long long v) {
        // Most numbers saved (counts, places, kinds, flags) are one digit.
        if (static_cast<unsigned long long>(v) < 10) {
            Put(static_cast<char>('0' + v));
            return;
        }
        constexpr size_t kDigits = 24;
        char* at = Room(kDigits);
        length_ = static_cast<size_t>(std::to_chars(at, at + kDigits, v).ptr - buffer_);
    }
    void Bool(bool v) {
        if (v)
            Put("true", 4);
        else
            Put("false", 5);
    }
    void Float(float v) {
        // Most values are whole numbers: written as the routine writes them
        // (digits, then ".0"; "-0.0" for minus zero) without its digit search.
        // Below 1e7 a float converts to a whole number and back exactly when
        // it is whole.
        if (std::fabs(v) < 1e7f) {
            const long long whole = static_cast<long long>(v);
            if (static_cast<float>(whole) == v) {
                if (std::signbit(v)) Put('-');
                Int(whole < 0 ? -whole : whole);
                Put(".0", 2);
                return;
            }
        }
        if (!std::isfinite(v)) {
            Put(SaveJson::Dump(FloatToJson(v)));
            return;
        }
        constexpr size_t kDigits = 64;
        char* at = Room(kDigits);
        const char* end = nlohmann::detail::to_chars(at, at + kDigits, static_cast<double>(v));
        length_ = static_cast<size_t>(end - buffer_);
    }
    void String(const std::string& v) {
        const bool plain = std::all_of(v.begin(), v.end(), [](char c) {
            return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
        });
        if (!plain) {
            Put(SaveJson::Dump(OrderedJson(v)));
            return;
        }
        char* at = Room(v.size() + 2);
        at[0] = '"';
        std::memcpy(at + 1, v.data(), v.size());
        at[v.size() + 1] = '"';
        length_ += v.size() + 2;
    }
    // Text written as it stands.
    void Put(char c) {
        *Room(1) = c;
        ++length_;
    }
    void Put(const char* text, size_t size) {
        std::memcpy(Room(size), text, size);
        length_ += size;
    }
    void Put(const std::string& text) { Put(text.data(), text.size()); }
    // A kept text (see kBlock) copied a block at a time: the copy's last
    // block runs past the text into the room ahead of it, which what is
    // written next overwrites. A copy of a size known only at run time is
    // otherwise made a few characters per step.
    static void CopyBlocks(char* to, const char* from, size_t size) {
        for (size_t i = 0; i < kFirstBlocks * kBlock; i += kBlock)
            std::memcpy(to + i, from + i, kBlock);
        for (size_t i = kFirstBlocks * kBlock; i < size; i += kBlock)
            std::memcpy(to + i, from + i, kBlock);
    }
    // A kept text (see kBlock).
    void PutKept(const char* text, size_t size) {
        CopyBlocks(Room(kLongestKept + kBlock), text, size);
        length_ += size;
    }
    // A data record. Records repeat a great deal (the same card and unit
    // values turn after turn): the text of a recent one with the same fields
    // is copied rather than made again.
    void DataText(const Data& d);
    // A key and its value.
    template <size_t N>
    void IntField(const char (&name)[N], long long v) {
        Key(name);
        Int(v);
    }
    template <size_t N, class E>
    void EnumField(const char (&name)[N], E v) {
        Key(name);
        Int(EnumToJson(v));
    }
    template <size_t N>
    void BoolField(const char (&name)[N], bool v) {
        Key(name);
        Bool(v);
    }
    template <size_t N>
    void FloatField(const char (&name)[N], float v) {
        Key(name);
        Float(v);
    }
    template <size_t N>
    void StringField(const char (&name)[N], const std::string& v) {
        Key(name);
        String(v);
    }
    // A status field, left out when there is no status (as the tree leaves
    // it out).
    template <size_t N>
    void StatusField(const char (&name)[N], const StatusPtr& status) {
        if (!status) return;
        Key(name);
        StatusText(*status);
    }
    // An array of the records a list of pointers holds, nulls left out (as
    // the tree leaves them out), each written by `write` as one whole value.
    // The commas between them are told here, without the bookkeeping of an
    // open array: `write` writes no element of this array but its own.
    template <class List, class Write>
    void Records(const List& records, Write write) {
        Put('[');
        bool first = true;
        for (const auto& record : records)
            if (record) {
                if (!first) Put(',');
                first = false;
                write(*record);
            }
        Put(']');
    }
    void StatusText(const Status& status) {
        Open('{');
        Key("list");
        Records(status.list, [this](const Data& d) { DataText(d); });
        EnumField("effectiveType", status.effectiveType);
        IntField("randomCount", status.randomCount);
        BoolField("removeOthers", status.removeOthers);
        Close('}');
    }
    // The same text. An entry whose fields equal the memo's entry at its
    // place is copied from the memo's text, and a different one takes that
    // place in the memo.
    void StatusText(const Status& status, StatusListMemo& memo);
    // An array of objects of two integer fields, each given by its name and
    // the member it reads.
    template <class List, size_t N1, size_t N2, class M1, class M2>
    void IntPairs(const List& list, const char (&first)[N1], M1 firstMember,
                  const char (&second)[N2], M2 secondMember) {
        // The commas are known: the pairs are written without the
        // bookkeeping of an open array and object.
        Put('[');
        bool firstPair = true;
        for (const auto& entry : list) {
            if (!firstPair) Put(',');
            firstPair = false;
            Put('{');
            KeyText(first);
            Int(entry.*firstMember);
            NextKeyText(second);
            Int(entry.*secondMember);
            Put('}');
        }
        Put(']');
    }
    // The whole text of an object whose one field is a record, left out when
    // absent (as the tree leaves it out).
    template <size_t N, class T>
    static std::string OneRecordText(const char (&name)[N], const std::shared_ptr<T>& record,
                                     void (RecordText::*write)(const T&)) {
        // The writer gives the text the storage most records fit in.
        std::string text;
        RecordText writer(text);
        writer.Open('{');
        if (record) {
            writer.Key(name);
            (writer.*write)(*record);
        }
        writer.Close('}');
        writer.Finish();
        return text;
    }
    // The records saved with a run and its history, field for field as
    // their trees.
    void IntsText(const std::vector<int>& values);
    void RandomSeedsText(const std::vector<RandomSeed>& seeds);
    void EffectText(const Effect& effect);
    void EffectsText(const EffectList& effects);
    void ConditionsText(const Conditions& conditions);
    void CustomText(const Custom& custom);
    void AchieveConditionText(const AchieveCondition& condition);
    // The fields of an achievement record, which a score line starts with.
    void AchieveFields(const Achieve& achieve);
    void AchieveDBText(const AchieveDB& db);
    void ScoreLineText(const Score& score);
    void ArchiveText(const Archive& archive);
    void AchieveDBDataText(const AchieveDBData& data);
    void ArchiveDBText(const ArchiveDB& db);

private:
    // The fields an effect's text starts with, up to its status.
    void EffectHeadText(const Effect& effect);
    // Room for `size` more characters past the text's end; the caller writes
    // them and moves length_ past what it wrote.
    [[gnu::always_inline]] char* Room(size_t size) {
        if (capacity_ - length_ < size) [[unlikely]]
            Grow(size);
        return buffer_ + length_;
    }
    [[gnu::noinline]] void Grow(size_t size);
    // DataText of a record whose text may be kept, its fields made: a recent
    // record's text, else the text of the record written before at its place
    // with the value changed (when that is all that changed), else the record
    // written anew.
    void DataText(const Data& d, const DataFields& fields, const StatusListMemo::Entry* before);
    // The record's text made from its fields.
    void DataFieldsText(const Data& d);
    // The kept text of a data record with `value` written in place of its
    // value, when the fields differ from the kept ones in the value alone;
    // false (nothing written) otherwise.
    bool PutWithValue(const StatusListMemo::Entry& kept, const DataFields& fields, float value);

    std::string& out_;
    // Where the text starts in `out`.
    size_t start_ = 0;
    // The text's first character, and the room there is for it: `out` runs
    // that far past the start, its characters past the text not yet written.
    char* buffer_ = nullptr;
    size_t capacity_ = 0;
    // The length of the text.
    size_t length_ = 0;
    // Per open object or array: nothing written in it yet.
    std::vector<char> first_;
};

}  // namespace tovran
