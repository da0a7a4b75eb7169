#pragma once
// Saved records written as their compact JSON text directly, instead of
// through a JSON tree: byte for byte what dumping the record's tree gives
// (tests hold the two equal), numbers formatted by the same routine. Used for
// the records saved every turn.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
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
    explicit RecordText(std::string& out) : out_(out) {}

    void Open(char c) {
        out_ += c;
        first_.push_back(1);
    }
    void Close(char c) {
        out_ += c;
        first_.pop_back();
    }
    // Before an array element.
    void Item() {
        if (!first_.back()) out_ += ',';
        first_.back() = 0;
    }
    // A key is a literal: it goes out, quoted and followed by the colon, in
    // one append.
    template <size_t N>
    void Key(const char (&name)[N]) {
        Item();
        char quoted[N + 2];
        quoted[0] = '"';
        std::memcpy(quoted + 1, name, N - 1);
        quoted[N] = '"';
        quoted[N + 1] = ':';
        out_.append(quoted, N + 2);
    }
    void Int(long long v) {
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        out_.append(buffer, r.ptr);
    }
    void Bool(bool v) { out_ += v ? "true" : "false"; }
    void Float(float v) {
        // Most values are whole numbers: written as the routine writes them
        // (digits, then ".0"; "-0.0" for minus zero) without its digit search.
        if (v == std::trunc(v) && std::fabs(v) < 1e7f) {
            if (std::signbit(v)) out_ += '-';
            Int(static_cast<long long>(std::fabs(v)));
            out_ += ".0";
            return;
        }
        if (!std::isfinite(v)) {
            out_ += SaveJson::Dump(FloatToJson(v));
            return;
        }
        char buffer[64];
        const char* end =
            nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v));
        out_.append(buffer, static_cast<size_t>(end - buffer));
    }
    void String(const std::string& v) {
        const bool plain = std::all_of(v.begin(), v.end(), [](char c) {
            return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
        });
        if (!plain) {
            out_ += SaveJson::Dump(OrderedJson(v));
            return;
        }
        out_ += '"';
        out_ += v;
        out_ += '"';
    }
    void DataText(const Data& d) {
        Open('{');
        EnumField("affectType", d.affectType);
        EnumField("dataType", d.dataType);
        IntField("ID", d.ID);
        EnumField("valueType", d.valueType);
        FloatField("value", d.value);
        IntField("skillID", d.skillID);
        IntField("skillIDCondition", d.skillIDCondition);
        StringField("strValue", d.strValue);
        FloatField("multiple", d.multiple);
        FloatField("weight", d.weight);
        Close('}');
    }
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
    // the tree leaves them out), each written by `write`.
    template <class List, class Write>
    void Records(const List& records, Write write) {
        Open('[');
        for (const auto& record : records)
            if (record) {
                Item();
                write(*record);
            }
        Close(']');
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
    // An array of objects of two integer fields, each given by its name and
    // the member it reads.
    template <class List, size_t N1, size_t N2, class M1, class M2>
    void IntPairs(const List& list, const char (&first)[N1], M1 firstMember,
                  const char (&second)[N2], M2 secondMember) {
        Open('[');
        for (const auto& entry : list) {
            Item();
            Open('{');
            IntField(first, entry.*firstMember);
            IntField(second, entry.*secondMember);
            Close('}');
        }
        Close(']');
    }
    // The whole text of an object whose one field is a record, left out when
    // absent (as the tree leaves it out).
    template <size_t N, class T>
    static std::string OneRecordText(const char (&name)[N], const std::shared_ptr<T>& record,
                                     void (RecordText::*write)(const T&)) {
        std::string text;
        text.reserve(8192);
        RecordText writer(text);
        writer.Open('{');
        if (record) {
            writer.Key(name);
            (writer.*write)(*record);
        }
        writer.Close('}');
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

protected:
    std::string& out_;
    // Per open object or array: nothing written in it yet.
    std::vector<char> first_;
};

}  // namespace tovran
