#pragma once
// Finds the visual effects of a battle by identifier. The effect table gives
// each identifier an effect record; the record's effectName names the object
// template the effect is made from (the effect archive is the template
// registry). Templates made here live under the manager and go with it.
#include <map>
#include <string>
#include <vector>

#include "data/Item.h"
#include "data/VFXData.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace tovran {

class EffectManager : public engine::Singleton<EffectManager> {
public:
    // Identifier used for any identifier the table lacks; content must define it.
    static constexpr int kFallbackEffectID = 5;
    // Drawing layers of effects in front of and behind the units.
    static constexpr int kFrontLayer = 9;
    static constexpr int kBackLayer = 5;

    std::vector<VFXDataPtr> effects;
    std::map<int, VFXDataPtr> effectArray;

    static EffectManager* GetInstance() { return Singleton<EffectManager>::GetInstance(); }

    // Records itself, takes the effect table of the scene's registry.
    void Awake() override;
    void OnDestroy() override;

    // Fills effectArray from effects; a later record with the same id wins.
    void IndexEffects();
    // The record for an identifier, the fallback's for an unknown one (null
    // when the fallback is missing too).
    VFXDataPtr GetEffectData(int id) const;
    // The (inactive) template of an effect, made once per effect, on its
    // drawing layer; null (logged) when the effect or its template is missing.
    engine::GameObject* GetEffectByID(int id);
    // A new effect object at (x, y, z); null when GetEffectByID has none.
    // A playing effect is raised by its controller's offsetY and stands
    // under the interface's canvas when the scene has one.
    engine::GameObject* GetEffect(int id, float x, float y, float z);
    // Templates for every effect of the table that has none yet: the
    // effect's picture with its controller, and plain pictures for bursts
    // and projectiles.
    void RegisterTemplates() const;
    // World units per second of the flying effects made by RegisterTemplates.
    float flightSpeed = 1800;
    // Plays an effect where a card's widget stands (a card redrawn as its
    // new card); the queue does not wait for it. A card without a widget or
    // an effect that cannot be made logs and shows nothing. The new effect,
    // or null.
    engine::GameObject* PlayCardEffect(int effectID, const ItemPtr& card);

private:
    static void ApplyLayer(engine::GameObject* g, const VFXData& data);
    std::map<std::string, engine::Ref<engine::GameObject>> templates_;
};

}  // namespace tovran
