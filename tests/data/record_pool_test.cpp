// Pooled record storage: a dropped record's block is handed to the next record
// of that size, records alive at once never share storage, and a record is
// whole (constructed, destroyed once) whatever its storage.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tovran
