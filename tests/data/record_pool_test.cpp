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

// A record of an entry's size made through the pool's allocator.
struct Record {
    int id = 0;
    char bytes[44] = {};
    explicit Record(int i) : id(i) {}
};

std::shared_ptr<Record> MakeInPool(int id) {
    return std::allocate_shared<Record>(RecordPoolAllocator<Record>{}, id);
}

TEST(RecordPoolTest, ADroppedBlockIsReusedAndLiveRecordsStayApart) {
    std::vector<std::shared_ptr<Record>> live;
    for (int i = 0; i < 8; ++i) live.push_back(MakeInPool(i));
    std::set<const Record*> places;
    for (const auto& d : live) places.insert(d.get());
    EXPECT_EQ(places.size(), live.size());

    const Record* freed = live[3].get();
    std::weak_ptr<Record> watch = live[3];
    live[3].reset();
    EXPECT_TRUE(watch.expired());
    watch.reset();  // the block goes back once no weak reference holds it either
    auto next = MakeInPool(100);
    EXPECT_EQ(next.get(), freed) << "the last block given back is the next one taken";
    EXPECT_EQ(next->id, 100);
    for (int i = 0; i < 8; ++i) {
        if (i != 3) {
            EXPECT_EQ(live[static_cast<size_t>(i)]->id, i);
        }
    }
}

// Entries: each one alive has storage of its own, an entry is let go with
// its last handle and not before, and its storage goes to the next entry made.
TEST(RecordPoolTest, AnEntryIsLetGoWithItsLastHandle) {
    const size_t before = Data::Alive();
    std::vector<DataPtr> live;
    for (int i = 0; i < 8; ++i) live.push_back(MakeData(DataType::Skill, i, 1.0f));
    EXPECT_EQ(Data::Alive(), before + 8);
    std::set<const Data*> places;
    for (const auto& d : live) places.insert(d.get());
    EXPECT_EQ(places.size(), live.size());

    const Data* freed = live[3].get();
    DataPtr second = live[3];
    EXPECT_EQ(live[3].use_count(), 2);
    EXPECT_EQ(second, live[3]);
    live[3].reset();
    EXPECT_EQ(live[3], nullptr);
    EXPECT_FALSE(live[3]);
    EXPECT_EQ(second.use_count(), 1);
    EXPECT_EQ(Data::Alive(), before + 8) << "held by its second handle";
    EXPECT_EQ(second->ID, 3);
    DataPtr moved = std::move(second);
    DataPtr& same = moved;
    moved = std::move(same);  // a move to itself keeps the entry
    EXPECT_EQ(moved.use_count(), 1);
    EXPECT_EQ(moved.get(), freed);
    moved = live[4];  // the last handle now holds another entry
    EXPECT_EQ(Data::Alive(), before + 7);
    EXPECT_EQ(live[4].use_count(), 2);
    moved.reset();
    auto next = MakeData(DataType::Item, 100, 2.0f);
#if TOVRAN_POOLED_RECORDS
    EXPECT_EQ(next.get(), freed) << "the last block given back is the next one taken";
#endif
    EXPECT_EQ(next->ID, 100);
    EXPECT_EQ(next->dataType, DataType::Item);
    EXPECT_EQ(next.use_count(), 1);
    for (int i = 0; i < 8; ++i) {
        if (i != 3) {
            EXPECT_EQ(live[static_cast<size_t>(i)]->ID, i);
            EXPECT_EQ(live[static_cast<size_t>(i)].use_count(), 1);
        }
    }
    live.clear();
    next.reset();
    EXPECT_EQ(Data::Alive(), before);
}

TEST(RecordPoolTest, PooledRecordsBehaveAsAnyOther) {
    DataPtr d = MakeData(DataType::Attribute, 7, 2.5f);
    d->strValue = std::string(100, 'x');  // storage of its own, freed with it
    DataPtr copy = d->Clone();
    EXPECT_EQ(copy->ID, 7);
    EXPECT_EQ(copy->value, 2.5f);
    EXPECT_TRUE(copy->strValue.empty());
    EXPECT_EQ(copy.use_count(), 1);
    EXPECT_NE(copy, d);
    const size_t alive = Data::Alive();
    d.reset();
    EXPECT_EQ(Data::Alive(), alive - 1);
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
#if TOVRAN_POOLED_RECORDS
    // An entry with its count is one such record: each entry lies in one line.
    std::vector<DataPtr> entries;
    for (int i = 0; i < 16; ++i) entries.push_back(MakeData(DataType::Attribute, i, 1.0f));
    for (const DataPtr& d : entries) {
        const auto first = reinterpret_cast<uintptr_t>(d.get());
        EXPECT_EQ(first / 64, (first + sizeof(Data) - 1) / 64) << "entry " << d->ID;
    }
#endif
}

}  // namespace
}  // namespace tovran
