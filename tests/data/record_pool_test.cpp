// Pooled record storage: a dropped record's block is handed to the next record
// of that size, records alive at once never share storage, and a record is
// whole (constructed, destroyed once) whatever its storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "data/Data.h"
#include "data/RecordPool.h"

namespace tovran {
namespace {

std::shared_ptr<Data> MakeInPool(int id) {
    return std::allocate_shared<Data>(RecordPoolAllocator<Data>{}, DataType::Skill, id, 1.0f);
}

TEST(RecordPoolTest, ADroppedBlockIsReusedAndLiveRecordsStayApart) {
    std::vector<std::shared_ptr<Data>> live;
    for (int i = 0; i < 8; ++i) live.push_back(MakeInPool(i));
    std::set<const Data*> places;
    for (const auto& d : live) places.insert(d.get());
    EXPECT_EQ(places.size(), live.size());

    const Data* freed = live[3].get();
    std::weak_ptr<Data> watch = live[3];
    live[3].reset();
    EXPECT_TRUE(watch.expired());
    watch.reset();  // the block goes back once no weak reference holds it either
    auto next = MakeInPool(100);
    EXPECT_EQ(next.get(), freed) << "the last block given back is the next one taken";
    EXPECT_EQ(next->ID, 100);
    EXPECT_EQ(next->dataType, DataType::Skill);
    for (int i = 0; i < 8; ++i) {
        if (i != 3) {
            EXPECT_EQ(live[static_cast<size_t>(i)]->ID, i);
        }
    }
}

TEST(RecordPoolTest, PooledRecordsBehaveAsAnyOther) {
    DataPtr d = MakePooled<Data>(DataType::Attribute, 7, 2.5f);
    d->strValue = std::string(100, 'x');  // storage of its own, freed with it
    DataPtr copy = d->Clone();
    EXPECT_EQ(copy->ID, 7);
    EXPECT_EQ(copy->value, 2.5f);
    EXPECT_TRUE(copy->strValue.empty());
    std::weak_ptr<Data> w = d;
    d.reset();
    EXPECT_TRUE(w.expired());
    EXPECT_EQ(copy->ID, 7);
}

// Records whose blocks fill whole cache lines each start on one, so that no
// record reaches into a line more than it needs; blocks of other sizes still
// hold their records whole and apart.
TEST(RecordPoolTest, ARecordFillingWholeLinesStartsOnALine) {
    struct alignas(8) Line {
        char bytes[64];
    };
    struct alignas(8) TwoLines {
        char bytes[128];
    };
    struct alignas(8) Odd {
        char bytes[40];
    };
    auto takeMany = [](auto allocator, size_t size, bool lined) {
        using T = typename decltype(allocator)::value_type;
        std::vector<T*> taken;
        for (int i = 0; i < 16; ++i) {
            T* p = allocator.allocate(1);
            std::fill(std::begin(p->bytes), std::end(p->bytes), static_cast<char>(i));
            if (lined) {
                EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u) << "size " << size;
            }
            taken.push_back(p);
        }
        for (size_t i = 0; i < taken.size(); ++i)
            for (const char c : taken[i]->bytes) EXPECT_EQ(c, static_cast<char>(i));
        for (T* p : taken) allocator.deallocate(p, 1);
        // Handed out again, a block keeps its start.
        T* again = allocator.allocate(1);
        if (lined) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(again) % 64, 0u) << "size " << size;
        }
        allocator.deallocate(again, 1);
    };
    takeMany(RecordPoolAllocator<Line>{}, sizeof(Line), true);
    takeMany(RecordPoolAllocator<TwoLines>{}, sizeof(TwoLines), true);
    takeMany(RecordPoolAllocator<Odd>{}, sizeof(Odd), false);
#if !defined(__SANITIZE_ADDRESS__)
    // An entry with its count is one such record: each entry lies in one line.
    std::vector<DataPtr> entries;
    for (int i = 0; i < 16; ++i) entries.push_back(MakePooled<Data>(DataType::Attribute, i, 1.0f));
    for (const DataPtr& d : entries) {
        const auto first = reinterpret_cast<uintptr_t>(d.get());
        EXPECT_EQ(first / 64, (first + sizeof(Data) - 1) / 64) << "entry " << d->ID;
    }
#endif
}

}  // namespace
}  // namespace tovran
