#pragma once
// Saved records written as their compact JSON text directly, instead of
// through a JSON tree: byte for byte what dumping the record's tree gives
// (tests hold the two equal), numbers formatted by the same routine. Used for
// the records saved every turn.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/Status.h"
#include "run/SaveJson.h"

namespace tovran {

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
        Key("affectType");
        Int(EnumToJson(d.affectType));
        Key("dataType");
        Int(EnumToJson(d.dataType));
        Key("ID");
        Int(d.ID);
        Key("valueType");
        Int(EnumToJson(d.valueType));
        Key("value");
        Float(d.value);
        Key("skillID");
        Int(d.skillID);
        Key("skillIDCondition");
        Int(d.skillIDCondition);
        Key("strValue");
        String(d.strValue);
        Key("multiple");
        Float(d.multiple);
        Key("weight");
        Float(d.weight);
        Close('}');
    }
    void StatusText(const Status& status) {
        Open('{');
        Key("list");
        Open('[');
        for (const DataPtr& d : status.list)
            if (d) {
                Item();
                DataText(*d);
            }
        Close(']');
        Key("effectiveType");
        Int(EnumToJson(status.effectiveType));
        Key("randomCount");
        Int(status.randomCount);
        Key("removeOthers");
        Bool(status.removeOthers);
        Close('}');
    }

protected:
    std::string& out_;
    // Per open object or array: nothing written in it yet.
    std::vector<char> first_;
};

}  // namespace tovran
