// What the pointer on a board unit shows: the unit's pop-up and the list of
// the cards lying under it, inside the screen in landscape and portrait; the
// glow of the keyword badges; and the summon card's lunge, which ends its
// queued action exactly once on every path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CardManager.h"
#include "battle/SlotManager.h"
#include "board_screen.h"
#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "data/Item.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/battle/UIUnderCardPanel.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIInfo.h"
#include "ui/panels/UIInfoPanel.h"
#include "ui/panels/UIItem.h"

namespace tovran::test {
namespace {

using AT = AttributeType;
using H = BattleHarness;
using engine::Vec2;
using engine::Vec3;

// An axis-aligned box with lo as its smaller corner and hi as its larger one. Inside forgives half
// a unit on each side, so rounding in the layout does not fail a test: against an outer left edge
// of 0, a box starting at -0.4 passes and one starting at -0.6 fails.
struct Bounds {
    Vec2 lo, hi;
    bool Inside(const Bounds& outer) const {
        return lo.x >= outer.lo.x - 0.5f && lo.y >= outer.lo.y - 0.5f &&
               hi.x <= outer.hi.x + 0.5f && hi.y <= outer.hi.y + 0.5f;
    }
};

// Takes two opposite corners and sorts them per axis, so lo stays below hi even for a mirrored
// widget. The other two corners are not read, so the box fits a rotated widget only roughly.
Bounds BoundsOf(engine::GameObject* g) {
    Vec3 c[4];
    engine::RectTransform::Of(g)->GetWorldCorners(c);
    return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
            {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
}

// The board on a landscape or a portrait screen, with the panels'
// templates and the interface manager drawing on the screen's canvas.
struct PointerScreen {
    // The member s is built first, with the two sides of the screen swapped for portrait; the body
    // then works on its finished canvas and interface manager.
    explicit PointerScreen(bool portrait)
        : s(TwoColumns(), portrait ? 360 : 640, portrait ? 640 : 360) {
        PanelTemplates::Register();
        // Laid out as in a run: the canvas scaled from the reference size.
        auto* scaler = s.screen.canvas()->AddComponent<engine::CanvasScaler>();
        // The reference has the screen's own proportions: 360/1080 and 640/1920 are both 1/3.
        // Width and height therefore ask for the same scale, and the 0.5 match below has nothing
        // to settle between them.
        scaler->referenceResolution = portrait ? Vec2{1080, 1920} : Vec2{1920, 1080};
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->matchWidthOrHeight = 0.5f;
        // The manager has to draw on this canvas, because Screen() measures it and the tests
        // compare the panels with that box.
        s.ui()->canvas.Reset(s.screen.canvas()->GetComponent<engine::Canvas>());
        s.ui()->deviceOrientation = portrait ? 5 : 3;
    }
    UnitPtr Enemy(size_t i) { return s.battle().enemies[i]; }
    // Lays cards under the unit as a move would: their widgets on its cell.
    void PutUnder(const UnitPtr& e, const ItemList& cards) {
        // Replaces whatever list the unit had instead of adding to it. The widgets come next, only
        // for cards that have none yet, and PutCardUnder runs last, when every card has something
        // to place.
        s.battle().cards->unitCards[e->objectID] = cards;
        for (const ItemPtr& c : cards)
            if (!c->uiFightItem) s.ui()->ShowCardsUnder({c}, e->slot->gameObject());
        s.Widget(e)->PutCardUnder();
    }
    // Null when no list is open. Ask again after each pointer move or frame instead of keeping the
    // pointer, as the list may have closed meanwhile.
    UIUnderCardPanel* List() { return s.ui()->popUnderCardsPanel.Get(); }
    Bounds Screen() { return BoundsOf(s.screen.canvas()); }

    BoardScreen s;
};

// The parameter is true for portrait and false for landscape.
class PointerOnUnit : public ::testing::TestWithParam<bool> {};

// One screen goes through hovering, leaving, the visible stack, a click, a bare unit and a death.
// The stages share state: each relies on the one before having closed its list, so they cannot be
// reordered freely.
TEST_P(PointerOnUnit, ShowsItsPopupAndTheCardsUnderItInsideTheScreen) {
    PointerScreen p(GetParam());
    ASSERT_TRUE(p.s.Settle());
    const UnitPtr e = p.Enemy(0);
    UIFightUnit* w = p.s.Widget(e);
    ASSERT_NE(w, nullptr);
    // Two equal strikes and a guard: two entries, three cards.
    H& h = p.s.battle();
    // The two strikes are made from identical arguments, so the list folds them into one entry;
    // the guard makes the second.
    ItemList under{h.MakeCard(H::kStrikeCard, CardAbilityType::Attack, 1, {H::kStrike}),
                   h.MakeCard(H::kStrikeCard, CardAbilityType::Attack, 1, {H::kStrike}),
                   h.MakeCard(H::kGuardCard, CardAbilityType::Skill, 1, {H::kGuard})};
    p.PutUnder(e, under);
    e->SetBasicAttribute(AT::RangedDamage, 1);
    e->UpdateStatus();
    // Taken once and used again for the click and the last hover, which works as long as the unit
    // stays on its cell.
    const Vec2 on = BoardScreen::Centre(w->gameObject());

    p.s.MoveTo(on);
    ASSERT_TRUE(w->infos) << "the unit's pop-up opened";
    auto* popup = w->infos->GetComponent<UIInfoPanel>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->descInfo.Get(), nullptr);
    EXPECT_NE(popup->descInfo->nameT->text.find(LanguageManager::GetValue(e->unitName)),
              std::string::npos);
    EXPECT_EQ(popup->descInfo->descT->text.find('{'), std::string::npos)
        << "a keyword left unfilled: " << popup->descInfo->descT->text;
    for (UIInfo* box : popup->Boxes())
        EXPECT_TRUE(BoundsOf(box->gameObject()).Inside(p.Screen())) << "a box leaves the screen";

    UIUnderCardPanel* list = p.List();
    ASSERT_NE(list, nullptr) << "the cards under the unit are listed";
    EXPECT_EQ(list->gameObject()->name, "UnderCards");
    // The total counts cards and not entries: 2 strikes + 1 guard = 3, while popCards holds 2.
    EXPECT_EQ(list->allCountT->text, "3");
    // None of the three cards is a curse or a parasite, so both of these counters stay hidden.
    EXPECT_FALSE(list->parasiticI->gameObject()->activeSelf());
    EXPECT_FALSE(list->curseI->gameObject()->activeSelf());
    ASSERT_EQ(list->popCards.size(), 2u);
    EXPECT_EQ(list->popCards[0]->countText.empty(), false);
    EXPECT_FALSE(list->popCards[0]->interactive) << "a hover list is only looked at";
    EXPECT_GT(BoardScreen::Centre(list->popCards[0]->gameObject()).x,
              BoardScreen::Centre(list->popCards[1]->gameObject()).x)
        << "the first card stands at the right";
    const Bounds panel = BoundsOf(list->gameObject());
    EXPECT_TRUE(panel.Inside(p.Screen())) << "the list leaves the screen";
    // Only the centres are checked, so a card may still overlap the panel's edge.
    for (const auto& card : list->popCards) {
        const Vec2 c = BoardScreen::Centre(card->gameObject());
        EXPECT_TRUE(c.x > panel.lo.x && c.x < panel.hi.x) << "a card outside its panel";
    }

    // Off the unit: both go.
    p.s.MoveTo({2, 2});
    // Closing may take until the end of a frame, so one more frame runs before the pop-up and the
    // list are expected to be gone.
    p.s.battle().Step();
    EXPECT_FALSE(w->infos);
    EXPECT_EQ(p.List(), nullptr);

    // The part of the stack that shows around the unit is the unit's too.
    ASSERT_TRUE(w->underStack && w->underStack->gameObject()->activeInHierarchy());
    // Just over the unit's frame, where only the cards show.
    const Bounds stack = BoundsOf(w->underStack->gameObject());
    const float frameTop = BoundsOf(w->rareTypeImage->gameObject()).hi.y;
    ASSERT_GT(stack.hi.y, frameTop + 2) << "cards show above the unit";
    // Two units above the frame, at the middle of the stack's width: the assertion before it
    // proves that this point is still on the stack, so the unit's frame cannot be what answers the
    // pointer.
    p.s.MoveTo({(stack.lo.x + stack.hi.x) / 2, frameTop + 2});
    EXPECT_NE(p.List(), nullptr) << "the pointer on the stack lists its cards";
    for (const ItemPtr& c : under)
        EXPECT_NEAR(c->uiFightItem->transform()->localScale().x, p.s.tune().underCardScale, 1e-4f)
            << "a card under the unit does not rise like a hand card";
    p.s.MoveTo({2, 2});
    p.s.battle().Step();
    EXPECT_EQ(p.List(), nullptr);

    // A click keeps the list, its cards clickable, until the next press.
    p.s.Click(on);
    ASSERT_NE(p.List(), nullptr);
    // The click sets stay, which is what separates this list from the hover list above, whose
    // cards were not interactive.
    EXPECT_TRUE(p.List()->stay);
    EXPECT_TRUE(p.List()->popCards[0]->interactive);
    p.s.MoveTo({2, 2});
    p.s.battle().Step();
    ASSERT_NE(p.List(), nullptr) << "a kept list stays when the pointer leaves";
    // The press lands on the same empty corner where the pointer already rests, so it is the press
    // and not a move that closes the list.
    p.s.Click({2, 2});
    p.s.battle().Step();
    EXPECT_EQ(p.List(), nullptr) << "the next press closes it";

    // A unit with nothing under it lists nothing; its pop-up still opens.
    UIFightUnit* bare = p.s.Widget(p.Enemy(1));
    p.s.MoveTo(BoardScreen::Centre(bare->gameObject()));
    EXPECT_TRUE(bare->infos);
    EXPECT_EQ(p.List(), nullptr);

    // The unit dies while its list is shown: the list goes with it.
    p.s.MoveTo(on);
    ASSERT_NE(p.List(), nullptr);
    // The Ref turns null when the widget is destroyed, which is what the wait below tests. The raw
    // pointer w must not be used after that wait.
    engine::Ref<UIFightUnit> ref(w);
    w->PlayAnimationDestroy();
    ASSERT_TRUE(p.s.battle().RunUntil([&] { return !ref; }, 300));
    p.s.battle().Step();
    EXPECT_EQ(p.List(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orientations, PointerOnUnit, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

// Nine entries instead of two put the layout under pressure; the panel must stay on the screen and
// keep each card's centre within its own width.
TEST(UnderCardPanel, AWideListIsSqueezedInsideItsPanelAndCountsCurses) {
    PointerScreen p(false);
    ASSERT_TRUE(p.s.Settle());
    H& h = p.s.battle();
    p.s.battle().player->ID = 110;  // the character that counts curses
    ItemList under;
    // Every card gets its own ID, 8700 to 8708, so none are folded together and nine entries
    // remain. Cards 0 and 1 are the curses, hence the "2" expected below.
    for (int i = 0; i < 9; ++i)
        under.push_back(h.MakeCard(
            8700 + i, i < 2 ? CardAbilityType::Curse : CardAbilityType::Attack, 1, {H::kStrike}));
    p.PutUnder(p.Enemy(0), under);
    p.s.MoveTo(BoardScreen::Centre(p.s.Widget(p.Enemy(0))->gameObject()));
    UIUnderCardPanel* list = p.List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->popCards.size(), 9u);
    EXPECT_TRUE(list->curseI->gameObject()->activeSelf());
    EXPECT_EQ(list->curseT->text, "2");
    EXPECT_EQ(list->allCountT->text, "9");
    const Bounds panel = BoundsOf(list->gameObject());
    EXPECT_TRUE(panel.Inside(p.Screen()));
    for (const auto& card : list->popCards) {
        const Vec2 c = BoardScreen::Centre(card->gameObject());
        EXPECT_TRUE(c.x > panel.lo.x && c.x < panel.hi.x) << "a card outside its panel";
    }
    // The counts stand left of the last card.
    EXPECT_LT(BoardScreen::Centre(list->allI->gameObject()).x,
              BoardScreen::Centre(list->popCards.back()->gameObject()).x);
}

// Calls the widget's update methods directly, without playing a battle, so badge and glow can be
// switched separately and checked after each call.
TEST(UnitBadges, AFixedBadgesGlowLightsWithItAndFollowsTheRules) {
    BoardScreen s;
    ASSERT_TRUE(s.Settle());
    UIFightUnit* w = s.Widget(s.battle().enemies.front());
    // Looks the child up on each call and asks for activeInHierarchy, so a glow left on inside a
    // hidden badge counts as dark, and so does a missing child.
    auto glow = [&] {
        engine::GameObject* e = w->rangeImage->gameObject()->FindChild("Effect");
        return e && e->activeInHierarchy();
    };
    EXPECT_FALSE(glow());
    w->UpdateUnitAttribute(AT::RangedDamage, 1);
    EXPECT_TRUE(glow()) << "shown for the first time, the badge glows";
    w->UpdateAttributeEffect(AT::RangedDamage, false);
    EXPECT_FALSE(glow());
    EXPECT_TRUE(w->rangeImage->gameObject()->activeSelf()) << "the badge itself stays";
    w->UpdateAttributeEffect(AT::RangedDamage, true);
    // A value of 0 hides the badge. When 1 brings it back it is expected dark, unlike at its first
    // showing, until UpdateAttributeEffect lights it again.
    w->UpdateUnitAttribute(AT::RangedDamage, 0);
    EXPECT_FALSE(w->rangeImage->gameObject()->activeSelf());
    w->UpdateUnitAttribute(AT::RangedDamage, 1);
    EXPECT_FALSE(glow()) << "shown again, the badge keeps the glow the rules left";
    w->UpdateAttributeEffect(AT::RangedDamage, true);
    EXPECT_TRUE(glow());
    w->PlayAnimationDestroy();
    // No frame runs in between, so the glow has to go out as the death animation starts, not when
    // the widget is destroyed.
    EXPECT_FALSE(glow()) << "a dying unit's badges stop glowing";
}

// How the summon lunge's action is played out.
enum class Lunge { ToTheEnd, DestroyedLifting, DestroyedReturning, NoCell, NoWidget };

// Indexed by the enum's value, so the names must keep the order of Lunge, and a new case needs its
// name at the same place. They become test names, which GoogleTest wants unique and free of spaces
// and punctuation.
std::string LungeName(Lunge l) {
    static const char* const names[] = {"ToTheEnd", "DestroyedLifting", "DestroyedReturning",
                                        "NoCell", "NoWidget"};
    return names[static_cast<int>(l)];
}

class SummonLunge : public ::testing::TestWithParam<Lunge> {};

// Queues the lunge with a second action behind it. A missing end would leave the queue stuck, and
// a doubled one would show in the captured log, so together the checks prove exactly one end.
TEST_P(SummonLunge, EndsItsActionExactlyOnce) {
    BoardScreen s(TwoColumns());
    ASSERT_TRUE(s.Settle());
    H& h = s.battle();
    const ItemPtr summon = h.MakeCard(8600, CardAbilityType::Attack, 1, {H::kStrike});
    summon->SetBasicAttribute(AT::Summon, 1);
    UILibraryButton* pile = s.ui()->libraryButton.Get();
    ASSERT_NE(pile, nullptr);
    if (GetParam() != Lunge::NoWidget) pile->ShowFightItem(summon, true);
    // Removed before the action is raised, so the lunge finds no cell at (1, 1); the action must
    // still end, without any animation.
    if (GetParam() == Lunge::NoCell) h.slots->colSlots.Erase(1, 1);
    // A Ref, because two of the cases destroy the card during the test and each later use has to
    // check whether it still exists.
    engine::Ref<UIFightItem> card(pile->uiFightItem.Get());
    if (GetParam() != Lunge::NoWidget) {
        ASSERT_TRUE(card);
    }
    const Vec3 start = card ? card->transform()->position() : Vec3{};
    // Capturing starts before the action is raised, so no message from its play is missed.
    engine::LogCapture log;
    EventManager::UIAction(SummonAttackPayload{summon}, kUIWaitForHandler);
    // Starts only once the lunge has given its action's end.
    EventManager::UIAction(ActionDelayPayload{}, 0);
    // Frame 2 falls within the lift. The negative values never match the loop's counter, which
    // starts at 0: -2 asks for destruction after the loop, and -1 for none.
    const int destroyAt = GetParam() == Lunge::DestroyedLifting     ? 2
                          : GetParam() == Lunge::DestroyedReturning ? -2
                                                                    : -1;
    bool lunged = false;
    for (int frame = 0; frame < 600 && s.ui()->HaveUIAction(); ++frame) {
        // Sampled before the step and before any destruction, and accumulated, so a lunge seen in
        // a single frame is remembered even if its card is gone later.
        if (UIFightItem* c = card.Get()) lunged |= c->IsSequenceRunning("AttackAction");
        if (frame == destroyAt && card) engine::Destroy(card->gameObject());
        s.battle().Step();
    }
    // The loop stopped because the queue was empty, yet the sequence still runs: the action ends
    // before the card is back on its pile.
    if (destroyAt == -2 && card) {
        EXPECT_TRUE(card->IsSequenceRunning("AttackAction"))
            << "the queue goes on while it returns";
        engine::Destroy(card->gameObject());
    }
    // Lets a remaining return finish before the counters and the log are read, so an end reported
    // late, on the way back, would be caught too. Without a card it has nothing to wait for.
    s.battle().RunUntil([&] { return !card || !card->IsSequenceRunning("AttackAction"); }, 300);
    EXPECT_FALSE(s.ui()->HaveUIAction()) << "the queue stalled";
    EXPECT_EQ(s.ui()->pauseActionCount, 0);
    EXPECT_EQ(s.ui()->noPauseActionCount, 0);
    EXPECT_FALSE(log.Contains("more ends than started")) << "an end was reported twice";
    const bool shows = GetParam() != Lunge::NoCell && GetParam() != Lunge::NoWidget;
    // Without a cell or a widget nothing may be animated; in the other three cases, including both
    // destroyed ones, the lunge must have been seen.
    EXPECT_EQ(lunged, shows);
    if (GetParam() == Lunge::ToTheEnd) {
        ASSERT_TRUE(card);
        EXPECT_NEAR(Vec3::Distance(card->transform()->position(), start), 0, 1e-3f)
            << "back on its pile";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SummonLunge,
                         ::testing::Values(Lunge::ToTheEnd, Lunge::DestroyedLifting,
                                           Lunge::DestroyedReturning, Lunge::NoCell,
                                           Lunge::NoWidget),
                         [](const auto& info) { return LungeName(info.param); });

}  // namespace
}  // namespace tovran::test
