// Links the data library alone: no battle, run or interface library is on
// this program's link line, so a record that reached upwards would fail to
// link here. The records then answer with their battle-less behaviour.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/EventManager.h"
#include "data/DataHooks.h"
#include "data/Item.h"
#include "data/Status.h"
#include "data/Unit.h"

namespace tovran {
namespace {

TEST(DataAlone, UnitStatusAndItemWorkWithoutTheBattle) {
    EventManager::ResetAll();
    DataHooks::Reset();
    EXPECT_FALSE(DataHooks::Battle().HasGame());
    EXPECT_EQ(DataHooks::Battle().Cards(), nullptr);
    EXPECT_FALSE(DataHooks::Battle().IsPlayerObject(0));

    auto unit = std::make_shared<Unit>();
    unit->objectID = 7;
    unit->SetBasicAttribute(AttributeType::HealthPoint, 12);
    unit->SetBasicAttribute(AttributeType::HealthPointMax, 12);
    unit->SetBasicAttribute(AttributeType::Damage, 3);
    unit->UpdateStatus();
    EXPECT_EQ(unit->GetAttribute(AttributeType::HealthPoint), 12);
    EXPECT_EQ(unit->GetAttribute(AttributeType::Damage), 3);
    EXPECT_FALSE(unit->uiFightUnit);

    auto status = std::make_shared<Status>();
    status->SetAttribute(AttributeType::Damage, 5);
    EXPECT_EQ(status->GetAttribute(AttributeType::Damage), 5);

    auto item = std::make_shared<Item>();
    item->ID = 3;
    item->name = "Card";
    item->SetBasicAttribute(AttributeType::CostEnergy, 2);
    item->UpdateStatus();
    EXPECT_EQ(item->GetBasicAttribute(AttributeType::CostEnergy), 2);
    EXPECT_FALSE(item->uiFightItem);
    EXPECT_FALSE(item->uiEquip);
}

TEST(DataAlone, WithoutTheBattleTheFirstAnswersAreNeutral) {
    DataHooks::Reset();
    const BattleQuery::Sides sides = DataHooks::Battle().AskSides();
    EXPECT_FALSE(sides.board);
    EXPECT_EQ(sides.cards, nullptr);
    EXPECT_EQ(sides.player, nullptr);
}

}  // namespace
}  // namespace tovran
