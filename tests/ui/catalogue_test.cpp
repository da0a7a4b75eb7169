// The catalogues, the rules help, the tutorial masks and the camera follow,
// headless: the card catalogue's stable sort and its upgraded preview that
// leaves the tables alone, the switch it lends to a panel over it, the unit
// catalogue's categories, grid and preview, the help lines' language, the
// masks that skip a missing element and go on with their chain, and a
// camera tour that ends on its stop at any frame rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/EventManager.h"
#include "data/DataManager.h"
#include "data/Effect.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "run/ArchiveManager.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIDefence.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/catalogue/CatalogueTemplates.h"
#include "ui/catalogue/UIGameHelp.h"
#include "ui/catalogue/UIHelp.h"
#include "ui/catalogue/UIManual.h"
#include "ui/catalogue/UIUnitPanel.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/panels/UIMask.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/MainCameraFollow.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

using AT = AttributeType;

// The fixture battle at the player's turn with every panel template, on a
// canvas scaled from the reference resolution.
class CatalogueTest : public testing::Test {
protected:
    // Builds the whole fixture at a given size, so a derived fixture can choose another shape. The
    // templates are registered before the battle opens, and ui is fetched last, once
    // OpenAtPlayerTurn has succeeded.
    void Open(int width, int height) {
        screen = std::make_unique<BattleScreenHarness>(width, height);
        engine::EventSystem::Install(screen->battle().engine());
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        BattleTemplates::Register();
        UnitTemplates::Register();
        PanelTemplates::Register();
        CatalogueTemplates::Register();
        // A failed assertion here returns from Open only, leaving ui null. GoogleTest then skips
        // the test body, because the fatal failure happened during SetUp, but still runs TearDown.
        ASSERT_TRUE(screen->OpenAtPlayerTurn());
        ui = UIManager::GetInstance();
    }
    void SetUp() override { Open(640, 360); }
    // Undoes the registrations in reverse order. It also puts back the static time scale, which
    // tests here may leave changed, so that the next test does not start paused.
    void TearDown() override {
        CatalogueTemplates::Unregister();
        PanelTemplates::Unregister();
        UnitTemplates::Unregister();
        BattleTemplates::Unregister();
        engine::Time::timeScale = 1;
    }
    BattleHarness& battle() { return screen->battle(); }
    // Hands out the live database and not a copy: units pushed into its list are what the unit
    // panel shows, so a test that adds some must put the old list back.
    std::shared_ptr<UnitDB> Units() { return DataManager::GetInstance()->GetDB<UnitDB>(); }

    // The rarity is written twice, as the card's own type and as a basic attribute, and
    // UpdateStatus runs last so that the status is worked out from both the lock state and the
    // attributes set here.
    ItemPtr Card(int id, CardRareType rare, CardAbilityType kind, int cost, bool unlocked = true) {
        ItemPtr c = battle().MakeCard(id, kind, cost, {});
        c->itemState = unlocked ? ItemState::Unlock : ItemState::Lock;
        c->SetCardRareType(rare);
        c->SetBasicAttribute(AT::CardRareType, static_cast<float>(rare));
        c->UpdateStatus();
        return c;
    }
    // A unit of the table's kind: its category attributes and, when given,
    // an upgrade effect that adds to its health.
    UnitPtr TableUnit(int id, std::vector<AT> kinds, float upgradeHealth = 0) {
        // Each unit starts with 10 health, so an upgrade can be read straight from the sum:
        // upgradeHealth 5 gives 15. A category is marked by setting its attribute to 1, and a unit
        // may carry several.
        auto u = std::make_shared<Unit>();
        u->ID = id;
        u->unitName = "Unit" + std::to_string(id);
        u->SetBasicAttribute(AT::HealthPoint, 10);
        for (AT k : kinds) u->SetBasicAttribute(k, 1);
        // With the default of 0 the unit gets no effect at all, which gives the tests units that
        // the upgraded preview has nothing to apply to.
        if (upgradeHealth > 0) {
            auto e = std::make_shared<Effect>();
            e->triggerTime = TriggerTime::When(UnitType::Self, TriggerState::ChangeBasicStatus);
            e->status->SetAttribute(AT::HealthPoint, upgradeHealth);
            u->effects.push_back(e);
        }
        u->UpdateStatus();
        return u;
    }

    // Owned through a pointer because the size is known only when Open runs. It is destroyed with
    // the fixture object, after TearDown, so the templates are unregistered while the harness
    // still stands.
    std::unique_ptr<BattleScreenHarness> screen;
    // Borrowed from the singleton, not owned by the fixture.
    UIManager* ui = nullptr;
};

// ---- Card catalogue ------------------------------------------------------------------

TEST_F(CatalogueTest, CatalogueSortsStablyByItsLeadingKeyWithLockedCardsLast) {
    using R = CardRareType;
    using K = CardAbilityType;
    // Cards 1 and 3 share rarity and kind, but 1 is locked: it would lead or tie in several
    // orders, yet must come last in all of them. Cards 2, 4 and 6 are equal in every key, so only
    // a stable sort keeps them in that order.
    const ItemList cards = {
        Card(1, R::Rarely, K::Attack, 1, false), Card(2, R::Normal, K::Skill, 1),
        Card(3, R::Rarely, K::Attack, 2),        Card(4, R::Normal, K::Skill, 1),
        Card(5, R::Advanced, K::Defense, 0),     Card(6, R::Normal, K::Skill, 1),
    };
    auto ids = [](const ItemList& list) {
        std::vector<int> out;
        for (const ItemPtr& c : list) out.push_back(c->ID);
        return out;
    };
    // The default flags put the lowest value first; equal cards (2, 4, 6)
    // keep their order every time, and the locked card is last.
    EXPECT_EQ(ids(UIItemPanel::SortCards(cards, CardSortType::Rarity, true, true, true)),
              (std::vector<int>{2, 4, 6, 5, 3, 1}));
    // A first press of rarity clears its flag: rarest first.
    EXPECT_EQ(ids(UIItemPanel::SortCards(cards, CardSortType::Rarity, false, true, true)),
              (std::vector<int>{3, 5, 2, 4, 6, 1}));
    // The last flag belongs to energy, and clearing it puts the dearest first: card 3 costs 2,
    // cards 2, 4 and 6 cost 1, card 5 costs 0. Locked card 1 stays at the end although it costs 1.
    EXPECT_EQ(ids(UIItemPanel::SortCards(cards, CardSortType::Enenrgy, true, true, false)),
              (std::vector<int>{3, 2, 4, 6, 5, 1}));
    // Each round sorts the same constant list and not the previous result, so a difference between
    // rounds could only come from the sort itself.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(ids(UIItemPanel::SortCards(cards, CardSortType::Type, true, true, true)),
                  (std::vector<int>{3, 2, 4, 6, 5, 1}))
            << "equal keys keep the catalogue's order";
}

// Takes the levels of the table and of the battle's cards, switches the preview on and off again,
// and compares. The middle comparison is made while the preview is still on, when a shared card
// would show level 1.
TEST_F(CatalogueTest, TheUpgradedPreviewShowsLevelOneAndLeavesTheTablesUnchanged) {
    // The raw pointer does not keep the database alive; it relies on DataManager holding it for
    // the length of the test.
    ItemDB* table = DataManager::GetInstance()->GetDB<ItemDB>().get();
    ASSERT_NE(table, nullptr);
    auto levels = [](const ItemList& list) {
        // A null entry is recorded as -9 instead of being left out, so the lists before and after
        // line up position by position.
        std::vector<float> out;
        for (const ItemPtr& c : list) out.push_back(c ? c->GetBasicAttribute(AT::CardLevel) : -9);
        return out;
    };
    // Taken before the catalogue opens, so it covers opening as well as the preview. The battle's
    // own list is recorded only after opening and covers the preview alone.
    const std::vector<float> tableBefore = levels(table->items);
    ui->CreateIllustration(CardAbilityType::All);
    UIItemPanel* catalogue = ui->uiItemPanel.Get();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(catalogue->isIllustration);
    const std::vector<float> engineBefore = levels(battle().cards->allCards);
    ASSERT_FALSE(catalogue->showCards.empty());
    // Compares pointers, not contents: a card shared with the table would carry the preview's
    // level back into it.
    for (const ItemPtr& c : catalogue->allCards)
        for (const ItemPtr& t : table->items) EXPECT_NE(c, t) << "the catalogue holds copies";
    // Index 3 is the preview switch and not a sort key. The first call shows level 1, and the
    // second one further down returns to level 0.
    catalogue->Sort(3);
    int upgraded = 0;
    // Cards whose highest level is below zero have no upgrade and are passed over. The count
    // afterwards keeps the loop from passing when it checked no card.
    for (const ItemPtr& c : catalogue->showCards)
        if (c->GetBasicAttribute(AT::MaxCardLevel) >= 0) {
            EXPECT_EQ(c->GetBasicAttribute(AT::CardLevel), 1) << c->ID;
            EXPECT_NE(c->GetName().find(" +"), std::string::npos) << c->GetName();
            ++upgraded;
        }
    EXPECT_GT(upgraded, 0);
    // Every card picture on screen belongs to a live view: a new layout
    // leaves none of the old grid behind.
    catalogue->ChooseAbilityType(0);
    // Lets a frame pass after the change of category, so the counts below are taken from the new
    // layout.
    screen->Draw(1);
    size_t drawn = 0;
    for (size_t i = 0; i < catalogue->content->childCount(); ++i)
        if (catalogue->content->GetChild(i)->activeSelf()) ++drawn;
    // Counts the same grid from the other side: first the active children under the content node,
    // then the active views the catalogue keeps. A picture left behind would make the first number
    // larger. At least one view is required, so that 0 against 0 does not pass.
    size_t views = 0;
    for (const auto& v : catalogue->uiItems)
        if (v && v->gameObject()->activeSelf()) ++views;
    EXPECT_GT(views, 0u);
    EXPECT_EQ(drawn, views);
    EXPECT_EQ(levels(table->items), tableBefore);
    EXPECT_EQ(levels(battle().cards->allCards), engineBefore);
    catalogue->Sort(3);
    for (const ItemPtr& c : catalogue->showCards) EXPECT_EQ(c->GetBasicAttribute(AT::CardLevel), 0);
    catalogue->Return();
    screen->Draw(1);
    EXPECT_FALSE(ui->uiItemPanel);
}

TEST_F(CatalogueTest, TheLentPreviewSwitchComesBackWhenItsBorrowerIsDestroyed) {
    ui->CreateIllustration(CardAbilityType::All);
    UIItemPanel* catalogue = ui->uiItemPanel.Get();
    ASSERT_NE(catalogue, nullptr);
    engine::GameObject* borrower =
        engine::RectTransform::CreateObject("Borrower", screen->canvas());
    // Lending moves the switch under the borrower, which is why destroying the borrower could take
    // the switch with it.
    catalogue->LendLevelToggle(borrower);
    ASSERT_TRUE(catalogue->LevelToggleLent());
    // Held as a Ref so the test can ask after the destruction whether the button still exists,
    // which a raw pointer could not tell.
    engine::Ref<UIButton> toggle = catalogue->levelToggle;
    // The borrower goes by a path of its own, not through a return.
    engine::Destroy(borrower);
    screen->Draw(2);
    ASSERT_TRUE(toggle) << "the switch went down with the panel that borrowed it";
    EXPECT_EQ(toggle->gameObject()->parent(), catalogue->abilitysT.Get());
    EXPECT_FALSE(catalogue->LevelToggleLent());
    // The switch must work again as well as be back in its place: one press turns the preview on.
    catalogue->Sort(3);
    EXPECT_EQ(catalogue->levelASC, 1);
}

// ---- Unit catalogue ------------------------------------------------------------------

TEST_F(CatalogueTest, UnitCategoriesPreviewOnceAndRestoreEveryIdentifier) {
    auto table = Units();
    // Copies the list of pointers, not the units, so that the four added below can be taken out
    // again at the end.
    const UnitList saved = table->units;
    // Unit 713 has no category and counts as normal. Category 1 takes elites, events and bosses
    // alike, so it shows 710, 711 and 712, while category 2 takes bosses only. Unit 712 is both
    // elite and boss and appears in each of these two.
    table->units.push_back(TableUnit(710, {AT::UnitTypeElite}));
    table->units.push_back(TableUnit(711, {AT::UnitTypeEvent}, 5));
    table->units.push_back(TableUnit(712, {AT::UnitTypeElite, AT::UnitTypeBoss}));
    table->units.push_back(TableUnit(713, {}, 7));
    ui->CreateUnitPanel();
    UIUnitPanel* panel = ui->unitPanel.Get();
    ASSERT_NE(panel, nullptr);
    screen->Draw(2);
    auto shown = [&] {
        std::vector<int> out;
        for (const UnitPtr& u : panel->showUnits) out.push_back(u->ID);
        return out;
    };
    for (const UnitPtr& u : panel->allUnits)
        EXPECT_NE(static_cast<int>(u->GetBasicAttribute(AT::CampID)), 100) << "a player shown";
    std::vector<int> normal = shown();
    // The normal category also holds the fixture's own units, so 713 is searched for instead of
    // comparing the whole list.
    EXPECT_NE(std::find(normal.begin(), normal.end(), 713), normal.end());
    for (int id : {710, 711, 712})
        EXPECT_EQ(std::find(normal.begin(), normal.end(), id), normal.end());
    panel->ChooseAbilityType(1);
    EXPECT_EQ(shown(), (std::vector<int>{710, 711, 712}));
    panel->ChooseAbilityType(2);
    EXPECT_EQ(shown(), (std::vector<int>{712}));
    panel->ChooseAbilityType(7);  // past the buttons: the category stays
    EXPECT_EQ(shown(), (std::vector<int>{712}));
    panel->ChooseAbilityType(1);
    screen->Draw(2);
    EXPECT_EQ(panel->WidgetCount(), 3u);

    // Looks through all units and not just those shown, since 713 is outside the chosen category
    // and must be upgraded too. An unknown identifier gives -1, which matches none of the expected
    // values.
    auto health = [&](int id) {
        for (const UnitPtr& u : panel->allUnits)
            if (u->ID == id) return u->GetBasicAttribute(AT::HealthPoint);
        return -1.0f;
    };
    // 711 goes from 10 to 15 and 713 from 10 to 17. If the second call applied the effects again,
    // they would read 20 and 24.
    panel->ShowLevelUp(true);
    panel->ShowLevelUp(true);  // a second switch-on applies nothing more
    EXPECT_EQ(health(711), 15);
    EXPECT_EQ(health(713), 17);
    // The number on the unit and the text on its widget are separate values, so the label is read
    // as well. Only 711 is looked for: of the three units on screen it is the one with an upgrade.
    for (const auto& w : panel->uiFightUnits) {
        if (UIFightUnit* unit = w.Get(); unit && unit->GetUnit() && unit->GetUnit()->ID == 711) {
            EXPECT_EQ(unit->hpText->text, "15");
        }
    }
    panel->ShowLevelUp(false);
    EXPECT_EQ(health(711), 10);
    EXPECT_EQ(health(713), 10);
    // Identifiers far above 500 find their fresh copies too.
    for (const UIUnitPanel::UnitUIInfo& e : panel->unitUIInfos)
        EXPECT_EQ(e.unit->GetBasicAttribute(AT::HealthPoint), 10) << e.unit->ID;
    // The last unit in the table is 713, pushed last above, whose upgrade would show as 17.
    EXPECT_EQ(Units()->units.back()->GetBasicAttribute(AT::HealthPoint), 10)
        << "the table keeps its values";
    panel->Close();
    screen->Draw(1);
    table->units = saved;
}

// One screen shape with the number of bosses to add and the rows expected. With 8 columns in
// landscape, 17 units fill two rows and leave one over, making 3 rows; with 4 columns in portrait
// they fill four and leave one, making 5.
struct GridCase {
    const char* name;
    int width, height;
    int units;
    int rows;
};

class UnitGridTest : public CatalogueTest, public testing::WithParamInterface<GridCase> {
protected:
    // Replaces the base SetUp instead of adding to it, so the harness is opened once, at the size
    // of the case. TearDown is inherited.
    void SetUp() override { Open(GetParam().width, GetParam().height); }
};

TEST_P(UnitGridTest, SeventeenBossesFillTheirRowsByOrientation) {
    auto table = Units();
    const UnitList saved = table->units;
    // All the added units are bosses, so category 2 shows exactly these, provided the table has no
    // boss of its own.
    for (int i = 0; i < GetParam().units; ++i)
        table->units.push_back(TableUnit(900 + i, {AT::UnitTypeBoss}));
    ui->CreateUnitPanel();
    UIUnitPanel* panel = ui->unitPanel.Get();
    ASSERT_NE(panel, nullptr);
    panel->ChooseAbilityType(2);
    screen->Draw(2);
    EXPECT_EQ(panel->maxRow, GetParam().rows);
    ASSERT_EQ(panel->unitUIInfos.size(), static_cast<size_t>(GetParam().units));
    // The last index is 16, a multiple of both 8 and 4, so in either shape the unit stands in the
    // first column.
    EXPECT_EQ(panel->unitUIInfos.back().pos.x, panel->startX) << "the last one starts a row";
    // At most one widget for each entry; fewer are allowed.
    EXPECT_LT(panel->WidgetCount(), panel->unitUIInfos.size() + 1);
    panel->Close();
    screen->Draw(1);
    table->units = saved;
}

INSTANTIATE_TEST_SUITE_P(Orientations, UnitGridTest,
                         testing::Values(GridCase{"Landscape", 640, 360, 17, 3},
                                         GridCase{"Portrait", 360, 640, 17, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueTest, TheCataloguesAndTheHelpFollowATurnedScreen) {
    ui->CreateUnitPanel();
    ui->CreateIllustration(CardAbilityType::All);
    ui->CreateHelp(2);
    screen->Draw(2);
    ASSERT_TRUE(ui->unitPanel && ui->uiItemPanel && ui->helpPanel);
    EXPECT_EQ(ui->unitPanel->maxCol, 8);
    EXPECT_EQ(ui->uiItemPanel->maxCol, 8);
    // Kept only to compare addresses. The old panel may be gone after the turn, so it must not be
    // followed.
    UIGameHelp* before = ui->helpPanel.Get();
    engine::Screen::SetSize(360, 640);
    screen->Draw(4);
    EXPECT_EQ(ui->unitPanel->maxCol, 4);
    EXPECT_EQ(ui->uiItemPanel->maxCol, 4);
    ASSERT_TRUE(ui->helpPanel);
    EXPECT_NE(ui->helpPanel.Get(), before) << "the help is built again for the new shape";
    EXPECT_TRUE(ui->helpPanel->builtPortrait);
    EXPECT_EQ(ui->helpPanel->selectIndex, 2) << "on the same page";
    // Turning back must give 8 columns again, which shows that the count follows the current shape
    // and is not changed just once.
    engine::Screen::SetSize(640, 360);
    screen->Draw(4);
    EXPECT_EQ(ui->unitPanel->maxCol, 8);
}

// ---- Rules help ----------------------------------------------------------------------

TEST_F(CatalogueTest, HelpPagesStepAndCloseAndTheLinesFollowTheLanguageNames) {
    ui->CreateHelp(1);
    UIGameHelp* help = ui->helpPanel.Get();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->selectIndex, 1);
    EXPECT_TRUE(help->showHelps[1]->activeSelf());
    EXPECT_FALSE(help->showHelps[0]->activeSelf());
    help->OnRightClick();
    EXPECT_EQ(help->selectIndex, 2);
    EXPECT_FALSE(help->rightButton->gameObject()->activeSelf());
    // Calls the handler although its button is now hidden: the handler itself has to stop at the
    // last page, index 2.
    help->OnRightClick();
    EXPECT_EQ(help->selectIndex, 2);
    help->OnClick(0);
    EXPECT_FALSE(help->leftButton->gameObject()->activeSelf());
    // Stops time by hand so that Return has something to undo; otherwise the check for 1 would
    // pass without it.
    engine::Time::timeScale = 0;
    help->Return();
    EXPECT_EQ(engine::Time::timeScale, 1);

    struct Case {
        const char* language;
        const char* font;
        float offset;
    };
    // Only the full names are recognised. An unknown name, and also the short form "en", must
    // leave the template's font and its offset of 3, which differs from both language offsets.
    for (const Case& c : {Case{"English", "en", 10}, Case{"Chinese", "cn", 12},
                          Case{"Klingon", "template", 3}, Case{"en", "template", 3}}) {
        // A new object for each case, so a font chosen for one language cannot carry over into the
        // next.
        UIHelp lines;
        lines.enFont = "en";
        lines.cnFont = "cn";
        lines.font = "template";
        lines.offset = 3;
        lines.ChooseFont(c.language);
        EXPECT_EQ(lines.font, c.font) << c.language;
        EXPECT_EQ(lines.offset, c.offset) << c.language;
    }
}

TEST_F(CatalogueTest, TheManualCardsGrowToHoldTheirTexts) {
    engine::RectTransform* box =
        UIParts::Node("Manual", screen->canvas(), {0.5f, 0.5f}, {0, 0}, {420, 60});
    engine::Text* title =
        UIParts::Label("Title", box->gameObject(), {0, 20}, {400, 40}, 26, {1, 1, 1, 1});
    engine::Text* desc =
        UIParts::Label("Desc", box->gameObject(), {0, 0}, {400, 40}, 20, {1, 1, 1, 1});
    title->bestFit = desc->bestFit = false;
    auto* manual = box->gameObject()->AddComponent<UIManual>();
    // The references are set by hand before any Init call, since those calls write the texts and
    // move and resize these same objects.
    manual->rect.Reset(box->gameObject());
    manual->titleText.Reset(title);
    manual->descText.Reset(desc);
    manual->InitLibrary();
    EXPECT_EQ(title->text, "生命堆");
    // Both gaps are 20. If the title were 30 high and the description 50, the description would
    // start at -50 and the box would need 50 + 50 + 20 = 120, more than the 60 it was made with.
    const float titleHeight = title->preferredHeight() + 20;
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(desc->gameObject())->anchoredPosition().y,
                    -titleHeight);
    const float needed = titleHeight + desc->preferredHeight() + 20;
    EXPECT_FLOAT_EQ(box->sizeDelta().y, needed) << "a box too low grows";
    // A box already tall enough keeps its height; the level card always fits its text.
    box->SetSizeDelta({420, 900});
    manual->InitEnergy();
    EXPECT_EQ(box->sizeDelta().y, 900);
    // The first argument goes into the title as the level, the other two into the description as
    // 5/10. The box is still 900 high from the step before, so a smaller height proves that this
    // call shrinks it.
    manual->Init(3, 5, 10);
    EXPECT_EQ(title->text, "玩家等级：Level 3");
    EXPECT_EQ(desc->text, "经 验 值：5/10");
    EXPECT_LT(box->sizeDelta().y, 900);
}

// ---- Tutorial masks ------------------------------------------------------------------

TEST_F(CatalogueTest, AMaskOverAMissingElementIsSkippedAndItsChainGoesOn) {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    // Uses an archive that already exists and makes one only if there is none, as the hints' seen
    // state is read from it below.
    if (!archive) archive = engine::GameObject::Create("Archive")->AddComponent<ArchiveManager>();
    // Connects the event to the manager, so ShowHint reaches it. The event is static, so the Leave
    // at the end must match this call, or the event would go on naming this manager after the
    // test.
    EventManager::OnHintEvent.Join(ui, &UIManager::OnHintEvent);
    // No elite stands on the fixture board: the elite's hint and the one it
    // chains to are both skipped, left unseen, and nothing holds the game.
    EventManager::ShowHint("Hint3", -1);
    EXPECT_FALSE(ui->hintObject);
    EXPECT_FALSE(archive->LoadHintState("Hint3"));
    EXPECT_FALSE(archive->LoadHintState("Hint4"));
    // A skipped hint has no mask to click away, so a pause taken for it would never be released.
    EXPECT_EQ(ui->PauseCount(), 0);
    EXPECT_EQ(engine::Time::timeScale, 1);
    // A key with no mask record is skipped the same way.
    EventManager::ShowHint("NoSuchHint", -1);
    EXPECT_FALSE(ui->hintObject);
    EXPECT_EQ(ui->PauseCount(), 0);
    // A hint over the armour pile is shown with its hole there.
    engine::GameObject* pile = engine::RectTransform::CreateObject("DiscardPile", screen->canvas());
    engine::RectTransform::Of(pile)->SetSizeDelta({140, 180});
    engine::RectTransform::Of(pile)->SetAnchoredPosition({700, -300});
    // The mask finds its element through this member, so the pile has to be assigned before the
    // hint is raised.
    ui->discardButton.Reset(pile->AddComponent<UIDefence>());
    EventManager::ShowHint("Hint2", -1);
    ASSERT_TRUE(ui->hintObject);
    UIMask* mask = ui->hintObject.Get();
    EXPECT_TRUE(mask->hasHole);
    EXPECT_EQ(mask->scale.z, 1) << "a flat frame";
    EXPECT_NEAR(mask->holeCentre.x, 700, 1);
    EXPECT_NEAR(mask->holeCentre.y, -300, 1);
    // The margin is added on both sides: with a margin of 10, the 140 wide pile would get a hole
    // 160 wide.
    EXPECT_NEAR(mask->holeSize.x, 140 + 2 * UIMask::Tuning().holeMargin, 1);
    // One click marks the hint as seen and opens the next in the chain within the same call, so
    // Hint9 is looked for without drawing a frame. From here on the test goes through hintObject
    // and no longer uses mask.
    mask->OnClick();
    EXPECT_TRUE(archive->LoadHintState("Hint2"));
    ASSERT_TRUE(ui->hintObject) << "Hint9 follows";
    EXPECT_EQ(ui->hintObject->currentKey, "Hint9");
    ui->hintObject->OnClick();
    screen->Draw(1);
    EXPECT_FALSE(ui->hintObject) << "no elite near: the chain ends";
    EXPECT_EQ(engine::Time::timeScale, 1);
    EventManager::OnHintEvent.Leave(ui, &UIManager::OnHintEvent);
}

TEST(MaskRecords, BadLinesAreLeftOutAndGoodOnesKeepTheirHoles) {
    // A record is a key, an element name or several joined by a plus sign, and a text position.
    // The unknown element and the line without fields are dropped, so index 1 is Hint11 with two
    // holes and index 2 is Hint5. "None" is a valid name that gives a record without holes.
    const std::vector<MaskInfo> masks =
        UIMaskTuning::ParseMasks({"Hint1 CardEnergy 0 300", "Hint7 Nowhere 0 0", "broken",
                                  "Hint11 Attack1+Attack3 5 -6", "Hint5 None 0 0"},
                                 "UIMask.json");
    ASSERT_EQ(masks.size(), 3u);
    EXPECT_EQ(masks[0].key, "Hint1");
    ASSERT_EQ(masks[1].subMaskInfos.size(), 2u);
    EXPECT_EQ(masks[1].subMaskInfos[1].maskType, MaskType::Attack3);
    EXPECT_EQ(masks[1].descPos.y, -6);
    EXPECT_TRUE(masks[2].subMaskInfos.empty());
}

// ---- Camera follow -------------------------------------------------------------------

class CameraFollowTest : public testing::TestWithParam<int> {};

TEST_P(CameraFollowTest, ATourEndsOnItsStopsAndGlidesBackAtAnyFrameRate) {
    // Created before any game object, and local, so each frame rate starts with an engine of its
    // own.
    engine::Engine engine;
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({2, 1, 0});
    engine::GameObject* cam = engine::GameObject::Create("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.4f;
    auto* follow = cam->AddComponent<MainCameraFollow>();
    follow->offset = {0, 0, -10};
    follow->Init(target);
    EXPECT_EQ(cam->transform()->position(), (engine::Vec3{2, 1, -10}));
    follow->cameraTransforms = {
        {{6, 3, -10}, 3.0f, 0.7f, 0.3f},
        // Held at once (the camera is there) while its zoom takes a second:
        // the next stop's zoom starts over it.
        {{6, 3, -10}, 8.0f, 1.0f, 0.0f},
        {{6, 3, -10}, 7.0f, 0.0f, 0.2f},  // at once: no time to divide by
        {{-1, 0, -10}, 4.0f, 0.5f, 0.1f},
    };
    const float dt = 1.0f / static_cast<float>(GetParam());
    // The stops are passed at different steps for each frame rate, so the loop notes whether a
    // state was ever seen instead of checking at a fixed step.
    bool sawFirst = false, sawAtOnce = false;
    follow->Test();
    // Six seconds of simulated time at any rate, for instance 180 steps at 30 frames a second. All
    // the times listed for the stops add up to 2.8 seconds, which leaves room for the glide back.
    for (int i = 0; i < GetParam() * 6; ++i) {
        engine.Step(dt);
        // Compared exactly, so the move has to land on the stop itself. At 144 frames a second,
        // 0.7 seconds is 100.8 steps, and the last step must not carry the camera past it.
        if (follow->order == 0 && cam->transform()->position() == (engine::Vec3{6, 3, -10}))
            sawFirst = true;
        // The third stop has no zoom time, so its size must be reached while it is still the
        // current stop, even though the second stop's zoom towards 8 has not finished.
        if (follow->order == 2 && camera->orthographicSize == 7.0f) sawAtOnce = true;
    }
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawAtOnce);
    EXPECT_FALSE(follow->isMove);
    EXPECT_FALSE(follow->isZoom) << "overlapping zooms left the camera zooming";
    EXPECT_FLOAT_EQ(camera->orthographicSize, follow->defaultSize);
    EXPECT_EQ(cam->transform()->position(), (engine::Vec3{2, 1, -10}));
    // Trailing again: the target moves and the camera closes in on it.
    target->transform()->SetPosition({3, 1, 0});
    for (int i = 0; i < GetParam() * 4; ++i) engine.Step(dt);
    // Trailing only has to come close to the target, so a tolerance is allowed here, unlike at the
    // end of the tour.
    EXPECT_NEAR(cam->transform()->position().x, 3, 0.01f);
    // An empty tour does nothing.
    follow->cameraTransforms.clear();
    // With no stops there is no first one to read, so the call must return without marking the
    // camera as moving.
    follow->Test();
    EXPECT_FALSE(follow->isMove);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CameraFollowTest, testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace tovran::test
