#pragma once
// Strict reading of content documents: every value must have the type of the
// field it fills, enumerations must be numbers that name a value, and an
// object may hold only the fields its record declares. Omitted fields keep
// the record's defaults. The first fault ends the read (ContentError), unless
// the path is lenient (saved records): then the field or list entry at fault
// is skipped with one warning and the read goes on.
#include <array>
#include <concepts>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/JsonDepth.h"
#include "data/JsonPath.h"

namespace tovran {

using Json = nlohmann::json;

const char* JsonTypeName(const Json& j);

void ReadJson(const Json& j, JsonPath& path, bool& out);
void ReadJson(const Json& j, JsonPath& path, int& out);
void ReadJson(const Json& j, JsonPath& path, float& out);
void ReadJson(const Json& j, JsonPath& path, std::string& out);

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumName(e);
};

template <class E>
requires std::is_enum_v<E>
void ReadJson(const Json& j, JsonPath& path, E& out) {
    int number = 0;
    ReadJson(j, path, number);
    const E value = static_cast<E>(number);
    if constexpr (NamedEnum<E>) {
        if (EnumName(value).empty())
            path.Fail("the number " + std::to_string(number) +
                      " names no value of its enumeration");
    }
    out = value;
}

template <class T>
void ReadJson(const Json& j, JsonPath& path, std::vector<T>& out);

template <class T>
void ReadJson(const Json& j, JsonPath& path, std::shared_ptr<T>& out) {
    if (!j.is_object()) path.Fail(std::string("expected an object, found ") + JsonTypeName(j));
    auto made = std::make_shared<T>();
    ReadJson(j, path, *made);
    out = std::move(made);
}

template <class T>
void ReadJson(const Json& j, JsonPath& path, std::vector<T>& out) {
    if (!j.is_array()) path.Fail(std::string("expected a list, found ") + JsonTypeName(j));
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = path.Index(i);
        T value{};
        if (!path.lenient()) {
            ReadJson(j[i], path, value);
        } else {
            try {
                ReadJson(j[i], path, value);
            } catch (const std::exception& fault) {
                path.Skipped(fault);
                continue;
            }
        }
        out.push_back(std::move(value));
    }
}

// Field-by-field reading of one object; Done() rejects fields nobody asked for.
class JsonObject {
public:
    JsonObject(const Json& j, JsonPath& path) : j_(j), path_(path) {
        if (!j.is_object()) path.Fail(std::string("expected an object, found ") + JsonTypeName(j));
    }

    // Reads the field when present.
    template <class T>
    JsonObject& Get(const char* name, T& out) {
        Ask(name);
        // Once every field of the object was read, the rest are absent.
        if (matched_ == j_.size()) return *this;
        auto it = j_.find(std::string_view(name));
        if (it == j_.end()) return *this;
        ++matched_;
        auto scope = path_.Field(name);
        if (!path_.lenient()) {
            ReadJson(*it, path_, out);
            return *this;
        }
        // Read aside, so that a field that fails keeps the value it had.
        T value = out;
        try {
            ReadJson(*it, path_, value);
            out = std::move(value);
        } catch (const std::exception& fault) {
            path_.Skipped(fault);
        }
        return *this;
    }
    // Reads the field; its absence is a fault.
    template <class T>
    JsonObject& Need(const char* name, T& out) {
        if (!j_.contains(name)) {
            auto scope = path_.Field(name);
            path_.Fail("required field is missing");
        }
        return Get(name, out);
    }
    // Accepts a field without reading it (fields the game keeps at runtime only).
    JsonObject& Skip(const char* name);
    // A fault when the object holds a field that was not asked for.
    void Done();

    JsonPath& path() { return path_; }

private:
    const Json& j_;
    JsonPath& path_;
    // The field names asked for, kept for naming an unknown field. Records are
    // read by the thousand on every scene change, so the names sit in place
    // and only an unusually wide record spills into the vector.
    void Ask(const char* name) {
        if (askedCount_ < asked_.size())
            asked_[askedCount_++] = name;
        else
            moreAsked_.push_back(name);
    }
    bool WasAsked(const std::string& key) const;

    size_t matched_ = 0;
    std::array<const char*, 64> asked_;
    size_t askedCount_ = 0;
    std::vector<const char*> moreAsked_;
};

}  // namespace tovran
