/*
 * Loads a template's JSON object and copies its fields into variables that already hold their
 * defaults. The Read overloads fetch their value through Find, which also notes the field's name,
 * and write to the variable only once the value has passed its checks. Done then compares the
 * noted names with the document, so it has to run after the last Read. Problems are logged and
 * counted in faults_ instead of being thrown.
 */
#include "ui/shell/UITuning.h"

#include <algorithm>
#include <fstream>

#include "data/DataManager.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

// An empty path means that no directory was set, so setting an empty one brings the default back.
std::filesystem::path& DirectorySetting() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

std::filesystem::path UITuning::Directory() {
    if (!DirectorySetting().empty()) return DirectorySetting();
    return DataManager::ContentDir() / "ui";
}

void UITuning::SetDirectory(std::filesystem::path dir) {
    DirectorySetting() = std::move(dir);
}

UITuning UITuning::Load(const std::string& templateName) {
    const std::filesystem::path path = Directory() / (templateName + ".json");
    // The log name starts with "ui/" whatever directory is set: "UIShopPanel" is reported as
    // ui/UIShopPanel.json even when the file was looked for elsewhere.
    const std::string name = "ui/" + templateName + ".json";
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error(name + ": tuning file missing; the template keeps its defaults");
        // A null document makes the object unusable, so later Reads and Done stay silent and the
        // missing file costs one log line instead of one per field. The fault is counted by hand
        // because that line was logged before the object existed.
        UITuning t(name, nlohmann::json());
        t.faults_ = 1;
        return t;
    }
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(name + ": not a JSON object; the template keeps its defaults");
        UITuning t(name, nlohmann::json());
        t.faults_ = 1;
        return t;
    }
    return UITuning(name, std::move(doc));
}

UITuning::UITuning(std::string file, nlohmann::json document)
    : file_(std::move(file)), document_(std::move(document)) {
    usable_ = document_.is_object();
}

void UITuning::Fault(const char* field, const std::string& what) {
    ++faults_;
    engine::Log::Error(file_ + ": field \"" + field + "\": " + what);
}

const nlohmann::json* UITuning::Find(const char* field) {
    if (!usable_) return nullptr;
    // Noted before the lookup and the type check, so a field with a wrong value is not reported a
    // second time by Done as unknown.
    read_.emplace_back(field);
    auto it = document_.find(field);
    if (it == document_.end()) {
        Fault(field, "missing; the default is kept");
        return nullptr;
    }
    return &*it;
}

void UITuning::Read(const char* field, float& out) {
    const nlohmann::json* j = Find(field);
    if (!j) return;
    if (!j->is_number()) return Fault(field, "expected a number");
    out = j->get<float>();
}

void UITuning::Read(const char* field, int& out) {
    const nlohmann::json* j = Find(field);
    if (!j) return;
    // The parser stores 28.0 as a floating-point number, so it is refused here while 28 passes.
    if (!j->is_number_integer()) return Fault(field, "expected a whole number");
    out = j->get<int>();
}

void UITuning::Read(const char* field, bool& out) {
    const nlohmann::json* j = Find(field);
    if (!j) return;
    if (!j->is_boolean()) return Fault(field, "expected true or false");
    out = j->get<bool>();
}

void UITuning::Read(const char* field, std::string& out) {
    const nlohmann::json* j = Find(field);
    if (!j) return;
    if (!j->is_string()) return Fault(field, "expected a text");
    out = j->get<std::string>();
}

void UITuning::Read(const char* field, std::vector<float>& out) {
    const nlohmann::json* j = Find(field);
    if (!j) return;
    // The whole list is checked before the old one is cleared, so a single bad element leaves the
    // default intact. An empty list passes and empties the target.
    if (!j->is_array() ||
        !std::all_of(j->begin(), j->end(), [](const nlohmann::json& v) { return v.is_number(); }))
        return Fault(field, "expected a list of numbers");
    out.clear();
    for (const nlohmann::json& v : *j) out.push_back(v.get<float>());
}

void UITuning::Read(const char* field, std::vector<std::string>& out) {
    const nlohmann::json* j = Find(field);
    if (!j) return;
    if (!j->is_array() ||
        !std::all_of(j->begin(), j->end(), [](const nlohmann::json& v) { return v.is_string(); }))
        return Fault(field, "expected a list of texts");
    out.clear();
    for (const nlohmann::json& v : *j) out.push_back(v.get<std::string>());
}

void UITuning::Read(const char* field, engine::Vec2& out) {
    // Seeded with the current values: when the document is unusable the list Read returns without
    // a fault, and the same two numbers are written back.
    std::vector<float> v{out.x, out.y};
    // The list Read returns nothing, so a changed fault count is the sign that it failed. Without
    // this test, a missing field would go on to the size check with the seeded values.
    const int before = faults_;
    Read(field, v);
    if (faults_ != before) return;
    if (v.size() != 2) return Fault(field, "expected [x, y]");
    out = {v[0], v[1]};
}

void UITuning::Read(const char* field, engine::Vec3& out) {
    std::vector<float> v{out.x, out.y, out.z};
    const int before = faults_;
    Read(field, v);
    if (faults_ != before) return;
    if (v.size() != 3) return Fault(field, "expected [x, y, z]");
    out = {v[0], v[1], v[2]};
}

void UITuning::Read(const char* field, engine::Color& out) {
    const nlohmann::json* j = Find(field);
    if (!j) return;
    // Parsed into a local first, so a text that FromHex refuses cannot disturb the default.
    engine::Color c;
    if (!j->is_string() || !engine::Color::FromHex(j->get<std::string>().c_str(), c))
        return Fault(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = c;
}

void UITuning::Done() {
    if (!usable_) return;
    for (auto it = document_.begin(); it != document_.end(); ++it)
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
            Fault(it.key().c_str(), "unknown field, ignored");
}

}  // namespace tovran
