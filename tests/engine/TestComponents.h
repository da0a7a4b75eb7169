#pragma once
// Components for the engine tests: each writes what happens to it into a
// shared event list, so a test can assert on the exact order of calls.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tovran::test {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records every lifecycle call as "<label>.<Method>".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (recordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (recordUpdates) Note("FixedUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int updates = 0;
    int fixedUpdates = 0;
    bool recordUpdates = false;

private:
    void Note(const char* what) { Events().push_back(label_ + "." + what); }
    std::string label_;
};

// A component with nothing of its own, to own sequences.
class Host : public engine::Component {};

// prefix + number. (Built by appending: g++ 12 at -O2 warns falsely on
// "literal" + std::to_string(n).)
inline std::string Numbered(const char* prefix, int n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

// Counts the events with the given text.
inline int CountEvents(const std::string& text) {
    int n = 0;
    for (auto& e : Events())
        if (e == text) ++n;
    return n;
}

}  // namespace tovran::test
