/*
 * Checks JSON values against the C++ type they fill and reports a mismatch through the JsonPath,
 * which knows the place. Nesting is measured on the raw text before parsing. For objects,
 * JsonObject notes each name asked for and counts the fields found, and Done compares the two at
 * the end, so it has to be called after the last Get, Need or Skip.
 */
#include "data/JsonReader.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace tovran {

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "a flag";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "an unreadable value";
    }
}

bool JsonNestingWithin(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character is never a quote that ends the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 64 still passes; the 65th bracket open at once ends the scan with false.
            if (++depth > kMaxJsonDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::string JsonNestingFault() {
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

bool JsonNestingAllowed(std::string_view text, std::string_view what) {
    if (JsonNestingWithin(text)) return true;
    engine::Log::Warning(std::string(what) + ": " + JsonNestingFault() + "; refused");
    return false;
}

void ReadJson(const Json& j, JsonPath& path, bool& out) {
    if (!j.is_boolean()) path.Fail(std::string("expected true or false, found ") + JsonTypeName(j));
    out = j.get<bool>();
}

void ReadJson(const Json& j, JsonPath& path, int& out) {
    if (j.is_number_integer()) {
        const auto wide = j.get<long long>();
        // An unsigned value too large for long long would turn negative in the signed read:
        // 18446744073709551615 would become -1 and pass the range test below. So it is compared as
        // unsigned first.
        if (j.is_number_unsigned() &&
            j.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            path.Fail("whole number out of range");
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            path.Fail("whole number out of range");
        out = static_cast<int>(wide);
        return;
    }
    if (j.is_number_float()) {
        // Writers that know only one number type put "5.0" for 5.
        const double d = j.get<double>();
        // The range is tested before the cast because converting a double outside int's range is
        // undefined. 5.0 gives 5, while 5.5 and NaN fail the trunc comparison and reach the fault
        // below.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return;
        }
    }
    path.Fail(std::string("expected a whole number, found ") + JsonTypeName(j));
}

void ReadJson(const Json& j, JsonPath& path, float& out) {
    if (!j.is_number()) path.Fail(std::string("expected a number, found ") + JsonTypeName(j));
    out = j.get<float>();
}

void ReadJson(const Json& j, JsonPath& path, std::string& out) {
    if (!j.is_string()) path.Fail(std::string("expected a text, found ") + JsonTypeName(j));
    out = j.get_ref<const std::string&>();
}

JsonObject& JsonObject::Skip(const char* name) {
    Ask(name);
    // Only fields really present are counted, so that matched_ stays comparable with the object's
    // size. Once the two are equal the lookup is spared.
    if (matched_ != j_.size() && j_.contains(std::string_view(name))) ++matched_;
    return *this;
}

bool JsonObject::WasAsked(const std::string& key) const {
    for (size_t i = 0; i < askedCount_; ++i)
        if (key == asked_[i]) return true;
    for (const char* name : moreAsked_)
        if (key == name) return true;
    return false;
}

void JsonObject::Done() {
    // Equal counts mean that every field present was asked for, so the slower name search is
    // skipped. This relies on a record asking for each name once: a repeated name would count one
    // field twice and could hide an unknown one.
    if (matched_ == j_.size()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it) {
        if (!WasAsked(it.key())) {
            // The path keeps only the pointer, so this copy is declared before the scope and is
            // destroyed after the scope has removed its segment.
            const std::string key = it.key();
            auto scope = path_.Field(key.c_str());
            if (!path_.lenient()) path_.Fail("unknown field");
            // Passed as a ContentError with the place already in its text, so that Skipped does
            // not add the place again. The loop then goes on to warn of further unknown fields.
            path_.Skipped(ContentError(path_.Describe("unknown field")));
        }
    }
}

}  // namespace tovran
