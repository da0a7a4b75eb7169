#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/JsonPath.h"
#include "data/JsonReader.h"
#include "data/RecordJson.h"
#include "data/RecordPool.h"
#include "data/Status.h"
#include "engine/core/Log.h"

namespace tovran {
namespace {

constexpr AttributeType A = AttributeType::Damage;
constexpr AttributeType B = AttributeType::Defense;
constexpr AttributeType C = AttributeType::Dodge;

struct E {
    AttributeType id;
    ValueType type;
    float value;
    float multiple = 1;
};

DataPtr Make(const E& e) {
    auto d = MakeData(DataType::Attribute, static_cast<int>(e.id), e.value);
    d->valueType = e.type;
    d->multiple = e.multiple;
    return d;
}

Status Build(const std::vector<E>& entries) {
    Status s;
    for (const auto& e : entries) s.AddData(Make(e));
    return s;
}

float Ref(AttributeType id) {
    return static_cast<float>(static_cast<int>(id));
}

struct Case {
    const char* name;
    std::vector<E> entries;
    float expected;
};

class GetAttributeTable : public ::testing::TestWithParam<Case> {};

TEST_P(GetAttributeTable, CombinesEntriesIntoAWholeNumber) {
    Status s = Build(GetParam().entries);
    EXPECT_EQ(s.GetAttribute(A), GetParam().expected);
}

// Every field of an entry, as a reader of it sees them.
void ExpectSameFields(const Data& got, const Data& want) {
    EXPECT_EQ(got.affectType, want.affectType);
    EXPECT_EQ(got.dataType, want.dataType);
    EXPECT_EQ(got.ID, want.ID);
    EXPECT_EQ(got.valueType, want.valueType);
    EXPECT_EQ(got.value, want.value);
    EXPECT_EQ(got.skillID, want.skillID);
    EXPECT_EQ(got.skillIDCondition, want.skillIDCondition);
    EXPECT_EQ(got.strValue, want.strValue);
    EXPECT_EQ(got.multiple, want.multiple);
    EXPECT_EQ(got.weight, want.weight);
}

using VT = ValueType;
INSTANTIATE_TEST_SUITE_P(
    Status, GetAttributeTable,
    ::testing::Values(
        Case{"NoEntries", {}, 0},
        Case{"HalfRoundsUp", {{A, VT::Value, 3}, {A, VT::Value, 0.5f}}, 4},
        // 2.4 in single precision lies just above 2.4, 1.4 just below 1.4.
        Case{"TwoPointFour", {{A, VT::Value, 2.4f}}, 3},
        Case{"OnePointFour", {{A, VT::Value, 1.4f}}, 1},
        Case{"SmallPositiveIsOne", {{A, VT::Value, 0.3f}}, 1},
        Case{"SmallNegativeIsZero", {{A, VT::Value, -0.3f}}, 0},
        Case{"NegativeTruncates", {{A, VT::Value, -1.7f}}, -1},
        Case{"PercentAdd", {{A, VT::Value, 10}, {A, VT::ValuePercentAdd, 50}}, 15},
        Case{"PercentMultiply", {{A, VT::Value, 10}, {A, VT::ValuePercentMultiply, 50}}, 5},
        Case{"AddAndMultiplyDoNotCompound",
             {{A, VT::Value, 10}, {A, VT::ValuePercentAdd, 50}, {A, VT::ValuePercentMultiply, 50}},
             10},
        Case{"LastFixedWins",
             {{A, VT::Value, 100},
              {A, VT::ValueFixed, 7},
              {A, VT::ValueFixed, 4},
              {A, VT::Value, 1}},
             4},
        Case{"OtherAttributesIgnored", {{B, VT::Value, 5}, {A, VT::Value, 2}}, 2},
        Case{"SpecialValueReadsTheReferencedAttribute",
             {{B, VT::Value, 6}, {A, VT::SpecialValue, Ref(B), 0.5f}, {A, VT::Value, 1}},
             4},
        Case{"SpecialPercentsScaleOnlyTheSpecialPart",
             {{B, VT::Value, 6},
              {A, VT::SpecialValue, Ref(B)},
              {A, VT::SpecialValuePercentAdd, 50},
              {A, VT::SpecialValuePercentMultiply, 100},
              {A, VT::Value, 1}},
             10},
        Case{"SpecialFixedSumsReferencesAndIgnoresValues",
             {{B, VT::Value, 5},
              {A, VT::Value, 100},
              {A, VT::SpecialValueFixed, Ref(B), 1},
              {A, VT::SpecialValueFixed, Ref(B), 2}},
             15},
        Case{"FixedBeatsSpecialFixed",
             {{B, VT::Value, 5}, {A, VT::SpecialValueFixed, Ref(B)}, {A, VT::ValueFixed, 2}},
             2},
        Case{"ChainOfReferences",
             {{C, VT::Value, 3}, {B, VT::SpecialValue, Ref(C), 2}, {A, VT::SpecialValue, Ref(B)}},
             6},
        Case{"SelfReferenceReadsThePlainValue",
             {{A, VT::Value, 4}, {A, VT::SpecialValue, Ref(A), 1}},
             8},
        Case{"SummonAndFireSkillEntriesDoNotCount",
             {{A, VT::Value, 2}, {A, VT::BeSummoned, 9}, {A, VT::FireSkill, 9}},
             2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatusTest, WithoutSpecialValuesOnlyThePlainPartCounts) {
    Status s = Build({{B, VT::Value, 6}, {A, VT::SpecialValue, Ref(B)}, {A, VT::Value, 1}});
    EXPECT_EQ(s.GetAttribute(A, false), 1);
    // A value computed without special values stays in the memo.
    EXPECT_EQ(s.GetAttribute(A), 1);
}

TEST(StatusTest, CyclicSpecialValuesEndWithALogLine) {
    engine::LogCapture log;
    Status s = Build({{A, VT::SpecialValue, Ref(B)},
                      {A, VT::Value, 1},
                      {B, VT::SpecialValue, Ref(A)},
                      {B, VT::Value, 2}});
    // A = 1 + B, B = 2 + plain A (1): the chain stops where it comes back.
    EXPECT_EQ(s.GetAttribute(A), 4);
    EXPECT_TRUE(log.Contains("leads back to attribute"));

    Status fixed = Build({{A, VT::SpecialValueFixed, Ref(A)}});
    EXPECT_EQ(fixed.GetAttribute(A), 0);
    EXPECT_TRUE(log.Contains("refers to itself"));
}

TEST(StatusTest, SetAttributeKeepsTheUnroundedValueUntilTheMemoIsDropped) {
    Status s;
    s.SetAttribute(A, 2.7f);
    EXPECT_FLOAT_EQ(s.GetAttribute(A), 2.7f);
    s.AddAttribute(A, 0);  // drops the memo of A
    EXPECT_EQ(s.GetAttribute(A), 2);
}

TEST(StatusTest, SetAttributeRemovesEveryEntryNumberedAsTheAttribute) {
    Status s;
    s.AddData(DataType::Item, static_cast<int>(AttributeType::CostEnergy), 1);
    s.AddData(DataType::Attribute, static_cast<int>(AttributeType::CostEnergy), 5);
    s.AddData(DataType::Skill, 77, 1);
    s.SetAttribute(AttributeType::CostEnergy, 3);
    EXPECT_FALSE(s.ContainsData(DataType::Item, static_cast<int>(AttributeType::CostEnergy)));
    EXPECT_TRUE(s.ContainsData(DataType::Skill, 77));
    EXPECT_EQ(s.Count(), 2u);
    EXPECT_EQ(s.GetAttribute(AttributeType::CostEnergy), 3);
}

// A batch of settings leaves the list as the settings one by one would: every
// entry of a number set leaves (whatever its kind, and numbers far outside
// the attribute range too), the entries that stay keep their order, and each
// number gets one entry, placed by its last setting.
TEST(StatusTest, SetAttributesInOneBatchActsAsTheSettingsInTurn) {
    const auto far = static_cast<AttributeType>(200000);
    const auto below = static_cast<AttributeType>(-5);
    Status s;
    s.AddData(DataType::Skill, static_cast<int>(far), 1);
    s.AddData(DataType::Attribute, static_cast<int>(B), 2);
    s.AddData(DataType::Attribute, static_cast<int>(A), 3);
    s.AddData(DataType::Attribute, static_cast<int>(below), 4);
    s.AddData(DataType::Attribute, static_cast<int>(C), 5);
    s.AddData(DataType::Attribute, static_cast<int>(A), 6);
    const std::pair<AttributeType, float> sets[] = {{A, 1}, {far, 2.5f}, {A, 7}, {below, 8}};
    s.SetAttributes(sets, std::size(sets));
    struct Want {
        int id;
        float value;
    };
    const std::vector<Want> want = {{static_cast<int>(B), 2},
                                    {static_cast<int>(C), 5},
                                    {static_cast<int>(far), 2},
                                    {static_cast<int>(A), 7},
                                    {static_cast<int>(below), 8}};
    ASSERT_EQ(s.Count(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(s.list[i]->ID, want[i].id) << "entry " << i;
        EXPECT_EQ(s.list[i]->value, want[i].value) << "entry " << i;
        EXPECT_EQ(s.list[i]->dataType, DataType::Attribute) << "entry " << i;
    }
    EXPECT_EQ(s.GetAttribute(A), 7);
    EXPECT_FLOAT_EQ(s.GetAttribute(far), 2.5f) << "the memo keeps the unrounded value";
    // A second batch finds no mark left from the first: B alone is set.
    const std::pair<AttributeType, float> again[] = {{B, 9}};
    s.SetAttributes(again, 1);
    ASSERT_EQ(s.Count(), want.size());
    EXPECT_EQ(s.list.back()->ID, static_cast<int>(B));
    EXPECT_EQ(s.list[1]->ID, static_cast<int>(far));
    EXPECT_EQ(s.GetAttribute(A), 7);
}

// Setting numbers unless they are already so leaves every list and memo that
// SetAttributes leaves; it keeps the list as it is only where the two agree.
TEST(StatusTest, SettingUnlessSameLeavesWhatSetAttributesLeaves) {
    using Sets = std::vector<std::pair<AttributeType, float>>;
    auto plain = [](Status& s, AttributeType type, float value) {
        return s.AddData(DataType::Attribute, static_cast<int>(type), value);
    };
    struct Case {
        const char* name;
        std::function<void(Status&)> fill;
        Sets sets;
        bool kept;  // the list keeps its very entries
    };
    const std::vector<Case> cases = {
        {"already so",
         [&](Status& s) { plain(s, C, 4), plain(s, A, 1), plain(s, B, 2); },
         {{A, 1.5f}, {B, 2}},
         true},
        {"other order",
         [&](Status& s) { plain(s, B, 2), plain(s, A, 1); },
         {{A, 1}, {B, 2}},
         false},
        {"other value",
         [&](Status& s) { plain(s, A, 1), plain(s, B, 2); },
         {{A, 1}, {B, 3}},
         false},
        {"a second entry earlier",
         [&](Status& s) { plain(s, A, 5), plain(s, A, 1), plain(s, B, 2); },
         {{A, 1}, {B, 2}},
         false},
        {"not a plain value",
         [&](Status& s) {
             plain(s, A, 1);
             plain(s, B, 2)->valueType = ValueType::ValueFixed;
         },
         {{A, 1}, {B, 2}},
         false},
        {"minus zero", [&](Status& s) { plain(s, A, 0); }, {{A, -0.5f}}, false},
        {"a number twice",
         [&](Status& s) { plain(s, A, 1), plain(s, A, 1); },
         {{A, 1}, {A, 1}},
         false},
        {"fewer entries than settings",
         [&](Status& s) { plain(s, B, 2); },
         {{A, 1}, {B, 2}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status want, got;
        c.fill(want);
        c.fill(got);
        const std::vector<DataPtr> before = got.list;
        want.SetAttributes(c.sets.data(), c.sets.size());
        got.SetAttributesUnlessSame(c.sets.data(), c.sets.size());
        ASSERT_EQ(got.Count(), want.Count());
        for (size_t i = 0; i < want.Count(); ++i) {
            const Data& w = *want.list[i];
            const Data& g = *got.list[i];
            EXPECT_EQ(g.ID, w.ID) << "entry " << i;
            EXPECT_EQ(g.valueType, w.valueType) << "entry " << i;
            EXPECT_EQ(std::bit_cast<uint32_t>(g.value), std::bit_cast<uint32_t>(w.value))
                << "entry " << i;
        }
        for (const auto& [type, value] : c.sets)
            EXPECT_EQ(got.GetAttribute(type), want.GetAttribute(type));
        EXPECT_EQ(got.list == before, c.kept);
    }
}

// Setting the same numbers unless same again and again, with changes to the
// status in between, leaves each time what SetAttributes leaves on the
// entries as they then stand: no change is passed over for having found the
// numbers alone at the end before.
TEST(StatusTest, SettingUnlessSameAgainSeesEveryChangeInBetween) {
    using Sets = std::vector<std::pair<AttributeType, float>>;
    const Sets sets = {{A, 1}, {B, 2}};
    struct Case {
        const char* name;
        std::function<void(Status&)> change;
        Sets again;
        bool kept;  // the second setting keeps the very entries
    };
    const std::vector<Case> cases = {
        {"no change", [](Status&) {}, sets, true},
        {"new values", [](Status&) {}, {{A, 3}, {B, 2}}, false},
        {"an entry of a number inserted in front",
         [](Status& s) {
             s.InsertData(0, Make({A, VT::Value, 4}));
         },
         sets, false},
        {"an entry of a number put in front by Add",
         [](Status& s) {
             s.Add({Make({B, VT::Value, 4})}, AffectType::Self);
         },
         sets, false},
        {"an entry of a number put in front through the list field",
         [](Status& s) {
             s.list.insert(s.list.begin(), Make({A, VT::Value, 4}));
         },
         sets, false},
        {"an entry taken out and another appended, the size kept",
         [](Status& s) {
             s.RemoveAt(0);
             s.AddData(DataType::Attribute, static_cast<int>(A), 1);
         },
         {{B, 2}, {A, 1}},
         false},
        {"the other number moved last",
         [](Status& s) { s.SetAttribute(C, 5); },
         {{B, 2}, {C, 5}},
         true},
        {"a shared entry changed by its other holder", [](Status& s) { s.list.back()->value = 7; },
         sets, false},
        {"cleared and filled again",
         [](Status& s) {
             s.Clear();
             s.AddData(DataType::Attribute, static_cast<int>(B), 2);
             s.AddData(DataType::Attribute, static_cast<int>(A), 1);
             s.AddData(DataType::Attribute, static_cast<int>(B), 2);
         },
         {{A, 1}, {B, 2}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status got;
        got.AddData(DataType::Attribute, static_cast<int>(C), 4);
        got.AddData(DataType::Attribute, static_cast<int>(A), 1);
        got.AddData(DataType::Attribute, static_cast<int>(B), 2);
        got.SetAttributesUnlessSame(sets.data(), sets.size());
        got.SetAttributesUnlessSame(sets.data(), sets.size());
        c.change(got);
        // What the settings make of the entries as they now stand.
        Status want;
        for (const DataPtr& d : got.list) want.AddData(d->Clone());
        const std::vector<DataPtr> before = got.list;
        want.SetAttributes(c.again.data(), c.again.size());
        got.SetAttributesUnlessSame(c.again.data(), c.again.size());
        EXPECT_EQ(got.list == before, c.kept);
        for (const auto& [type, value] : c.again)
            EXPECT_EQ(std::bit_cast<uint32_t>(got.GetAttribute(type)),
                      std::bit_cast<uint32_t>(want.GetAttribute(type)));
        ASSERT_EQ(got.Count(), want.Count());
        for (size_t i = 0; i < want.Count(); ++i) {
            EXPECT_EQ(got.list[i]->ID, want.list[i]->ID) << "entry " << i;
            EXPECT_EQ(got.list[i]->valueType, want.list[i]->valueType) << "entry " << i;
            EXPECT_EQ(std::bit_cast<uint32_t>(got.list[i]->value),
                      std::bit_cast<uint32_t>(want.list[i]->value))
                << "entry " << i;
        }
        for (const AttributeType t : {A, B, C}) {
            got.AddAttribute(t, 0);  // drops the memo: the entries are read
            want.AddAttribute(t, 0);
            EXPECT_EQ(got.GetAttribute(t), want.GetAttribute(t));
        }
    }
}

// A batch by plan leaves every list and memo the general batch leaves with
// the same numbers and values: the same entries kept (the very ones, in their
// order, empty slots too), the same new ones after them, and entries held by
// another status left as they are there.
TEST(StatusTest, SettingByPlanLeavesWhatSetAttributesLeaves) {
    const auto far = static_cast<AttributeType>(200000);
    const auto below = static_cast<AttributeType>(-5);
    const auto lowest = static_cast<AttributeType>(std::numeric_limits<int>::min());
    using Numbers = std::vector<AttributeType>;
    struct Case {
        const char* name;
        std::function<void(Status&, Status&)> fill;  // the status, another sharing entries
        Numbers numbers;
    };
    auto add = [](Status& s, AttributeType type, float value) {
        return s.AddData(DataType::Attribute, static_cast<int>(type), value);
    };
    const std::vector<Case> cases = {
        {"empty", [](Status&, Status&) {}, {A, B}},
        {"no entry of the numbers",
         [&](Status& s, Status&) { add(s, C, 3), add(s, C, 4); },
         {A, B}},
        {"entries everywhere",
         [&](Status& s, Status&) {
             add(s, A, 1), add(s, C, 2), add(s, B, 3), add(s, A, 4);
             s.AddData(DataType::Skill, static_cast<int>(B), 5);
             add(s, C, 6);
         },
         {B, A}},
        {"shared entries",
         [&](Status& s, Status& other) {
             add(other, C, 1), add(other, A, 2), add(other, far, 3);
             add(s, B, 4);
             s.AddShared(other);
             add(s, A, 5);
         },
         {A, far, B, below}},
        {"empty slots stay",
         [&](Status& s, Status&) {
             add(s, A, 1);
             s.list.push_back(nullptr);
             add(s, B, 2), add(s, below, 3);
         },
         {below, A}},
        {"a number twice",
         [&](Status& s, Status&) { add(s, A, 1), add(s, B, 2), add(s, C, 3); },
         {A, B, A}},
        {"the numbers together with one entry after them",
         [&](Status& s, Status&) { add(s, C, 1), add(s, A, 2), add(s, B, 3), add(s, far, 4); },
         {A, B}},
        {"the numbers together after an older entry of one of them",
         [&](Status& s, Status&) { add(s, A, 1), add(s, A, 2), add(s, B, 3), add(s, C, 4); },
         {A, B}},
        {"the number no entry has",
         [&](Status& s, Status&) {
             add(s, A, 1);
             s.list.push_back(nullptr);
             add(s, B, 2);
         },
         {lowest, B}},
        {"numbers far apart",
         [&](Status& s, Status&) {
             add(s, A, 1);
             s.AddData(DataType::Attribute, 2000000000, 2);
             add(s, B, 3);
         },
         {static_cast<AttributeType>(2000000000), A, below}},
        {"runs that leave between kept stretches of every length",
         [&](Status& s, Status& other) {
             // Stretches of 0 to 9 kept entries (some shared, some empty
             // slots) between runs of 1 to 3 that leave, ending on each.
             const AttributeType leave[] = {A, B, far};
             for (int stretch = 0; stretch < 10; ++stretch) {
                 for (int k = 0; k < stretch; ++k) {
                     if (k == 4) {
                         s.list.push_back(nullptr);
                     } else if (k % 3 == 1) {
                         s.list.push_back(add(other, C, static_cast<float>(k)));
                     } else {
                         s.AddData(DataType::Attribute, 1000 + 10 * stretch + k, 1);
                     }
                 }
                 for (int r = 0; r <= stretch % 3; ++r)
                     add(s, leave[(stretch + r) % 3], static_cast<float>(stretch));
             }
         },
         {far, A, B}},
        {"two numbers of one bit of the column's, far apart",
         [&](Status& s, Status&) {
             // 3000 and 3279 share a bit of the column's filter; the second
             // comes by a setting, which notes its bit as one the column
             // had none of.
             s.AddData(DataType::Attribute, 3000, 1);
             for (int id = 5000; id < 5040; ++id) s.AddData(DataType::Attribute, id, 1);
             const std::pair<AttributeType, float> set{static_cast<AttributeType>(3279), 2};
             s.SetAttributes(&set, 1);
             add(s, C, 3);
         },
         {static_cast<AttributeType>(3000), static_cast<AttributeType>(3279)}},
        {"a long list",
         [&](Status& s, Status&) {
             for (int id = 0; id < 3000; ++id)
                 s.AddData(DataType::Attribute, id, static_cast<float>(id));
         },
         {static_cast<AttributeType>(7), static_cast<AttributeType>(1030),
          static_cast<AttributeType>(2999), static_cast<AttributeType>(1031)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status want, got, wantOther, gotOther;
        c.fill(want, wantOther);
        c.fill(got, gotOther);
        std::vector<float> values;
        std::vector<std::pair<AttributeType, float>> sets;
        for (size_t k = 0; k < c.numbers.size(); ++k) {
            values.push_back(static_cast<float>(k) * 1.5f - 0.75f);
            sets.emplace_back(c.numbers[k], values.back());
        }
        const std::vector<DataPtr> before = got.list;
        const std::vector<DataPtr> otherBefore = gotOther.list;
        Numbers distinct = c.numbers;
        std::sort(distinct.begin(), distinct.end());
        const size_t fresh =
            static_cast<size_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
        want.SetAttributes(sets.data(), sets.size());
        const Status::SettingPlan plan(c.numbers);
        ASSERT_EQ(plan.size(), c.numbers.size());
        got.SetAttributes(plan, values.data());
        ASSERT_EQ(got.Count(), want.Count());
        for (size_t i = 0; i < want.Count(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            ASSERT_EQ(got.list[i] == nullptr, want.list[i] == nullptr);
            if (!want.list[i]) continue;
            const Data& w = *want.list[i];
            const Data& g = *got.list[i];
            EXPECT_EQ(g.ID, w.ID);
            EXPECT_EQ(g.dataType, w.dataType);
            EXPECT_EQ(g.valueType, w.valueType);
            EXPECT_EQ(std::bit_cast<uint32_t>(g.value), std::bit_cast<uint32_t>(w.value));
            // An entry that stayed is the very entry it was.
            const bool kept = std::find(before.begin(), before.end(), got.list[i]) != before.end();
            EXPECT_EQ(kept, i + fresh < want.Count());
        }
        for (const AttributeType t : {A, B, C, far, below})
            EXPECT_EQ(std::bit_cast<uint32_t>(got.GetAttribute(t)),
                      std::bit_cast<uint32_t>(want.GetAttribute(t)));
        ASSERT_EQ(gotOther.list, otherBefore);
        for (size_t i = 0; i < otherBefore.size(); ++i)
            EXPECT_EQ(gotOther.list[i]->value, wantOther.list[i]->value);
    }
}

// In a list of thousands of numbers, many look alike to any quick test; a
// batch still takes out exactly the numbers it sets and keeps every other
// entry in its order.
TEST(StatusTest, SetAttributesInALongListTakesOutOnlyItsOwnNumbers) {
    constexpr int kCount = 3000;
    const std::vector<int> setIds = {7, 1030, 2999, 20000};
    Status s;
    for (int id = 0; id < kCount; ++id) s.AddData(DataType::Attribute, id, static_cast<float>(id));
    std::vector<std::pair<AttributeType, float>> sets;
    for (const int id : setIds) sets.emplace_back(static_cast<AttributeType>(id), -1.0f);
    s.SetAttributes(sets.data(), sets.size());

    std::vector<int> want;
    for (int id = 0; id < kCount; ++id)
        if (std::find(setIds.begin(), setIds.end(), id) == setIds.end()) want.push_back(id);
    want.insert(want.end(), setIds.begin(), setIds.end());
    ASSERT_EQ(s.Count(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(s.list[i]->ID, want[i]) << "entry " << i;
        const bool set = i >= want.size() - setIds.size();
        ASSERT_EQ(s.list[i]->value, set ? -1.0f : static_cast<float>(want[i])) << "entry " << i;
    }
}

// An attribute's one entry combines bit for bit as it does beside an entry
// that adds nothing (a plain amount of +0, which leaves every sum as it was),
// for every plain kind of amount, whether special values are worked out or
// not: zeros of either sign, fractions either side of the rounding edge,
// values between 0 and 1, huge values, infinities and NaNs.
TEST(StatusTest, ALoneEntryCombinesAsItDoesBesideOneThatAddsNothing) {
    const ValueType kinds[] = {VT::Value, VT::ValuePercentAdd, VT::ValuePercentMultiply,
                               VT::SpecialValuePercentAdd, VT::SpecialValuePercentMultiply};
    const float values[] = {0.0f,
                            -0.0f,
                            0.3f,
                            -0.3f,
                            1.4f,
                            1.4000001f,
                            -1.5f,
                            2.5f,
                            40.0f,
                            150.0f,
                            -250.0f,
                            3e38f,
                            -3e38f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (const ValueType kind : kinds) {
        for (const float v : values) {
            for (const bool special : {true, false}) {
                SCOPED_TRACE(std::string(EnumName(kind)) + " " + std::to_string(v) +
                             (special ? " special" : " plain"));
                Status alone = Build({{A, kind, v}});
                Status beside = Build({{A, kind, v}, {A, VT::Value, 0.0f}});
                // Another attribute's entries around it change nothing.
                Status among = Build({{B, VT::Value, 7}, {A, kind, v}, {C, VT::Value, 9}});
                const float want = beside.GetAttribute(A, special);
                EXPECT_EQ(std::bit_cast<uint32_t>(alone.GetAttribute(A, special)),
                          std::bit_cast<uint32_t>(want));
                EXPECT_EQ(std::bit_cast<uint32_t>(among.GetAttribute(A, special)),
                          std::bit_cast<uint32_t>(want));
            }
        }
    }
}

// The same settings given to `want` through the general batch and to `got`
// through a plan of their numbers, the k-th number taking value(k, number).
template <class Value>
void SetThroughBothBatches(Status& want, Status& got, const std::vector<int64_t>& ids,
                           const Value& value) {
    std::vector<AttributeType> numbers;
    std::vector<float> values;
    std::vector<std::pair<AttributeType, float>> sets;
    for (const int64_t id : ids) {
        values.push_back(value(numbers.size(), id));
        numbers.push_back(static_cast<AttributeType>(id));
        sets.emplace_back(numbers.back(), values.back());
    }
    want.SetAttributes(sets.data(), sets.size());
    const Status::SettingPlan plan(numbers);
    got.SetAttributes(plan, values.data());
}

// A plan tells its own numbers from every other number by their places from
// its lowest one: the numbers right beside each of its own, at either end of
// its span and where its places cross from one group of 64 to the next, stay
// in their order while its own leave for the end, as the general batch leaves
// them.
TEST(StatusTest, APlanTakesOutItsNumbersAndNoneBesideThem) {
    const std::vector<std::vector<int>> plans = {
        {1000},
        {1000, 1063},
        {1000, 1064},
        {1063, 1000, 1127, 1064, 1128},
        {0, 63, 64, 127, 128, 191, 192},
        {-3, 60, 61, 125},
        {4000, 1210, 6557, 5072, 1296},
    };
    for (const std::vector<int>& ids : plans) {
        std::string name;
        for (const int id : ids) name += std::to_string(id) + " ";
        SCOPED_TRACE(name);
        const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
        Status want, got;
        for (int id = *low - 70; id <= *high + 70; ++id)
            for (Status* s : {&want, &got}) s->AddData(DataType::Attribute, id, 0.5f);
        SetThroughBothBatches(want, got, std::vector<int64_t>(ids.begin(), ids.end()),
                              [](size_t, int64_t id) { return static_cast<float>(id) + 0.25f; });
        ASSERT_EQ(got.Count(), want.Count());
        for (size_t i = 0; i < want.Count(); ++i) {
            ASSERT_EQ(got.list[i]->ID, want.list[i]->ID) << "entry " << i;
            ASSERT_EQ(got.list[i]->value, want.list[i]->value) << "entry " << i;
        }
        for (const int id : {*low - 1, *low, *low + 63, *low + 64, *high, *high + 1})
            EXPECT_EQ(got.GetAttribute(static_cast<AttributeType>(id)),
                      want.GetAttribute(static_cast<AttributeType>(id)))
                << "number " << id;
    }
}

// However its numbers are spread (more groups far apart than a plan tells
// apart at once, gaps either side of the width at which groups part, numbers
// by the lowest and the highest int), a plan takes out exactly the entries of
// its numbers, wherever and however often they stand, and keeps every other
// entry, the very same one, in its order, as the general batch does; lists of
// every length round a block of four end on each kind of entry.
TEST(StatusTest, APlanSpreadFarApartTakesOutOnlyItsNumbers) {
    constexpr int64_t kLowest = std::numeric_limits<int>::min();
    constexpr int64_t kHighest = std::numeric_limits<int>::max();
    const std::vector<std::vector<int64_t>> plans = {
        {100, 5000, 9000, 13000, 17000, 21000},
        {1000, 1064, 1129, 1194, 1258},
        {21000, 100, 13000, 5000, 17000, 9000, 1210, 6557},
        {kLowest + 1, kLowest + 5000},
        {kHighest - 9000, kHighest},
    };
    for (const std::vector<int64_t>& ids : plans) {
        for (size_t extra = 0; extra < 4; ++extra) {
            std::string name;
            for (const int64_t id : ids) name += std::to_string(id) + " ";
            SCOPED_TRACE(name + "extra " + std::to_string(extra));
            Status want, got;
            auto add = [&](int64_t id, float value) {
                if (id <= kLowest || id > kHighest) return;
                for (Status* s : {&want, &got})
                    s->AddData(DataType::Attribute, static_cast<int>(id), value);
            };
            // Each number among its neighbours, then between two groups, and
            // once more later on; an empty slot between them.
            for (size_t k = 0; k < ids.size(); ++k) {
                for (int64_t d = -2; d <= 2; ++d) add(ids[k] + d, static_cast<float>(k));
                if (k + 1 < ids.size()) add((ids[k] + ids[k + 1]) / 2, 7);
                if (k == 1)
                    for (Status* s : {&want, &got}) s->list.push_back(nullptr);
            }
            for (const int64_t id : ids) add(id, 9);
            for (size_t k = 0; k < extra; ++k) add(ids.back() + 3 + static_cast<int64_t>(k), 5);
            const std::vector<DataPtr> before = got.list;
            SetThroughBothBatches(
                want, got, ids, [](size_t k, int64_t) { return static_cast<float>(k + 1) + 0.5f; });
            ASSERT_EQ(got.Count(), want.Count());
            for (size_t i = 0; i < want.Count(); ++i) {
                SCOPED_TRACE("entry " + std::to_string(i));
                ASSERT_EQ(got.list[i] == nullptr, want.list[i] == nullptr);
                if (!want.list[i]) continue;
                EXPECT_EQ(got.list[i]->ID, want.list[i]->ID);
                EXPECT_EQ(got.list[i]->value, want.list[i]->value);
                const bool kept =
                    std::find(before.begin(), before.end(), got.list[i]) != before.end();
                EXPECT_EQ(kept, i + ids.size() < want.Count());
            }
            for (const int64_t id : ids)
                for (const int64_t d : {int64_t{-1}, int64_t{0}, int64_t{1}}) {
                    if (id + d <= kLowest || id + d > kHighest) continue;
                    const auto t = static_cast<AttributeType>(id + d);
                    EXPECT_EQ(got.GetAttribute(t), want.GetAttribute(t)) << "number " << id + d;
                }
        }
    }
}

// Every way of setting a value keeps it rounded down in its entry exactly as
// std::floor rounds it, bit for bit: the sign of a zero, halves on either
// side, the edges of the whole-number range, the tiniest values, the lowest
// int and values either side of an int's range, infinities and NaNs. The
// memo keeps the value as given.
TEST(StatusTest, EverySettingRoundsItsEntryDownAsFloorDoes) {
    const float values[] = {0.0f,
                            -0.0f,
                            0.5f,
                            -0.5f,
                            0.99999994f,
                            -0.99999994f,
                            1.0f,
                            -1.0f,
                            2.5f,
                            -2.5f,
                            -3.0000002f,
                            8388607.5f,
                            -8388607.5f,
                            8388608.0f,
                            -8388608.0f,
                            16777215.0f,
                            1e-45f,
                            -1e-45f,
                            -8388607.0f,
                            2147483520.0f,
                            -2147483520.0f,
                            -2147483648.0f,
                            2147483648.0f,
                            -2147483904.0f,
                            1e30f,
                            -1e30f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN()};
    using Setter = void (*)(Status&, float);
    const std::pair<const char*, Setter> setters[] = {
        {"SetAttribute", [](Status& s, float v) { s.SetAttribute(A, v); }},
        {"SetAttribute over an entry",
         [](Status& s, float v) {
             s.AddData(DataType::Attribute, static_cast<int>(A), 7);
             s.SetAttribute(A, v);
         }},
        {"SetAttributes",
         [](Status& s, float v) {
             const std::pair<AttributeType, float> sets[] = {{B, 1}, {A, v}};
             s.SetAttributes(sets, std::size(sets));
         }},
        {"SetAttributes by plan",
         [](Status& s, float v) {
             static const Status::SettingPlan plan({B, A});
             const float values[] = {1, v};
             s.SetAttributes(plan, values);
         }},
        {"SetAttributesUnlessSame",
         [](Status& s, float v) {
             const std::pair<AttributeType, float> sets[] = {{A, v}};
             s.SetAttributesUnlessSame(sets, 1);
         }},
        {"AddAttribute", [](Status& s, float v) { s.AddAttribute(A, v); }},
    };
    for (const auto& [name, set] : setters) {
        for (const float v : values) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(v) + " bits " +
                         std::to_string(std::bit_cast<uint32_t>(v)));
            Status s;
            set(s, v);
            ASSERT_FALSE(s.list.empty());
            const Data& entry = *s.list.back();
            ASSERT_EQ(entry.ID, static_cast<int>(A));
            EXPECT_EQ(std::bit_cast<uint32_t>(entry.value), std::bit_cast<uint32_t>(std::floor(v)));
        }
    }
}

TEST(StatusTest, SetAttributeTempValueHoldsUntilTheMemoIsDropped) {
    Status s = Build({{A, VT::Value, 5}});
    s.SetAttributeTempValue(A, 9);
    EXPECT_EQ(s.GetAttribute(A), 9);
    s.AddData(Make({A, VT::Value, 1}));
    EXPECT_EQ(s.GetAttribute(A), 6);
}

// The memo takes any number of values, one at a time or in batches, about
// the sizes at which its table grows; each reads back as given, in the
// status and in a copy into an empty one, and a clear drops them all.
TEST(StatusTest, TheMemoHoldsEveryValueGivenAtAnySize) {
    auto number = [](size_t k) { return static_cast<AttributeType>(1 + 3 * static_cast<int>(k)); };
    auto value = [](size_t k) { return static_cast<float>(k) + 0.25f; };
    using Fill = void (*)(Status&, size_t);
    const std::pair<const char*, Fill> fills[] = {
        {"one at a time",
         [](Status& s, size_t count) {
             for (size_t k = 0; k < count; ++k)
                 s.SetAttributeTempValue(static_cast<AttributeType>(1 + 3 * static_cast<int>(k)),
                                         static_cast<float>(k) + 0.25f);
         }},
        {"in a batch",
         [](Status& s, size_t count) {
             std::vector<std::pair<AttributeType, float>> sets;
             for (size_t k = 0; k < count; ++k)
                 sets.emplace_back(static_cast<AttributeType>(1 + 3 * static_cast<int>(k)),
                                   static_cast<float>(k) + 0.25f);
             // Batches of up to 50: each later one finds the earlier values
             // in the table, and the table grows for them as well.
             for (size_t from = 0; from < sets.size(); from += 50)
                 s.SetAttributes(sets.data() + from, std::min<size_t>(50, sets.size() - from));
         }},
    };
    for (const auto& [name, fill] : fills) {
        for (const size_t count : {1u, 63u, 64u, 65u, 129u, 1000u}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(count));
            Status s;
            fill(s, count);
            EXPECT_EQ(s.tempValue.size(), count);
            Status copy;
            copy.AddRange(&s);
            for (size_t k = 0; k < count; ++k) {
                ASSERT_EQ(s.GetAttribute(number(k)), value(k)) << k;
                ASSERT_EQ(copy.GetAttribute(number(k)), value(k)) << k;
            }
            // A number between those set was never given a value.
            EXPECT_EQ(s.tempValue.Find(static_cast<AttributeType>(2)), nullptr);
            s.Clear();
            EXPECT_TRUE(s.tempValue.empty());
            EXPECT_EQ(s.GetAttribute(number(0)), 0);
        }
    }
}

// Named attributes and other numbers alike: over hundreds of rebuilds each
// clear drops every value of the round before, whether that number is set
// again or not, and a copy (into a new status or into one that was cleared
// as often) holds exactly the values of its source.
TEST(StatusTest, TheMemoForgetsEachRoundOnClearOverManyRebuilds) {
    const AttributeType numbers[] = {A,
                                     B,
                                     AttributeType::None,
                                     static_cast<AttributeType>(2),
                                     static_cast<AttributeType>(100001),
                                     static_cast<AttributeType>(-5)};
    Status s;
    Status reused;
    for (int round = 0; round < 700; ++round) {
        SCOPED_TRACE(round);
        // Each number is set in every other round, half of them in the odd ones.
        std::vector<AttributeType> set;
        for (size_t k = 0; k < std::size(numbers); ++k)
            if ((k + static_cast<size_t>(round)) % 2 == 0) set.push_back(numbers[k]);
        for (const AttributeType t : set) s.SetAttributeTempValue(t, static_cast<float>(round));
        ASSERT_EQ(s.tempValue.size(), set.size());
        reused.Clear();
        reused.SetAttributeTempValue(C, -1.0f);
        reused.tempValue = s.tempValue;
        const Status copied = s;
        for (const AttributeType t : numbers) {
            const bool held = std::find(set.begin(), set.end(), t) != set.end();
            for (const Status* from : std::initializer_list<const Status*>{&s, &reused, &copied}) {
                const float* v = from->tempValue.Find(t);
                ASSERT_EQ(v != nullptr, held) << static_cast<int>(t);
                if (held) {
                    ASSERT_EQ(*v, static_cast<float>(round));
                }
            }
        }
        EXPECT_EQ(reused.tempValue.Find(C), nullptr) << "the copy replaces what it held";
        // An entry added for a number drops that number's value only.
        s.AddAttribute(set.front(), 3);
        EXPECT_EQ(s.tempValue.Find(set.front()), nullptr);
        EXPECT_EQ(s.tempValue.size(), set.size() - 1);
        EXPECT_EQ(s.GetAttribute(set.front()), 3);
        s.Clear();
        ASSERT_TRUE(s.tempValue.empty());
        for (const AttributeType t : numbers) ASSERT_EQ(s.tempValue.Find(t), nullptr);
    }
    Status moved = std::move(reused);
    EXPECT_EQ(*moved.tempValue.Find(numbers[1]), 699.0f);
}

TEST(StatusTest, AddRangeTakesOverTheMemoOnlyIntoAnEmptyStatus) {
    Status source = Build({{A, VT::Value, 5}});
    source.SetAttributeTempValue(A, 50);

    Status empty;
    empty.AddRange(&source);
    EXPECT_EQ(empty.GetAttribute(A), 50);
    EXPECT_EQ(empty.Count(), 1u);

    Status filled = Build({{B, VT::Value, 1}});
    EXPECT_EQ(filled.GetAttribute(B), 1);
    filled.SetAttributeTempValue(B, 40);
    filled.AddRange(&source);
    EXPECT_EQ(filled.GetAttribute(A), 5);
    EXPECT_EQ(filled.GetAttribute(B), 1);
    filled.AddRange(nullptr);
    EXPECT_EQ(filled.Count(), 2u);
}

TEST(StatusTest, AddSharedAppendsTheSameEntriesAndForgetsTheMemo) {
    Status source = Build({{A, VT::Value, 5}, {B, VT::Value, 2}});
    source.list.insert(source.list.begin() + 1, nullptr);  // an empty slot
    source.SetAttributeTempValue(A, 50);

    for (const bool startEmpty : {true, false}) {
        Status s = startEmpty ? Status{} : Build({{C, VT::Value, 1}});
        s.SetAttributeTempValue(C, 30);
        s.AddShared(source);
        const size_t before = startEmpty ? 0 : 1;
        ASSERT_EQ(s.Count(), before + 2) << "the empty slot is left out";
        EXPECT_EQ(s.At(before), source.list[0]) << "shared, not copied";
        EXPECT_EQ(s.At(before + 1), source.list[2]);
        EXPECT_EQ(s.GetAttribute(A), 5) << "worked out from the entries, not the memo";
        EXPECT_EQ(s.GetAttribute(C), startEmpty ? 0 : 1);
        s.SetAttribute(A, 7);
        EXPECT_EQ(source.list[0]->value, 5) << "a shared entry is never changed in place";
        EXPECT_EQ(source.GetAttribute(A), 50);
    }
}

// An empty slot is left out by AddShared whether or not the other status has
// worked out its column of numbers since the slot was put in, and the entries
// after it keep their order.
TEST(StatusTest, AddSharedLeavesOutAnEmptySlotTheColumnHolds) {
    constexpr AttributeType D = AttributeType::HealthPoint;
    for (const bool columnRead : {false, true}) {
        SCOPED_TRACE(columnRead ? "column made again" : "column stale");
        Status source = Build({{A, VT::Value, 5}, {B, VT::Value, 2}});
        source.list.insert(source.list.begin() + 1, nullptr);
        // A setting reads the column, which then notes the empty slot.
        if (columnRead) source.SetAttribute(C, 4);
        Status s = Build({{D, VT::Value, 1}});
        EXPECT_EQ(s.GetAttribute(D), 1);
        s.AddShared(source);
        ASSERT_EQ(s.Count(), columnRead ? 4u : 3u);
        EXPECT_EQ(s.At(1), source.list[0]);
        EXPECT_EQ(s.At(2), source.list[2]);
        for (const DataPtr& d : s.list) EXPECT_NE(d, nullptr);
        EXPECT_EQ(s.GetAttribute(B), 2);
        EXPECT_EQ(s.GetAttribute(C), columnRead ? 4 : 0);
        s.SetAttribute(B, 6);
        EXPECT_EQ(s.GetAttribute(B), 6);
        EXPECT_EQ(s.GetAttribute(A), 5);
        EXPECT_EQ(s.At(s.Count() - 1)->ID, static_cast<int>(B));
    }
}

// A status that takes another's entries then takes its own settings, as a
// skill's status does after the firer's entries: those settings find room
// after the entries, leaving them where they are, and every value reads as
// the entries give it.
TEST(StatusTest, TakenEntriesLeaveRoomForTheSettingsAfterThem) {
    Status source;
    for (int k = 0; k < 40; ++k) source.AddAttribute(static_cast<AttributeType>(1000 + k), k);
    const std::vector<std::pair<const char*, std::function<void(Status&)>>> takes = {
        {"AddShared", [&](Status& s) { s.AddShared(source); }},
        {"AddRange", [&](Status& s) { s.AddRange(&source); }},
    };
    for (const auto& [name, take] : takes) {
        SCOPED_TRACE(name);
        Status s;
        take(s);
        const DataPtr* storage = s.list.data();
        for (int k = 0; k < 8; ++k) s.SetAttribute(static_cast<AttributeType>(2000 + k), k + 1);
        EXPECT_EQ(s.list.data(), storage) << "the settings moved the taken entries";
        ASSERT_EQ(s.Count(), 48u);
        for (size_t k = 0; k < 40; ++k) EXPECT_EQ(s.At(k), source.list[k]) << k;
        EXPECT_EQ(s.GetAttribute(static_cast<AttributeType>(1039)), 39);
        EXPECT_EQ(s.GetAttribute(static_cast<AttributeType>(2007)), 8);
        s.SetAttribute(static_cast<AttributeType>(1005), 50);
        EXPECT_EQ(s.GetAttribute(static_cast<AttributeType>(1005)), 50);
        EXPECT_EQ(source.GetAttribute(static_cast<AttributeType>(1005)), 5);
        EXPECT_EQ(s.At(47)->ID, 1005) << "a set number's entry goes last";
    }
}

TEST(StatusTest, AddPutsMatchingEntriesAtTheFrontInListOrder) {
    Status s = Build({{C, VT::Value, 1}});
    EXPECT_EQ(s.GetAttribute(A), 0);
    auto first = Make({A, VT::Value, 2});
    auto other = Make({B, VT::Value, 3});
    other->affectType = AffectType::Target;
    auto second = Make({A, VT::ValueFixed, 4});
    s.Add({first, other, second}, AffectType::Self);
    ASSERT_EQ(s.Count(), 3u);
    EXPECT_EQ(s.At(0), first);
    EXPECT_EQ(s.At(1), second);
    EXPECT_EQ(s.GetAttribute(A), 4);        // memo dropped for the added entries
    EXPECT_EQ(s.At(0).get(), first.get());  // shared, not copied
}

TEST(StatusTest, CloneIsIndependentAndStartsWithAnEmptyMemo) {
    Status s = Build({{A, VT::Value, 3}});
    s.list[0]->strValue = "note";
    s.effectiveType = EffectiveType::RandomEffective;
    s.randomCount = 2;
    s.removeOthers = true;
    s.SetAttributeTempValue(B, 99);
    StatusPtr c = s.Clone();
    EXPECT_EQ(c->effectiveType, EffectiveType::RandomEffective);
    EXPECT_EQ(c->randomCount, 2);
    EXPECT_FALSE(c->removeOthers);
    EXPECT_TRUE(c->tempValue.empty());
    EXPECT_TRUE(c->list[0]->strValue.empty());
    c->list[0]->value = 8;
    EXPECT_EQ(s.list[0]->value, 3);
    EXPECT_EQ(c->GetAttribute(B), 0);
}

// Settings given to a clone, one by one, in a batch, by a plan and enough of
// them to outgrow the copied list, leave the clone as they leave a status
// built from the same entries, and leave the original and any status sharing
// its entries as they were; the clone's lookups find the copied entries
// whatever state the original's column and memo were in.
TEST(StatusTest, SettingsAfterACloneLeaveItAsAFreshStatusAndTheOriginalAlone) {
    using Entries = std::vector<std::pair<int, float>>;
    auto entries = [](const Status& s) {
        Entries out;
        for (const DataPtr& d : s.list)
            if (d) out.emplace_back(d->ID, d->value);
        return out;
    };
    const auto far = static_cast<AttributeType>(7000);
    struct Case {
        const char* name;
        std::function<void(Status&)> fill;
        std::function<void(Status&)> settings;
    };
    auto add = [](Status& s, AttributeType type, float value) {
        s.AddData(DataType::Attribute, static_cast<int>(type), value);
    };
    const std::vector<Case> cases = {
        {"empty, one setting", [](Status&) {}, [](Status& s) { s.SetAttribute(A, 5); }},
        {"one entry replaced", [&](Status& s) { add(s, A, 1); },
         [](Status& s) { s.SetAttribute(A, 6.5f); }},
        {"entries of the number twice, then a batch",
         [&](Status& s) { add(s, A, 1), add(s, B, 2), add(s, A, 3); },
         [](Status& s) {
             const std::pair<AttributeType, float> sets[] = {{A, 4}, {C, 2}, {A, 7}};
             s.SetAttributes(sets, 3);
         }},
        {"an empty slot in the list",
         [&](Status& s) {
             add(s, B, 2);
             s.list.push_back(nullptr);
             add(s, C, 3);
         },
         [](Status& s) {
             s.SetAttribute(B, 9);
             s.SetAttribute(far, 1);
         }},
        {"a plan, then more settings than the list held",
         [&](Status& s) { add(s, C, 1), add(s, B, 2); },
         [&](Status& s) {
             const Status::SettingPlan plan({A, B});
             const float values[] = {3, 4};
             s.SetAttributes(plan, values);
             for (int k = 0; k < 40; ++k)
                 s.SetAttribute(static_cast<AttributeType>(3000 + k), static_cast<float>(k));
             s.SetAttribute(C, 8);
         }},
        {"an edited public list and a held memo",
         [&](Status& s) {
             add(s, A, 1), add(s, B, 2);
             EXPECT_EQ(s.GetAttribute(A), 1);  // memo and column made for the old list
             s.list[0] = MakeData(DataType::Attribute, static_cast<int>(C), 5);
         },
         [](Status& s) {
             s.SetAttribute(A, 2);
             s.SetAttribute(C, 6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status original;
        c.fill(original);
        Status sharer;
        sharer.AddShared(original);
        const Entries before = entries(original);
        const float beforeA = original.GetAttribute(A), beforeC = original.GetAttribute(C);

        StatusPtr clone = original.Clone();
        EXPECT_EQ(entries(*clone), before);
        EXPECT_EQ(clone->Count(), before.size());
        Status fresh;
        for (const auto& [id, value] : before) fresh.AddData(DataType::Attribute, id, value);
        for (AttributeType t : {A, B, C, far})
            EXPECT_EQ(clone->GetAttribute(t), fresh.GetAttribute(t));

        c.settings(*clone);
        c.settings(fresh);
        EXPECT_EQ(entries(*clone), entries(fresh));
        for (AttributeType t : {A, B, C, far, static_cast<AttributeType>(3039)}) {
            EXPECT_EQ(clone->GetAttribute(t), fresh.GetAttribute(t));
            clone->AddAttribute(t, 0);  // drops the memo: the list itself is read
            fresh.AddAttribute(t, 0);
            EXPECT_EQ(clone->GetAttribute(t), fresh.GetAttribute(t));
        }

        for (const DataPtr& d : clone->list)
            if (d) d->value += 100;  // an entry changed in place stays the clone's
        EXPECT_EQ(entries(original), before);
        EXPECT_EQ(entries(sharer), before);
        EXPECT_EQ(original.GetAttribute(A), beforeA);
        EXPECT_EQ(original.GetAttribute(C), beforeC);
    }
}

// An entry's text reads back as the string it was given, however long, in
// the entry, in a copy of it and after a read from a record file; a copy's
// text is its own, and a reset or an empty string leaves no text.
TEST(StatusTest, AnEntrysTextReadsAsTheStringItWasGiven) {
    const std::string cases[] = {"", "a", "note",
                                 "a note long enough to be held outside the string itself",
                                 std::string("with\0zero", 9)};
    for (const std::string& text : cases) {
        SCOPED_TRACE("text of " + std::to_string(text.size()) + " characters");
        Data d(DataType::Skill, 3, 1);
        EXPECT_TRUE(d.strValue.empty()) << "a new entry has no text";
        d.strValue = text;
        const std::string& read = d.strValue;
        EXPECT_EQ(read, text);
        EXPECT_EQ(d.strValue.empty(), text.empty());

        Data copy = d;
        EXPECT_EQ(copy.strValue, text);
        copy.strValue = "changed";
        EXPECT_EQ(d.strValue, text) << "the copy's text is its own";
        Data assigned(DataType::Item, 1, 0);
        assigned.strValue = "before";
        assigned = d;
        EXPECT_EQ(assigned.strValue, text);
        Data moved = std::move(copy);
        EXPECT_EQ(moved.strValue, "changed");

        JsonPath path("test.json");
        Data fromFile;
        ReadJson(Json{{"ID", 5}, {"strValue", text}}, path, fromFile);
        EXPECT_EQ(fromFile.strValue, text);
        EXPECT_EQ(fromFile.ID, 5);
        path.SetLenient(true);
        Data lenient;
        ReadJson(Json{{"strValue", text}}, path, lenient);
        EXPECT_EQ(lenient.strValue, text);

        d.Reset(DataType::Attribute, 2, 4);
        EXPECT_TRUE(d.strValue.empty()) << "a reset entry has no text";
        EXPECT_EQ(d.strValue, std::string());
        d.strValue = text;
        d.strValue = "";
        EXPECT_TRUE(d.strValue.empty());
    }
}

// A cloned entry, alone or in a cloned status, has every field of the
// original but its text, which starts empty, and is an entry of its own.
TEST(StatusTest, ACloneCopiesEveryFieldOfAnEntryButItsText) {
    auto entry = [](AffectType affect, DataType type, int id, ValueType vt, float value, int skill,
                    int skillCondition, float multiple, float weight) {
        auto d = MakeData(type, id, value);
        d->affectType = affect;
        d->valueType = vt;
        d->skillID = skill;
        d->skillIDCondition = skillCondition;
        d->strValue = "a note long enough to be held outside the string itself";
        d->multiple = multiple;
        d->weight = weight;
        return d;
    };
    Status s;
    s.AddData(entry(AffectType::Target, DataType::Skill, 41, VT::SpecialValueFixed, -2.5f, 7, 9,
                    0.5f, 3));
    s.list.push_back(nullptr);  // an empty slot, which a clone leaves out
    s.AddData(entry(AffectType::Self, DataType::Attribute, static_cast<int>(A), VT::Value, 4, -1,
                    -1, 1, 0));
    s.AddData(entry(AffectType::Target, DataType::Item, 0, VT::ValuePercentMultiply, 1e9f, 0, 2, -1,
                    0.25f));
    const StatusPtr whole = s.Clone();
    ASSERT_EQ(whole->Count(), 3u);
    const std::vector<DataPtr> originals = {s.list[0], s.list[2], s.list[3]};
    for (size_t i = 0; i < originals.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const Data& from = *originals[i];
        for (const DataPtr& copy : {from.Clone(), whole->list[i]}) {
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy.get(), &from);
            EXPECT_EQ(copy->affectType, from.affectType);
            EXPECT_EQ(copy->dataType, from.dataType);
            EXPECT_EQ(copy->ID, from.ID);
            EXPECT_EQ(copy->valueType, from.valueType);
            EXPECT_EQ(std::bit_cast<uint32_t>(copy->value), std::bit_cast<uint32_t>(from.value));
            EXPECT_EQ(copy->skillID, from.skillID);
            EXPECT_EQ(copy->skillIDCondition, from.skillIDCondition);
            EXPECT_TRUE(copy->strValue.empty());
            EXPECT_EQ(copy->multiple, from.multiple);
            EXPECT_EQ(copy->weight, from.weight);
        }
    }
    EXPECT_EQ(whole->GetAttribute(A), 4);
    EXPECT_FALSE(s.list[0]->strValue.empty()) << "the original keeps its text";
}

// The entries of a number are found wherever they stand in a long list (the
// column of numbers is searched in blocks): first, last, and on either side
// of a block's edge; a clone finds the same ones.
TEST(StatusTest, EntriesOfANumberAreFoundAnywhereInALongList) {
    for (const size_t n : {5u, 16u, 17u, 33u, 70u}) {
        for (const size_t at : {size_t{0}, size_t{3}, size_t{15}, size_t{16}, n - 1}) {
            if (at >= n) continue;
            SCOPED_TRACE("entries " + std::to_string(n) + ", first of A at " + std::to_string(at));
            Status s;
            float wantA = 0, wantB = 0;
            for (size_t i = 0; i < n; ++i) {
                const bool a = i == at || i == n - 1;
                const auto value = static_cast<float>(i + 1);
                s.AddData(DataType::Attribute, static_cast<int>(a ? A : B), value);
                (a ? wantA : wantB) += value;
            }
            StatusPtr clone = s.Clone();
            EXPECT_EQ(s.GetAttribute(A), wantA);
            EXPECT_EQ(s.GetAttribute(B), wantB);
            EXPECT_EQ(clone->GetAttribute(A), wantA);

            s.SetAttribute(A, 2);
            const size_t entriesOfA = at == n - 1 ? 1 : 2;
            EXPECT_EQ(s.Count(), n - entriesOfA + 1);
            EXPECT_EQ(s.list.back()->ID, static_cast<int>(A));
            s.AddAttribute(A, 0);  // drops the memo: the list is read again
            EXPECT_EQ(s.GetAttribute(A), 2);
            EXPECT_EQ(s.GetAttribute(B), wantB);

            clone->SetAttribute(A, 3);
            EXPECT_EQ(clone->Count(), n - entriesOfA + 1);
            clone->AddAttribute(A, 1);
            EXPECT_EQ(clone->GetAttribute(A), 4);
        }
    }
}

// However an entry gets into a status, through its calls or straight into
// the public list, the next look-up and the next setting of its number find
// it, in a short list and in a long one.
TEST(StatusTest, EveryWayInLeavesAnEntryThatLaterCallsFind) {
    using Way = void (*)(Status&, const DataPtr&);
    const std::pair<const char*, Way> ways[] = {
        {"AddData", [](Status& s, const DataPtr& d) { s.AddData(d); }},
        {"InsertData", [](Status& s, const DataPtr& d) { s.InsertData(1, d); }},
        {"Add", [](Status& s, const DataPtr& d) { s.Add({d}, AffectType::Self); }},
        {"AddRange",
         [](Status& s, const DataPtr& d) {
             Status other;
             other.AddData(d);
             s.AddRange(&other);
         }},
        {"AddShared",
         [](Status& s, const DataPtr& d) {
             Status other;
             other.AddData(d);
             s.AddShared(other);
         }},
        {"list field", [](Status& s, const DataPtr& d) { s.list.push_back(d); }},
        {"list field after Clear",
         [](Status& s, const DataPtr& d) {
             s.Clear();
             s.list.push_back(d);
         }},
    };
    for (const size_t n : {2u, 40u}) {
        for (const auto& [name, way] : ways) {
            SCOPED_TRACE(std::string(name) + ", entries " + std::to_string(n));
            Status s;
            for (size_t i = 0; i < n; ++i) s.AddData(DataType::Attribute, static_cast<int>(A), 1);
            EXPECT_EQ(s.GetAttribute(A), static_cast<float>(n));
            way(s, Make({B, VT::Value, 4}));
            EXPECT_EQ(s.GetAttribute(B), 4);
            EXPECT_EQ(s.Clone()->GetAttribute(B), 4);
            const size_t count = s.Count();
            s.SetAttribute(B, 6);
            EXPECT_EQ(s.Count(), count) << "the entry was replaced, not joined";
            s.AddAttribute(B, 0);  // drops the memo: the list is read again
            EXPECT_EQ(s.GetAttribute(B), 6);
        }
    }
}

// However a second entry of a number gets in beside the first (the status's
// own calls, another status's entries, a copy, after a setting), a look-up
// sums both and the next setting replaces both, in the status and in a clone
// of it, among few other numbers and among many.
TEST(StatusTest, ASecondEntryOfANumberIsFoundHoweverItCame) {
    using Way = void (*)(Status&);
    const std::pair<const char*, Way> ways[] = {
        {"AddData", [](Status& s) { s.AddData(DataType::Attribute, static_cast<int>(B), 4); }},
        {"InsertData",
         [](Status& s) {
             s.InsertData(0, Make({B, VT::Value, 4}));
         }},
        {"Add",
         [](Status& s) {
             s.Add({Make({B, VT::Value, 4})}, AffectType::Self);
         }},
        {"AddRange",
         [](Status& s) {
             Status other;
             other.AddAttribute(B, 4);
             s.AddRange(&other);
         }},
        {"AddShared",
         [](Status& s) {
             Status other;
             other.AddAttribute(B, 4);
             s.AddShared(other);
         }},
        {"AddShared of a status holding both",
         [](Status& s) {
             Status other;
             other.AddShared(s);
             other.AddAttribute(B, 4);
             s.Clear();
             s.AddShared(other);
         }},
        {"AddRange of a status holding both",
         [](Status& s) {
             Status other;
             other.AddShared(s);
             other.AddAttribute(B, 4);
             s.Clear();
             s.AddRange(&other);
         }},
        {"a copy",
         [](Status& s) {
             Status copy = s;
             copy.AddAttribute(B, 4);
             s = copy;
         }},
        {"after SetAttribute",
         [](Status& s) {
             s.SetAttribute(B, 3);
             s.AddAttribute(B, 4);
         }},
        {"after a batch",
         [](Status& s) {
             const std::pair<AttributeType, float> sets[] = {{B, 3}, {C, 1}};
             s.SetAttributes(sets, std::size(sets));
             s.AddAttribute(B, 4);
         }},
        {"after a batch by plan",
         [](Status& s) {
             static const Status::SettingPlan byPlan({C, B});
             const float values[] = {1, 3};
             s.SetAttributes(byPlan, values);
             s.AddAttribute(B, 4);
         }},
    };
    auto entriesOf = [](const Status& s, AttributeType id) {
        return std::count_if(s.list.begin(), s.list.end(),
                             [id](const DataPtr& d) { return d && d->ID == static_cast<int>(id); });
    };
    for (const size_t others : {0u, 3u, 40u, 3000u}) {
        for (const bool firstAtFront : {true, false}) {
            for (const auto& [name, way] : ways) {
                SCOPED_TRACE(std::string(name) + ", other numbers " + std::to_string(others) +
                             (firstAtFront ? ", first at the front" : ", first at the end"));
                Status s;
                if (firstAtFront) s.AddAttribute(B, 3);
                for (size_t i = 0; i < others; ++i)
                    s.AddData(DataType::Attribute, 20000 + static_cast<int>(i), 1);
                if (!firstAtFront) s.AddAttribute(B, 3);
                way(s);
                ASSERT_EQ(entriesOf(s, B), 2);
                EXPECT_TRUE(s.MayHoldEntry(B));
                EXPECT_EQ(s.GetAttribute(B), 7);
                StatusPtr clone = s.Clone();
                EXPECT_TRUE(clone->MayHoldEntry(B));
                EXPECT_EQ(clone->GetAttribute(B), 7);

                const size_t count = s.Count();
                s.SetAttribute(B, 6);
                EXPECT_EQ(entriesOf(s, B), 1);
                EXPECT_EQ(s.Count(), count - 1);
                s.AddAttribute(B, 0);  // drops the memo: the list is read again
                EXPECT_EQ(s.GetAttribute(B), 6);

                clone->SetAttribute(B, 5);
                EXPECT_EQ(entriesOf(*clone, B), 1);
                clone->AddAttribute(B, 0);
                EXPECT_EQ(clone->GetAttribute(B), 5);
            }
        }
    }
}

// A status denies holding a number only when none of its entries has it,
// whether its list was changed by its own calls or grown from outside.
TEST(StatusTest, ANumberIsDeniedOnlyWhenNoEntryHasIt) {
    struct Case {
        const char* name;
        void (*change)(Status&);
        bool holdsB, holdsC;
    };
    const Case cases[] = {
        {"nothing", [](Status&) {}, true, false},
        {"cleared", [](Status& s) { s.Clear(); }, false, false},
        {"set", [](Status& s) { s.SetAttribute(C, 1); }, true, true},
        {"set by plan",
         [](Status& s) {
             static const Status::SettingPlan plan({C});
             const float values[] = {2};
             s.SetAttributes(plan, values);
         },
         true, true},
        {"cleared, then taken from another",
         [](Status& s) {
             Status other;
             other.AddAttribute(C, 2);
             s.Clear();
             s.AddShared(other);
         },
         false, true},
        {"pushed from outside",
         [](Status& s) {
             s.list.push_back(Make({C, VT::Value, 2}));
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status s;
        s.AddAttribute(B, 3);
        for (int i = 0; i < 40; ++i) s.AddData(DataType::Attribute, 20000 + i, 1);
        EXPECT_FALSE(s.MayHoldEntry(C));
        c.change(s);
        auto holds = [&s](AttributeType a) {
            return std::any_of(s.list.begin(), s.list.end(),
                               [a](const DataPtr& d) { return d && d->ID == static_cast<int>(a); });
        };
        ASSERT_EQ(holds(B), c.holdsB);
        ASSERT_EQ(holds(C), c.holdsC);
        EXPECT_TRUE(!c.holdsB || s.MayHoldEntry(B));
        EXPECT_TRUE(!c.holdsC || s.MayHoldEntry(C));
        // Once its own calls have read the list again, what it holds is told exactly.
        s.GetAttribute(B);
        EXPECT_EQ(s.MayHoldEntry(C), c.holdsC);
    }
}

// An entry the status dropped and makes again is in every field the entry a
// new one would be, whatever was written into it before.
TEST(StatusTest, AReusedEntryHasEveryFieldOfANewOne) {
    Status s;
    {
        DataPtr d = s.AddData(DataType::Skill, 12, 5);
        d->affectType = AffectType::Target;
        d->valueType = ValueType::SpecialValueFixed;
        d->skillID = 4;
        d->skillIDCondition = 5;
        d->strValue = "note";
        d->multiple = 3;
        d->weight = 2;
    }
    s.Clear();
    s.SetAttribute(B, 2);
    ASSERT_EQ(s.Count(), 1u);
    const Data& got = *s.At(0);
    const Data want(DataType::Attribute, static_cast<int>(B), 2);
    ExpectSameFields(got, want);
}

// Settings move the entries after those that leave towards the front, and
// entries put at the front move the others back, empty slots too. However the
// entries are held (by the status alone or by a caller too), each one still
// in the list is held once by it, in the order the changes leave, each one
// that left is no longer held by it, and once the status is gone no entry is
// held by anyone but the caller.
TEST(StatusTest, EntriesMovedInTheListAreHeldOnceEach) {
    for (const bool callerHolds : {false, true}) {
        std::vector<DataPtr> held;
        const size_t alive = Data::Alive();
        {
            Status s;
            const int ids[] = {1, static_cast<int>(A), 2, 3, static_cast<int>(B),
                               4, static_cast<int>(C), 5, 6, static_cast<int>(B),
                               7};
            for (const int id : ids) {
                DataPtr d = s.AddData(DataType::Attribute, id, 1);
                if (callerHolds) held.push_back(d);
            }
            s.list.insert(s.list.begin() + 3, nullptr);  // an empty slot, which stays
            s.SetAttribute(A, 2);
            const std::pair<AttributeType, float> sets[] = {{B, 3}, {C, 4}};
            s.SetAttributes(sets, std::size(sets));
            s.SetAttribute(A, 5);
            std::vector<DataPtr> front = {Make({static_cast<AttributeType>(8), VT::Value, 1}),
                                          Make({static_cast<AttributeType>(9), VT::Value, 1}),
                                          Make({static_cast<AttributeType>(10), VT::Value, 1})};
            front[1]->affectType = AffectType::Target;
            held.push_back(front[0]);
            held.push_back(front[2]);
            s.Add(front, AffectType::Self);
            front.clear();
            s.SetAttribute(C, 6);
            const int b = static_cast<int>(B), a = static_cast<int>(A), c = static_cast<int>(C);
            const std::vector<int> want = {8, 10, 1, 2, -1, 3, 4, 5, 6, 7, b, a, c};
            ASSERT_EQ(s.Count(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                const DataPtr& d = s.list[i];
                if (want[i] == -1) {
                    EXPECT_EQ(d, nullptr) << "entry " << i;
                    continue;
                }
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->ID, want[i]) << "entry " << i;
                const bool fromCaller = std::find(held.begin(), held.end(), d) != held.end();
                EXPECT_EQ(d.use_count(), fromCaller ? 2 : 1) << "entry " << i;
            }
            EXPECT_EQ(s.GetAttribute(A), 5);
            EXPECT_EQ(s.GetAttribute(B), 3);
            EXPECT_EQ(s.GetAttribute(C), 6);
            for (const DataPtr& d : held) {
                const bool inList = std::find(s.list.begin(), s.list.end(), d) != s.list.end();
                EXPECT_EQ(d.use_count(), inList ? 2 : 1) << "entry of " << d->ID;
            }
        }
        for (const DataPtr& d : held) EXPECT_EQ(d.use_count(), 1);
        // Every entry made here is let go but those the caller holds.
        EXPECT_EQ(Data::Alive(), alive + held.size()) << "held past the status";
    }
}

// A batch by plan makes its entries from what the status dropped when it can:
// however many spares there are, and whichever of them a copy of the status
// or a caller still holds, the batch leaves its numbers last in the plan's
// order with every field of a new entry, and nothing held elsewhere changes.
TEST(StatusTest, ABatchByPlanReusesOnlyEntriesHeldNowhereElse) {
    const std::vector<AttributeType> numbers = {C, A, static_cast<AttributeType>(7), B};
    const Status::SettingPlan plan(numbers);
    const float values[] = {2.5f, -1.5f, 9, 4};
    struct Case {
        const char* name;
        int dropped;       // entries the status held before it was cleared
        bool copyShares;   // a copy of the status made after the clear
        bool callerHolds;  // the caller keeps every other dropped entry
    };
    const Case cases[] = {
        {"no spares", 0, false, false},
        {"fewer spares than numbers", 2, false, false},
        {"as many spares as numbers", 4, false, false},
        {"more spares", 9, false, false},
        {"spares a copy shares", 9, true, false},
        {"spares a caller holds", 9, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status s;
        std::vector<DataPtr> held;
        for (int i = 0; i < c.dropped; ++i) {
            DataPtr d = s.AddData(DataType::Skill, 100 + i, static_cast<float>(i));
            d->affectType = AffectType::Target;
            d->valueType = ValueType::SpecialValue;
            d->skillID = 3;
            d->strValue = "kept";
            d->multiple = 2;
            d->weight = 5;
            if (c.callerHolds && i % 2 == 0) held.push_back(d);
        }
        s.Clear();
        Status copy;
        if (c.copyShares) copy = s;
        s.AddData(MakeData(DataType::Item, 42, 1));  // leaves the spares
        s.SetAttributes(plan, values);
        ASSERT_EQ(s.Count(), 1 + numbers.size());
        EXPECT_EQ(s.list[0]->ID, 42);
        for (size_t k = 0; k < numbers.size(); ++k) {
            SCOPED_TRACE("number " + std::to_string(k));
            const Data& got = *s.list[1 + k];
            const Data want(DataType::Attribute, static_cast<int>(numbers[k]),
                            std::floor(values[k]));
            ExpectSameFields(got, want);
            EXPECT_EQ(s.list[1 + k].use_count(), 1) << "held by the status alone";
            EXPECT_EQ(s.GetAttribute(numbers[k]), values[k]) << "the memo keeps the value";
        }
        for (const DataPtr& d : held) {
            EXPECT_EQ(d->dataType, DataType::Skill);
            EXPECT_EQ(d->strValue, "kept");
            EXPECT_EQ(std::find(s.list.begin(), s.list.end(), d), s.list.end());
        }
        // The copy's own batch does not reach into the status's entries.
        if (c.copyShares) {
            copy.SetAttributes(plan, values);
            for (size_t k = 0; k < numbers.size(); ++k) {
                EXPECT_EQ(std::find(copy.list.begin(), copy.list.end(), s.list[1 + k]),
                          copy.list.end());
                EXPECT_EQ(s.list[1 + k]->value, std::floor(values[k]));
            }
        }
    }
}

// A batch by plan on a list that already holds the plan's entries (the same
// batch given again, to the status itself or to another that shares its
// entries, with entries added before or after them) leaves the list, the
// values and the memo as the general batch does, and never writes into an
// entry another status holds.
TEST(StatusTest, ABatchByPlanGivenAgainLeavesWhatTheGeneralBatchDoes) {
    const std::vector<AttributeType> numbers = {C, A, static_cast<AttributeType>(7), B};
    const Status::SettingPlan plan(numbers);
    const float first[] = {2.5f, -1.5f, 9, 4};
    const float second[] = {6, 0.5f, -3, 11.75f};
    auto pairs = [&numbers](const float* values) {
        std::vector<std::pair<AttributeType, float>> sets;
        for (size_t k = 0; k < numbers.size(); ++k) sets.emplace_back(numbers[k], values[k]);
        return sets;
    };
    const auto firstSets = pairs(first), secondSets = pairs(second);
    struct Case {
        const char* name;
        bool shared;      // the second batch goes to a status sharing the entries
        bool earlierOne;  // an entry of a plan number stands before them
        bool laterOnes;   // other entries were added after them
    };
    const Case cases[] = {
        {"the status again", false, false, false},
        {"a status sharing its entries", true, false, false},
        {"with an earlier entry of a number", false, true, false},
        {"shared, with an earlier entry of a number", true, true, false},
        {"with entries added after them", false, false, true},
        {"shared, with entries added after them", true, false, true},
        {"with entries before and after them", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status gotFirst, wantFirst;
        for (Status* s : {&gotFirst, &wantFirst}) {
            s->AddData(DataType::Item, 42, 1);
            s->SetAttribute(static_cast<AttributeType>(900), 5);
        }
        gotFirst.SetAttributes(plan, first);
        wantFirst.SetAttributes(firstSets.data(), firstSets.size());
        Status gotShared, wantShared;
        if (c.shared) {
            gotShared.AddShared(gotFirst);
            wantShared.AddShared(wantFirst);
        }
        Status& got = c.shared ? gotShared : gotFirst;
        Status& want = c.shared ? wantShared : wantFirst;
        if (c.earlierOne)
            for (Status* s : {&got, &want}) s->InsertData(0, Make({A, VT::Value, 8}));
        if (c.laterOnes)
            for (Status* s : {&got, &want}) {
                s->AddData(DataType::Item, 43, 1);
                s->AddData(Make({static_cast<AttributeType>(901), VT::Value, 2}));
            }
        got.SetAttributes(plan, second);
        want.SetAttributes(secondSets.data(), secondSets.size());
        ASSERT_EQ(got.Count(), want.Count());
        for (size_t i = 0; i < want.Count(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            ExpectSameFields(*got.list[i], *want.list[i]);
        }
        for (const AttributeType t :
             {A, B, C, static_cast<AttributeType>(7), static_cast<AttributeType>(900),
              static_cast<AttributeType>(901)})
            EXPECT_EQ(std::bit_cast<uint32_t>(got.GetAttribute(t)),
                      std::bit_cast<uint32_t>(want.GetAttribute(t)));
        // A status sharing the entries keeps the first batch's values.
        if (c.shared) {
            for (size_t k = 0; k < numbers.size(); ++k)
                EXPECT_EQ(gotFirst.GetDataList()[gotFirst.Count() - numbers.size() + k]->value,
                          std::floor(first[k]));
        }
        // A setting after the batch finds the one entry of its number.
        got.SetAttribute(A, 30);
        want.SetAttribute(A, 30);
        ASSERT_EQ(got.Count(), want.Count());
        for (size_t i = 0; i < want.Count(); ++i) ExpectSameFields(*got.list[i], *want.list[i]);
    }
}

// Statuses given batches by a sharing plan, each beside a status given the
// same batches by the plain plan, read the same entries and values at every
// step: when another status takes other values for the same numbers, when
// one of them sets a value of its own, when the same status takes a batch
// again, and when a status takes values after all the others were dropped.
TEST(StatusTest, BatchesOfASharingPlanLeaveEachStatusWhatThePlainPlanLeaves) {
    const std::vector<AttributeType> numbers = {C, A, B};
    const Status::SettingPlan plain(numbers);
    const Status::SettingPlan sharing(numbers, Status::SettingPlan::SharingEntries{});
    struct Pair {
        Status got, want;
    };
    auto batch = [&](Pair& p, const std::vector<float>& values) {
        p.got.SetAttributes(sharing, values.data());
        p.want.SetAttributes(plain, values.data());
    };
    auto same = [&numbers](Pair& p, const char* step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(p.got.Count(), p.want.Count());
        for (size_t i = 0; i < p.want.Count(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            ExpectSameFields(*p.got.list[i], *p.want.list[i]);
        }
        for (const AttributeType t : numbers)
            EXPECT_EQ(std::bit_cast<uint32_t>(p.got.GetAttribute(t)),
                      std::bit_cast<uint32_t>(p.want.GetAttribute(t)));
        // Worked out again from the entries alone, as a copy does.
        StatusPtr got = p.got.Clone(), want = p.want.Clone();
        for (const AttributeType t : numbers)
            EXPECT_EQ(got->GetAttribute(t), want->GetAttribute(t));
    };
    {
        Pair first, second;
        for (Pair* p : {&first, &second}) {
            p->got.AddData(DataType::Item, 42, 1);
            p->want.AddData(DataType::Item, 42, 1);
        }
        batch(first, {2.5f, -1.5f, 9});
        batch(second, {2.5f, -1.5f, 9});
        same(first, "two statuses, the same values");
        same(second, "two statuses, the same values");
        batch(second, {2.5f, 7.25f, -0.0f});
        same(first, "the other status took other values");
        same(second, "other values");
        first.got.SetAttribute(C, 30);
        first.want.SetAttribute(C, 30);
        same(first, "a value set after the batch");
        same(second, "the other status set a value");
        for (Pair* p : {&first, &second}) {
            p->got.AddData(DataType::Item, 43, 1);
            p->want.AddData(DataType::Item, 43, 1);
        }
        batch(first, {2.5f, 7.25f, -0.0f});
        batch(second, {4, 7.75f, 1});
        same(first, "a batch again, after an entry was added");
        same(second, "a batch again, other values");
        batch(second, {4, 7.75f, 1});
        same(second, "a batch again, the same values");
        same(first, "the other status took its batch again");
    }
    Pair last;
    batch(last, {-3.5f, 7.25f, 12});
    same(last, "a status after the others were dropped");
}

// A rebuild shares a basic status's entries and then sets a sharing plan's
// values. Done in one step, with the basic entries of the plan's numbers left
// out of the copy, it leaves the entries, their order, the values and what
// later settings do exactly as the two steps do, wherever the plan's entries
// stand in the basic status, and also when the status was not empty.
TEST(StatusTest, SharingThenSettingByPlanLeavesWhatTheTwoStepsLeave) {
    constexpr AttributeType D = AttributeType::HealthPoint;
    constexpr AttributeType F = AttributeType::CostEnergy;
    const std::vector<AttributeType> numbers = {C, A, B};
    const Status::SettingPlan plan(numbers, Status::SettingPlan::SharingEntries{});
    const float values[] = {2.5f, -1.5f, 9};
    struct Basic {
        const char* name;
        std::vector<E> entries;
    };
    const std::vector<Basic> basics = {
        {"none of the plan's", {{D, VT::Value, 5}, {F, VT::Value, 2}}},
        {"the plan's together",
         {{D, VT::Value, 5},
          {C, VT::Value, 1},
          {A, VT::Value, 3},
          {B, VT::Value, 4},
          {F, VT::Value, 2}}},
        {"the plan's apart",
         {{A, VT::Value, 3},
          {D, VT::Value, 5},
          {C, VT::Value, 1},
          {F, VT::Value, 2},
          {B, VT::Value, 4}}},
        {"a number twice",
         {{A, VT::Value, 3}, {D, VT::Value, 5}, {A, VT::ValuePercentAdd, 50}, {F, VT::Value, 2}}},
        {"only the plan's", {{B, VT::Value, 4}, {A, VT::Value, 3}}},
        {"the plan's before a long rest",
         [] {
             std::vector<E> entries = {{D, VT::Value, 5}, {C, VT::Value, 1}, {A, VT::Value, 3}};
             for (int k = 0; k < 24; ++k) entries.push_back({k % 2 ? D : F, VT::Value, 1});
             return entries;
         }()},
        {"a number again after a long rest",
         [] {
             std::vector<E> entries = {{D, VT::Value, 5}, {C, VT::Value, 1}, {A, VT::Value, 3}};
             for (int k = 0; k < 24; ++k) entries.push_back({k % 2 ? D : F, VT::Value, 1});
             entries.push_back({A, VT::ValuePercentAdd, 50});
             entries.push_back({F, VT::Value, 2});
             return entries;
         }()},
        {"the plan's between many others",
         [] {
             std::vector<E> entries;
             for (int k = 0; k < 12; ++k) {
                 entries.push_back({D, VT::Value, static_cast<float>(k)});
                 entries.push_back({k % 2 ? A : C, VT::Value, 1});
             }
             return entries;
         }()},
        {"nothing", {}},
    };
    for (const Basic& b : basics) {
        for (const bool startEmpty : {true, false}) {
            SCOPED_TRACE(std::string(b.name) + (startEmpty ? ", into an empty status" : ""));
            Status basic = Build(b.entries);
            Status got, want;
            for (Status* s : {&got, &want}) {
                s->AddData(DataType::Item, 42, 1);
                EXPECT_EQ(s->GetAttribute(A), 0);
                if (startEmpty) s->Clear();
            }
            got.AddSharedThenSet(basic, plan, values);
            want.AddShared(basic);
            want.SetAttributes(plan, values);
            auto same = [&](const char* step) {
                SCOPED_TRACE(step);
                ASSERT_EQ(got.Count(), want.Count());
                for (size_t i = 0; i < want.Count(); ++i) {
                    SCOPED_TRACE("entry " + std::to_string(i));
                    ExpectSameFields(*got.list[i], *want.list[i]);
                    const auto fromBasic = [&basic](const DataPtr& d) {
                        return std::find(basic.list.begin(), basic.list.end(), d) !=
                               basic.list.end();
                    };
                    EXPECT_EQ(fromBasic(got.list[i]), fromBasic(want.list[i]));
                    if (fromBasic(want.list[i])) {
                        EXPECT_EQ(got.list[i], want.list[i]);
                    }
                }
                for (const AttributeType t : {A, B, C, D, F})
                    EXPECT_EQ(std::bit_cast<uint32_t>(got.GetAttribute(t)),
                              std::bit_cast<uint32_t>(want.GetAttribute(t)));
            };
            same("after the batch");
            for (Status* s : {&got, &want}) s->SetAttribute(A, 30);
            same("a setting after it");
            for (Status* s : {&got, &want}) s->SetAttributes(plan, values);
            same("the batch again");
            for (Status* s : {&got, &want}) s->AddData(DataType::Item, 43, 1);
            for (Status* s : {&got, &want}) s->SetAttributes(plan, values);
            same("the batch after an entry was added");
        }
    }
}

// A setting that finds its number's entry shared with another status and
// already holding the value as a plain setting keeps that entry, by a single
// setting, a batch by plan or a reset in place; a later setting of other
// values, to either status, leaves the other's entries as they were.
TEST(StatusTest, ASharedEntryAlreadyHoldingItsSettingIsKeptAndNotWrittenInto) {
    const std::vector<AttributeType> numbers = {C, A, B};
    const Status::SettingPlan plan(numbers);
    const float values[] = {2.5f, -1.5f, 4};
    const float changed[] = {6, 0.5f, -3};
    enum class Way { Single, Plan, Reset };
    for (const Way way : {Way::Single, Way::Plan, Way::Reset}) {
        for (const bool basicChanges : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(way)) +
                         (basicChanges ? " basic changes" : " copy changes"));
            Status basic;
            basic.AddData(DataType::Item, 42, 1);
            basic.SetAttributes(plan, values);
            Status copy;
            copy.AddShared(basic);
            const std::vector<DataPtr> before = basic.list;
            switch (way) {
                case Way::Single:
                    copy.SetAttribute(C, values[0]);
                    ASSERT_EQ(copy.Count(), 4u);
                    EXPECT_EQ(copy.list[1], before[2]);
                    EXPECT_EQ(copy.list[2], before[3]);
                    EXPECT_EQ(copy.list[3], before[1]) << "the same entry, moved last";
                    EXPECT_EQ(copy.GetAttribute(C), values[0]);
                    break;
                case Way::Plan:
                    copy.SetAttributes(plan, values);
                    EXPECT_EQ(copy.list, before);
                    for (size_t k = 0; k < numbers.size(); ++k)
                        EXPECT_EQ(copy.GetAttribute(numbers[k]), values[k]);
                    break;
                case Way::Reset:
                    copy.ResetSettingAt(2, values[1]);
                    EXPECT_EQ(copy.list, before);
                    EXPECT_EQ(copy.GetAttribute(A), values[1]);
                    break;
            }
            Status& changer = basicChanges ? basic : copy;
            const Status& other = basicChanges ? copy : basic;
            changer.SetAttributes(plan, changed);
            changer.SetAttribute(A, changed[1]);
            // Every attribute entry of the status holds the value, rounded
            // down, given for its number.
            auto expectHolds = [&numbers](const Status& s, const auto& given) {
                for (const DataPtr& d : s.list) {
                    if (d->dataType != DataType::Attribute) continue;
                    const auto at = std::find(numbers.begin(), numbers.end(),
                                              static_cast<AttributeType>(d->ID));
                    ASSERT_NE(at, numbers.end()) << "number " << d->ID;
                    EXPECT_EQ(d->value,
                              std::floor(given[static_cast<size_t>(at - numbers.begin())]))
                        << "number " << d->ID;
                }
            };
            expectHolds(other, values);
            expectHolds(changer, changed);
        }
    }
}

// A pooled status comes back from a drop as a new one: whatever the dropped one
// held (entries, spares, memo values with or without a slot, its column, its
// own fields, a stale mark), the next one made holds none of it, lets go of the
// dropped entries at once, and takes the same settings to the same list and
// values as a status never used.
TEST(StatusTest, ADroppedPooledStatusComesBackAsANewOne) {
    constexpr auto kFar = static_cast<AttributeType>(15000);  // no memo slot
    const std::vector<AttributeType> numbers = {C, A, kFar, B};
    const Status::SettingPlan plan(numbers);
    const float values[] = {2.5f, -1.5f, 9, 4};
    struct Case {
        const char* name;
        std::function<void(Status&)> use;
    };
    const Case cases[] = {
        {"entries and settings",
         [&](Status& s) {
             s.AddData(DataType::Skill, 5, 1);
             s.SetAttribute(A, 3);
             s.SetAttributes(plan, values);
             s.SetAttribute(kFar, 7);
         }},
        {"values read into the memo",
         [&](Status& s) {
             s.AddData(Make({A, VT::Value, 4}));
             s.AddData(Make({kFar, VT::Value, 6}));
             EXPECT_EQ(s.GetAttribute(A), 4);
             EXPECT_EQ(s.GetAttribute(kFar), 6);
             s.SetAttributeTempValue(B, 8);
         }},
        {"cleared, with spares",
         [&](Status& s) {
             for (int i = 0; i < 20; ++i) s.AddData(DataType::Attribute, i, 1);
             s.Clear();
             s.SetAttribute(C, 1);
         }},
        {"own fields and a stale mark",
         [&](Status& s) {
             s.effectiveType = EffectiveType::RandomEffective;
             s.randomCount = 3;
             s.removeOthers = true;
             s.SetAttribute(A, 2);
             s.MarkStale(std::weak_ptr<Item>{});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t alive = Data::Alive();
        {
            StatusPtr used = MakePooled<Status>();
            c.use(*used);
        }
        EXPECT_EQ(Data::Alive(), alive) << "let go with the status";

        StatusPtr next = MakePooled<Status>();
        EXPECT_FALSE(next->IsStale());
        EXPECT_EQ(next->Count(), 0u);
        EXPECT_EQ(next->effectiveType, EffectiveType::AllEffective);
        EXPECT_EQ(next->randomCount, 0);
        EXPECT_FALSE(next->removeOthers);
        EXPECT_TRUE(next->unit.expired());
        EXPECT_TRUE(next->item.expired());
        for (const AttributeType t : {A, B, C, kFar}) {
            EXPECT_FALSE(next->MayHoldEntry(t)) << static_cast<int>(t);
            EXPECT_EQ(next->GetAttribute(t), 0) << static_cast<int>(t);
        }

        // The same steps on it and on a status never used leave the same.
        Status fresh;
        for (Status* s : {next.get(), &fresh}) {
            s->AddData(DataType::Item, 42, 1);
            s->SetAttributes(plan, values);
            s->SetAttribute(A, 6);
        }
        ASSERT_EQ(next->Count(), fresh.Count());
        for (size_t i = 0; i < fresh.list.size(); ++i) {
            ExpectSameFields(*next->list[i], *fresh.list[i]);
            EXPECT_EQ(next->list[i].use_count(), 1) << "entry " << i;
        }
        for (const AttributeType t : {A, B, C, kFar})
            EXPECT_EQ(next->GetAttribute(t), fresh.GetAttribute(t)) << static_cast<int>(t);
    }
}

TEST(StatusTest, BadIndexesAndMissingCardsAreLoggedNotFatal) {
    engine::LogCapture log;
    Status s;
    EXPECT_EQ(s.At(3), nullptr);
    s.RemoveAt(0);
    EXPECT_EQ(s.GetItemID(), -1);
    s.InsertData(5, Make({A, VT::Value, 1}));
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 4u);
    s.AddData(DataType::Item, 33, 1);
    EXPECT_EQ(s.GetItemID(), 33);
}

TEST(StatusTest, RemoveDropsOnlyTheFirstOccurrence) {
    Status s;
    auto d = Make({A, VT::Value, 2});
    s.AddData(d);
    s.AddData(d);
    EXPECT_EQ(s.GetAttribute(A), 4);
    s.Remove(d);
    EXPECT_EQ(s.GetAttribute(A), 2);
    s.Clear();
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(s.GetAttribute(A), 0);
}

// A status reuses entries it dropped for its new ones; an entry that another
// status or a caller still holds is never reused or overwritten, and a set
// value always lands last, after the entries that stay.
TEST(StatusTest, NewEntriesNeverChangeAnEntryHeldElsewhere) {
    Status s;
    DataPtr kept = Make({A, VT::Value, 5});
    s.AddData(kept);
    s.AddData(DataType::Attribute, static_cast<int>(B), 2);
    s.AddData(DataType::Attribute, static_cast<int>(C), 3);
    Status other;
    other.AddRange(&s);
    s.Clear();
    s.AddData(DataType::Attribute, static_cast<int>(B), 7);
    s.AddData(DataType::Attribute, static_cast<int>(C), 8);
    s.AddAttribute(A, 9);
    EXPECT_EQ(kept->value, 5);
    EXPECT_EQ(other.GetAttribute(B), 2);
    EXPECT_EQ(other.GetAttribute(C), 3);

    // The one entry of B, held only here, moves last with its new value; the
    // one of C, held by a caller too, is replaced, not changed.
    DataPtr held = s.list[1];
    s.SetAttribute(B, 4.5f);
    s.SetAttribute(C, 6);
    ASSERT_EQ(s.Count(), 3u);
    EXPECT_EQ(s.list[0]->ID, static_cast<int>(A));
    EXPECT_EQ(s.list[1]->ID, static_cast<int>(B));
    EXPECT_EQ(s.list[1]->value, 4);
    EXPECT_EQ(s.list[2]->ID, static_cast<int>(C));
    EXPECT_NE(s.list[2], held);
    EXPECT_EQ(held->value, 8);
    EXPECT_EQ(s.GetAttribute(B), 4.5f) << "the memo keeps the unrounded value";

    // The last entry set again stays last: held by a caller too, it is
    // replaced; held only here, it takes the new value.
    DataPtr last = s.list[2];
    s.SetAttribute(C, 11);
    s.SetAttribute(C, 12.5f);
    ASSERT_EQ(s.Count(), 3u);
    EXPECT_EQ(last->value, 6);
    EXPECT_NE(s.list[2], last);
    EXPECT_EQ(s.list[2]->ID, static_cast<int>(C));
    EXPECT_EQ(s.list[2]->value, 12);
    EXPECT_EQ(s.list[1]->value, 4);
    EXPECT_EQ(s.GetAttribute(C), 12.5f);

    // A copy of the status made by value shares what it spared.
    s.Clear();
    Status copy = s;
    copy.AddAttribute(A, 1);
    s.AddAttribute(A, 2);
    EXPECT_EQ(copy.GetAttribute(A), 1);
    EXPECT_EQ(s.GetAttribute(A), 2);
}

// What kinds of entry a status may hold is told after every way an entry
// comes in, and no longer once the list is emptied: whether one may be other
// than a plain amount (the follow-ups and attacks skip their searches of the
// entries without) and whether one may be other than an attribute (a firing on
// cards answers from it, and from the column, whether the attacker's entries
// may be left out).
TEST(StatusTest, TheKindsOfEntryAStatusMayHoldAreToldWhicheverWayTheyComeIn) {
    auto holding = [](const DataPtr& d) {
        Status s;
        s.AddData(d);
        return s;
    };
    // A read that makes the column again for a list changed behind it.
    auto read = [](Status& s) { s.GetAttribute(static_cast<AttributeType>(4321)); };
    struct Case {
        std::string name;
        std::function<void(Status&)> add;
        bool special;
        bool other;
    };
    std::vector<Case> cases = {
        // Handed back to be filled in, a made entry may become any kind.
        {"a skill made", [](Status& s) { s.AddData(DataType::Skill, 7, 1); }, true, true},
        {"a state made",
         [](Status& s) { s.AddData(DataType::State, 7, 1)->valueType = VT::SpecialValue; }, true,
         true},
        {"an attribute made",
         [](Status& s) { s.AddData(DataType::Attribute, 7, 1)->dataType = DataType::State; }, true,
         true},
        {"a value taken from another",
         [](Status& s) {
             s.Add({Make({A, VT::SpecialValue, static_cast<float>(B)})}, AffectType::Self);
         },
         true, false},
        {"a skill for the other side left out",
         [](Status& s) {
             DataPtr d = MakeData(DataType::Skill, 7, 1.0f);
             d->affectType = AffectType::Target;
             s.Add({Make({C, VT::Value, 2}), d}, AffectType::Self);
         },
         false, false},
    };
    // Every way an entry comes in, for each kind of entry.
    struct Kind {
        const char* name;
        std::function<DataPtr()> make;
        bool special;
        bool other;
    };
    const Kind kinds[] = {
        {"skill", [] { return MakeData(DataType::Skill, 7, 1.0f); }, true, true},
        {"state", [] { return MakeData(DataType::State, 7, 1.0f); }, false, true},
        {"plain attribute",
         [] {
             return Make({C, VT::Value, 2});
         },
         false, false},
    };
    for (const Kind& k : kinds) {
        auto e = k.make;
        const std::pair<const char*, std::function<void(Status&)>> ways[] = {
            {"added", [=](Status& s) { s.AddData(e()); }},
            {"inserted", [=](Status& s) { s.InsertData(1, e()); }},
            {"added for this side", [=](Status& s) { s.Add({e()}, AffectType::Self); }},
            {"taken over from a copy", [=](Status& s) { s.AddRange(holding(e()).Clone()); }},
            {"taken over from a kept status",
             [=](Status& s) {
                 Status o = holding(e());
                 s.AddRange(&o);
             }},
            {"shared from a kept status", [=](Status& s) { s.AddShared(holding(e())); }},
            {"shared from a fresh copy", [=](Status& s) { s.AddShared(*holding(e()).Clone()); }},
            {"shared from a status with an empty slot",
             [=](Status& s) {
                 Status o = holding(e());
                 o.list.push_back(nullptr);
                 read(o);
                 s.AddShared(o);
             }},
            {"put in the public list",
             [=](Status& s) {
                 s.list.push_back(e());
                 read(s);
             }},
        };
        for (const auto& [way, add] : ways)
            cases.push_back({std::string("a ") + k.name + " " + way, add, k.special, k.other});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status s;
        s.AddAttribute(B, 1);
        s.SetAttribute(C, 3);
        EXPECT_FALSE(s.MayHoldSpecialEntry());
        EXPECT_FALSE(s.MayHoldOtherThanAttributes());
        c.add(s);
        EXPECT_EQ(s.MayHoldSpecialEntry(), c.special);
        EXPECT_EQ(s.MayHoldOtherThanAttributes(), c.other);
        // Settings keep what is told.
        s.SetAttribute(A, 4);
        s.SetAttribute(B, 5);
        EXPECT_EQ(s.MayHoldSpecialEntry(), c.special);
        EXPECT_EQ(s.MayHoldOtherThanAttributes(), c.other);
        s.Clear();
        EXPECT_FALSE(s.MayHoldSpecialEntry());
        EXPECT_FALSE(s.MayHoldOtherThanAttributes());
        c.add(s);
        s.ReadyForReuse();
        EXPECT_FALSE(s.MayHoldSpecialEntry());
        EXPECT_FALSE(s.MayHoldOtherThanAttributes());
    }
}

// A set of numbers is told held or not from the column, and a number found by
// the test anywhere in the column is never missed.
TEST(StatusTest, NumbersAskedAboutTogetherAreToldFromTheColumn) {
    const AttributeType set[] = {A, C};
    const Status::NumberBits bits(set);
    auto inSet = [](int id) { return id == static_cast<int>(A) || id == static_cast<int>(C); };
    Status s;
    s.AddAttribute(B, 1);
    EXPECT_TRUE(s.KnownToHoldNone(inSet));
    s.SetAttribute(C, 2);
    EXPECT_TRUE(s.MayHoldAnyOf(bits));
    EXPECT_FALSE(s.KnownToHoldNone(inSet));
    s.Clear();
    EXPECT_FALSE(s.MayHoldAnyOf(bits));
    EXPECT_TRUE(s.KnownToHoldNone(inSet));
    // A list changed behind the column is not told until the column is made again.
    s.list.push_back(Make({A, VT::Value, 1}));
    EXPECT_TRUE(s.MayHoldAnyOf(bits));
    EXPECT_FALSE(s.KnownToHoldNone(inSet));
}

}  // namespace
}  // namespace tovran
