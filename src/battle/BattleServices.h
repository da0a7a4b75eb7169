#pragma once
// What the card, board and camp managers ask of the layers around them: the
// backpack, the run record and the battle snapshot, the scene flow, music and
// the interface shell. Those layers install their answers when they start
// (Install); a question nobody answers gets a neutral answer (no cards, a new
// battle, no scene, nothing played), which is also what tests start from.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bridge/EventManager.h"
#include "data/Effect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tovran {

class Scene;
class UnitView;

class BattleServices {
public:
    // The parts of the current run record a battle reads.
    struct RunRecord {
        int unitID = -1;
        int hardLevel = 0;
        int endlessIndex = 0;
        EffectList enemyEffects;
        EffectList playerEffects;
        // The player's carried values (experience, skill points, coins).
        StatusPtr playerStatus;
    };
    struct SavedBuff {
        int buffID = -1;
        int times = 0;
    };
    // One card of a saved battle.
    struct SavedCard {
        int itemID = 0;
        int cardLevel = 0;
        int maxCardLevel = 0;
        int damage = 0;
        std::vector<SavedBuff> buffDatas;
    };
    // One board cell of a saved battle.
    struct SavedSlot {
        int unitID = -1;  // below 0: the cell was empty
        int objectID = -1;
        int col = 0;
        int row = 0;
        StatusPtr unitStatus;
        std::vector<SavedBuff> buffDatas;
        // The cards lying under the unit, in pile order.
        std::vector<SavedCard> unitCardDatas;
    };
    // The parts of the saved battle snapshot a battle reads.
    struct Snapshot {
        int gameTurn = 0;  // 0: a new battle
        bool hasBoss = false;
        StatusPtr playerStatus;
        std::vector<SavedBuff> playerBuffDatas;
        // The piles, each in pile order, and the board cells.
        std::vector<SavedCard> libraryCardDatas;
        std::vector<SavedCard> handCardDatas;
        std::vector<SavedCard> discardCardDatas;
        std::vector<SavedCard> equippedCardDatas;
        std::vector<SavedCard> playerCardDatas;
        std::optional<SavedCard> librarySummonCardData;
        std::optional<SavedCard> discardSummonCardData;
        std::vector<SavedSlot> slotDatas;
    };

    struct Hooks {
        // The cards the battle starts with, from the backpack.
        std::function<ItemList()> getBackpackCards;
        std::function<RunRecord()> getRun;
        std::function<Snapshot()> getSnapshot;
        // The saved unit of a board slot of the current scene, if any.
        std::function<std::optional<SavedSlot>(int col, int row)> getSlotData;
        // The scene the run is in.
        std::function<std::shared_ptr<Scene>()> getCurrentScene;
        // The scene's unit identifiers for a row: one per column.
        std::function<std::vector<int>(int row, int maxCol)> getSlotUnitIDs;
        // A boss drawn for the scene.
        std::function<int()> getRandomBossID;
        // Switches the music to the boss theme.
        std::function<void()> playBossBackgroundMusic;
        // Grants the next run its start reward.
        std::function<void()> setNextGameStartReward;
        // The cards unlocked by achievements.
        std::function<std::vector<int>()> getUnlockedItemIDs;
        // The hero-skill point count and the equipment row on screen.
        std::function<void(int skillPoints)> showSkillPointCount;
        std::function<void()> updateEquips;
    };

    static void Install(Hooks hooks);
    // Back to the neutral answers.
    static void Reset();

    static ItemList GetBackpackCards();
    static RunRecord GetRun();
    static Snapshot GetSnapshot();
    static std::optional<SavedSlot> GetSlotData(int col, int row);
    static std::shared_ptr<Scene> GetCurrentScene();
    static std::vector<int> GetSlotUnitIDs(int row, int maxCol);
    static int GetRandomBossID();
    static void PlayBossBackgroundMusic();
    // The music player installs how the boss's music starts (null: none).
    static void SetBossMusicPlayer(std::function<void()> player);
    static void SetNextGameStartReward();
    static std::vector<int> GetUnlockedItemIDs();
    static void ShowSkillPointCount(int skillPoints);
    static void UpdateEquips();
    // The battle screen installs how the equipment row is rebuilt (null: none).
    static void SetEquipsDisplay(std::function<void()> display);
    // The battle screen installs how the hero-skill points are shown (null: none).
    static void SetSkillPointDisplay(std::function<void(int skillPoints)> display);

    // The board widget of a unit from the battle screen's "UIFightUnit"
    // template under the parent, bound both ways to the unit; empty when no
    // template is registered (headless), and the unit then has no widget.
    static engine::Ref<UnitView> CreateUIUnit(const UnitPtr& unit, engine::GameObject* parent);

    // Registers the battle's answers to the records' questions (DataHooks::Battle);
    // each battle manager calls it when built.
    static void AnswerRecords();

private:
    static Hooks& hooks();
};

}  // namespace tovran
