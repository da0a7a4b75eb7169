#pragma once
// Storage for records that are made and dropped by the thousand in a run:
// blocks of one size are kept on a free list of the thread and handed out
// again, instead of going back to the general allocator each time. The
// blocks stay with the process; their number is the most that were alive at
// once. Builds with the address sanitizer use the general allocator, so that
// it still sees every use after free.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// Whether records come from the block lists: not under the address
// sanitizer, which must see each record made and freed by itself.
#if defined(__SANITIZE_ADDRESS__)
#define TOVRAN_POOLED_RECORDS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVRAN_POOLED_RECORDS 0
#endif
#endif
#ifndef TOVRAN_POOLED_RECORDS
#define TOVRAN_POOLED_RECORDS 1
#endif

namespace engine {

namespace detail {

// Blocks of one size and alignment; an Owner of its own gives a type a list
// that no other record shares.
template <size_t Size, size_t Align, class Owner = void>
class BlockList {
public:
    static void* Take() {
        Node*& head = Head();
        if (!head) [[unlikely]] {
            ++Made();
            return ::operator new (Size, std::align_val_t{Align});
        }
        Node* n = head;
        head = n->next;
        // The next block is mostly one let go long before, out of the cache:
        // its line is fetched now, while this one is filled, rather than
        // waited for when it is taken. A fetch never faults: the null of an
        // emptied list needs no test.
        FetchForWriting(head);
        return n;
    }
    static void Give(void* p) {
        Node*& head = Head();
        Node* n = static_cast<Node*>(p);
        n->next = head;
        head = n;
    }
    // The blocks of the list now handed out: counted only when asked, by
    // those that watch records (tests), so that taking and giving stay a
    // pointer swap.
    static size_t HandedOut() {
        size_t waiting = 0;
        for (const Node* n = Head(); n; n = n->next) ++waiting;
        return Made() - waiting;
    }

private:
    struct Node {
        Node* next;
    };
    static void FetchForWriting([[maybe_unused]] const void* p) {
#if defined(__has_builtin)
#if __has_builtin(__builtin_prefetch)
        __builtin_prefetch(p, 1);
#endif
#endif
    }
    static_assert(Size >= sizeof(Node) && Align >= alignof(Node));
    // A plain pointer: nothing is destroyed at thread or process exit, so a
    // record dropped late (by a static) still finds its list.
    static Node*& Head() {
        thread_local Node* head = nullptr;
        return head;
    }
    // The blocks this list ever took from the general allocator.
    static size_t& Made() {
        thread_local size_t made = 0;
        return made;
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

// A shared record of type T made in pooled storage, its count block with it.
template <class T, class... Args>
std::shared_ptr<T> MakeInBlocks(Args&&... args) {
#if !TOVRAN_POOLED_RECORDS
    return std::make_shared<T>(std::forward<Args>(args)...);
#else
    return std::allocate_shared<T>(RecordPoolAllocator<T>{}, std::forward<Args>(args)...);
#endif
}

}  // namespace engine
