#pragma once
// One entry of a status: an attribute amount, or a reference to a card, skill,
// dialogue, unit and the like, with whom it applies to and how it combines.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data/Enums.h"

namespace tovran {

class Data;
using DataPtr = std::shared_ptr<Data>;

class Data {
public:
    // Free text carried in content; no rule reads it. Hardly any entry has
    // one, so its characters are held apart and an entry is only a pointer
    // wide for it: a whole entry and its shared count then fit one cache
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
};

}  // namespace tovran
