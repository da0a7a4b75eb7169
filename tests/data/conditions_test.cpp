/*
 * Checks how one condition is decided against a status and its target, and how a list joins such
 * answers into one. Single conditions are built, given a kind, operation or value by hand, and
 * asked through IsSatisfied. Lists are asked through isTriggerConditionsSatisfied, and the tests
 * look at what stays in the list as well as at the answer, because AndRemove takes passing
 * conditions out and a later call then tests fewer of them. Many expected results rest on an
 * attribute that was never set reading as 0.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "RecordWorld.h"
#include "data/Conditions.h"

namespace tovran {
namespace {

using test::RecordWorld;
using VO = ValueOperation;

class ConditionsTest : public RecordWorld {
protected:
    static StatusPtr WithHealth(float hp, float max) {
        auto s = std::make_shared<Status>();
        s->SetAttribute(AttributeType::HealthPoint, hp);
        s->SetAttribute(AttributeType::HealthPointMax, max);
        return s;
    }
    // Starts from a plain health condition and changes only its value type, which turns the bound
    // into a percentage of the maximum: health 20 of 50 is compared as 40, not as 20.
    static ConditionPtr HealthPercent(VO op, float value) {
        ConditionPtr c = Cond(AttributeType::HealthPoint, op, value);
        c->data->valueType = ValueType::ValuePercentAdd;
        return c;
    }
    static ConditionsPtr ListOf(std::vector<ConditionPtr> list, ConditionOperation op) {
        auto c = std::make_shared<Conditions>();
        c->conditionOperation = op;
        for (auto& x : list) c->AddCondition(x);
        return c;
    }
};

TEST_F(ConditionsTest, ComparisonsByOperation) {
    auto s = std::make_shared<Status>();
    s->SetAttribute(AttributeType::Energy, 3);
    struct Row {
        VO op;
        float value;
        bool expected;
    };
    // A bound equal to the energy of 3 separates the strict operations from the inclusive ones.
    // The bound 3.5 shows that equality is not decided on whole numbers, since cut down to 3 it
    // would match. The last row casts a bare number to the operation and expects a plain failure.
    const Row rows[] = {
        {VO::LessThan, 3, false},
        {VO::LessThan, 4, true},
        {VO::LessThanOrEqualTo, 3, true},
        {VO::LessThanOrEqualTo, 2, false},
        {VO::GreaterThan, 3, false},
        {VO::GreaterThan, 2, true},
        {VO::GreaterThanOrEqualTo, 3, true},
        {VO::GreaterThanOrEqualTo, 4, false},
        {VO::EqualTo, 3, true},
        {VO::EqualTo, 3.5f, false},
        {VO::NotEqualTo, 3, false},
        {VO::NotEqualTo, 2, true},
        {static_cast<VO>(9), 3, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Cond(AttributeType::Energy, r.op, r.value)->IsSatisfied(s, nullptr), r.expected)
            << static_cast<int>(r.op) << " " << r.value;
}

TEST_F(ConditionsTest, TheAffectTypeChoosesTheTestedStatus) {
    auto self = std::make_shared<Status>();
    auto target = std::make_shared<Status>();
    target->SetAttribute(AttributeType::Energy, 5);
    EXPECT_FALSE(Cond(AttributeType::Energy, VO::GreaterThan, 0)->IsSatisfied(self, target));
    EXPECT_TRUE(Cond(AttributeType::Energy, VO::GreaterThan, 0, AffectType::Target)
                    ->IsSatisfied(self, target));
    EXPECT_FALSE(Cond(AttributeType::Energy, VO::GreaterThan, 0, AffectType::Spellcaster)
                     ->IsSatisfied(self, target));
    // A missing tested status fails, whatever the comparison.
    EXPECT_FALSE(Cond(AttributeType::Energy, VO::LessThan, 1, AffectType::Target)
                     ->IsSatisfied(self, nullptr));
}

TEST_F(ConditionsTest, HealthPercentOfTheMaximum) {
    EXPECT_TRUE(HealthPercent(VO::LessThan, 50)->IsSatisfied(WithHealth(20, 50), nullptr));
    // Health 30 is 60 percent of 50, so this fails, while a bare 30 would be below 50 and pass.
    // The check above it passes either way, so this one proves that the percentage is used.
    EXPECT_FALSE(HealthPercent(VO::LessThan, 50)->IsSatisfied(WithHealth(30, 50), nullptr));
    // Without a percent value type the plain health is compared.
    EXPECT_FALSE(Cond(AttributeType::HealthPoint, VO::GreaterThan, 25)
                     ->IsSatisfied(WithHealth(20, 50), nullptr));
}

TEST_F(ConditionsTest, HealthPercentWithoutAMaximumReadsEmpty) {
    // A zero maximum would divide by zero and read as infinitely healthy.
    EXPECT_FALSE(HealthPercent(VO::GreaterThan, 50)->IsSatisfied(WithHealth(20, 0), nullptr));
    EXPECT_TRUE(HealthPercent(VO::EqualTo, 0)->IsSatisfied(WithHealth(20, 0), nullptr));
}

TEST_F(ConditionsTest, SpecialValueComparesWithAnotherAttribute) {
    auto s = std::make_shared<Status>();
    s->SetAttribute(AttributeType::Energy, 3);
    s->SetAttribute(AttributeType::CostEnergy, 2);
    // With SpecialValue the bound is not an amount but the number of another attribute, carried in
    // the float. The condition reads as energy at least cost, and 3 against 2 holds.
    ConditionPtr c = Cond(AttributeType::Energy, VO::GreaterThanOrEqualTo,
                          static_cast<float>(static_cast<int>(AttributeType::CostEnergy)));
    c->data->valueType = ValueType::SpecialValue;
    EXPECT_TRUE(c->IsSatisfied(s, nullptr));
    // Only the status changes, not the condition, so 3 against 4 fails only if the other attribute
    // is looked up again at each test.
    s->SetAttribute(AttributeType::CostEnergy, 4);
    EXPECT_FALSE(c->IsSatisfied(s, nullptr));
}

TEST_F(ConditionsTest, StateIsSelfDialogAndUnknownKinds) {
    auto s = std::make_shared<Status>();
    auto state = Cond(AttributeType::None, VO::EqualTo, 0);
    state->data->dataType = DataType::State;
    EXPECT_TRUE(state->IsSatisfied(s, nullptr));
    state->valueOperation = VO::GreaterThan;
    EXPECT_FALSE(state->IsSatisfied(s, nullptr));

    auto isSelf = Cond(AttributeType::IsSelf, VO::EqualTo, 1);
    EXPECT_TRUE(isSelf->IsSatisfied(s, nullptr));
    // With a target present the cards are compared, and two statuses that were both given no card
    // still match.
    EXPECT_TRUE(isSelf->IsSatisfied(s, std::make_shared<Status>()));
    ItemPtr a = MakeCard(1), b = MakeCard(2);
    auto onA = std::make_shared<Status>(), onA2 = std::make_shared<Status>(),
         onB = std::make_shared<Status>();
    onA->item = a;
    onA2->item = a;
    onB->item = b;
    EXPECT_FALSE(isSelf->IsSatisfied(onA, onB));
    // Two separate statuses on the same card count as self, so the comparison goes by the card and
    // not by the status object.
    EXPECT_TRUE(isSelf->IsSatisfied(onA, onA2));

    dialogStates[7] = 2;
    auto dialog = Cond(AttributeType::None, VO::LessThan, 2);  // the operation is not used
    dialog->data->dataType = DataType::Dialog;
    dialog->data->ID = 7;
    EXPECT_TRUE(dialog->IsSatisfied(s, nullptr));
    dialog->data->ID = 8;
    EXPECT_FALSE(dialog->IsSatisfied(s, nullptr));

    auto skill = Cond(AttributeType::None, VO::GreaterThanOrEqualTo, 0);
    skill->data->dataType = DataType::Skill;
    EXPECT_FALSE(skill->IsSatisfied(s, nullptr));
}

TEST_F(ConditionsTest, CardCountsInHandAndEquipment) {
    // Two cards in hand carry 5 and one equipped card does. Counting the whole hand, both places
    // together or the wrong place would break at least one of the two checks.
    cards->handCards = {MakeCard(5), MakeCard(5), MakeCard(6)};
    cards->equippedCards = {MakeCard(5)};
    auto hand = Cond(AttributeType::None, VO::EqualTo, 2);
    hand->data->dataType = DataType::HandItem_Condition;
    hand->data->ID = 5;
    auto equip = Cond(AttributeType::None, VO::EqualTo, 1);
    equip->data->dataType = DataType::EquippedItem;
    equip->data->ID = 5;
    auto s = std::make_shared<Status>();
    EXPECT_TRUE(hand->IsSatisfied(s, nullptr));
    EXPECT_TRUE(equip->IsSatisfied(s, nullptr));
}

// Null statuses can be passed because an empty list has no condition that would read them.
TEST_F(ConditionsTest, EmptyListsHoldWhateverTheOperation) {
    for (auto op : {ConditionOperation::And, ConditionOperation::Or, ConditionOperation::AndRemove,
                    static_cast<ConditionOperation>(0)})
        EXPECT_TRUE(ListOf({}, op)->isTriggerConditionsSatisfied(nullptr, nullptr));
}

TEST_F(ConditionsTest, CombiningByAndOrAndUnknownOperations) {
    auto s = std::make_shared<Status>();
    s->SetAttribute(AttributeType::Energy, 2);
    auto yes = [] { return Cond(AttributeType::Energy, VO::GreaterThan, 1); };
    auto no = [] { return Cond(AttributeType::Energy, VO::GreaterThan, 5); };
    struct Row {
        ConditionOperation op;
        std::vector<ConditionPtr> list;
        bool expected;
    };
    // And is tried with the failing condition in either position. The last row pins the fallback:
    // an operation the list does not handle answers true even though its one condition fails.
    std::vector<Row> rows = {
        {ConditionOperation::And, {yes(), yes()}, true},
        {ConditionOperation::And, {yes(), no()}, false},
        {ConditionOperation::And, {no(), yes()}, false},
        {ConditionOperation::Or, {no(), yes()}, true},
        {ConditionOperation::Or, {no(), no()}, false},
        {static_cast<ConditionOperation>(3), {no()}, true},
    };
    for (auto& r : rows) {
        auto list = ListOf(r.list, r.op);
        EXPECT_EQ(list->isTriggerConditionsSatisfied(s, nullptr), r.expected)
            << static_cast<int>(r.op);
        EXPECT_EQ(list->list.size(), r.list.size());  // And and Or never consume
    }
}

TEST_F(ConditionsTest, AndRemoveConsumesPassingConditionsFromTheLast) {
    auto s = std::make_shared<Status>();
    s->SetAttribute(AttributeType::Energy, 2);
    ConditionPtr first = Cond(AttributeType::Coin, VO::GreaterThan, 0);
    ConditionPtr last = Cond(AttributeType::Energy, VO::GreaterThan, 1);
    auto list = ListOf({first, last}, ConditionOperation::AndRemove);

    // Testing starts at the end: energy 2 > 1 holds, so the last condition is taken out, then coin
    // 0 > 0 fails and stays. The answer is false, yet the list has shrunk, so asking changes the
    // list.
    EXPECT_FALSE(list->isTriggerConditionsSatisfied(s, nullptr));
    ASSERT_EQ(list->list.size(), 1u);
    EXPECT_EQ(list->list[0], first);

    s->SetAttribute(AttributeType::Coin, 1);
    s->SetAttribute(AttributeType::Energy, 0);  // the consumed condition no longer matters
    EXPECT_TRUE(list->isTriggerConditionsSatisfied(s, nullptr));
    EXPECT_TRUE(list->list.empty());
    s->SetAttribute(AttributeType::Coin, 0);
    EXPECT_TRUE(list->isTriggerConditionsSatisfied(s, nullptr));
}

// The count of conditions used up grows by each condition a test takes out
// of its list, and by nothing for a test that takes none out.
TEST_F(ConditionsTest, TheConditionsUsedUpAreCounted) {
    auto s = std::make_shared<Status>();
    s->SetAttribute(AttributeType::Energy, 2);
    struct Row {
        const char* name;
        ConditionOperation op;
        float energyAbove;  // the first condition's bound: above 2 fails
        uint64_t usedUp;
    };
    for (const Row& r : {Row{"AndRemoveBothPass", ConditionOperation::AndRemove, 1, 2},
                         Row{"AndRemoveLastPasses", ConditionOperation::AndRemove, 5, 1},
                         Row{"AndKeepsItsList", ConditionOperation::And, 1, 0},
                         Row{"OrKeepsItsList", ConditionOperation::Or, 1, 0}}) {
        // The second condition (2 > 0) holds in each row, so the first one's bound decides: under
        // AndRemove a bound of 1 empties the list, while 5 leaves the first condition in it.
        auto list = ListOf({Cond(AttributeType::Energy, VO::GreaterThan, r.energyAbove),
                            Cond(AttributeType::Energy, VO::GreaterThan, 0)},
                           r.op);
        // The count belongs to the class and not to one list, so it may already hold earlier
        // removals; only the growth from here on is compared.
        const uint64_t before = Conditions::UsedUp();
        list->isTriggerConditionsSatisfied(s, nullptr);
        EXPECT_EQ(Conditions::UsedUp() - before, r.usedUp) << r.name;
        EXPECT_EQ(list->list.size(), 2u - r.usedUp) << r.name;
        // A list used up tests again without taking anything out.
        if (r.usedUp == 2) {
            list->isTriggerConditionsSatisfied(s, nullptr);
            EXPECT_EQ(Conditions::UsedUp() - before, 2u) << r.name;
        }
    }
}

TEST_F(ConditionsTest, ACloneCarriesItsOwnProgress) {
    auto s = std::make_shared<Status>();
    s->SetAttribute(AttributeType::Energy, 2);
    auto content =
        ListOf({Cond(AttributeType::Energy, VO::GreaterThan, 1)}, ConditionOperation::AndRemove);
    content->isOnlySelfCondition = false;
    ConditionsPtr copy = content->Clone();
    EXPECT_FALSE(copy->isOnlySelfCondition);
    EXPECT_EQ(copy->conditionOperation, ConditionOperation::AndRemove);
    // Both the condition and its data must be new objects, or a change made through the copy would
    // reach the original content.
    EXPECT_NE(copy->list[0], content->list[0]);
    EXPECT_NE(copy->list[0]->data, content->list[0]->data);
    EXPECT_TRUE(copy->isTriggerConditionsSatisfied(s, nullptr));
    EXPECT_TRUE(copy->list.empty());
    EXPECT_EQ(content->list.size(), 1u);
}

}  // namespace
}  // namespace tovran
