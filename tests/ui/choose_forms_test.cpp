// The skill card-choice window in its hand and middle forms, chosen by
// pointer on the fixture battle: a skill asking for a hand card raises the
// hand above the window and moves the clicked cards into its row and back;
// a skill that sends cards to the middle row flies them there (or makes new
// ones there) into a window made hidden beforehand, and each pick goes to the
// rules at once, the rest of the row leaving for its own pile; the piles end
// as the rules say and the queue goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "data/SkillDB.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/BattleHarness.h"
#include "support/BattlePanelScreen.h"
#include "ui/ChooseFormsDeck.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightChooseHost.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {
namespace {

using H = test::BattleHarness;
using AT = AttributeType;
using engine::Vec2;
using engine::Vec3;

using test::kHandChoiceCard;
using test::kMiddleCard;
using test::kNewMiddleCard;
using test::kPickMiddle;

class FormsScreen : public test::BattlePanelScreen {
public:
    explicit FormsScreen(int choosing)
        : BattlePanelScreen(777, [choosing](H& h) { return test::ChooseFormsDeck(h, choosing); }) {}

    UIFightChoose* Window() const { return UIManager::GetInstance()->uiFightChoose.Get(); }
    bool AtRest() const {
        GameManager* g = harness->game;
        if (g->gameState != GameState::UnitTurn || !g->isPlayerTurn() || g->AnyWaitHolds() ||
            UIManager::GetInstance()->HaveUIAction() || moves->Busy())
            return false;
        if (panel->handUIItems.size() != harness->cards->handCards.size()) return false;
        for (const auto& w : panel->handUIItems)
            if (!w || w->itemUIState != ItemUIState::Normal || w->IsMoveState()) return false;
        return true;
    }
    bool Settle() {
        return harness->RunUntil([this] { return AtRest(); }, 3000);
    }
    void Play(int cardID) {
        for (const ItemPtr& c : harness->cards->handCards)
            if (c->ID == cardID) {
                EventManager::PlayCard(c, harness->enemies.front(), AT::None);
                return;
            }
        ADD_FAILURE() << "no card " << cardID << " in the hand";
    }
    static Vec2 Centre(engine::GameObject* g) {
        Vec3 c[4];
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A pointer click; the pointer rests on the object first, so a hand card
    // that rises under it is clicked where it stands then.
    void Click(engine::GameObject* g) {
        engine::Input::QueuePointerMove(Centre(g));
        harness->Step(3);
        const Vec2 p = Centre(g);
        engine::Input::QueuePointerMove(p);
        harness->Step();
        engine::Input::QueuePointerButton(engine::PointerButton::Left, true, p);
        harness->Step();
        engine::Input::QueuePointerButton(engine::PointerButton::Left, false, p);
        harness->Step();
    }
    UIFightItem* HandCard(const ItemPtr& card) const { return panel->GetHandUIItem(card).Get(); }
    bool InPile(const ItemList& pile, const ItemPtr& c) const {
        return std::find(pile.begin(), pile.end(), c) != pile.end();
    }
};

class ChooseFormsTest : public testing::Test {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override {
        engine::Input::QueuePointerMove({0, 0});
        engine::Log::SetEnabled(true);
    }
};

TEST_F(ChooseFormsTest, HandFormMovesClickedHandCardsIntoTheRowAndConfirmsThem) {
    FormsScreen s(kHandChoiceCard);
    ASSERT_TRUE(s.Settle());
    s.Play(kHandChoiceCard);
    ASSERT_TRUE(s.harness->RunUntil([&] { return s.Window() != nullptr; }, 600));
    UIFightChoose* w = s.Window();
    ASSERT_EQ(w->Form(), ChooseForm::Hand);
    ASSERT_EQ(s.panel->handUIItems.size(), 4u);
    // The window lies inside the battle panel right under the hand, which is
    // drawn above it.
    EXPECT_EQ(w->gameObject()->parent(), s.panel->gameObject());
    EXPECT_EQ(w->gameObject()->GetSiblingIndex() + 1, s.panel->handT->GetSiblingIndex());
    EXPECT_FALSE(w->CanSure()) << "one card is asked for";

    const ItemPtr first = s.harness->cards->handCards.back();
    const ItemPtr second = s.harness->cards->handCards.front();
    s.Click(s.HandCard(first)->gameObject());
    ASSERT_EQ(w->chooseUIItems.size(), 1u);
    EXPECT_EQ(w->chooseUIItems[0]->item, first);
    EXPECT_EQ(s.panel->handUIItems.size(), 3u) << "the card left the hand's list";
    EXPECT_TRUE(w->CanSure());
    // A second hand card past the count sends the first back.
    s.Click(s.HandCard(second)->gameObject());
    ASSERT_EQ(w->chooseUIItems.size(), 1u);
    EXPECT_EQ(w->chooseUIItems[0]->item, second);
    EXPECT_NE(s.HandCard(first), nullptr) << "the first card is back in the hand";
    // A click on the row card sends it back too.
    s.Click(w->chooseUIItems[0]->gameObject());
    EXPECT_TRUE(w->chooseUIItems.empty());
    EXPECT_FALSE(w->CanSure());
    EXPECT_EQ(s.panel->handUIItems.size(), 4u);

    s.Click(s.HandCard(first)->gameObject());
    s.Click(w->sureButton->gameObject());
    EXPECT_EQ(s.Window(), nullptr);
    ASSERT_TRUE(s.Settle()) << "the skill went on and the queue with it";
    EXPECT_TRUE(s.InPile(s.harness->cards->discardCards, first));
    EXPECT_FALSE(s.InPile(s.harness->cards->handCards, first));
    EXPECT_EQ(s.harness->cards->handCards.size(), 3u);
    EXPECT_EQ(s.harness->choicesAnswered, 0) << "the window answered, not the bot";
    for (const auto& r : s.panel->handUIItems)
        for (const auto& child : r->gameObject()->children())
            EXPECT_NE(child->name, "Pick") << "the hand takes its own clicks again";
    EXPECT_TRUE(s.harness->violations.empty());
}

// Cards flown from the armour pile, and new cards made in the row: each case
// ends with the picked card in the hand and the other in the life pile.
struct MiddleCase {
    const char* name;
    int card;
    bool flies;
};

class MiddleFormTest : public ChooseFormsTest, public testing::WithParamInterface<MiddleCase> {};

TEST_P(MiddleFormTest, CardsComeToTheRowThePickGoesOnAtOnceAndTheRestLeaves) {
    const MiddleCase c = GetParam();
    FormsScreen s(c.card);
    ASSERT_TRUE(s.Settle());
    if (!c.flies) {
        // The new cards the skill makes: two the battle may offer.
        for (int i = 0; i < 2; ++i)
            s.harness->cards->allAvailableCards.push_back(s.harness->MakeCard(
                H::kGuardCard, CardAbilityType::Skill, 1, {H::kGuard, H::kDiscardPlayed}));
    } else {
        for (int id : {H::kStrikeCard, H::kGuardCard}) {
            s.Play(id);
            ASSERT_TRUE(s.Settle());
        }
        ASSERT_EQ(s.harness->cards->discardCards.size(), 2u);
    }
    const size_t library = s.harness->cards->libraryCards.size();
    s.Play(c.card);
    // The window is made hidden before the first card arrives.
    int flightsSeen = 0;
    bool hiddenWhileFlying = true;
    ASSERT_TRUE(s.harness->RunUntil(
        [&] {
            flightsSeen = std::max(flightsSeen, s.moves->FlightsInAir());
            UIFightChoose* waiting = UIFightChooseHost::MiddleWindow();
            if (s.moves->FlightsInAir() > 0 && (!waiting || waiting->gameObject()->activeSelf()))
                hiddenWhileFlying = false;
            UIFightChoose* w = s.Window();
            return w && w->skill && w->gameObject()->activeSelf();
        },
        1200))
        << "window " << (s.Window() ? (s.Window()->skill ? "with skill" : "waiting") : "none")
        << ", middle cards " << s.harness->cards->middleChooseCards.size() << ", queue "
        << UIManager::GetInstance()->QueueLength() << ", choices " << s.harness->choicesAnswered;
    EXPECT_TRUE(hiddenWhileFlying);
    EXPECT_EQ(flightsSeen > 0, c.flies);
    UIFightChoose* w = s.Window();
    ASSERT_EQ(w->Form(), ChooseForm::Middle);
    ASSERT_EQ(w->chooseUIItems.size(), 2u);
    const ItemList offered = s.harness->cards->middleChooseCards;
    ASSERT_EQ(offered.size(), 2u);
    // The row holds the offered cards' own widgets, centred on the row.
    for (const auto& r : w->chooseUIItems) {
        EXPECT_TRUE(s.InPile(offered, r->item));
        EXPECT_EQ(r->item->uiFightItem.Get(), r.Get());
    }
    EXPECT_NE(w->chooseUIItems[0]->item, w->chooseUIItems[1]->item);
    const float mid = (w->chooseUIItems[0]->transform()->position().x +
                       w->chooseUIItems[1]->transform()->position().x) /
                      2;
    EXPECT_NEAR(mid, w->chooseTransform->transform()->position().x, 1.0f);
    EXPECT_FALSE(w->sureButton->gameObject()->activeSelf()) << "no skip without free choice";

    const ItemPtr picked = w->chooseUIItems[1]->item;
    const ItemPtr rest = w->chooseUIItems[0]->item;
    engine::Ref<UIFightChoose> window(w);
    s.Click(w->chooseUIItems[1]->gameObject());
    if (window) {
        EXPECT_EQ(window->middleSelectCount, 1);
    }
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.Window(), nullptr) << "the window closed when its row was empty";
    EXPECT_FALSE(UIManager::GetInstance()->HaveChoosePanel());
    EXPECT_TRUE(s.InPile(s.harness->cards->handCards, picked));
    EXPECT_TRUE(s.InPile(s.harness->cards->libraryCards, rest));
    EXPECT_EQ(s.harness->cards->libraryCards.size(), library + 1);
    EXPECT_TRUE(s.harness->cards->middleChooseCards.empty());
    EXPECT_EQ(s.HandCard(picked), picked->uiFightItem.Get())
        << "the picked card's widget joined the hand";
    EXPECT_EQ(s.harness->choicesAnswered, 0);
    EXPECT_TRUE(s.harness->violations.empty());
}

INSTANTIATE_TEST_SUITE_P(Sources, MiddleFormTest,
                         testing::Values(MiddleCase{"FromTheArmourPile", kMiddleCard, true},
                                         MiddleCase{"NewCards", kNewMiddleCard, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooseFormsTest, AMiddleChoiceOfNoCardsEndsAndTakesItsWaitingWindowAway) {
    FormsScreen s(kMiddleCard);
    ASSERT_TRUE(s.Settle());
    UIFightChoose* waiting = UIFightChooseHost::CreateMiddlePanel(
        s.panel, UnitType::DiscardCard, AT::ToMiddleChoose, CardOption::Battle);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(UIManager::GetInstance()->HaveChoosePanel());
    const SkillPtr skill = DataManager::GetInstance()->GetDB<SkillDB>()->GetSkillByID(kPickMiddle);
    ASSERT_NE(skill, nullptr);
    skill->targetLeftCount = 0;
    EventManager::SelectCard({}, skill, nullptr, AT::ToHand, CardOption::Battle, nullptr);
    s.harness->Step(2);
    EXPECT_EQ(s.Window(), nullptr);
    EXPECT_FALSE(UIManager::GetInstance()->HaveChoosePanel());
    EXPECT_TRUE(s.Settle());
}

}  // namespace
}  // namespace tovran
