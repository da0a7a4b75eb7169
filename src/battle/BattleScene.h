#pragma once
// The battle layer of a scene: the content registry and the four battle
// managers (game, cards, slots, camps), added to one holder in the order they
// wake in every scene of the game. A test world may put its own game manager
// in place of the real one, or leave the registry out when its records come
// from hooks.
#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

namespace tovran {

class DataManager;
class GameManager;
class CardManager;
class SlotManager;
class CampManager;

struct BattleLayerOptions {
    bool registry = true;
    bool camps = true;
    // Adds the game manager to the holder; empty: the real one.
    std::function<GameManager*(engine::GameObject& holder)> addGameManager;
};

struct BattleLayer {
    DataManager* registry = nullptr;
    GameManager* game = nullptr;
    CardManager* cards = nullptr;
    SlotManager* slots = nullptr;
    CampManager* camp = nullptr;
};

BattleLayer AddBattleLayer(engine::GameObject& holder, const BattleLayerOptions& options = {});

}  // namespace tovran
