/*
 * Turns script text into a list of checked steps. Parse cuts the text into lines and hands each to
 * Tokenise, looks the first word up in kVerbs for the kind and button, then lets ParseArguments
 * fill in the rest with the help of ReadTarget, Number and KeyFromName. A message travels back up
 * as a string, where empty means success, and Parse pairs it with the line number. Load reads the
 * file and passes its bytes to Parse. Nothing is kept between calls: the shared tables are
 * constant.
 */
#include "engine/input/InputScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/ui/KeyCode.h"

namespace engine {
namespace {

// The text no longer holds its quotes, so the flag is what lets Number and the verb lookup tell
// `"7"` from `7`.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words; double quotes group words with spaces, `#`
// outside quotes ends the line. False (with a message) for an open quote.
bool Tokenise(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The cast matters: isspace is undefined for negative values, which bytes above 127 have
        // where char is signed.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#') break;
        Token t;
        if (c == '"') {
            // There is no escape, so a quoted word cannot hold a double quote. `""` gives an empty
            // token, which the readers of names have to refuse.
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "a quote is not closed";
                return false;
            }
            t.text = std::string(line.substr(i + 1, end - i - 1));
            t.quoted = true;
            i = end + 1;
        } else {
            // A bare word also ends at `#`, so `click a#b` targets `a`. A quote inside it is an
            // ordinary character: `ab"c d"` splits into `ab"c` and `d"`.
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
                   line[end] != '#')
                ++end;
            t.text = std::string(line.substr(i, end - i));
            i = end;
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool Number(const Token& t, float& out) {
    if (t.quoted || t.text.empty()) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    auto [end, ec] = std::from_chars(b, e, out);
    // The whole word must be used up, so `12px` is not a number, and isfinite turns away `inf` and
    // `nan`, which from_chars accepts. `out` may have been written even when the answer is false.
    return ec == std::errc() && end == e && std::isfinite(out);
}

// Reads one target at `i`: two numbers, else one name. False at the end.
bool ReadTarget(const std::vector<Token>& toks, size_t& i, ScriptTarget& out, std::string& error) {
    // Leaves `error` empty, which tells the caller that the words ran out and that it should
    // supply its own message.
    if (i >= toks.size()) return false;
    float x = 0, y = 0;
    // A number in first place settles that this is a point: `5 Door` is an error, not an object
    // called 5. An object with a numeric name has to be quoted.
    if (Number(toks[i], x)) {
        if (i + 1 >= toks.size() || !Number(toks[i + 1], y)) {
            error = "a point needs two numbers, X and Y";
            return false;
        }
        out.given = true;
        out.point = {x, y};
        i += 2;
        return true;
    }
    if (toks[i].text.empty()) {
        error = "an empty object name";
        return false;
    }
    out.given = true;
    out.name = toks[i].text;
    ++i;
    return true;
}

struct Verb {
    const char* name;
    ScriptStep::Kind kind;
    PointerButton button;
};

// The right-hand verbs share their kinds with the plain ones and differ in the button alone. Names
// must be lower case, since Parse lowers the word before comparing.
constexpr Verb kVerbs[] = {
    {"move", ScriptStep::Kind::Move, PointerButton::Left},
    {"press", ScriptStep::Kind::Press, PointerButton::Left},
    {"release", ScriptStep::Kind::Release, PointerButton::Left},
    {"click", ScriptStep::Kind::Click, PointerButton::Left},
    {"drag", ScriptStep::Kind::Drag, PointerButton::Left},
    {"right-press", ScriptStep::Kind::Press, PointerButton::Right},
    {"right-release", ScriptStep::Kind::Release, PointerButton::Right},
    {"right-click", ScriptStep::Kind::Click, PointerButton::Right},
    {"right-drag", ScriptStep::Kind::Drag, PointerButton::Right},
    {"key", ScriptStep::Kind::Key, PointerButton::Left},
    {"wait", ScriptStep::Kind::Wait, PointerButton::Left},
    {"wait-idle", ScriptStep::Kind::WaitIdle, PointerButton::Left},
    {"screenshot", ScriptStep::Kind::Screenshot, PointerButton::Left},
    {"expect-object", ScriptStep::Kind::ExpectObject, PointerButton::Left},
    {"quit", ScriptStep::Kind::Quit, PointerButton::Left},
    {"hints", ScriptStep::Kind::Hints, PointerButton::Left},
};

// Parses the words after the verb into the step; an error text, empty when fine.
std::string ParseArguments(const std::vector<Token>& toks, ScriptStep& step) {
    using K = ScriptStep::Kind;
    // Index of the next unread word, after the verb. ReadTarget and the seconds lambda move it
    // past what they accept, so whatever is left at the end is surplus.
    size_t i = 1;
    std::string error;
    const std::string verb = toks[0].text;
    auto seconds = [&](bool optional, float fallback) -> std::string {
        if (i >= toks.size()) {
            if (optional) {
                step.seconds = fallback;
                return {};
            }
            return verb + " needs a number of seconds";
        }
        float s = 0;
        if (!Number(toks[i], s) || s < 0)
            return "'" + toks[i].text + "' is not a number of seconds";
        step.seconds = s;
        ++i;
        return {};
    };
    switch (step.kind) {
        case K::Move:
        case K::Click:
            if (!ReadTarget(toks, i, step.from, error))
                return error.empty() ? verb + " needs a point X Y or an object name" : error;
            break;
        case K::Press:
        case K::Release:
            // Without a word `from.given` stays false, meaning the pointer's present place. Once a
            // word is there, ReadTarget sets a message whenever it fails, so `error` cannot be
            // empty here.
            if (i < toks.size() && !ReadTarget(toks, i, step.from, error)) return error;
            break;
        case K::Drag:
            // The second read starts where the first stopped, so points and names mix: `drag 10 20
            // Door 0.5` takes two words, then one, and leaves 0.5 as the duration.
            if (!ReadTarget(toks, i, step.from, error) || !ReadTarget(toks, i, step.to, error))
                return error.empty() ? verb + " needs a start and an end (points or names)" : error;
            error = seconds(true, InputScript::kDefaultDragSeconds);
            if (!error.empty()) return error;
            // The lambda lets 0 through for the waits, so a drag has to refuse it here.
            if (step.seconds <= 0) return "a drag takes more than 0 seconds";
            break;
        case K::Key:
            if (i >= toks.size()) return "key needs a key name or code";
            step.key = InputScript::KeyFromName(toks[i].text);
            if (step.key == 0) return "unknown key '" + toks[i].text + "'";
            ++i;
            break;
        case K::Wait:
            error = seconds(false, 0);
            if (!error.empty()) return error;
            break;
        case K::WaitIdle:
            error = seconds(true, InputScript::kDefaultIdleTimeout);
            if (!error.empty()) return error;
            break;
        case K::Screenshot:
        case K::ExpectObject:
            if (i >= toks.size() || toks[i].text.empty())
                return verb + (step.kind == K::Screenshot ? " needs a file name" : " needs a name");
            step.text = toks[i].text;
            ++i;
            break;
        case K::Quit:
            break;
        case K::Hints:
            if (i >= toks.size() || (toks[i].text != "auto" && toks[i].text != "manual"))
                return "hints needs auto or manual";
            step.text = toks[i].text;
            ++i;
            break;
    }
    // Catches surplus words for every kind, so `click 10 20 30` fails on the 30 instead of
    // dropping it.
    if (i < toks.size()) return "unexpected '" + toks[i].text + "' after " + verb;
    return {};
}

struct NamedKey {
    const char* name;
    int code;
};

// Several names may share a code, and the plain `shift`, `ctrl` and `alt` mean the left key.
// Entries must be lower case to match the lowered text.
constexpr NamedKey kKeys[] = {
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"esc", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},
    {"keypad-period", KeyCode::KeypadPeriod},
    {"keypad-divide", KeyCode::KeypadDivide},
    {"keypad-multiply", KeyCode::KeypadMultiply},
    {"keypad-minus", KeyCode::KeypadMinus},
    {"keypad-plus", KeyCode::KeypadPlus},
    {"keypad-enter", KeyCode::KeypadEnter},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow},
    {"insert", KeyCode::Insert},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"pageup", KeyCode::PageUp},
    {"pagedown", KeyCode::PageDown},
    {"capslock", KeyCode::CapsLock},
    {"shift", KeyCode::LeftShift},
    {"left-shift", KeyCode::LeftShift},
    {"right-shift", KeyCode::RightShift},
    {"ctrl", KeyCode::LeftControl},
    {"left-ctrl", KeyCode::LeftControl},
    {"right-ctrl", KeyCode::RightControl},
    {"alt", KeyCode::LeftAlt},
    {"left-alt", KeyCode::LeftAlt},
    {"right-alt", KeyCode::RightAlt},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The number after a prefix ("f12" -> 12), or -1.
int Suffix(const std::string& name, std::string_view prefix) {
    // A bare prefix has no number, so `f` alone gives -1. A minus sign does parse, which is why
    // callers check the range: `keypad-5` yields -5 and is refused.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = -1;
    const char* b = name.data() + prefix.size();
    auto [end, ec] = std::from_chars(b, name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() ? n : -1;
}

}  // namespace

int InputScript::KeyFromName(std::string_view text) {
    // Single characters come first, so `7` is the character's code, 55, and not key code 7.
    // Letters are lowered, making `A` and `a` both 97. A space or control character gives 0.
    if (text.size() == 1) {
        unsigned char c = static_cast<unsigned char>(text[0]);
        if (c > 32 && c < 127) return std::tolower(c);
        return 0;
    }
    std::string name = Lower(text);
    for (const NamedKey& k : kKeys)
        if (name == k.name) return k.code;
    // Relies on the function key codes being consecutive: `f12` becomes F1 + 11. `f16` fails the
    // range and ends as unknown, since it is no plain number either.
    if (int n = Suffix(name, "f"); n >= 1 && n <= 15) return KeyCode::F1 + n - 1;
    if (int n = Suffix(name, "keypad"); n >= 0 && n <= 9) return KeyCode::Keypad0 + n;
    int code = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), code);
    if (ec == std::errc() && end == name.data() + name.size() && code > 0 && code < KeyCode::Limit)
        return code;
    return 0;
}

InputScript InputScript::Parse(std::string_view text, std::string source) {
    InputScript script;
    script.source = std::move(source);
    int lineNo = 0;
    size_t pos = 0;
    // The `<=` together with `end + 1` lets a last line without a newline be read once: pos then
    // becomes size + 1 and the loop ends. Blank lines are counted too, keeping the numbers true to
    // the file.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<Token> toks;
        std::string error;
        if (!Tokenise(line, toks, error)) {
            script.errors.push_back({lineNo, error});
            continue;
        }
        if (toks.empty()) continue;
        const Verb* verb = nullptr;
        std::string word = Lower(toks[0].text);
        for (const Verb& v : kVerbs)
            if (!toks[0].quoted && word == v.name) verb = &v;
        if (!verb) {
            script.errors.push_back({lineNo, "unknown step '" + toks[0].text + "'"});
            continue;
        }
        // ParseArguments takes the verb for its messages from here, so they show it in lower case.
        toks[0].text = word;
        ScriptStep step;
        step.kind = verb->kind;
        step.button = verb->button;
        step.line = lineNo;
        // The step is added only after its arguments pass, so a half-filled one is never kept.
        error = ParseArguments(toks, step);
        if (!error.empty()) {
            script.errors.push_back({lineNo, error});
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        InputScript script;
        script.source = path;
        script.errors.push_back({0, "cannot read the file"});
        return script;
    }
    std::ostringstream text;
    // An empty file leaves `text` empty and parses to no steps and no errors, unlike one that
    // cannot be opened.
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace engine
