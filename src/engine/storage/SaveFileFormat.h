#pragma once
// The on-disk form of one save file: a text file that checks itself.
//
//   TOVRAN-SAVE 1 <entry count> <body bytes> <FNV-1a 64 of the body, 16 hex digits>
//   i<TAB>key<TAB>-12
//   f<TAB>key<TAB>3f800000
//   s<TAB>key<TAB>text
//
// The first line is the header; the body is every byte after it, one entry per
// line, sorted by key. Integers are decimal; floats are the eight hex digits of
// their IEEE-754 bits, so every value (NaN payloads, -0, denormals) comes back
// exactly. Keys and strings escape backslash, tab, newline, carriage return and
// NUL as \\ \t \n \r \0; every other byte (UTF-8 included) is written as is.
// The count, the length and the checksum together reject empty, truncated,
// garbled and partly overwritten files before any value is believed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SaveValue = std::variant<int32_t, float, std::string>;
using SaveEntries = std::map<std::string, SaveValue, std::less<>>;

class SaveFileFormat {
public:
    static constexpr int kVersion = 1;

    // The complete file contents for these entries.
    static std::string Encode(const SaveEntries& entries);
    // The pieces Encode is made of, for a writer that keeps each entry's line
    // between saves: one entry's line (newline included) appended to `out`,
    // and the header of a body of `count` lines, `bodyBytes` long, whose
    // checksum is `checksum`.
    static void AppendEntry(std::string& out, std::string_view key, const SaveValue& value);
    static std::string Header(size_t count, size_t bodyBytes, uint64_t checksum);

    struct Decoded {
        bool ok = false;
        std::string error;  // why the bytes were rejected, for the log
        SaveEntries entries;
    };
    // Parses a whole file; any fault rejects the whole file (no partial reads).
    static Decoded Decode(std::string_view bytes);

    // The checksum of `bytes`; given the checksum of the bytes before them as
    // `from`, the checksum of the whole, so a body can be summed line by line.
    static constexpr uint64_t kChecksumStart = 0xcbf29ce484222325ull;
    static uint64_t Checksum(std::string_view bytes, uint64_t from = kChecksumStart);
};

}  // namespace engine
