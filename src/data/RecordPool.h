#pragma once
// Storage for records that are made and dropped by the hundred thousand in a
// run (status entries): blocks of one size are kept on a free list of the
// thread and handed out again, instead of going back to the general
// allocator each time. The blocks stay with the process; their number is the
// most that were alive at once. Builds with the address sanitizer use the
// general allocator, so that it still sees every use after free.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace tovran {

namespace detail {

template <size_t Size, size_t Align>
class BlockList {
public:
    static void* Take() {
        Node*& head = Head();
        if (!head) return ::operator new (Size, std::align_val_t{Align});
        Node* n = head;
        head = n->next;
        return n;
    }
    static void Give(void* p) {
        Node*& head = Head();
        Node* n = static_cast<Node*>(p);
        n->next = head;
        head = n;
    }

private:
    struct Node {
        Node* next;
    };
    static_assert(Size >= sizeof(Node) && Align >= alignof(Node));
    // A plain pointer: nothing is destroyed at thread or process exit, so a
    // record dropped late (by a static) still finds its list.
    static Node*& Head() {
        thread_local Node* head = nullptr;
        return head;
    }
};

}  // namespace detail

template <class T>
class RecordPoolAllocator {
public:
    using value_type = T;
    RecordPoolAllocator() = default;
    template <class U>
    RecordPoolAllocator(const RecordPoolAllocator<U>&) {}

    T* allocate(size_t n) {
        if (n != 1) return std::allocator<T>{}.allocate(n);
        return static_cast<T*>(List::Take());
    }
    void deallocate(T* p, size_t n) {
        if (n != 1) {
            std::allocator<T>{}.deallocate(p, n);
            return;
        }
        List::Give(p);
    }
    template <class U>
    bool operator==(const RecordPoolAllocator<U>&) const {
        return true;
    }

private:
    static constexpr size_t kLeast = alignof(T) < alignof(void*) ? alignof(void*) : alignof(T);
    static constexpr size_t kLeastSize = (sizeof(T) + kLeast - 1) / kLeast * kLeast;
    // A record that fills whole cache lines starts on one, so that it never
    // reaches into a line more than it needs.
    static constexpr size_t kLine = 64;
    static constexpr size_t kAlign = kLeastSize % kLine == 0 ? kLine : kLeast;
    static constexpr size_t kSize = kLeastSize;
    using List = detail::BlockList<kSize, kAlign>;
};

// A shared record of type T made in pooled storage (its count block with it).
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
#if defined(__SANITIZE_ADDRESS__)
    return std::make_shared<T>(std::forward<Args>(args)...);
#else
    return std::allocate_shared<T>(RecordPoolAllocator<T>{}, std::forward<Args>(args)...);
#endif
}

}  // namespace tovran
