// The static card view as a picture, held against
// tests/fixtures/golden/card_view.png: two views of the fixture's cards, one
// cheaper than printed with a count under it, one chosen (highlighted) and
// dearer than printed, on a plain backdrop. See support/screen/ScreenHarness.h
// for writing the stored picture again.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/GameManager.h"
#include "data/Item.h"
#include "data/Status.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIItem.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

using AT = AttributeType;

TEST(CardViewPicture, CostCountAndHighlightMatchTheStoredPicture) {
    BattleScreenHarness screen(420, 300);
    ASSERT_TRUE(screen.ready());
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    PanelTemplates::Register();
    BattleHarness& battle = screen.battle();
    battle.BuildFixtureBattle();
    battle.StartBattle();
    ASSERT_TRUE(battle.RunUntil(
        [&] { return battle.game->isPlayerTurn() && !UIManager::GetInstance()->HaveUIAction(); },
        2000));
    engine::GameObject* backdrop = engine::RectTransform::CreateObject("Backdrop", screen.canvas());
    engine::RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
    backdrop->AddComponent<engine::Image>()->color = {0.2f, 0.3f, 0.4f, 1};
    auto show = [&](int id, CardAbilityType kind, float cost, float x) {
        ItemPtr card = battle.MakeCard(id, kind, 1, {});
        card->itemState = ItemState::Unlock;
        card->GetStatus()->SetAttribute(AT::CostEnergy, cost);
        engine::GameObject* g = engine::Instantiate("UIItem", screen.canvas());
        engine::RectTransform::Of(g)->SetAnchoredPosition({x, 10});
        g->transform()->SetLocalScale({0.8f, 0.8f, 1});
        auto* view = g->GetComponent<UIItem>();
        view->Init(card, 0, false, true);
        return view;
    };
    UIItem* cheap = show(BattleHarness::kStrikeCard, CardAbilityType::Attack, 0, -100);
    cheap->ShowCount(3);
    UIItem* chosen = show(BattleHarness::kGuardCard, CardAbilityType::Skill, 2, 100);
    chosen->SetCursor(true);
    screen.Draw(2);

    const GoldenResult stored = CompareWithGolden(screen.surface(), "card_view");
    ASSERT_TRUE(stored.ok) << stored.message;
    if (stored.updated) GTEST_SKIP() << stored.message;

    // The chosen card without its highlight no longer matches.
    chosen->SetCursor(false);
    const GoldenResult plain =
        CompareWithGolden(screen.Draw(1), "card_view", GoldenTolerance{}, false);
    EXPECT_FALSE(plain.ok) << "a lost highlight went unnoticed";
    PanelTemplates::Unregister();
}

}  // namespace
}  // namespace tovran::test
