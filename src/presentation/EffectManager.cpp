/*
 * Turns effect identifiers into objects in the scene. Awake takes the effect table, indexes it by
 * id and gives the battle two functions, one for an effect's delay and one for playing an effect
 * on a card. A request runs from PlayCardEffect to GetEffect, which finds the record and its
 * inactive template, then builds a fresh copy by effectName. RegisterTemplates reads the table to
 * supply builders for names that have none, so it must come after Awake and before the first
 * effect is asked for.
 */
#include "presentation/EffectManager.h"

#include "battle/GameServices.h"
#include "bridge/Views.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/AnimationController.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void EffectManager::Awake() {
    Singleton<EffectManager>::Awake();
    // Without a data manager or an effect table the list stays empty, and each lookup then ends in
    // null.
    if (DataManager* data = DataManager::GetInstance(); data && data->HasDB<EffectDB>())
        if (auto db = data->GetDB<EffectDB>()) effects = db->VFXDatas;
    IndexEffects();
    // The battle times its steps by the effects' delays.
    GameServices::Get().effectDelay = [](int id) {
        EffectManager* m = EffectManager::GetInstance();
        VFXDataPtr data = m ? m->GetEffectData(id) : nullptr;
        // An unknown id gives the delay of the fallback effect; 0 is returned only when there is
        // no manager or the fallback is missing as well.
        return data ? data->delayTime : 0.0f;
    };
    // The battle's card effects play where the card stands on screen.
    GameServices::Get().uiPlayCardEffect = [](int id, const ItemPtr& card) {
        if (EffectManager* m = EffectManager::GetInstance()) m->PlayCardEffect(id, card);
    };
}

void EffectManager::OnDestroy() {
    GameServices::Get().effectDelay = nullptr;
    GameServices::Get().uiPlayCardEffect = nullptr;
    templates_.clear();
}

engine::GameObject* EffectManager::PlayCardEffect(int effectID, const ItemPtr& card) {
    const CardView* view = card ? card->uiFightItem.Get() : nullptr;
    if (!view) {
        engine::Log::Warning("EffectManager: card effect " + std::to_string(effectID) +
                             " for a card with no widget; nothing shown");
        return nullptr;
    }
    const engine::Vec3 at = view->transform()->position();
    // The copy starts at the same point that Play gets as its target, raised only by offsetY, so
    // there is hardly any flight before the burst.
    engine::GameObject* made = GetEffect(effectID, at.x, at.y, at.z);
    if (!made) return nullptr;  // logged by the lookup
    auto* controller = made->GetComponent<AnimationController>();
    if (!controller) {
        engine::Log::Error("EffectManager: effect " + std::to_string(effectID) +
                           " has no controller; nothing shown");
        // The controller is what removes an effect after it has played, so a copy without one
        // would stay on screen for good.
        engine::Destroy(made);
        return nullptr;
    }
    // It bursts where the card is and goes; nobody waits for it.
    controller->Play(at, false, false);
    return made;
}

void EffectManager::IndexEffects() {
    // Clearing first lets the index be rebuilt after effects has changed, with no stale ids left
    // behind.
    effectArray.clear();
    for (const VFXDataPtr& e : effects)
        if (e) effectArray[e->id] = e;
}

// The record returned may carry another id than the one asked for: if 42 is not in the table, the
// record of effect 5 comes back. Callers that need the real id take it from the record.
VFXDataPtr EffectManager::GetEffectData(int id) const {
    auto it = effectArray.find(id);
    if (it == effectArray.end()) it = effectArray.find(kFallbackEffectID);
    return it == effectArray.end() ? nullptr : it->second;
}

void EffectManager::ApplyLayer(engine::GameObject* g, const VFXData& data) {
    switch (data.layerType) {
        case LayerType::Front:
            g->layer = kFrontLayer;
            break;
        case LayerType::Back:
            g->layer = kBackLayer;
            break;
        default:
            break;
    }
}

engine::GameObject* EffectManager::GetEffectByID(int id) {
    VFXDataPtr data = GetEffectData(id);
    if (!data) {
        engine::Log::Error("EffectManager: no effect " + std::to_string(id) + " and no effect " +
                           std::to_string(kFallbackEffectID) + " to fall back to");
        return nullptr;
    }
    // Templates are kept by name, and several records may share one. The layer is therefore set
    // again at each lookup: a Front record puts the shared template on 9, and a Back record with
    // the same name then moves it to 5. An entry whose object is gone is built anew.
    auto it = templates_.find(data->effectName);
    if (it != templates_.end() && it->second) {
        ApplyLayer(it->second.Get(), *data);
        return it->second.Get();
    }
    engine::GameObject* made = engine::Instantiate(data->effectName, gameObject());
    if (!made) {
        engine::Log::Error("EffectManager: effect " + std::to_string(data->id) +
                           " names the missing template '" + data->effectName + "'");
        return nullptr;
    }
    // The template itself never plays; copies are made from its builder.
    made->SetActive(false);
    ApplyLayer(made, *data);
    templates_[data->effectName].Reset(made);
    return made;
}

engine::GameObject* EffectManager::GetEffect(int id, float x, float y, float z) {
    engine::GameObject* tmpl = GetEffectByID(id);
    if (!tmpl) return nullptr;
    // This cannot be null: GetEffectByID has just found the same record.
    VFXDataPtr data = GetEffectData(id);
    engine::GameObject* parent = nullptr;
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->canvas)
        parent = ui->canvas->gameObject();
    engine::GameObject* made = engine::Instantiate(data->effectName, parent);
    if (!made) return nullptr;
    // The copy comes from the builder, not from the template object, and the builders below set no
    // layer, so it is carried over here.
    made->layer = tmpl->layer;
    float lift = 0;
    if (auto* controller = made->GetComponent<AnimationController>()) {
        // The record's id, which is the fallback's when the requested one is unknown.
        controller->id = data->id;
        lift = controller->offsetY;
    }
    made->transform()->SetPosition({x, y + lift, z});
    return made;
}

void EffectManager::RegisterTemplates() const {
    // One name serves as both template name and sprite. It is captured by value because the
    // builder runs long after the loop variable is gone.
    auto picture = [](const std::string& name) {
        engine::Templates::Register(name, [name](engine::GameObject* parent) {
            engine::GameObject* g = engine::RectTransform::CreateObject(name, parent);
            engine::RectTransform::Of(g)->SetSizeDelta({160, 160});
            auto* image = g->AddComponent<engine::Image>();
            image->sprite = name;
            image->raycastTarget = false;
            return g;
        });
    };
    for (const VFXDataPtr& e : effects) {
        if (!e || e->effectName.empty()) continue;
        // Bursts and projectiles are handled before the check on the effect itself, so an effect
        // that already has a template still gets its missing parts.
        for (const std::string& part : {e->impactParticle, e->projectileParticle})
            if (!part.empty() && !engine::Templates::Has(part)) picture(part);
        // An existing template is kept. When two records share an effectName, the first one in the
        // table therefore supplies the picture's delay, particles and layer type.
        if (engine::Templates::Has(e->effectName)) continue;
        VFXDataPtr data = e;
        // The speed is copied at registration: changing flightSpeed later does not affect builders
        // already registered. Because the builder holds copies and not the manager, it can run
        // after this manager is gone.
        const float speed = flightSpeed;
        engine::Templates::Register(e->effectName, [data, speed](engine::GameObject* parent) {
            engine::GameObject* g = engine::RectTransform::CreateObject(data->effectName, parent);
            engine::RectTransform::Of(g)->SetSizeDelta({200, 200});
            auto* image = g->AddComponent<engine::Image>();
            image->sprite = data->effectName;
            // The picture must not catch the pointer, or it would block the cards and buttons
            // beneath it.
            image->raycastTarget = false;
            auto* c = g->AddComponent<AnimationController>();
            c->effectName = data->effectName;
            c->effectActionType = data->effectActionType;
            c->layerType = data->layerType;
            c->delayTime = data->delayTime;
            c->impactParticle = data->impactParticle;
            c->projectileParticle = data->projectileParticle;
            c->speed = speed;
            return g;
        });
    }
}

}  // namespace tovran
