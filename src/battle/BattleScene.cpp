#include "battle/BattleScene.h"

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"

namespace tovran {

BattleLayer AddBattleLayer(engine::GameObject& holder, const BattleLayerOptions& options) {
    BattleLayer layer;
    // The registry wakes first: the managers after it read their tables as
    // they wake.
    if (options.registry) layer.registry = holder.AddComponent<DataManager>();
    layer.game = options.addGameManager ? options.addGameManager(holder)
                                        : holder.AddComponent<GameManager>();
    layer.cards = holder.AddComponent<CardManager>();
    layer.slots = holder.AddComponent<SlotManager>();
    if (options.camps) layer.camp = holder.AddComponent<CampManager>();
    return layer;
}

}  // namespace tovran
