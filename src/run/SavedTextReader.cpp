#include "run/SavedTextReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tovran {

namespace {

// The bytes a string holds as they stand: printable ASCII but the quote
// and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// The larger objects of lists read lately, each with its exact text. The
// saved records are read again at every scene change, and most of their
// larger list entries (a backpack card's effect, a score line, a finished
// run) are byte for byte one read before, at an earlier read or earlier in
// the same text. A text reads as one tree wherever it stands, so such an entry
// is given a copy of the tree read then, which costs far less than reading it.
class KeptObjects {
public:
    // Smaller objects are read faster than they are looked for; larger ones
    // are not worth the memory.
    static constexpr std::size_t kMinBytes = 256;
    static constexpr std::size_t kMaxBytes = 16384;
    static constexpr std::size_t kCapacity = 64;

    struct Entry {
        // The text's first eight bytes, compared before the whole text.
        std::uint64_t head = 0;
        std::string text;
        Json tree;
        // How deep the object nests, itself included.
        int depth = 0;
        std::uint64_t used = 0;
    };

    static KeptObjects& Current() {
        thread_local KeptObjects kept;
        return kept;
    }

    static std::uint64_t Head(const char* at) {
        std::uint64_t head = 0;
        std::memcpy(&head, at, sizeof head);
        return head;
    }

    // The object whose text stands at `at`, or null.
    const Entry* Find(const char* at, const char* end) {
        if (static_cast<std::size_t>(end - at) < kMinBytes) return nullptr;
        const std::uint64_t head = Head(at);
        for (Entry& entry : entries_) {
            if (entry.head != head || entry.text.size() > static_cast<std::size_t>(end - at) ||
                std::memcmp(entry.text.data(), at, entry.text.size()) != 0)
                continue;
            entry.used = ++clock_;
            return &entry;
        }
        return nullptr;
    }

    void Keep(std::string_view text, const Json& tree, int depth) {
        if (text.size() < kMinBytes || text.size() > kMaxBytes) return;
        Entry* slot = nullptr;
        if (entries_.size() < kCapacity) {
            slot = &entries_.emplace_back();
        } else {
            slot = &entries_.front();
            for (Entry& entry : entries_)
                if (entry.used < slot->used) slot = &entry;
        }
        slot->head = Head(text.data());
        slot->text.assign(text);
        slot->tree = tree;
        slot->depth = depth;
        slot->used = ++clock_;
    }

private:
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

class PlainReader {
public:
    explicit PlainReader(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()), kept_(KeptObjects::Current()) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        return at_ == end_;
    }

private:
    const char* at_;
    const char* end_;
    KeptObjects& kept_;
    // Lists and objects open around the value being read.
    int depth_ = 0;
    // The deepest nesting reached so far.
    int deepest_ = 0;

    // A list or an object opens; false when that nests deeper than any text
    // is allowed to.
    bool Deeper() {
        if (++depth_ > deepest_) deepest_ = depth_;
        return depth_ <= kMaxJsonDepth;
    }

    // A list's entry: an object read before is given again, as long as it
    // nests within the limit where it stands now; any other object is read
    // and kept.
    bool ListEntry(Json::array_t& entries) {
        if (at_ == end_ || *at_ != '{') return Value(entries.emplace_back());
        if (const KeptObjects::Entry* kept = kept_.Find(at_, end_)) {
            if (depth_ + kept->depth <= kMaxJsonDepth) {
                entries.push_back(kept->tree);
                at_ += kept->text.size();
                if (depth_ + kept->depth > deepest_) deepest_ = depth_ + kept->depth;
                return true;
            }
        }
        const char* start = at_;
        const int outer = deepest_;
        deepest_ = depth_;
        if (!Value(entries.emplace_back())) return false;
        const int depth = deepest_ - depth_;
        if (outer > deepest_) deepest_ = outer;
        kept_.Keep(std::string_view(start, static_cast<std::size_t>(at_ - start)), entries.back(),
                   depth);
        return true;
    }

    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool Take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    bool Value(Json& out) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                out = true;
                return Word("true");
            case 'f':
                out = false;
                return Word("false");
            case 'n':
                out = nullptr;
                return Word("null");
            default:
                return Number(out);
        }
    }

    bool String(std::string& out) {
        if (!Take('"')) return false;
        const char* start = at_;
        while (at_ != end_ && kPlain[static_cast<unsigned char>(*at_)]) ++at_;
        if (at_ == end_ || *at_ != '"') return false;
        out.assign(start, at_);
        ++at_;
        return true;
    }

    bool Object(Json& out) {
        ++at_;
        if (!Deeper()) return false;
        out = Json(Json::value_t::object);
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        SkipSpace();
        if (Take('}')) {
            --depth_;
            return true;
        }
        std::string key;
        while (true) {
            SkipSpace();
            if (!String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            // A repeated key keeps its last value, as the full parser does.
            if (!Value(members[key])) return false;
            SkipSpace();
            if (Take('}')) {
                --depth_;
                return true;
            }
            if (!Take(',')) return false;
        }
    }

    bool Array(Json& out) {
        ++at_;
        if (!Deeper()) return false;
        out = Json(Json::value_t::array);
        Json::array_t& entries = *out.get_ptr<Json::array_t*>();
        SkipSpace();
        if (Take(']')) {
            --depth_;
            return true;
        }
        while (true) {
            SkipSpace();
            if (!ListEntry(entries)) return false;
            SkipSpace();
            if (Take(']')) {
                --depth_;
                return true;
            }
            if (!Take(',')) return false;
        }
    }

    bool Digits() {
        const char* start = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != start;
    }

    // JSON's number form; integers as the full parser keeps them (unsigned
    // without a sign, signed with one), every other number as a double.
    bool Number(Json& out) {
        const char* start = at_;
        const bool negative = Take('-');
        if (at_ == end_) return false;
        if (*at_ == '0') {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        bool integral = true;
        if (Take('.')) {
            integral = false;
            if (!Digits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            integral = false;
            ++at_;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        // Up to 18 digits always fit either kind: summed here, not converted.
        if (integral && at_ - start - (negative ? 1 : 0) <= 18) {
            std::uint64_t magnitude = 0;
            for (const char* digit = start + (negative ? 1 : 0); digit != at_; ++digit)
                magnitude = magnitude * 10 + static_cast<std::uint64_t>(*digit - '0');
            if (negative) {
                out = -static_cast<Json::number_integer_t>(magnitude);
            } else {
                out = static_cast<Json::number_unsigned_t>(magnitude);
            }
            return true;
        }
        if (integral && negative) {
            std::int64_t value = 0;
            const auto [last, fault] = std::from_chars(start, at_, value);
            if (fault != std::errc{} || last != at_) return false;
            out = static_cast<Json::number_integer_t>(value);
            return true;
        }
        if (integral) {
            std::uint64_t value = 0;
            const auto [last, fault] = std::from_chars(start, at_, value);
            if (fault != std::errc{} || last != at_) return false;
            out = static_cast<Json::number_unsigned_t>(value);
            return true;
        }
        double value = 0;
        const auto [last, fault] = std::from_chars(start, at_, value);
        // Values at the edges of the range (overflow, underflow, subnormal)
        // are left to the full parser's own conversion.
        if (fault != std::errc{} || last != at_ || (value != 0 && !std::isnormal(value)))
            return false;
        if (value == 0 && !OnlyZeroDigits(start, at_)) return false;
        out = static_cast<Json::number_float_t>(value);
        return true;
    }

    static bool OnlyZeroDigits(const char* from, const char* to) {
        for (; from != to && *from != 'e' && *from != 'E'; ++from)
            if (*from >= '1' && *from <= '9') return false;
        return true;
    }
};

}  // namespace

bool ReadPlainJson(std::string_view text, Json& out) {
    PlainReader reader(text);
    return reader.Document(out);
}

}  // namespace tovran
