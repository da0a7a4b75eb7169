#pragma once
// A list of callbacks raised in order (a button's click, a slider's value).
// Raising walks a copy, so a callback may add or clear listeners.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;
    void AddListener(Function f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& f : copy)
            if (f) f(args...);
    }

private:
    std::vector<Function> listeners_;
};

}  // namespace engine
