#pragma once
// Process-wide managers. T::GetInstance() answers the recorded instance, else
// the first T found in the current scene (and records it), else null. A manager
// created while none is recorded records itself; a destroyed one is forgotten.
//
// The rules ask for their managers many times a turn, so the record is a plain
// pointer that the recorded manager clears as it goes, not a handle whose
// life token has to be read at every asking.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

// Base lets a manager implement an abstract component view of a lower layer.
template <class T, class Base = Component>
class Singleton : public Base {
public:
    static T* GetInstance() {
        if (T* t = instance_) return t;
        return FindInstance();
    }
    static bool HasInstance() { return instance_ != nullptr; }

protected:
    Singleton() = default;
    // Compared as this base, not as T: T is already gone when this runs.
    ~Singleton() override {
        if (recorded_ == this) RecordInstance(nullptr);
    }
    // Records itself at Awake (the object is fully built by then).
    void Awake() override {
        if (!instance_) RecordInstance(static_cast<T*>(this));
    }

private:
    // The search through the scenes, kept out of line: the managers are asked
    // for many times a turn, and inlined it made every asking carry the
    // search's setup.
    [[gnu::noinline]] static T* FindInstance() {
        if (Scene* s = Scenes::Current()) {
            if (T* found = s->template FindObjectOfType<T>(true)) {
                RecordInstance(found);
                return found;
            }
        }
        if (Scene* p = Scenes::Persistent()) {
            if (T* found = p->template FindObjectOfType<T>(true)) {
                RecordInstance(found);
                return found;
            }
        }
        return nullptr;
    }

    static void RecordInstance(T* t) {
        instance_ = t;
        recorded_ = t;
    }

    static inline T* instance_ = nullptr;
    // The same manager as its Singleton base, for the check at its destruction.
    static inline const Singleton* recorded_ = nullptr;
};

}  // namespace engine
