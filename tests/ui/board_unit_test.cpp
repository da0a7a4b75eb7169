// The board on screen with the fixture battle: the unit widgets made from
// their template on template cells, the battle panel with its pile stacks,
// all drawn offscreen. What a player sees is asserted: the numbers, badges
// and buff icons of a unit, the animations of the queued unit actions and
// that each ends its action exactly once, the cards under a unit, the pile
// stacks and their explanation, the speech bubble and the buff hints.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "board_screen.h"
#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "data/Buff.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/screen/BoardCells.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIBuff.h"
#include "ui/battle/UICardBox.h"
#include "ui/battle/UIDamage.h"
#include "ui/battle/UIDefence.h"
#include "ui/battle/UIFightBoard.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UIFightUnitTuning.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

using AT = AttributeType;
using engine::Vec2;
using engine::Vec3;

// Attribute changes here go through UpdateStatus and are read once the UI queue has drained, while
// buffs are written straight into the unit's list and are read after a plain frame.
TEST(BoardUnit, NumbersBadgesAndBuffIconsFollowTheUnitsStatus) {
    BoardScreen s;
    // Starting the battle queues work of its own. Without this wait the checks below could read a
    // widget that is still catching up.
    ASSERT_TRUE(s.Settle());
    const UnitPtr e = s.battle().enemies.front();
    UIFightUnit* w = s.Widget(e);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->hpText && w->attackT);
    EXPECT_EQ(w->gameObject()->parent(), e->slot->gameObject()) << "the widget stands on its cell";
    // The cast drops any fraction, so the expected string is a whole number, as on the label.
    EXPECT_EQ(w->hpText->text, std::to_string(static_cast<int>(e->GetAttribute(AT::HealthPoint))));

    // Damage and attack.
    e->SetBasicAttribute(AT::HealthPoint, 3);
    e->SetBasicAttribute(AT::Damage, 9);
    e->UpdateStatus();
    // Idle gives the queue up to 600 frames to empty; the labels are read only after that.
    ASSERT_TRUE(s.Idle());
    EXPECT_EQ(w->hpText->text, "3");
    EXPECT_EQ(w->attackT->text, "9");

    // Keyword badges: a stacked one comes and goes, iron defence swaps the
    // life badge's picture, a fixed one is shown.
    e->SetBasicAttribute(AT::KeyWordTaunt, 1);
    e->SetBasicAttribute(AT::KeyWordIronDefense, 1);
    // Taunt and iron defence are cleared again below, but this one stays set for the rest of the
    // test.
    e->SetBasicAttribute(AT::KeyWordDeathrattle, 1);
    e->UpdateStatus();
    ASSERT_TRUE(s.Idle());
    engine::GameObject* taunt = w->AttributeBadge(AT::KeyWordTaunt);
    ASSERT_NE(taunt, nullptr);
    EXPECT_EQ(taunt->GetComponent<engine::Image>()->sprite, s.tune().tauntSprite);
    EXPECT_EQ(w->hpImage->sprite, s.tune().ironDefenseSprite);
    EXPECT_TRUE(w->deathrattleImage->gameObject()->activeSelf());
    e->SetBasicAttribute(AT::KeyWordTaunt, 0);
    e->SetBasicAttribute(AT::KeyWordIronDefense, 0);
    e->UpdateStatus();
    ASSERT_TRUE(s.Idle());
    // An empty queue does not by itself mean the badge has been taken away, so two more frames
    // pass before the lookup.
    s.battle().Step(2);
    EXPECT_EQ(w->AttributeBadge(AT::KeyWordTaunt), nullptr);
    EXPECT_EQ(w->hpImage->sprite, s.tune().hpSprite);

    // Buffs: added, counted down, gone; the row stays centred.
    e->buffs.push_back(ShownBuff(1, 2, BuffType::Buff));
    e->buffs.push_back(ShownBuff(2, -3, BuffType::DeBuff));
    // No UpdateStatus and no queued action follows the two push_backs: the widget has to notice
    // the changed list within a single frame.
    s.battle().Step();
    ASSERT_EQ(w->uiBuffs.size(), 2u);
    // One icon's width plus the gap. With a width of 20 and a gap of 4 the step is 24, so two
    // icons centred on the unit sit at -12 and 12, and a single one at 0.
    const float step = s.tune().buffSize.x + s.tune().buffOffset;
    EXPECT_FLOAT_EQ(BoardScreen::Local(w->uiBuffs[0]->gameObject()).x, -step / 2);
    EXPECT_FLOAT_EQ(BoardScreen::Local(w->uiBuffs[1]->gameObject()).x, step / 2);
    EXPECT_EQ(w->uiBuffs[0]->durationT->text, "2");
    EXPECT_EQ(w->uiBuffs[1]->durationT->text, "3") << "a negative count shows its size";
    EXPECT_EQ(w->uiBuffs[1]->durationT->color, s.tune().debuffColor);
    e->buffs[0]->times = 1;
    s.battle().Step();
    EXPECT_EQ(w->uiBuffs[0]->durationT->text, "1");
    // Erasing the first buff rather than the last shows that the right icon goes: the survivor
    // must carry ID 2 and move from step / 2 to the centre.
    e->buffs.erase(e->buffs.begin());
    s.battle().Step();
    ASSERT_EQ(w->uiBuffs.size(), 1u);
    EXPECT_FLOAT_EQ(BoardScreen::Local(w->uiBuffs[0]->gameObject()).x, 0);
    EXPECT_EQ(w->uiBuffs[0]->buff->ID, 2);

    // The player's widget hides its badges rather than losing them: a
    // number sent later is still written.
    UIFightUnit* player = s.Widget(s.battle().player);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->attackImage->gameObject()->activeSelf());
    // Called directly on the widget, so the text is there at once without a frame. The label has
    // to stay linked while its badge is inactive.
    player->UpdateUnitAttack(4);
    EXPECT_EQ(player->attackT->text, "4");
}

// How an animation's action is played out.
enum class Kind { Attack, SecondAttack, Hit, Slide, BossDrop, NoSuchRow };
// One row of the case table below. The name becomes the end of the test's name, so it must be
// unique and made of letters, digits or underscores only.
struct AnimationCase {
    const char* name;
    Kind kind;
    int destroyAfter;  // frames after the start; -1: played to its end
};

class BoardUnitAnimation : public ::testing::TestWithParam<AnimationCase> {};

// Queues one animation (two for SecondAttack) with an empty delay behind it and steps until the
// queue drains. A missing end shows as a stalled queue or a count left above 0, a surplus one as a
// logged message.
TEST_P(BoardUnitAnimation, EndsItsActionExactlyOnce) {
    const AnimationCase& c = GetParam();
    BoardScreen s(TwoColumns());
    ASSERT_TRUE(s.Settle());
    const std::vector<UnitPtr>& enemies = s.battle().enemies;
    // Set in every case, but it matters only for BossDrop, the one kind that picks this unit as
    // its actor.
    enemies[2]->SetBasicAttribute(AT::UnitTypeBoss, 1);
    // The two row moves need a unit that is not already at the front, so they take the one in row
    // 1 of column 0. The boss stands in row 1 of column 1, and the attack and hit cases use the
    // front unit.
    const UnitPtr actor = c.kind == Kind::Slide || c.kind == Kind::NoSuchRow ? enemies[1]
                          : c.kind == Kind::BossDrop                         ? enemies[2]
                                                                             : enemies[0];
    UIFightUnit* w = s.Widget(actor);
    ASSERT_NE(w, nullptr);
    // Turns empty once the widget is destroyed. The raw pointer w would dangle then, so the loop
    // goes through this reference.
    engine::Ref<UIFightUnit> ref(w);
    // Opened after Settle, so that only messages from the queued action are searched.
    engine::LogCapture log;
    switch (c.kind) {
        case Kind::Attack:
            EventManager::UIAction(AttackActionPayload{actor->objectID}, kUIWaitForHandler);
            break;
        case Kind::SecondAttack:
            // Both attacks are queued before a frame runs. The second may start as soon as the
            // first reports its end, which is before the first one's return has finished, so the
            // widget can be caught on its way home.
            EventManager::UIAction(AttackActionPayload{actor->objectID}, kUIWaitForHandler);
            EventManager::UIAction(AttackActionPayload{actor->objectID}, kUIWaitForHandler);
            break;
        case Kind::Hit:
            EventManager::UIAction(UnderAttackPayload{actor->objectID}, kUIWaitForHandler);
            break;
        case Kind::Slide:
        case Kind::BossDrop:
            EventManager::UIAction(DropOutUnitPayload{actor->objectID, 0}, kUIWaitForHandler);
            break;
        case Kind::NoSuchRow:
            // The board has no row 9, so there is nothing to animate, yet the action must still
            // report its end or the queue would wait for good.
            EventManager::UIAction(DropOutUnitPayload{actor->objectID, 9}, kUIWaitForHandler);
            break;
    }
    // The queue goes on after it: this one starts only once the end is reported.
    EventManager::UIAction(ActionDelayPayload{}, 0);
    bool animated = false;
    // The second half of the condition keeps the loop going after the queue is empty until the
    // destroy frame has been reached. AttackDestroyedReturning needs that: its widget goes at
    // frame 20, when the queue may already have moved on. With -1 that half is never true.
    for (int frame = 0; frame < 600 && (s.ui()->HaveUIAction() || frame <= c.destroyAfter);
         ++frame) {
        if (UIFightUnit* live = ref.Get())
            animated |= live->AttackRunning() || live->HitRunning() || live->DropRunning();
        // Runs after the sample and before the step, so a value of 3 destroys the widget after
        // exactly three steps, and the fourth step is the first without it.
        if (frame == c.destroyAfter && ref) ref->Destroy();
        s.battle().Step();
    }
    EXPECT_FALSE(s.ui()->HaveUIAction()) << "the queue stalled";
    // Both counts have to be back at 0, otherwise a later action would still be held by one that
    // is over.
    EXPECT_EQ(s.ui()->pauseActionCount, 0);
    EXPECT_EQ(s.ui()->noPauseActionCount, 0);
    EXPECT_FALSE(log.Contains("more ends than started")) << "an end was reported twice";
    // Keeps a case from passing because nothing was played. It also sets a limit on the start:
    // HitDestroyed samples after 0, 1 and 2 steps, so the hit must be running by the last of
    // these.
    EXPECT_EQ(animated, c.kind != Kind::NoSuchRow);
    // The widget is gone in these cases, so the test has to return before the checks below use w.
    if (c.destroyAfter >= 0) {
        s.battle().Step();
        EXPECT_FALSE(ref) << "the widget is gone";
        return;
    }
    ASSERT_TRUE(ref);
    s.battle().Step(60);  // the attack's return runs after its end
    // Drops are expected in row 0 of the actor's column, the row named in the payload: cell (0, 0)
    // for the slide and (1, 0) for the boss. The other kinds must end on the cell the actor
    // already had.
    Slot* home = c.kind == Kind::Slide      ? s.battle().slots->GetSlot(0, 0)
                 : c.kind == Kind::BossDrop ? s.battle().slots->GetSlot(1, 0)
                                            : actor->slot.Get();
    EXPECT_EQ(w->gameObject()->parent(), home->gameObject()) << "it rests on its cell";
    // An animation that scales the widget must put the scale back; the tolerance allows for
    // rounding.
    EXPECT_NEAR(w->transform()->localScale().x, 1, 1e-4f);
}

// Each animation is played to its end and, apart from SecondAttack and NoSuchRow, also cut short
// by destroying its widget. The lambda names the runs after the rows, so one can be picked with a
// filter such as *HitDestroyed.
INSTANTIATE_TEST_SUITE_P(Cases, BoardUnitAnimation,
                         ::testing::Values(AnimationCase{"Attack", Kind::Attack, -1},
                                           AnimationCase{"AttackDestroyed", Kind::Attack, 3},
                                           AnimationCase{"AttackDestroyedReturning", Kind::Attack,
                                                         20},
                                           AnimationCase{"SecondAttack", Kind::SecondAttack, -1},
                                           AnimationCase{"Hit", Kind::Hit, -1},
                                           AnimationCase{"HitDestroyed", Kind::Hit, 2},
                                           AnimationCase{"Slide", Kind::Slide, -1},
                                           AnimationCase{"SlideDestroyed", Kind::Slide, 3},
                                           AnimationCase{"BossDrop", Kind::BossDrop, -1},
                                           AnimationCase{"BossDropDestroyed", Kind::BossDrop, 10},
                                           AnimationCase{"NoSuchRow", Kind::NoSuchRow, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Game time from queueing an attack until the queue may go on, at a frame rate.
double AttackLunge(float frameSeconds) {
    // Each call builds its own battle, so the two frame rates start from the same state.
    BoardScreen s(TwoColumns());
    // ASSERT macros cannot be used in a function that returns a value. The -1 makes the caller's
    // ASSERT_GT fail instead.
    if (!s.Settle()) return -1;
    EventManager::UIAction(AttackActionPayload{s.battle().enemies[0]->objectID}, kUIWaitForHandler);
    EventManager::UIAction(ActionDelayPayload{}, 0);
    const double start = engine::Time::time;
    // Steps the engine directly because the frame length has to vary; the harness's own Step is
    // given a number of frames.
    for (int i = 0; i < 2000 && s.ui()->HaveUIAction(); ++i) s.battle().engine().Step(frameSeconds);
    return engine::Time::time - start;
}

TEST(BoardUnit, AnAttackLastsAsLongAt30AsAt144FramesPerSecond) {
    const double slow = AttackLunge(1.0f / 30);
    const double fast = AttackLunge(1.0f / 144);
    ASSERT_GT(slow, 0);
    ASSERT_GT(fast, 0);
    // The end is only seen on a frame boundary, so two slow frames, about 0.067 s, are allowed.
    // Motion counted in frames would miss by far more: 9 frames last 0.3 s at 30 per second but
    // only 0.0625 s at 144.
    EXPECT_NEAR(slow, fast, 2.0 / 30) << "motion is per second, not per frame";
}

TEST(BoardUnit, ADeathPullsTheColumnForwardAndEveryActionEndsOnce) {
    // The front unit gets 5 health against 20 for the one behind, so that a single strike kills
    // it.
    BoardScreen s({{301, 0, 5, 1, 3, false, 0}, {302, 1, 20, 1, 2, false, 0}});
    ASSERT_TRUE(s.Settle());
    const UnitPtr front = s.battle().enemies[0];
    const UnitPtr behind = s.battle().enemies[1];
    engine::Ref<UIFightUnit> dying(s.Widget(front));
    UIFightUnit* pulled = s.Widget(behind);
    ItemPtr strike;
    for (const ItemPtr& c : s.battle().cards->handCards)
        if (c->ID == BattleHarness::kStrikeCard) strike = c;
    // The strike has to be in the opening hand; without it there is no card to play and the test
    // stops here.
    ASSERT_NE(strike, nullptr);
    engine::LogCapture log;
    // Cleared so that a drop logged during the battle's start cannot pass for the one this death
    // causes.
    s.battle().uiLog.clear();
    EventManager::PlayCard(strike, front, AT::None);
    // Waiting for the dying widget alone would be too early, since the move of the unit behind may
    // still be queued or running.
    ASSERT_TRUE(s.battle().RunUntil([&] { return !dying && !s.ui()->HaveUIAction(); }, 900));
    bool dropped = false;
    // A log line begins with the action type's number and a space. rfind with position 0 tests
    // only the start of the line, and the space keeps a type 7 from matching a line that begins
    // with 71.
    for (const std::string& line : s.battle().uiLog)
        dropped |=
            line.rfind(std::to_string(static_cast<int>(UIActionType::DropOutUnit)) + " ", 0) == 0;
    EXPECT_TRUE(dropped) << "the unit behind was moved forward";
    s.battle().Step();
    // This is the cell the dead unit stood on.
    EXPECT_EQ(pulled->gameObject()->parent(), s.battle().slots->GetSlot(0, 0)->gameObject());
    EXPECT_FALSE(log.Contains("more ends than started"));
    EXPECT_EQ(s.ui()->pauseActionCount, 0);
}

TEST(BoardUnit, CardsUnderAnEnemyAreLaidOutUnderItAndStayOnTheCellWhenItDies) {
    BoardScreen s;
    ASSERT_TRUE(s.Settle());
    const UnitPtr e = s.battle().enemies.front();
    UIFightUnit* w = s.Widget(e);
    const UIFightUnitTuning& t = s.tune();
    ItemList under;
    // Two cards more than the cap, enough for both sizes tested past it.
    for (int i = 0; i < t.underCap + 2; ++i)
        under.push_back(
            s.battle().MakeCard(8900 + i, CardAbilityType::Attack, 1, {BattleHarness::kStrike}));
    auto layOut = [&](size_t n) {
        // PutCardUnder takes no arguments, so the unit's card list has to be in place before it is
        // called. Cards that already have a widget are skipped, which lets layOut be called again
        // with a larger n without making a second widget for any card.
        s.battle().cards->unitCards[e->objectID] = ItemList(under.begin(), under.begin() + n);
        for (size_t i = 0; i < n; ++i)
            if (!under[i]->uiFightItem) s.ui()->ShowCardsUnder({under[i]}, e->slot->gameObject());
        w->PutCardUnder();
    };
    layOut(3);
    EXPECT_EQ(w->underCards.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        auto* card = under[static_cast<size_t>(k)]->uiFightItem.As<UIFightItem>().Get();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->gameObject()->parent(), e->slot->gameObject());
        // The first card lies at underCardPosition.y and each further one is a step on. With a
        // position of -5 and a step of 10 the three lie at -5, 5 and 15, and the unit itself at
        // 30.
        EXPECT_FLOAT_EQ(BoardScreen::Local(card->gameObject()).y,
                        t.underOffset * static_cast<float>(k) + t.underCardPosition.y);
        EXPECT_LT(card->gameObject()->GetSiblingIndex(), w->gameObject()->GetSiblingIndex())
            << "cards lie behind the unit";
    }
    EXPECT_FLOAT_EQ(BoardScreen::Local(w->gameObject()).y, t.underOffset * 3);
    // Past the cap the stack stops growing, and the widget stays one step
    // above it whether one or two cards lie past the cap.
    for (size_t n : {static_cast<size_t>(t.underCap + 1), static_cast<size_t>(t.underCap + 2)}) {
        layOut(n);
        // The offset is held at underCap + 1 steps. With a cap of 5, both 6 and 7 cards put the
        // widget at 6 steps.
        EXPECT_FLOAT_EQ(BoardScreen::Local(w->gameObject()).y,
                        t.underOffset * static_cast<float>(t.underCap + 1))
            << n << " cards";
    }
    // The unit dies: its widget goes, the cards' widgets stay on the cell.
    engine::Ref<UIFightUnit> ref(w);
    // Starts the widget's own death directly instead of playing a card, and w must not be used
    // once ref is empty.
    w->PlayAnimationDestroy();
    ASSERT_TRUE(s.battle().RunUntil([&] { return !ref; }, 300));
    // Goes over all the cards, those past the cap included.
    for (const ItemPtr& c : under) {
        ASSERT_TRUE(c->uiFightItem);
        EXPECT_EQ(c->uiFightItem->gameObject()->parent(), e->slot->gameObject());
    }
}

TEST(PileStack, HeightAndCountFollowDrawsDiscardsAndReshuffles) {
    BoardScreen s;
    ASSERT_TRUE(s.Settle());
    auto* library = s.panel->libraryCardBox->GetComponentInChildren<UICardBox>();
    auto* discard = s.panel->discardCardBox->GetComponentInChildren<UICardBox>();
    ASSERT_TRUE(library && discard);
    CardManager* cards = s.battle().cards;
    // The label gives the true number of cards, while the stack draws at most 15 backs: 40 cards
    // read "40" over 15 backs.
    auto shows = [&](UICardBox* box, engine::Text* label, size_t n) {
        EXPECT_EQ(label->text, std::to_string(n));
        EXPECT_EQ(box->decks.size(), std::min<size_t>(n, 15)) << n << " cards";
    };
    s.battle().Step(2);
    shows(library, s.panel->libraryCountT.Get(), cards->libraryCards.size());

    // Piles of 0, 1, 15 and 40 cards show 0, 1, 15 and 15 backs.
    ItemList spare;
    for (int i = 0; i < 40; ++i)
        spare.push_back(
            s.battle().MakeCard(8800 + i, CardAbilityType::Attack, 1, {BattleHarness::kStrike}));
    // Emptied so that the moves below start from a known 0 cards in this pile.
    cards->discardCards.clear();
    for (size_t n : {0u, 1u, 15u, 40u}) {
        cards->libraryCards.assign(spare.begin(), spare.begin() + static_cast<long>(n));
        s.battle().Step(2);
        shows(library, s.panel->libraryCountT.Get(), n);
    }
    // Cards leave the life pile for the armour pile, then a reshuffle brings
    // them all back.
    auto move = [](ItemList& from, ItemList& to, size_t n) {
        for (size_t i = 0; i < n && !from.empty(); ++i) {
            to.push_back(from.back());
            from.pop_back();
        }
    };
    // Takes 35 of the 40 cards left by the last round of the loop, leaving 5. Moving 30 back then
    // gives 5 and 35 the other way round.
    move(cards->libraryCards, cards->discardCards, 35);
    s.battle().Step(2);
    shows(library, s.panel->libraryCountT.Get(), 5);
    shows(discard, s.panel->discardCountT.Get(), 35);
    move(cards->discardCards, cards->libraryCards, 30);
    s.battle().Step(2);
    shows(discard, s.panel->discardCountT.Get(), 5);
    shows(library, s.panel->libraryCountT.Get(), 35);
    // Shrinking puts backs in the pool; growing takes them back.
    const int made = discard->createdCount;
    move(cards->discardCards, cards->libraryCards, 2);
    s.battle().Step(2);
    EXPECT_EQ(discard->decks.size(), 3u);
    move(cards->libraryCards, cards->discardCards, 2);
    s.battle().Step(2);
    EXPECT_EQ(discard->decks.size(), 5u);
    EXPECT_EQ(discard->createdCount, made) << "the backs come from the pool";
    move(cards->libraryCards, cards->discardCards, 30);
    s.battle().Step(2);
    // The library held 35 cards and gave up 30. The discard pile is back at 35 and shows 15 backs,
    // so indexes 1 to 4 below exist in both stacks.
    ASSERT_EQ(library->decks.size(), 5u);
    // The life pile leans left, the armour pile right, each back drawn over
    // the one below.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_LT(BoardScreen::Local(library->decks[i]->gameObject()).x,
                  BoardScreen::Local(library->decks[i - 1]->gameObject()).x);
        EXPECT_GT(BoardScreen::Local(discard->decks[i]->gameObject()).x,
                  BoardScreen::Local(discard->decks[i - 1]->gameObject()).x);
        EXPECT_GT(BoardScreen::Local(discard->decks[i]->gameObject()).y,
                  BoardScreen::Local(discard->decks[i - 1]->gameObject()).y);
        EXPECT_GT(discard->decks[i]->gameObject()->GetSiblingIndex(),
                  discard->decks[i - 1]->gameObject()->GetSiblingIndex());
    }
}

// The pointer handlers are called directly and no frame is stepped in between, so the explanation
// has to open and close within the call itself.
TEST(PileButton, APressExplainsThePileUntilReleaseOrItsOwnPileRunsEmpty) {
    BoardScreen s;
    ASSERT_TRUE(s.Settle());
    auto* life = s.panel->libraryCardBox->GetComponent<UILibraryButton>();
    auto* armour = s.panel->discardCardBox->GetComponent<UIDefence>();
    ASSERT_TRUE(life && armour);
    ASSERT_EQ(s.ui()->libraryButton.Get(), life);

    const engine::PointerEvent press;
    life->OnPointerDown(press);
    ASSERT_TRUE(life->info);
    auto* title = life->info->FindChild("Title")->GetComponent<engine::Text>();
    auto* desc = life->info->FindChild("Desc")->GetComponent<engine::Text>();
    // The text key itself appears in the label. The title is searched for it because a colour tag
    // is wrapped around it, whereas the description must equal its key exactly.
    EXPECT_NE(title->text.find("UI353"), std::string::npos) << title->text;
    EXPECT_NE(title->text.find("<color=#"), std::string::npos) << "the title is coloured";
    EXPECT_EQ(desc->text, "UI354");
    life->OnPointerUp(press);
    EXPECT_FALSE(life->info) << "released: closed";
    life->OnPointerDown(press);
    // Leaving the button must close the explanation without any release having come first.
    life->OnPointerExit(press);
    EXPECT_FALSE(life->info) << "left: closed";

    armour->OnPointerDown(press);
    ASSERT_TRUE(armour->info);
    EXPECT_NE(armour->info->FindChild("Title")->GetComponent<engine::Text>()->text.find("UI347"),
              std::string::npos);
    // Both buttons can hear of an emptied pile, so the armour button has to check the type:
    // Library must leave it alone and Discard must close it.
    EventManager::OnEmptyStack(CardBoxType::Library);
    EXPECT_TRUE(armour->info) << "the other pile running empty leaves it open";
    EventManager::OnEmptyStack(CardBoxType::Discard);
    EXPECT_FALSE(armour->info);
}

TEST(PileButton, TheLiveTopCardLiesOnTheStackAndLeavesTheCardsOwnWidgetLinked) {
    BoardScreen s;
    ASSERT_TRUE(s.Settle());
    auto* life = s.panel->libraryCardBox->GetComponent<UILibraryButton>();
    ASSERT_FALSE(s.battle().cards->handCards.empty());
    const ItemPtr card = s.battle().cards->handCards.front();
    // A copy of the link taken before the pile shows the same card, to prove later that the card
    // still points to its hand widget.
    const engine::Ref<CardView> handWidget = card->uiFightItem;
    ASSERT_TRUE(handWidget);
    // The argument is a change, not a total: with 8 on the label it is -2, which leaves 6. The
    // later +3 gives 9, still below the 15 backs a stack can show, so the top back really moves.
    s.panel->ChangeLibraryCardCount(6 - std::stoi(s.panel->libraryCountT->text));
    s.battle().Step();

    life->ShowFightItem(card, true);
    UIFightItem* live = life->uiFightItem.Get();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(card->uiFightItem.Get(), handWidget.Get()) << "the hand widget stays the card's";
    EXPECT_TRUE(life->canPlay);
    auto* box = life->cardBox.Get();
    const Vec3 top = box->Top()->gameObject()->transform()->position();
    EXPECT_NEAR(live->transform()->position().x, top.x, 1e-3f);
    EXPECT_NEAR(live->transform()->position().y, top.y, 1e-3f);
    // Shown again, its raised height is its rest height, not one more lift.
    life->ShowFightItem(card, true);
    EXPECT_FLOAT_EQ(live->largePosY, live->normalPosition.y);
    EXPECT_EQ(life->uiFightItem.Get(), live) << "the live widget is reused";
    // The pile grows: the live card stays on the top back.
    s.panel->ChangeLibraryCardCount(3);
    s.battle().Step();
    const Vec3 newTop = box->Top()->gameObject()->transform()->position();
    EXPECT_NEAR(live->transform()->position().y, newTop.y, 1e-3f);

    // Hiding only switches the live widget off, so live can still be read here. After
    // DestroyFightItem it must not be touched.
    life->HideFightItem();
    EXPECT_FALSE(live->gameObject()->activeSelf());
    EXPECT_FALSE(life->canPlay);
    life->DestroyFightItem();
    EXPECT_FALSE(life->uiFightItem);
    EXPECT_EQ(card->uiFightItem.Get(), handWidget.Get()) << "destroying it keeps the hand link";
}

TEST(BoardUnit, SpeechLinesQueueOnceAndEachStartsAtTheFullFontSize) {
    BoardScreen s;
    ASSERT_TRUE(s.Settle());
    UIFightUnit* w = s.Widget(s.battle().enemies.front());
    const UIFightUnitTuning& t = s.tune();
    // Sixty times 11 characters makes 660, far more than the bubble holds at full font size.
    std::string longLine;
    for (int i = 0; i < 60; ++i) longLine += "many words ";
    w->ShowDialog(longLine, false);
    w->ShowDialog(longLine, false);
    // The line being shown still counts as an entry, so the size is 1 and not 0.
    EXPECT_EQ(w->dialogTexts.size(), 1u) << "the same line is not queued twice";
    ASSERT_TRUE(w->bubble->activeSelf());
    EXPECT_LT(w->bubbleDialog->fontSize, t.bubbleFontSize) << "a long line is fitted";
    w->ShowDialog("Hi", false);
    // The next line follows when a second is left of the first.
    s.battle().RunUntil([&] { return w->shownDialog == "Hi"; }, 200);
    EXPECT_EQ(w->shownDialog, "Hi");
    EXPECT_EQ(w->bubbleDialog->fontSize, t.bubbleFontSize) << "a short line is not left small";
    // With nothing left in the queue the bubble has to close by itself.
    ASSERT_TRUE(s.battle().RunUntil([&] { return !w->bubble->activeSelf(); }, 300));
    w->ShowDialog("Again", false);
    w->HideDialog();
    EXPECT_FALSE(w->bubble->activeSelf());
}

TEST(BoardUnit, BuffHintsFollowEachOtherAndEndEvenWhenTheirUnitIsGone) {
    BoardScreen s;
    ASSERT_TRUE(s.Settle());
    UIFightUnit* w = s.Widget(s.battle().enemies.front());
    engine::Ref<UIFightUnit> ref(w);
    // Counts the hints now rising. Pooled texts also hang below the board, so moveStart tells the
    // moving ones apart, and isDamage leaves out damage numbers.
    auto shown = [&] {
        int n = 0;
        for (UIDamage* d : s.board->gameObject()->GetComponentsInChildren<UIDamage>())
            n += d->moveStart && !d->isDamage;
        return n;
    };
    for (const char* text : {"A +1", "B +2", "C -1"}) w->ShowBuffHint(text, "buff_1");
    EXPECT_EQ(shown(), 1) << "the first at once";
    // The count takes in the hints still waiting their turn, not just the one on screen.
    EXPECT_EQ(w->buffInfoCount, 3);
    // The harness runs 60 frames a second. Evenly spaced hints must be more than 0.125 s apart for
    // the third to be missing at 0.25 s, and at most 0.225 s apart for it to be there at 0.45 s.
    s.battle().Step(15);  // 0.25 s
    EXPECT_EQ(shown(), 2);
    s.battle().Step(12);  // 0.45 s
    EXPECT_EQ(shown(), 3);
    // A damage number goes to a pool of its own, so the wait below expects three hints and one
    // damage text.
    w->ShowDamage("7", "red");
    // The widget goes while its hints rise: they end on their own.
    w->Destroy();
    s.battle().Step(2);
    EXPECT_FALSE(ref);
    // Both pools belong to the board, which outlives the widget. A text that depended on its unit
    // to finish would never arrive there and the wait would run out.
    ASSERT_TRUE(s.battle().RunUntil(
        [&] { return s.board->loopBuffHints.size() == 3 && s.board->loopDamages.size() == 1; },
        200))
        << "every text ends and goes back to its pool";
    EXPECT_EQ(shown(), 0);
    // A live widget's count comes back to 0 when its hints have ended.
    UIFightUnit* other = s.Widget(s.battle().player);
    other->ShowBuffHint("D +1", "buff_1");
    other->ShowBuffHint("E +1", "buff_1");
    // The player's widget stays alive, so here the count itself can be followed down as each hint
    // ends.
    ASSERT_TRUE(s.battle().RunUntil([&] { return other->buffInfoCount == 0; }, 300));
    EXPECT_EQ(shown(), 0);
}

}  // namespace
}  // namespace tovran::test
