#pragma once
// Weak handles to engine objects. Every reference the game keeps to a game
// object or component (a card's widget, a panel, a pooled effect) is a Ref:
// it reads as empty once its target has been destroyed, so nothing dangles.
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The token lives exactly as long as the
// object is alive; Refs watch it through a weak pointer.
class Object {
public:
    Object() : token_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // False once Destroy() has run its course (the object is gone or going).
    bool IsAlive() const { return token_ != nullptr; }
    const std::shared_ptr<char>& LifeToken() const { return token_; }

protected:
    // Called by the engine when the object is finally destroyed; every Ref to it
    // reads as empty from this moment.
    void Expire() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        if (target && target->LifeToken()) {
            ptr_ = target;
            token_ = target->LifeToken();
        } else {
            ptr_ = nullptr;
            token_.reset();
        }
    }

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Checked downcast: empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
