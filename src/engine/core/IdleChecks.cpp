#include "engine/core/IdleChecks.h"

#include <map>

namespace engine {
namespace {
struct Entry {
    std::string name;
    IdleChecks::Check check;
};
struct State {
    int next = 1;
    std::map<int, Entry> checks;  // by id: asked in the order they were added
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int IdleChecks::Add(std::string name, Check check) {
    int id = S().next++;
    S().checks[id] = {std::move(name), std::move(check)};
    return id;
}

void IdleChecks::Remove(int id) {
    S().checks.erase(id);
}

bool IdleChecks::IsIdle() {
    return Busy().empty();
}

std::vector<std::string> IdleChecks::Busy() {
    // A copy: a check may add or remove checks.
    auto checks = S().checks;
    std::vector<std::string> busy;
    for (auto& [id, e] : checks)
        if (e.check && !e.check()) busy.push_back(e.name);
    return busy;
}

void IdleChecks::Reset() {
    S() = State{};
}

}  // namespace engine
