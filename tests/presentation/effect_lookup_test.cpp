// Finding effects by identifier: unknown identifiers fall back to effect 5,
// templates go on the effect's drawing layer, copies are placed in the world,
// and the battle reads effect delays through the manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "presentation/EffectManager.h"
#include "support/EngineFixture.h"

namespace tovran {
namespace {

// Builds effect records in memory, hands them to an EffectManager and checks what lookups by
// identifier, placed copies and delay queries give back. The fixture registers a template under
// each record's name first, because a record carries only a name and the object is made from the
// template. Each test starts from the same four records; the one that swaps them indexes again
// before looking anything up. Templates and GameServices are shared between tests, so both are
// reset around each one.
VFXDataPtr Fx(int id, const std::string& name, LayerType layer, float delay = 0) {
    auto v = std::make_shared<VFXData>();
    v->id = id;
    v->effectName = name;
    v->layerType = layer;
    v->delayTime = delay;
    return v;
}

class EffectLookupTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameServices::Reset();
        // The lambda keeps a copy of the pointer, which stays valid after the loop because the
        // names are string literals.
        for (const char* name : {"fx_hit", "fx_fallback", "fx_shield", "fx_late"})
            engine::Templates::Register(name, [name](engine::GameObject* parent) {
                return engine::GameObject::Create(name, parent);
            });
        manager = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
        // Identifier 4 appears twice on purpose: the later record, fx_late with delay 0.75, must
        // replace fx_shield in lookups and delays.
        manager->effects = {
            Fx(1, "fx_hit", LayerType::Front, 0.25f), Fx(5, "fx_fallback", LayerType::Front),
            Fx(4, "fx_shield", LayerType::Back, 0.5f), Fx(4, "fx_late", LayerType::Back, 0.75f)};
        manager->IndexEffects();
    }
    void TearDown() override {
        engine::Templates::Clear();
        GameServices::Reset();
        EngineFixture::TearDown();
    }
    EffectManager* manager = nullptr;
};

TEST_F(EffectLookupTest, LooksUpByIdentifierWithFallbackToFive) {
    struct Row {
        int id;
        const char* name;
        int layer;
    };
    // Front is expected on layer 9 and Back on layer 5; 99 and -1 have no record and so give the
    // effect of 5.
    const Row rows[] = {
        {1, "fx_hit", 9},       {4, "fx_late", 5},      {5, "fx_fallback", 9},
        {99, "fx_fallback", 9}, {-1, "fx_fallback", 9},
    };
    for (const Row& r : rows) {
        engine::GameObject* t = manager->GetEffectByID(r.id);
        ASSERT_NE(t, nullptr) << r.id;
        EXPECT_EQ(t->name, r.name) << r.id;
        EXPECT_EQ(t->layer, r.layer) << r.id;
        EXPECT_FALSE(t->activeSelf()) << "templates never play";
    }
    // One template per effect, however often it is asked for.
    EXPECT_EQ(manager->GetEffectByID(99), manager->GetEffectByID(5));
    // The lookups used three records, 1, 4 and 5, so three templates hang under the manager;
    // fx_shield is never built.
    EXPECT_EQ(manager->gameObject()->childCount(), 3u);
}

TEST_F(EffectLookupTest, GetEffectMakesAPlacedCopy) {
    engine::GameObject* e = manager->GetEffect(4, 1, 2, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "fx_late");
    EXPECT_TRUE(e->activeSelf());
    EXPECT_EQ(e->layer, 5);
    EXPECT_EQ(e->transform()->position(), (engine::Vec3{1, 2, 3}));
    EXPECT_NE(e, manager->GetEffectByID(4));
}

TEST_F(EffectLookupTest, MissingFallbackOrTemplateIsLoggedNotFatal) {
    engine::LogCapture log;
    // No record 5 exists here, so 42 has nothing to fall back to, while 6 has a record whose
    // template name was never registered.
    manager->effects = {Fx(1, "fx_hit", LayerType::Front), Fx(6, "no_such", LayerType::Front)};
    manager->IndexEffects();
    EXPECT_EQ(manager->GetEffectByID(42), nullptr);
    EXPECT_EQ(manager->GetEffect(42, 0, 0, 0), nullptr);
    EXPECT_EQ(manager->GetEffectByID(6), nullptr);
    EXPECT_NE(manager->GetEffectByID(1), nullptr);
    EXPECT_GE(log.Lines().size(), 2u);
}

TEST_F(EffectLookupTest, BattleReadsDelaysThroughTheManager) {
    EXPECT_FLOAT_EQ(GameServices::EffectDelay(1), 0.25f);
    EXPECT_FLOAT_EQ(GameServices::EffectDelay(4), 0.75f);  // the later record wins
    EXPECT_FLOAT_EQ(GameServices::EffectDelay(77), 0.0f);  // falls back to 5
    engine::Destroy(manager->gameObject());
    // The destroyed manager goes away during the frame; after that effect 1 reads 0 instead of its
    // 0.25.
    Step();
    EXPECT_FLOAT_EQ(GameServices::EffectDelay(1), 0.0f);
}

}  // namespace
}  // namespace tovran
