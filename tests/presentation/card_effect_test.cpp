// A card's effect through the battle's service hook: played where the card's
// widget stands, gone after its hold; a card without a widget or an effect
// that cannot be made shows nothing and holds nothing up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/GameServices.h"
#include "bridge/Views.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "presentation/AnimationController.h"
#include "presentation/EffectManager.h"
#include "support/EngineFixture.h"

namespace tovran {
namespace {

class StandInCard : public CardView {
public:
    void SetInteractive(bool) override {}
    void UpdateInfo() override {}
    void SetItem(std::shared_ptr<Item>) override {}
};

VFXDataPtr Fx(int id, const std::string& name) {
    auto v = std::make_shared<VFXData>();
    v->id = id;
    v->effectName = name;
    v->effectActionType = EffectActionType::Self;
    return v;
}

class CardEffectTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameServices::Reset();
        manager = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
    }
    void TearDown() override {
        engine::Templates::Clear();
        GameServices::Reset();
        EngineFixture::TearDown();
    }
    ItemPtr CardAt(engine::Vec3 at) {
        auto card = std::make_shared<Item>();
        engine::GameObject* g = engine::GameObject::Create("Card");
        g->transform()->SetPosition(at);
        card->uiFightItem.Reset(g->AddComponent<StandInCard>());
        return card;
    }
    size_t Playing() { return scene().FindObjectsOfType<AnimationController>().size(); }
    EffectManager* manager = nullptr;
};

TEST_F(CardEffectTest, PlaysWhereTheCardStandsAndGoesAfterItsHold) {
    manager->effects = {Fx(38, "fx_card"), Fx(5, "fx_fallback")};
    manager->IndexEffects();
    manager->RegisterTemplates();
    const ItemPtr card = CardAt({300, 200, 0});
    GameServices::UIPlayCardEffect(38, card);
    const auto playing = scene().FindObjectsOfType<AnimationController>();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing.front()->effectName, "fx_card");
    EXPECT_EQ(playing.front()->transform()->position(), (engine::Vec3{300, 200, 0}));
    Step(90, 1.0f / 60);
    EXPECT_EQ(Playing(), 0u) << "gone after its hold";
}

TEST_F(CardEffectTest, NoWidgetOrNoEffectShowsNothing) {
    engine::Log::SetEnabled(false);
    // Neither the effect nor the fallback is in the table.
    manager->effects = {Fx(1, "fx_other")};
    manager->IndexEffects();
    manager->RegisterTemplates();
    GameServices::UIPlayCardEffect(38, CardAt({0, 0, 0}));
    EXPECT_EQ(Playing(), 0u);
    // The effect is there, the card has no widget.
    manager->effects = {Fx(38, "fx_card")};
    manager->IndexEffects();
    manager->RegisterTemplates();
    GameServices::UIPlayCardEffect(38, std::make_shared<Item>());
    GameServices::UIPlayCardEffect(38, nullptr);
    EXPECT_EQ(Playing(), 0u);
    engine::Log::SetEnabled(true);
}

}  // namespace
}  // namespace tovran
