#pragma once
// The battle snapshot, stored under "TOVRAN_Scene" in the "Game" file at the
// start of the player's turns: the player's status and buffs, every board
// slot, the card piles in order, the summon cards, the turn count, the next
// object identifier, the boss flag and the random streams.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/RandomSeed.h"
#include "data/Status.h"
#include "run/ItemData.h"
#include "run/SlotData.h"

namespace tovran {

class SceneObject {
public:
    // A copy of the player's basic status.
    StatusPtr playerStatus = std::make_shared<Status>();
    std::vector<BuffData> playerBuffDatas;
    // One per board slot, empty slots included.
    std::vector<SlotDataPtr> slotDatas;
    // The card manager's piles, each in pile order: life pile, armour pile,
    // hand, equipped, player cards.
    ItemDataList libraryCardDatas;
    ItemDataList discardCardDatas;
    ItemDataList handCardDatas;
    ItemDataList equippedCardDatas;
    ItemDataList playerCardDatas;
    // Absent when the pile has no summon card (saved as null).
    ItemDataPtr librarySummonCardData;
    ItemDataPtr discardSummonCardData;
    // Snapshots taken in this battle; 0 means no battle in progress.
    int gameTurn = 0;
    // The camp manager's next object identifier.
    int objectID = 0;
    bool hasBoss = false;
    std::vector<RandomSeed> randomSeeds;
    // Not saved: column -> row -> slot, rebuilt by BuildSlotIndex after loading.
    std::map<int, std::map<int, SlotDataPtr>> colSlotDatas;

    // Empties the status and every list except randomSeeds, and drops both
    // summon cards.
    void ClearAll();
    // The slot record at that place, or null.
    SlotDataPtr GetSlotData(int col, int row) const;
    // Rebuilds colSlotDatas for a board of maxCol columns: an empty map for
    // every column 0 .. maxCol - 1 and each slot under its column and row. A
    // slot outside those columns, or a second slot at a place already taken,
    // is left out with a log line.
    void BuildSlotIndex(int maxCol);

    std::string ToJsonText() const;
    // Overwrites the record from saved text. Unreadable text: false, one log
    // line, the record unchanged. Cards the check does not know are left out
    // of their pile or slot (a summon card becomes absent), with one log line
    // naming them; the rest of the snapshot loads.
    bool LoadJsonText(const std::string& text, const CardCheck& knownCard);
};

OrderedJson ToJson(const SceneObject& scene);
void ReadJson(const Json& j, JsonPath& path, SceneObject& out);

}  // namespace tovran
