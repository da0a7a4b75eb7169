/*
 * Turns save entries into text and back. Encode writes one line per entry with AppendEntry, then
 * puts a header in front holding the version, entry count, body size and checksum. Decode goes the
 * other way and checks the header, size and checksum before it reads any entry, stopping at the
 * first problem with a message. Tabs and newlines separate fields and entries, so keys and texts
 * are escaped on the way out and unescaped only after splitting. The writing and reading halves
 * must change together.
 */
#include "engine/storage/SaveFileFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr std::string_view kMagic = "TOVRAN-SAVE";

// The characters an entry's text escapes, by byte value.
constexpr std::array<bool, 256> kEscaped = [] {
    // Must agree with the switches in AppendEscaped and Unescape: a character marked here without
    // a case in AppendEscaped would be dropped from the text.
    std::array<bool, 256> escaped{};
    for (char c : {'\\', '\t', '\n', '\r', '\0'}) escaped[static_cast<unsigned char>(c)] = true;
    return escaped;
}();

// The position of the first character at or after `from` that is escaped,
// or the text's size. Saved texts are long runs of plain characters (JSON
// records): sixteen characters are tested at once, for a backslash or a
// control character up to carriage return (a few of which are not escaped
// and are passed over one by one).
size_t NextEscaped(std::string_view text, size_t from) {
    const size_t n = text.size();
    size_t i = from;
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8('\r');
    const auto candidates = [&](size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        // The unsigned minimum of a byte and 13 equals the byte only when it is 13 or less, so
        // bytes of 128 and up, as in UTF-8 text, are not taken for control characters.
        return _mm_or_si128(_mm_cmpeq_epi8(v, backslash),
                            _mm_cmpeq_epi8(_mm_min_epu8(v, lastControl), v));
    };
    // Most of a text has none: sixty-four characters are passed over at once
    // while none is a candidate, the first that may hold one is searched below.
    for (; i + 64 <= n; i += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(candidates(i), candidates(i + 16)),
                                         _mm_or_si128(candidates(i + 32), candidates(i + 48)));
        if (_mm_movemask_epi8(any) != 0) break;
    }
    for (; i + 16 <= n; i += 16) {
        // Bit k stands for the character at i + k. The lowest set bit is tested first and then
        // cleared, so the earliest escaped character wins; a block with only false candidates is
        // passed over.
        for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(candidates(i))); bits != 0;
             bits &= bits - 1) {
            const size_t at = i + static_cast<size_t>(std::countr_zero(bits));
            if (kEscaped[static_cast<unsigned char>(text[at])]) return at;
        }
    }
#endif
    // Handles the last characters that do not fill a block of sixteen, or the whole text without
    // SSE2.
    for (; i < n; ++i)
        if (kEscaped[static_cast<unsigned char>(text[i])]) return i;
    return n;
}

void AppendEscaped(std::string& out, std::string_view text) {
    // Each run of plain characters is copied at once.
    size_t plain = 0;
    for (size_t i = NextEscaped(text, 0); i < text.size(); i = NextEscaped(text, plain)) {
        out.append(text.data() + plain, i - plain);
        // Skips the character itself, as its escape is written below. For a, tab, b the first run
        // is a, plain becomes 2, and the final append adds b.
        plain = i + 1;
        switch (text[i]) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                break;
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

// False for an unknown escape or a lone backslash at the end; `out` then holds only part of the
// text.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    // Each run of plain characters is copied at once.
    size_t plain = 0;
    for (size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', plain)) {
        out.append(text.data() + plain, i - plain);
        if (i + 1 == text.size()) return false;
        switch (text[i + 1]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            default:
                return false;
        }
        // Steps over both characters, so the second backslash of an escaped pair is not read as
        // the start of another escape.
        plain = i + 2;
    }
    out.append(text.data() + plain, text.size() - plain);
    return true;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    // The whole text must be used up: 12x stops early and fails, and a number too large for T
    // fails through ec.
    return ec == std::errc() && ptr == end;
}

// Gives at least one part, even for empty text, and keeps empty parts between separators. The
// parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Upper case is refused, which from_chars alone would accept. Empty text passes, so callers check
// the length themselves.
bool IsHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The last `digits` hex digits of `value`, leading zeros included, in lower
// case; returns the end.
char* PutHex(char* at, uint64_t value, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) *at++ = kHex[(value >> shift) & 0xf];
    return at;
}

SaveFileFormat::Decoded Fail(std::string error) {
    SaveFileFormat::Decoded d;
    d.error = std::move(error);
    return d;
}

}  // namespace

// This is 64-bit FNV-1a. `from` is the hash so far, so a text can be summed in pieces: passing the
// result for the first part as `from` for the second gives the sum of both joined.
uint64_t SaveFileFormat::Checksum(std::string_view bytes, uint64_t from) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t hash = from;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    const auto step = [&hash, kPrime](const unsigned char* byte) {
        // Exclusive-or before multiplying, wrapping at 64 bits, is part of the file format;
        // another order would make existing saves fail the check.
        hash = (hash ^ *byte) * kPrime;
    };
    const auto eight = [&step](const unsigned char* at) {
        step(at);
        step(at + 1);
        step(at + 2);
        step(at + 3);
        step(at + 4);
        step(at + 5);
        step(at + 6);
        step(at + 7);
    };
    // Thirty-two bytes a step, then eight: the sum is serial by nature, so
    // only the loop's own counting is saved.
    for (; end - p >= 32; p += 32) {
        eight(p);
        eight(p + 8);
        eight(p + 16);
        eight(p + 24);
    }
    // Takes up what the larger steps leave: 45 bytes are summed as 32, then 8, then 5 single ones.
    for (; end - p >= 8; p += 8) eight(p);
    for (; p != end; ++p) step(p);
    return hash;
}

void SaveFileFormat::AppendEntry(std::string& out, std::string_view key, const SaveValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
        out += "i\t";
        AppendEscaped(out, key);
        out += '\t';
        // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, *i).ptr;
        out.append(digits, end);
    } else if (const auto* f = std::get_if<float>(&value)) {
        char hex[8];
        // Storing the bits rather than a decimal number brings back exactly the same float: 1.0 is
        // written as 3f800000.
        PutHex(hex, std::bit_cast<uint32_t>(*f), 8);
        out += "f\t";
        AppendEscaped(out, key);
        out += '\t';
        out.append(hex, 8);
    } else {
        const std::string& text = std::get<std::string>(value);
        out.reserve(out.size() + key.size() + text.size() + 5);
        out += "s\t";
        AppendEscaped(out, key);
        out += '\t';
        AppendEscaped(out, text);
    }
    out += '\n';
}

std::string SaveFileFormat::Header(size_t count, size_t bodyBytes, uint64_t checksum) {
    // Room enough: the name takes 11 characters, count and size at most 20 digits each, the
    // checksum 16.
    char header[96];
    char* at = std::copy(kMagic.begin(), kMagic.end(), header);
    *at++ = ' ';
    at = std::to_chars(at, header + sizeof header, kVersion).ptr;
    *at++ = ' ';
    at = std::to_chars(at, header + sizeof header, count).ptr;
    *at++ = ' ';
    at = std::to_chars(at, header + sizeof header, bodyBytes).ptr;
    *at++ = ' ';
    at = PutHex(at, checksum, 16);
    *at++ = '\n';
    return std::string(header, at);
}

std::string SaveFileFormat::Encode(const SaveEntries& entries) {
    std::string body;
    for (const auto& [key, value] : entries) AppendEntry(body, key, value);
    // The body has to be finished first, since the header states its size and checksum.
    std::string bytes = Header(entries.size(), body.size(), Checksum(body));
    bytes += body;
    return bytes;
}

SaveFileFormat::Decoded SaveFileFormat::Decode(std::string_view bytes) {
    if (bytes.empty()) return Fail("empty file");
    size_t headerEnd = bytes.find('\n');
    if (headerEnd == std::string_view::npos) {
        // Without a newline, a file that begins with the right name was probably cut short;
        // anything else is taken for a foreign file.
        return Fail(bytes.substr(0, kMagic.size()) == kMagic ? "truncated header"
                                                             : "not a save file");
    }
    std::vector<std::string_view> header = Split(bytes.substr(0, headerEnd), ' ');
    if (header[0] != kMagic) return Fail("not a save file");
    if (header.size() != 5) return Fail("malformed header");
    int version = 0;
    if (!ParseNumber(header[1], version)) return Fail("malformed header");
    if (version != kVersion) return Fail("unsupported version " + std::string(header[1]));
    size_t count = 0;
    size_t length = 0;
    uint64_t checksum = 0;
    // The checksum must have exactly the form Header writes, 16 lower-case digits with leading
    // zeros.
    if (!ParseNumber(header[2], count) || !ParseNumber(header[3], length) ||
        header[4].size() != 16 || !IsHex(header[4]) || !ParseNumber(header[4], checksum, 16)) {
        return Fail("malformed header");
    }

    std::string_view body = bytes.substr(headerEnd + 1);
    // Size comes before the checksum so that a shortened file is reported as truncated and not as
    // a bad checksum.
    if (body.size() < length) return Fail("truncated");
    if (body.size() > length) return Fail("trailing bytes after the entries");
    if (Checksum(body) != checksum) return Fail("bad checksum");
    // The loop below relies on this: with a final newline, each search for the end of a line
    // succeeds.
    if (!body.empty() && body.back() != '\n') return Fail("unterminated last entry");

    Decoded decoded;
    size_t lines = 0;
    size_t start = 0;
    std::string key;
    std::string text;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        std::string_view line = body.substr(start, end - start);
        start = end + 1;
        ++lines;
        // A tab inside a key or text is stored escaped, so a raw one can only be a separator and a
        // sound line has exactly three fields. An empty line gives one field and is refused.
        std::vector<std::string_view> fields = Split(line, '\t');
        std::string where = "entry " + std::to_string(lines);
        if (fields.size() != 3 || fields[0].size() != 1) return Fail("malformed " + where);
        if (!Unescape(fields[1], key)) return Fail("bad escape in " + where);
        SaveValue value;
        switch (fields[0][0]) {
            case 'i': {
                int32_t i = 0;
                if (!ParseNumber(fields[2], i)) return Fail("bad integer in " + where);
                value = i;
                break;
            }
            case 'f': {
                uint32_t bits = 0;
                if (fields[2].size() != 8 || !IsHex(fields[2]) || !ParseNumber(fields[2], bits, 16))
                    return Fail("bad float in " + where);
                value = std::bit_cast<float>(bits);
                break;
            }
            case 's':
                if (!Unescape(fields[2], text)) return Fail("bad escape in " + where);
                value = text;
                break;
            default:
                return Fail("unknown type in " + where);
        }
        // emplace leaves the first entry in place and reports the repeat, so a repeated key fails
        // the whole file instead of one value quietly winning.
        if (!decoded.entries.emplace(key, std::move(value)).second)
            return Fail("duplicate key in " + where);
    }
    if (lines != count) return Fail("entry count does not match the header");
    // Set only after all checks have passed. Each failure returns a fresh result from Fail, so
    // entries read up to then are not handed out.
    decoded.ok = true;
    return decoded;
}

}  // namespace engine
