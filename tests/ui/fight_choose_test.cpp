// The skill card-choice window: a fixture skill that asks for one armour-pile
// card opens it with the offered cards; pointer clicks pick (a second pick of
// a one-card choice puts the first back), the confirm button or the Return
// key hands the pick to the rules, and the piles end as after the bot's
// answer; free choice confirms with none; nothing to choose ends at once; a
// window that goes away unanswered does not hold the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "data/SkillDB.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/BattleHarness.h"
#include "support/BattlePanelScreen.h"
#include "ui/ChooseFormsDeck.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIFightChoose.h"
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

// Choose one armour-pile card for the hand, any number (none included).
constexpr int kFreeSelect = 9020;
constexpr int kFreeSelectCard = 8020;

// A deck the opening hand takes whole: the choosing card, a strike and three
// guards, so that two different cards lie in the armour pile when it is played.
ItemList ChoiceDeck(H& h, bool free) {
    h.AddSkill(kFreeSelect, UnitType::DiscardCard, SkillSelectType::Select,
               {{AT::ToHand, 1}, {AT::TargetCount, 1}, {AT::TargetFreeSelect, 1}});
    ItemList d;
    d.push_back(free ? h.MakeCard(kFreeSelectCard, CardAbilityType::Skill, 1,
                                  {kFreeSelect, H::kDiscardPlayed})
                     : h.MakeCard(H::kSelectCard, CardAbilityType::Skill, 1,
                                  {H::kSelectFromDiscard, H::kDiscardPlayed}));
    test::AddStrikeAndGuards(h, d);
    return d;
}

bool Settled(H& h, const UIFightPanel* panel) {
    GameManager* g = h.game;
    if (g->gameState != GameState::UnitTurn || !g->isPlayerTurn() || g->AnyWaitHolds() ||
        g->IsSequenceRunning("TurnPass") || UIManager::GetInstance()->HaveUIAction())
        return false;
    if (!panel) return true;
    if (panel->cardMoves && panel->cardMoves->Busy()) return false;
    if (panel->handUIItems.size() != h.cards->handCards.size()) return false;
    for (const auto& w : panel->handUIItems)
        if (!w || w->itemUIState != ItemUIState::Normal || w->IsMoveState()) return false;
    return true;
}

UnitPtr Front(H& h) {
    UnitPtr front;
    for (const UnitPtr& u : h.slots->GetUnits(0))
        if (u) front = u;
    return front;
}

void PlayFirst(H& h, int cardID) {
    for (const ItemPtr& c : h.cards->handCards)
        if (c->ID == cardID) {
            EventManager::PlayCard(c, Front(h), AT::None);
            return;
        }
    ADD_FAILURE() << "no card " << cardID << " in the hand";
}

// Plays a strike and a guard, then the choosing card.
void PlayUpToChoice(H& h, const UIFightPanel* panel, int chooseCard) {
    ASSERT_TRUE(h.RunUntil([&] { return Settled(h, panel); }, 3000));
    for (int id : {H::kStrikeCard, H::kGuardCard}) {
        PlayFirst(h, id);
        ASSERT_TRUE(h.RunUntil([&] { return Settled(h, panel); }, 3000));
    }
    ASSERT_EQ(h.cards->discardCards.size(), 2u);
    PlayFirst(h, chooseCard);
}

std::vector<std::string> Piles(const H& h) {
    auto ids = [](const ItemList& l) {
        std::string s;
        for (const ItemPtr& c : l) s += std::to_string(c->ID) + " ";
        return s;
    };
    return {"library " + ids(h.cards->libraryCards), "hand " + ids(h.cards->handCards),
            "discard " + ids(h.cards->discardCards)};
}

// The piles after the bot answers the same choice with the offered card at `pick`.
std::vector<std::string> BotPiles(size_t pick) {
    H h(777);
    h.chooser = [pick](const ItemList& offered, int) {
        return pick < offered.size() ? ItemList{offered[pick]} : ItemList{};
    };
    h.BuildFixtureBattle({}, ChoiceDeck(h, false));
    h.StartBattle();
    PlayUpToChoice(h, nullptr, H::kSelectCard);
    EXPECT_TRUE(h.RunUntil([&] { return Settled(h, nullptr); }, 3000));
    EXPECT_EQ(h.choicesAnswered, 1);
    return Piles(h);
}

class ChooseScreen : public test::BattlePanelScreen {
public:
    explicit ChooseScreen(bool free = false)
        : BattlePanelScreen(777, [free](H& h) { return ChoiceDeck(h, free); }) {}
    UIFightChoose* Window() const { return UIManager::GetInstance()->uiFightChoose.Get(); }
    bool OpenChoice(int chooseCard) {
        PlayUpToChoice(*harness, panel, chooseCard);
        return harness->RunUntil([this] { return Window() != nullptr; }, 600);
    }
    bool WaitSettled() {
        return harness->RunUntil([this] { return Settled(*harness, panel); }, 3000);
    }
    static Vec2 Centre(engine::GameObject* g) {
        Vec3 c[4];
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    void Click(engine::GameObject* g) {
        const Vec2 p = Centre(g);
        engine::Input::QueuePointerMove(p);
        harness->Step();
        engine::Input::QueuePointerButton(engine::PointerButton::Left, true, p);
        harness->Step();
        engine::Input::QueuePointerButton(engine::PointerButton::Left, false, p);
        harness->Step();
    }
    void ClickCard(int i) { Click(Window()->chooseUIItems[static_cast<size_t>(i)]->gameObject()); }
    void ClickSure() { Click(Window()->sureButton->gameObject()); }
};

class FightChooseTest : public testing::Test {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }
};

TEST_F(FightChooseTest, PointerPicksAndConfirmLeaveThePilesAsTheBotsAnswer) {
    const std::vector<std::string> bot = BotPiles(1);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Return key" : "confirm button");
        ChooseScreen screen;
        ASSERT_TRUE(screen.OpenChoice(H::kSelectCard));
        UIFightChoose* w = screen.Window();
        ASSERT_EQ(w->chooseUIItems.size(), w->cards.size());
        ASSERT_GE(w->cards.size(), 2u) << "the armour-pile cards are offered";
        EXPECT_EQ(w->targetCount, 1);
        EXPECT_TRUE(UIManager::GetInstance()->HaveChoosePanel());
        // The offered cards keep their own widgets: the window's are its own.
        for (size_t i = 0; i < w->cards.size(); ++i)
            EXPECT_NE(w->cards[i]->uiFightItem.Get(), w->chooseUIItems[i].Get());
        // Nothing picked: confirming does nothing.
        screen.ClickSure();
        ASSERT_EQ(screen.Window(), w);
        EXPECT_FALSE(w->CanSure());
        // A second pick of a one-card choice puts the first back; a click on
        // a picked card puts it back.
        screen.ClickCard(0);
        EXPECT_TRUE(w->picked[0]);
        screen.ClickCard(1);
        EXPECT_FALSE(w->picked[0]) << "the earlier pick went back";
        EXPECT_TRUE(w->picked[1]);
        EXPECT_EQ(w->PickedCount(), 1);
        screen.ClickCard(1);
        EXPECT_EQ(w->PickedCount(), 0);
        screen.ClickCard(1);
        EXPECT_TRUE(w->CanSure());
        if (byKey) {
            EventManager::KeyDown(13);
            screen.harness->Step();
        } else {
            screen.ClickSure();
        }
        EXPECT_EQ(screen.Window(), nullptr) << "the window closed";
        ASSERT_TRUE(
            screen.harness->RunUntil([&] { return Settled(*screen.harness, nullptr); }, 3000))
            << "the queue went on";
        // The pointer leaves the hand it may hover now that the window is gone.
        engine::Input::QueuePointerMove({960, 1060});
        EXPECT_TRUE(screen.WaitSettled()) << screen.panel->handUIItems.size() << " widgets for "
                                          << screen.harness->cards->handCards.size() << " cards";
        EXPECT_FALSE(UIManager::GetInstance()->HaveChoosePanel());
        EXPECT_EQ(screen.harness->choicesAnswered, 0) << "the window answered, not the bot";
        EXPECT_EQ(Piles(*screen.harness), bot);
        EXPECT_TRUE(screen.harness->violations.empty());
    }
}

TEST_F(FightChooseTest, FreeChoiceConfirmsWithNoneAndTheCardsStay) {
    ChooseScreen screen(true);
    ASSERT_TRUE(screen.OpenChoice(kFreeSelectCard));
    UIFightChoose* w = screen.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->freeSelect);
    EXPECT_TRUE(w->CanSure()) << "free choice confirms with none picked";
    const ItemList discard = screen.harness->cards->discardCards;
    screen.ClickSure();
    EXPECT_EQ(screen.Window(), nullptr);
    ASSERT_TRUE(screen.WaitSettled());
    // The chosen-from cards stay; only the played choosing card joined them.
    for (const ItemPtr& c : discard)
        EXPECT_NE(std::find(screen.harness->cards->discardCards.begin(),
                            screen.harness->cards->discardCards.end(), c),
                  screen.harness->cards->discardCards.end());
    EXPECT_EQ(screen.harness->cards->handCards.size(), 2u);
}

TEST_F(FightChooseTest, NothingToChooseAndAWindowGoneUnansweredNeverHoldTheQueue) {
    {
        ChooseScreen screen;
        ASSERT_TRUE(screen.WaitSettled());
        const SkillPtr skill =
            DataManager::GetInstance()->GetDB<SkillDB>()->GetSkillByID(H::kSelectFromDiscard);
        ASSERT_NE(skill, nullptr);
        skill->targetLeftCount = 0;
        EventManager::SelectCard({}, skill, nullptr, AT::ToHand, CardOption::Battle, nullptr);
        screen.harness->Step();
        EXPECT_EQ(screen.Window(), nullptr) << "none of none opens nothing";
        EXPECT_TRUE(screen.WaitSettled());
    }
    {
        ChooseScreen screen;
        ASSERT_TRUE(screen.OpenChoice(H::kSelectCard));
        engine::Destroy(screen.Window()->gameObject());
        screen.harness->Step();
        EXPECT_FALSE(UIManager::GetInstance()->HaveChoosePanel());
        EXPECT_TRUE(screen.WaitSettled()) << "the queue went on without the window";
    }
}

}  // namespace
}  // namespace tovran
