#pragma once
// Process-wide managers. T::GetInstance() answers the recorded instance, else
// the first T found in the current scene (and records it), else null. A manager
// created while none is recorded records itself; a destroyed one is forgotten.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

// Base lets a manager implement an abstract component view of a lower layer.
template <class T, class Base = Component>
class Singleton : public Base {
public:
    static T* GetInstance() {
        if (T* t = instance_.Get()) return t;
        return FindInstance();
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

protected:
    Singleton() = default;
    // Records itself at Awake (the object is fully built by then).
    void Awake() override {
        if (!instance_) instance_.Reset(static_cast<T*>(this));
    }

private:
    // The search through the scenes, kept out of line: the managers are asked
    // for many times a turn, and inlined it made every asking carry the
    // search's setup.
    [[gnu::noinline]] static T* FindInstance() {
        if (Scene* s = Scenes::Current()) {
            if (T* found = s->template FindObjectOfType<T>(true)) {
                instance_.Reset(found);
                return found;
            }
        }
        if (Scene* p = Scenes::Persistent()) {
            if (T* found = p->template FindObjectOfType<T>(true)) {
                instance_.Reset(found);
                return found;
            }
        }
        return nullptr;
    }

    static inline Ref<T> instance_;
};

}  // namespace engine
