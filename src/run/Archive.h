#pragma once
// One run: who plays it, where it stands (scene, state, endless loops), its
// difficulty and modifiers, the backpack, the player's values carried between
// battles, the effects on player and enemies, the random streams, and, once
// archived, its result and score lines.
#include <memory>
#include <string>
#include <vector>

#include "data/Custom.h"
#include "data/Effect.h"
#include "data/RandomSeed.h"
#include "data/Status.h"
#include "data/TableEnums.h"
#include "run/RunEnums.h"
#include "run/SaveJson.h"
#include "run/Score.h"

namespace tovran {

class Archive;
using ArchivePtr = std::shared_ptr<Archive>;

class Archive {
public:
    int ID = 0;
    ArchiveType archiveType = ArchiveType::Player;
    // The character.
    int unitID = 0;
    GameOverState gameOverState = GameOverState::None;
    // Position of the current scene in the scene table.
    int sceneIndex = 0;
    ArchiveState archiveState = ArchiveState::Fight;
    int lastGameBossIndex = 0;
    // Completed endless loops.
    int endlessIndex = 0;
    int hardLevel = 1;
    std::vector<CustomPtr> customs;
    // The backpack: each entry's status holds one Item entry naming the card
    // and, for a card with a level, its CardLevel and MaxCardLevel attributes.
    EffectList itemEffects;
    int scorePoint = 0;
    // The server date of a challenge run.
    std::string time;
    // The score lines, copied in when the run is archived.
    std::vector<ScorePtr> scores;
    // ExpGained, SkillPoint and Coin carried between battles.
    StatusPtr playerStatus = std::make_shared<Status>();
    EffectList playerEffects;
    EffectList enemyEffects;
    // The run's root random seed.
    int seed = -1;
    std::vector<RandomSeed> randomSeeds;
    bool startGameReward = false;

    // How many of the run's modifiers are of the type.
    int GetCustomCount(CustomType customType) const;
    // Removes backpack entries that name a card the check does not know;
    // appends their identifiers to `dropped`.
    void DropUnknownCards(const CardCheck& known, std::vector<int>& dropped);
};

OrderedJson ToJson(const Archive& archive);
void ReadJson(const Json& j, JsonPath& path, Archive& out);

}  // namespace tovran
