// The run's counters on the battle screen with the fixture battle: the energy
// orb, the experience bar and the coin label of the run header, and the queue
// actions they play. Asserted is what a player sees (labels, pictures, the
// floating change) and that every action ends once, at any frame rate and
// also when the screen goes away mid-animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/GameManager.h"
#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIRunCounters.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIItem.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

// The constructor's order matters: tuning directory, event system and templates come first, then
// the panel and counters built from them, then the battle. Each test holds its own instance, so no
// energy, coin or queue state passes from one to the next.
class CountersScreen {
public:
    CountersScreen() : screen(640, 360) {
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        engine::EventSystem::Install(battle().engine());
        BattleTemplates::Register();
        PanelTemplates::Register();
        UIFightPanel* panel = BattleTemplates::CreateBattlePanel(screen.canvas());
        counters = UIRunCounters::Build(screen.canvas(), panel->gameObject());
        battle().BuildFixtureBattle();
        battle().StartBattle();
        // Points the manager at the harness's canvas, the one the tests search for reward views.
        // The helpers below call ui() without a null check, so a manager has to exist by the time
        // they run.
        if (UIManager* m = ui()) m->canvas.Reset(screen.canvas()->GetComponent<engine::Canvas>());
        // Plays out whatever starting the battle has queued, so that a later HaveUIAction() speaks
        // only of actions the test itself has caused.
        Idle();
    }
    // The body runs before the member screen is destroyed, so the templates are taken back while
    // the harness still exists.
    ~CountersScreen() {
        PanelTemplates::Unregister();
        BattleTemplates::Unregister();
    }

    BattleHarness& battle() { return screen.battle(); }
    UIManager* ui() { return UIManager::GetInstance(); }
    // The frame limit turns an action that never ends into a failed assertion in the caller
    // instead of an endless loop.
    bool Idle(int frames = 1200) {
        return battle().RunUntil([this] { return !ui()->HaveUIAction(); }, frames);
    }
    // Game time the queue stays busy with what has been queued.
    double BusyFor(float frameSeconds) {
        // Measured on the engine's clock, not in frames, so runs with different frame lengths can
        // be compared. At most 4000 steps are made; a queue still busy then gives -1, and one
        // already empty gives 0, so a caller asking for more than 0 rejects both.
        const double start = engine::Time::time;
        for (int i = 0; i < 4000 && ui()->HaveUIAction(); ++i) battle().engine().Step(frameSeconds);
        return ui()->HaveUIAction() ? -1 : engine::Time::time - start;
    }
    // Reads x alone, which is enough as long as the label is scaled evenly.
    static float Scale(const engine::Ref<engine::Text>& t) {
        return t->gameObject()->transform()->localScale().x;
    }

    BattleScreenHarness screen;
    // Not owned: it points into the canvas's objects and must not be used once a test has
    // destroyed them.
    UIRunCounters* counters = nullptr;
};

// The two numbers become the label in this order, so (2, 3) reads "2/3". Waiting for the handler
// keeps the queue busy until the counter reports that it has finished.
void QueueEnergy(int energy, int atTurnStart) {
    EventManager::UIAction(PlayerEnergyPayload{energy, atTurnStart}, kUIWaitForHandler);
}

TEST(RunCounters, EnergyShowsItsValueAndFlashesOnlyWhenItRises) {
    CountersScreen s;
    UIRunCounters* c = s.counters;
    const UIRunCountersTuning t;
    // Sets a known value of 0 first; without it the 3 that follows might not count as a rise.
    QueueEnergy(0, 3);
    ASSERT_TRUE(s.Idle());
    QueueEnergy(3, 3);
    // Two frames are enough to start the flash but far too few to end it: shrinking from 4 at 4
    // per second, the label needs half a second to get down to 2.
    s.battle().Step(2);
    EXPECT_EQ(c->energyT->text, "3/3");
    EXPECT_GT(CountersScreen::Scale(c->energyT), 2.0f) << "a rise flashes the label";
    ASSERT_TRUE(s.Idle());
    // The action may end only with the label back at its normal size, otherwise it would stay
    // enlarged until the next rise.
    EXPECT_FLOAT_EQ(CountersScreen::Scale(c->energyT), 1.0f);

    // A fall shows the value and lets the queue go on at once.
    QueueEnergy(2, 3);
    s.battle().Step(2);
    EXPECT_EQ(c->energyT->text, "2/3");
    EXPECT_FLOAT_EQ(CountersScreen::Scale(c->energyT), 1.0f);
    EXPECT_FALSE(s.ui()->HaveUIAction());

    // The picture depends on the value alone: 0 switches to the empty sprite, and 1 is already
    // enough to bring the usual one back.
    QueueEnergy(0, 3);
    ASSERT_TRUE(s.Idle());
    EXPECT_EQ(c->energyI->sprite, t.noEnergySprite);
    QueueEnergy(1, 3);
    ASSERT_TRUE(s.Idle());
    EXPECT_EQ(c->energyI->sprite, t.energySprite);
}

TEST(RunCounters, AFlashLastsAsLongAt30AsAt144FramesPerSecond) {
    double lasted[2] = {};
    const float rates[2] = {1.0f / 30, 1.0f / 144};
    for (int i = 0; i < 2; ++i) {
        // A new screen for each rate, so the second run starts from the same state as the first.
        // Setting the energy to 0 runs at the harness's own step; only the flash is played at the
        // rate under test.
        CountersScreen s;
        QueueEnergy(0, 3);
        ASSERT_TRUE(s.Idle());
        QueueEnergy(3, 3);
        lasted[i] = s.BusyFor(rates[i]);
        ASSERT_GT(lasted[i], 0) << "the flash ends its action";
    }
    // From scale 4 down to 1 at 4 per second.
    EXPECT_NEAR(lasted[0], 0.75, 2.0 / 30);
    // 0.75 s is 108 frames at 144 per second but 22.5 at 30, so the slower run can only end on a
    // whole frame later or earlier. Two slow frames, about 0.067 s, allow for that, while a flash
    // counted in frames would differ by far more.
    EXPECT_NEAR(lasted[0], lasted[1], 2.0 / 30);
}

TEST(RunCounters, ARiseDuringAFlashStartsTheFlashAgainFromItsFullSize) {
    CountersScreen s;
    QueueEnergy(0, 3);
    ASSERT_TRUE(s.Idle());
    // Calls the counter directly instead of through the queue, because queued actions that wait
    // for their handler would not overlap. Both calls are rises, 0 to 1 and 1 to 2, and both
    // return true.
    EXPECT_TRUE(s.counters->ShowEnergy(1, 3, false));
    // Eight frames let the label shrink visibly without reaching 1, so a restart can be told from
    // a flash that merely goes on.
    s.battle().Step(8);
    const float shrunk = CountersScreen::Scale(s.counters->energyT);
    EXPECT_TRUE(s.counters->ShowEnergy(2, 3, false));
    EXPECT_GT(CountersScreen::Scale(s.counters->energyT), shrunk);
    EXPECT_FLOAT_EQ(CountersScreen::Scale(s.counters->energyT),
                    UIRunCountersTuning{}.energyFlashScale);
    ASSERT_TRUE(s.Idle());
    EXPECT_EQ(s.counters->energyT->text, "2/3");
}

TEST(RunCounters, CoinChangesFloatInTheirColourAndZeroOnlySetsTheLabel) {
    struct Case {
        int coin, change;
        std::string shown;
    };
    for (const Case& c :
         {Case{15, 15, "<color=#FFC11B>+15</color>"}, Case{0, -15, "<color=#8C1902>-15</color>"}}) {
        // Each change gets its own screen, so the "Change" object found below can only come from
        // this case.
        CountersScreen s;
        s.ui()->ShowCoin(c.coin, c.change);
        s.battle().Step(2);
        engine::GameObject* header = s.ui()->publicInfoT.Get();
        ASSERT_NE(header, nullptr);
        engine::GameObject* pop = header->FindChild("Change");
        ASSERT_NE(pop, nullptr) << "the change floats under the header";
        EXPECT_EQ(pop->GetComponent<engine::Text>()->text, c.shown);
        // moveCount is above 0 while the change floats and must be back at 0 once it is gone. A
        // count left over would hold up whatever waits for it.
        EXPECT_GT(s.ui()->moveCount, 0) << "the reward row waits for the coins";
        ASSERT_TRUE(s.Idle());
        EXPECT_EQ(header->FindChild("Change"), nullptr);
        EXPECT_EQ(s.counters->coinT->text, std::to_string(c.coin));
        EXPECT_EQ(s.ui()->moveCount, 0);
    }
    CountersScreen s;
    s.ui()->ShowCoin(42, 0);
    // Checked without a step: with no change to float, the label is set within the call itself.
    EXPECT_EQ(s.counters->coinT->text, "42");
    EXPECT_FALSE(s.ui()->HaveUIAction()) << "a change of 0 queues nothing";
}

TEST(RunCounters, TheExperienceBarFollowsTheLevelAndALevelWithoutCostShowsEmpty) {
    CountersScreen s;
    // Level, cost and points held: 2 of 8 fills the bar to 0.25. In the second payload the cost is
    // 0, and the bar has to show 0 instead of dividing 3 by it.
    EventManager::UIAction(EXPPayload{2, 8, 2}, kUIWaitForHandler);
    ASSERT_TRUE(s.Idle());
    EXPECT_EQ(s.counters->levelText->text, "LV:2");
    EXPECT_FLOAT_EQ(s.counters->expSlider->fillAmount, 0.25f);
    EventManager::UIAction(EXPPayload{5, 0, 3}, kUIWaitForHandler);
    ASSERT_TRUE(s.Idle());
    EXPECT_EQ(s.counters->levelText->text, "LV:5");
    EXPECT_FLOAT_EQ(s.counters->expSlider->fillAmount, 0.0f);

    EventManager::UIAction(PopEXPPayload{3}, kUIWaitForHandler);
    s.battle().Step(2);
    // The gain floats under the bar's background, not under the run header as coins do, and its
    // text carries no colour tag.
    engine::GameObject* pop = s.counters->expBGImage->gameObject()->FindChild("Change");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->GetComponent<engine::Text>()->text, "+3");
    ASSERT_TRUE(s.Idle());
}

TEST(RunCounters, ActionsEndWhenTheCountersGoAwayMidAnimation) {
    CountersScreen s;
    QueueEnergy(0, 3);
    ASSERT_TRUE(s.Idle());
    QueueEnergy(3, 3);
    s.ui()->ShowCoin(9, 9);
    EventManager::UIAction(PopEXPPayload{2}, kUIWaitForHandler);
    s.battle().Step(3);
    // Makes sure that work is still pending when the counters are destroyed; with an empty queue
    // the rest of the test would prove nothing.
    ASSERT_TRUE(s.ui()->HaveUIAction());
    engine::Destroy(s.counters->gameObject());
    EXPECT_TRUE(s.Idle()) << "the queue never waits for a counter that is gone";
    EXPECT_EQ(s.ui()->moveCount, 0);
}

TEST(RunCounters, PressingTheEnergyOrExperienceExplainsIt) {
    CountersScreen s;
    s.battle().game->playerLevel = 3;
    s.battle().game->remainExp = 4;
    s.battle().game->maxExp = 10;
    // The texts are built from the game manager's values at the time of the call, so the fields
    // above have to be set first. Passing true asks for the experience text, here level 3 with 4
    // of 10 points.
    auto [expTitle, expText] = UICounterInfo::Texts(true);
    EXPECT_NE(expTitle.find("Level 3"), std::string::npos) << expTitle;
    EXPECT_NE(expText.find("4/10"), std::string::npos) << expText;

    auto* info = s.counters->energyI->gameObject()->GetComponent<UICounterInfo>();
    ASSERT_NE(info, nullptr);
    // The handlers are called directly with blank event data, so this covers the opening and
    // closing but not whether a real press would hit the icon.
    info->OnPointerDown({});
    EXPECT_TRUE(info->info) << "a press opens the explanation";
    info->OnPointerUp({});
    // The reference is read after one frame, which gives the box time to be removed.
    s.battle().Step();
    EXPECT_FALSE(info->info);
}

}  // namespace
}  // namespace tovran::test

namespace tovran::test {
namespace {

// Positions are offsets from the canvas's middle. Three cards of 100 with gaps of 20 step by 120
// and start at -120, ending at 120. Five cards of 200 do not fit into 600, so the step drops to
// (600 - 200) / 6, about 66.7, and the cards overlap.
TEST(RewardCards, ARowIsCentredWhenItFitsAndSpreadEvenlyWhenItDoesNot) {
    struct Case {
        float width, gap, canvas;
        int n;
        float first, step;
    };
    for (const Case& c : {Case{100, 20, 1000, 3, -120, 120},           // 3 cards fit, centred
                          Case{100, 20, 1000, 1, 0, 120},              // one card in the middle
                          Case{200, 20, 600, 5, -100, 400.0f / 6}}) {  // too many: spread
        const RewardRowLayout row = UIManager::LayOutRewardRow(c.width, c.gap, c.canvas, c.n);
        EXPECT_FLOAT_EQ(row.first, c.first) << c.n << " cards on " << c.canvas;
        EXPECT_FLOAT_EQ(row.step, c.step) << c.n << " cards on " << c.canvas;
    }
}

TEST(RewardCards, ShopCardsAreShownInARowAndFlyToTheDeckButton) {
    CountersScreen s;
    const ItemList cards = {s.battle().deck.at(0), s.battle().deck.at(1)};
    s.ui()->ShowRewardCards(cards);
    s.battle().Step();
    int views = 0;
    // The views are direct children of the canvas, so counting the children that carry a UIItem
    // counts the cards on show.
    for (const auto& child : s.screen.canvas()->children())
        if (child->GetComponent<UIItem>()) ++views;
    EXPECT_EQ(views, 2);
    // The row counts as one move however many cards it holds: two views, but a count of 1. The
    // count returns to 0 only when both have gone.
    EXPECT_EQ(s.ui()->moveCount, 1) << "panels wait for the cards";
    ASSERT_TRUE(s.battle().RunUntil([&] { return s.ui()->moveCount == 0; }, 1500));
    for (const auto& child : s.screen.canvas()->children())
        EXPECT_EQ(child->GetComponent<UIItem>(), nullptr) << "every view has arrived and gone";
}

TEST(RewardCards, ABattleRewardGoesThroughTheQueueOnlyOnceTheRowHasEnded) {
    CountersScreen s;
    const ItemPtr card = s.battle().deck.at(0);
    // A reward row whose choice is still open: the card flies at once.
    engine::GameObject* rowObject = engine::GameObject::Create("Row");
    UIChoose* row = rowObject->AddComponent<UIChoose>();
    // The row counts as open while choosedCount is below chooseCount; 1 of 2 here, then 2 of 2
    // further down.
    row->chooseCount = 2;
    row->choosedCount = 1;
    s.ui()->chooseRewardPanel.Reset(row);
    s.ui()->ShowFightRewardUIItem(card, {5, 6, 0});
    EXPECT_EQ(s.ui()->GetRewardPosition(), (engine::Vec3{5, 6, 0}));
    // No MoveCard action may be queued while the row is open; the position given is remembered and
    // the card moves outside the queue.
    EXPECT_FALSE(s.ui()->HaveAction(UIActionType::MoveCard));
    ASSERT_TRUE(s.Idle());
    // The row has ended: the move waits its turn in the queue.
    row->choosedCount = 2;
    s.ui()->ShowFightRewardUIItem(card, {0, 0, 0});
    EXPECT_TRUE(s.ui()->HaveAction(UIActionType::MoveCard));
    ASSERT_TRUE(s.Idle());
    // The row was created by the test outside the canvas, so the test also removes it.
    engine::Destroy(rowObject);
}

}  // namespace
}  // namespace tovran::test
