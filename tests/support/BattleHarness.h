#pragma once
// A headless battle driven through the real managers: the player, three
// enemies of distinct speeds in rows 0 to 2 (the middle one ranged) and a
// small deck of attack, defence, draw and select cards, built from hand-made
// records added to the fixture content. A scripted chooser answers card
// choices, a simple bot plays cards until it cannot and then ends its turn,
// and every frame is checked: no skill left marked running at frame end, and
// the battle's place rules (when the invariant checker is given).
//
// Free of the test framework, so that the benchmark can drive it as well.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "data/Enums.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tovran {
class GameManager;
class CardManager;
class SlotManager;
class CampManager;
class UIManager;
class Skill;
class Data;
}  // namespace tovran

namespace tovran::test {

class HarnessUIManager;

class BattleHarness {
public:
    // Skills of the fixture battle.
    static constexpr int kStrike = 9001;             // 6 damage to one front enemy
    static constexpr int kDiscardPlayed = 9002;      // the played card to the armour pile
    static constexpr int kGuard = 9003;              // 5 defence for the player
    static constexpr int kDraw = 9004;               // draw 5
    static constexpr int kReshuffle = 9005;          // armour pile back into the life pile
    static constexpr int kDiscardHand = 9006;        // the hand to the armour pile
    static constexpr int kEnemyAttack = 9007;        // the enemy's own damage to the player
    static constexpr int kSelectFromDiscard = 9008;  // choose one armour-pile card for the hand
    static constexpr int kRefillEnergy = 9009;       // energy 3
    static constexpr int kDrawOne = 9010;
    static constexpr int kDestroyPlayed = 9011;  // the played card is destroyed
    static constexpr int kSummonPlayed =
        9012;  // the played card stands on a pile as its summon card
    static constexpr int kReturnPlayed = 9013;  // the played card back to the life pile
    // Cards.
    static constexpr int kStrikeCard = 8001;
    static constexpr int kGuardCard = 8002;
    static constexpr int kDrawCard = 8003;
    static constexpr int kSelectCard = 8004;
    static constexpr int kSummonCard = 8005;
    static constexpr int kVanishCard = 8006;  // strikes, goes back to the life pile and vanishes
    static constexpr int kPlayer = 101;

    struct EnemySpec {
        int id;
        int row;
        float hp;
        float damage;
        float speed;
        bool ranged;
        int col = 0;
    };

    explicit BattleHarness(int seed = 777);
    ~BattleHarness();
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // Adds a skill record to the scene's skill table (replacing one of the same
    // identifier). Effects' entries are (attribute, value, affect) triples.
    struct Entry {
        AttributeType attribute;
        float value;
        AffectType affect = AffectType::Self;
        ValueType valueType = ValueType::Value;
    };
    std::shared_ptr<Skill> AddSkill(int id, UnitType target, SkillSelectType select,
                                    const std::vector<Entry>& entries);
    // A deck card: ability, cost and its skills in order.
    ItemPtr MakeCard(int id, CardAbilityType ability, int cost, const std::vector<int>& skills);

    // The player and the enemies of the fixture battle, the deck as the
    // backpack, then BattleStart. Enemies default to three in column 0.
    void BuildFixtureBattle(std::vector<EnemySpec> enemies = {});
    void BuildFixtureBattle(std::vector<EnemySpec> enemies, ItemList deck);
    void StartBattle(int scene = 1);
    ItemList DefaultDeck();
    // The default deck with a summon card and a vanishing card added.
    ItemList FullDeck();

    // Steps frames until the predicate holds; false after maxFrames. Each
    // frame is checked (see violations).
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    void Step(int frames = 1);
    // Plays cards while it can, then ends the turn; runs in every frame.
    bool botEnabled = false;
    // The per-frame checks (on in tests; a benchmark may switch them off).
    bool checkFrames = true;
    // The chooser's pick from the offered cards (default: the first ones).
    std::function<ItemList(const ItemList& offered, int count)> chooser;

    // The battle ended (victory) or the game is over.
    bool BattleEnded() const { return battleEnded; }
    bool GameOver() const { return gameOver; }

    GameManager* game = nullptr;
    CardManager* cards = nullptr;
    SlotManager* slots = nullptr;
    CampManager* camp = nullptr;
    HarnessUIManager* ui = nullptr;
    UnitPtr player;
    std::vector<UnitPtr> enemies;
    ItemList deck;

    // Every UIAction raised, as "type a b str1 str2 delay".
    std::vector<std::string> uiLog;
    // Problems found by the frame checks.
    std::vector<std::string> violations;
    int turnStarts = 0;
    int playerTurns = 0;
    int cardsPlayed = 0;
    std::vector<int> turnOrder;  // object identifiers at each turn start
    int unitDeaths = 0;
    std::vector<int> deathObjectIDs;
    int choicesAnswered = 0;
    bool battleEnded = false;
    bool gameOver = false;
    double gameOverTime = -1;
    int framesRun = 0;

    engine::Engine& engine() { return *engine_; }

private:
    void CheckFrame();
    void BotStep();

    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* managers_ = nullptr;
    std::string dataDir_;
};

}  // namespace tovran::test
