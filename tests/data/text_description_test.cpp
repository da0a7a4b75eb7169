/*
 * Checks the texts shown for cards, skills and buffs by comparing whole output strings, colour
 * tags included. Templates with names in braces go through the text manager, which swaps in
 * numbers, nouns or keywords, taking values from a current and a basic status. The first tests
 * pass hand-made templates and statuses; the later ones take records from the registry that the
 * fixture loads, so their expected strings depend on that test data. Cards are cloned and given an
 * updated status before their description is asked for, since describing a card also writes to its
 * keyword list.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/BuffDB.h"
#include "data/ItemDB.h"
#include "data/SkillDB.h"
#include "data/TextManager.h"
#include "registry_fixture.h"

namespace tovran {
namespace {

class TextDescription : public testing::RegistryFixture {
protected:
    // The base set-up runs first because the registry checked below comes from it. A failed ASSERT
    // here is fatal, and googletest then skips the test body, so the tests can use text_ without
    // testing it for null.
    void SetUp() override {
        RegistryFixture::SetUp();
        DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
        ASSERT_TRUE(Registry().IsLoaded());
        text_ = TextManager::GetInstance();
        ASSERT_NE(text_, nullptr);
    }
    // Builds a status with one attribute entry per pair, added in the order given. Attributes left
    // out have no entry, so With({}) is a status with an empty list rather than a null one.
    static StatusPtr With(std::initializer_list<std::pair<AttributeType, float>> values) {
        auto status = std::make_shared<Status>();
        for (auto [type, value] : values)
            status->AddData(DataType::Attribute, static_cast<int>(type), value);
        return status;
    }
    // Passes null for the card and the unit, so these calls have no keyword list to fill. The test
    // that checks collected keywords calls ReplaceSpecialString directly.
    std::string Fill(const std::string& str, const StatusPtr& cur, const StatusPtr& basic,
                     bool showBasic = false, bool showPositive = false) {
        return text_->ReplaceSpecialString(str, cur, basic, showBasic, showPositive, nullptr,
                                           nullptr);
    }
    TextManager* text_ = nullptr;
};

TEST_F(TextDescription, NumbersArePlainDecimals) {
    // Each number is exact as a float, so no rounding can blur the comparison. Negative zero must
    // lose its sign, and 100000 must appear without an exponent.
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3"}, {2.5f, "2.5"},         {-1.0f, "-1"},   {-0.0f, "0"},
        {0.0f, "0"}, {100000.0f, "100000"}, {0.25f, "0.25"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(TextManager::FormatNumber(value), text) << value;
}

TEST_F(TextDescription, CardAndGearWordsFollowTheTargetCount) {
    const auto one = With({{AttributeType::TargetCount, 1}});
    const auto two = With({{AttributeType::TargetCount, 2}});
    // A select count makes the noun plural as well, with no target count present. Null statuses,
    // tried below, fall back to the singular.
    const auto selectTwo = With({{AttributeType::SelectCount, 2}});
    EXPECT_EQ(Fill("a {gear}", one, one), "a gear");
    EXPECT_EQ(Fill("a {gear}", two, two), "a gears");
    EXPECT_EQ(Fill("{card}", one, one), "card");
    EXPECT_EQ(Fill("{card}", selectTwo, selectTwo), "cards");
    EXPECT_EQ(Fill("{card}", nullptr, nullptr), "card");
    // The two number arguments do different jobs. The string "3" replaces both {num} and
    // {targetCount}, while the integer 2 only chooses the plural nouns, which is why the output
    // says 3 and not 2.
    EXPECT_EQ(text_->ReplaceStringNumber("take {num} {card}, {targetCount} {gear}", "3", 2),
              "take 3 cards, 3 gears");
    // A count of 1 selects the singular, and a name in braces that is not known here stays in the
    // text unchanged.
    EXPECT_EQ(text_->ReplaceStringNumber("{num} {card} {other}", "1", 1), "1 card {other}");
}

TEST_F(TextDescription, AttributeValuesAreColouredAgainstTheirBasicValue) {
    // These are the values to compare against: damage 5 against 3 turns green, 3 against 3 stays
    // white, and -2 is shown as 0 in red.
    const auto basic = With({{AttributeType::Damage, 3}, {AttributeType::Energy, 2}});
    EXPECT_EQ(Fill("Deal {damage}.", With({{AttributeType::Damage, 5}}), basic),
              "Deal <color=#00ff00>5</color>.");
    EXPECT_EQ(Fill("Deal {damage}.", With({{AttributeType::Damage, 3}}), basic),
              "Deal <color=#ffffff>3</color>.");
    // Negative damage shows as 0, coloured as lower than the basic value.
    EXPECT_EQ(Fill("{damage}", With({{AttributeType::Damage, -2}}), basic),
              "<color=#ff0000>0</color>");
    // Energy always shows its basic value.
    EXPECT_EQ(Fill("{energy}", With({{AttributeType::Energy, 9}}), basic),
              "<color=#ffff00>2</color>");
    // With the basic value shown, positive values carry a plus sign, except buff counts.
    const auto buff = With({{AttributeType::Damage, 4}, {AttributeType::CurBuffTimes, 2}});
    EXPECT_EQ(Fill("{damage} for {bufftimes}", buff, buff, true, true),
              "<color=#ffffff>+4</color> for <color=#ffffff>2</color>");
    // The same status serves as current and basic, so the colour is white; without showPositive
    // the 4 has no plus sign.
    EXPECT_EQ(Fill("{damage}", buff, buff, true, false), "<color=#ffffff>4</color>");
}

TEST_F(TextDescription, KeywordsAreNamedColouredAndCollectedOnce) {
    // The clone receives the collected keywords, which keeps them out of the table's own record.
    auto card = Registry().GetDB<ItemDB>()->GetItemByID(10001)->Clone();
    auto unit = std::make_shared<Unit>();
    // The template mixes four situations: a keyword used twice, one that is coloured but not
    // collected, an unknown name, and a brace that is not closed. The last two must come through
    // as written.
    const std::string out = text_->ReplaceSpecialString(
        "{Ranged} and {Ranged}, {Banish} {Nope} {open", nullptr, nullptr, false, false, card, unit);
    EXPECT_EQ(out,
              "<color=#88ccff>Ranged</color> and <color=#88ccff>Ranged</color>, "
              "<color=#999999>Banish</color> {Nope} {open");
    // Collected keywords keep their braces, and {Ranged} is stored once although the text names it
    // twice. The card and the unit get the same list.
    EXPECT_EQ(card->keywords, (std::vector<std::string>{"{Ranged}"}));
    EXPECT_EQ(unit->keywords, (std::vector<std::string>{"{Ranged}"}));
    ASSERT_NE(text_->GetKeyText("{Taunt}"), nullptr);
    EXPECT_EQ(text_->GetKeyText("{Taunt}")->desc, "KeyDesc3");
    EXPECT_EQ(text_->GetKeyText("{Unknown}"), nullptr);
}

TEST_F(TextDescription, KeywordListUsesTheLanguagesSeparator) {
    const auto status = With({{AttributeType::RangedDamage, 1}, {AttributeType::KeyWordTaunt, 1}});
    // The result still holds names in braces, not coloured names; turning them into display text
    // is a separate replacement step.
    EXPECT_EQ(text_->GetKeyWordDesc(status), "{Ranged}. {Taunt}. ");
    // The setting must be saved before the reload, which picks it up. The separator then changes
    // from a full stop with a space to the Chinese full stop without one.
    DataHooks::SaveSettingString("TOVRAN_Language", "Chinese");
    LanguageManager::GetInstance()->ReloadLanguage();
    EXPECT_EQ(text_->GetKeyWordDesc(status), "{Ranged}。{Taunt}。");
    EXPECT_EQ(text_->GetKeyWordDesc(With({})), "");
}

TEST_F(TextDescription, CardDescriptionJoinsCardSkillAndKeywordTexts) {
    auto slash = Registry().GetDB<ItemDB>()->GetItemByID(10001)->Clone();
    slash->UpdateStatus();
    // Skill 1 resolves to the later record of that identifier: 9 damage.
    EXPECT_EQ(text_->GetDesc(slash, false), "A quick cut.Deal <color=#ffffff>9</color> damage.");

    // This card is fetched by its position in the table, not by its identifier as above.
    auto twin = Registry().GetDB<ItemDB>()->GetItemByIndex(3)->Clone();
    twin->UpdateStatus();
    const std::string desc = text_->GetDesc(twin, false);
    // The card's own skills come last listed first: skill 4 (whose 3 targets
    // make "cards"), then skill 1; then the Mark keyword. The card itself has
    // no description text, which adds nothing.
    EXPECT_EQ(desc,
              "Deal <color=#ffffff>2</color> damage to cards."
              "Deal <color=#ffffff>9</color> damage."
              "<color=#cc00cc>Mark</color>. ");
    // Filled as a side effect of the GetDesc call above, so this check has to come after it.
    EXPECT_EQ(twin->keywords, (std::vector<std::string>{"{Mark}"}));
    EXPECT_EQ(text_->GetOptionDesc(twin), "");

    // A current critical chance that the card does not have by itself is listed
    // with its amount; the option text is what follows the keyword's name.
    twin->GetStatus()->SetAttributeTempValue(AttributeType::CriticalChance, 2);
    EXPECT_EQ(text_->GetOptionDesc(twin), "2. ");
}

TEST_F(TextDescription, DescriptionsLeaveTheTablesSkillsUnchanged) {
    // The table's skill 1 gains a standing effect behind a consumable condition.
    SkillPtr table = Registry().GetDB<SkillDB>()->GetSkillByID(1);
    auto gated = std::make_shared<Effect>();
    gated->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::Damage), 1);
    auto level = std::make_shared<Condition>();
    level->valueOperation = ValueOperation::GreaterThanOrEqualTo;
    level->data->ID = static_cast<int>(AttributeType::CardLevel);
    level->data->value = 0;
    // With this operation a condition can be used up when it is met. The threshold of 0 lets it be
    // met, so building a text on the table's own effect would shorten this list.
    gated->triggerConditions->conditionOperation = ConditionOperation::AndRemove;
    gated->triggerConditions->AddCondition(level);
    table->effects.push_back(gated);

    auto slash = Registry().GetDB<ItemDB>()->GetItemByID(10001)->Clone();
    slash->UpdateStatus();
    // The second pass matters: if the first had used up the condition or altered the skill, the
    // repeated text or the final list size would differ.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text_->GetDesc(slash, false),
                  "A quick cut.Deal <color=#ffffff>10</color> damage.");
        EXPECT_EQ(text_->GetEventSkillDesc(1), "Deal <color=#ffffff>10</color> damage.");
    }
    EXPECT_EQ(gated->triggerConditions->list.size(), 1u);
}

TEST_F(TextDescription, SkillAndBuffTexts) {
    auto skills = Registry().GetDB<SkillDB>();
    // The status passed in supplies the target count of 2, which turns the noun in the window text
    // into "cards".
    EXPECT_EQ(
        text_->GetSkillWindowDesc(skills->GetSkillByID(3), With({{AttributeType::TargetCount, 2}})),
        "Choose cards to poison.");
    // No window text authored: nothing, not the empty-key marker.
    EXPECT_EQ(text_->GetSkillWindowDesc(skills->GetSkillByID(4), With({})), "");
    auto plain = std::make_shared<Buff>();
    EXPECT_EQ(text_->GetBuffDesc(plain), "");
    EXPECT_EQ(text_->GetEventSkillDesc(2), "Gain <color=#aaaaff>5</color> armour.");
    // An identifier that yields no skill text gives an empty string, not an error or a marker.
    EXPECT_EQ(text_->GetEventSkillDesc(777), "");
    // The +3 carries a plus sign while the count of turns does not, as with the hand-made buff
    // template earlier.
    auto buff = Registry().GetDB<BuffDB>()->GetBuffByID(1);
    EXPECT_EQ(text_->GetBuffDesc(buff),
              "Deals <color=#ffffff>+3</color> more damage for <color=#ffffff>0</color> turns.");
}

}  // namespace
}  // namespace tovran
