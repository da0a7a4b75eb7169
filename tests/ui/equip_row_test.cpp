// The equipment row on screen with the fixture battle: one icon per equipped
// card and one for every copy of the filler equipment, its uses, its flash,
// its pop-up, the layout in both orientations, and icons for cards that fly
// onto the row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleServices.h"
#include "battle/CardManager.h"
#include "data/Buff.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIEquip.h"
#include "ui/battle/UIEquipRow.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

constexpr int kFiller = 10090;  // the fixture's filler equipment

// A smaller set-up than the full battle screen: just the battle panel and the equipment row on the
// harness canvas, in landscape. The constructor starts the battle and lets the opening UI actions
// run out, so tests begin with an idle queue.
class EquipScreen {
public:
    EquipScreen() : screen(640, 360) {
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        engine::EventSystem::Install(battle().engine());
        BattleTemplates::Register();
        PanelTemplates::Register();
        BattleTemplates::CreateBattlePanel(screen.canvas());
        row = UIEquipRow::Build(screen.canvas());
        battle().BuildFixtureBattle();
        battle().StartBattle();
        // The panel and row were built directly on the harness canvas, so the manager is pointed
        // at that canvas by hand.
        if (UIManager* m = UIManager::GetInstance())
            m->canvas.Reset(screen.canvas()->GetComponent<engine::Canvas>());
        battle().RunUntil([] { return !UIManager::GetInstance()->HaveUIAction(); }, 1200);
    }
    ~EquipScreen() {
        PanelTemplates::Unregister();
        BattleTemplates::Unregister();
    }
    BattleHarness& battle() { return screen.battle(); }
    // Adds a card to the equipped list without playing it and notes the pile change. Callers run
    // UpdateEquips afterwards, so several cards can be added before the icons are brought up to
    // date. The card is returned so a test can give it buffs or remove it later.
    ItemPtr Equip(int id) {
        ItemPtr card = battle().MakeCard(id, CardAbilityType::Equip, 0, {});
        battle().cards->equippedCards.push_back(card);
        battle().cards->NotePileChange();
        return card;
    }
    // The position is relative to the icon's anchor, so compare only icons under the same parent.
    static engine::Vec2 At(UIEquip* e) {
        return engine::RectTransform::Of(e->gameObject())->anchoredPosition();
    }

    BattleScreenHarness screen;
    UIEquipRow* row = nullptr;
};

// Three cards give two icons: the sword has its own and both fillers share one. The number on an
// icon has two sources, the buff's times for the sword (3) and the number of copies for the filler
// (2).
TEST(EquipRow, OneIconPerCardAndOneForEveryCopyOfTheFiller) {
    EquipScreen s;
    const ItemPtr sword = s.Equip(10091);
    auto buff = std::make_shared<Buff>();
    buff->times = 3;
    sword->buffs = {buff};
    const ItemPtr fillerA = s.Equip(kFiller);
    const ItemPtr fillerB = s.Equip(kFiller);
    BattleServices::UpdateEquips();
    ASSERT_EQ(s.row->uiEquips.size(), 2u);
    UIEquip* swordIcon = s.row->GetUIEquip(10091);
    UIEquip* fillerIcon = s.row->GetUIEquip(kFiller);
    ASSERT_TRUE(swordIcon && fillerIcon);
    EXPECT_EQ(sword->uiEquip.Get(), swordIcon) << "the card knows its icon";
    EXPECT_EQ(sword->itemState, ItemState::Unlock);
    EXPECT_EQ(swordIcon->timeT->text, "3") << "the uses left";
    EXPECT_EQ(fillerIcon->timeT->text, "2") << "the copies of the filler";
    // Landscape: one column from the top of the area.
    EXPECT_LT(EquipScreen::At(fillerIcon).y, EquipScreen::At(swordIcon).y);
    EXPECT_FLOAT_EQ(EquipScreen::At(fillerIcon).x, EquipScreen::At(swordIcon).x);

    // One filler copy goes: the icon stays without a count; the last one
    // takes the icon with it.
    s.battle().cards->equippedCards.pop_back();
    s.battle().cards->NotePileChange();
    s.row->DestroyUIEquips({fillerB});
    ASSERT_EQ(s.row->GetUIEquip(kFiller), fillerIcon);
    // With a single copy left the count is hidden rather than shown as 1.
    EXPECT_FALSE(fillerIcon->timeT->gameObject()->activeSelf());
    s.battle().cards->equippedCards.pop_back();
    s.battle().cards->NotePileChange();
    s.row->DestroyUIEquips({fillerA});
    // One step lets the removal finish before the row is searched again.
    s.battle().Step();
    EXPECT_EQ(s.row->GetUIEquip(kFiller), nullptr);
    EXPECT_EQ(s.row->uiEquips.size(), 1u);
}

// The second Trigger comes while the first flash is running and is ignored, so flashCount stays at
// 1. Once isFlashing has dropped and every burst icon is hidden, a new Trigger counts again and
// gives 2.
TEST(EquipRow, AFlashRunsOnceAtATimeAndEndsWhenTheLastBurstHasShrunk) {
    EquipScreen s;
    s.Equip(10091);
    BattleServices::UpdateEquips();
    UIEquip* icon = s.row->GetUIEquip(10091);
    ASSERT_NE(icon, nullptr);
    icon->Trigger();
    icon->Trigger();
    EXPECT_EQ(icon->flashCount, 1);
    s.battle().Step(2);
    EXPECT_TRUE(icon->flashIcons[0]->gameObject()->activeSelf());
    ASSERT_TRUE(s.battle().RunUntil([&] { return !icon->isFlashing; }, 300));
    for (const auto& f : icon->flashIcons) EXPECT_FALSE(f->gameObject()->activeSelf());
    icon->Trigger();
    EXPECT_EQ(icon->flashCount, 2);
}

TEST(EquipRow, TheIconsMoveToTheBlockUnderTheHeaderInPortraitAndBack) {
    EquipScreen s;
    // Cards other than the filler get an icon each even when they share an ID, so this row has
    // several icons to compare.
    for (int i = 0; i < 3; ++i) s.Equip(10091);
    BattleServices::UpdateEquips();
    s.battle().Step();
    UIManager* ui = UIManager::GetInstance();
    // Only the manager's field is changed; the row notices it during the next step and moves its
    // icons to the other parent. Setting it to 3 below brings them back the same way.
    ui->deviceOrientation = 5;
    s.battle().Step();
    for (const auto& icon : s.row->uiEquips)
        EXPECT_EQ(icon->gameObject()->parent(), s.row->verticalEquipT.Get());
    // Portrait fills a row from the left.
    EXPECT_LT(EquipScreen::At(s.row->uiEquips[0].Get()).x,
              EquipScreen::At(s.row->uiEquips[1].Get()).x);
    EXPECT_FLOAT_EQ(EquipScreen::At(s.row->uiEquips[0].Get()).y,
                    EquipScreen::At(s.row->uiEquips[1].Get()).y);
    ui->deviceOrientation = 3;
    s.battle().Step();
    for (const auto& icon : s.row->uiEquips)
        EXPECT_EQ(icon->gameObject()->parent(), s.row->equipT.Get());
}

// Calls the pointer handlers directly, so the result doesn't depend on where the icon lies. The
// pop-up is there as soon as the pointer enters, while its removal is checked one step after the
// pointer leaves.
TEST(EquipRow, PointingAtAnIconOpensTheCardsPopUp) {
    EquipScreen s;
    s.Equip(10091);
    BattleServices::UpdateEquips();
    UIEquip* icon = s.row->GetUIEquip(10091);
    ASSERT_NE(icon, nullptr);
    icon->OnPointerEnter({});
    EXPECT_TRUE(icon->info) << "the card's information";
    icon->OnPointerExit({});
    s.battle().Step();
    EXPECT_FALSE(icon->info);
}

}  // namespace
}  // namespace tovran::test
