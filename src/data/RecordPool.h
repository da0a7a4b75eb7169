#pragma once
// Storage for records that are made and dropped by the hundred thousand in a
// run (status entries): the blocks of engine/core/RecordBlocks.h, and
// statuses kept whole for reuse.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/RecordBlocks.h"

namespace tovran {

using engine::RecordPoolAllocator;

namespace detail {

using engine::detail::BlockList;

// Records of a type that declares `kKeptForReuse` are not destroyed when
// dropped: the type's ReadyForReuse makes one what a new record is, letting go
// of all it holds but keeping the storage it has grown, and the record waits
// on a list of the thread for the next one made. Such records (statuses) are
// made and dropped by the ten thousand in a run, and each new one would grow
// its storage again from nothing.
template <class T>
class KeptRecords {
public:
    static T* Take() {
        std::vector<T*>& kept = List();
        if (kept.empty()) return new T();
        T* p = kept.back();
        kept.pop_back();
        return p;
    }
    static void Keep(T* p) {
        std::vector<T*>& kept = List();
        if (kept.size() >= kMost) {
            delete p;
            return;
        }
        p->ReadyForReuse();
        kept.push_back(p);
    }

private:
    // Room for the statuses a scene or a battle drops at once (a few hundred,
    // such as the cards of a battle's pools): a shorter list would let most
    // of them go only for as many to be made and grown again.
    static constexpr size_t kMost = 1024;
    // Never destroyed, as the block lists are not: a record dropped late (by
    // a static) still finds it.
    static std::vector<T*>& List() {
        thread_local std::vector<T*>* kept = [] {
            auto* list = new std::vector<T*>();
            list->reserve(kMost);
            return list;
        }();
        return *kept;
    }
};

template <class T>
struct KeepRecord {
    void operator()(T* p) const { KeptRecords<T>::Keep(p); }
};

}  // namespace detail

// A shared record of type T made in pooled storage (its count block with it,
// or a kept record under a pooled count block).
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
#if !TOVRAN_POOLED_RECORDS
    return std::make_shared<T>(std::forward<Args>(args)...);
#else
    if constexpr (requires { T::kKeptForReuse; }) {
        static_assert(sizeof...(Args) == 0, "a kept record is made as a new one");
        return std::shared_ptr<T>(detail::KeptRecords<T>::Take(), detail::KeepRecord<T>{},
                                  RecordPoolAllocator<T>{});
    } else {
        return std::allocate_shared<T>(RecordPoolAllocator<T>{}, std::forward<Args>(args)...);
    }
#endif
}

}  // namespace tovran
