#pragma once
// The battle's place rules, checked from outside: every card in exactly one
// place and its CurCardPosition naming that place; every board unit's slot,
// PosRow and PosCol agreeing with the board; no unit orphaned or standing
// twice; object identifiers unique. Tests (and the frame hook of longer
// runs) call it after each step and report the returned texts:
//
//   EXPECT_THAT(tovran::test::CheckBattleInvariants(), ::testing::IsEmpty());
//
// knownCards are cards the caller has handed to the battle; each must still be
// in a pile, stand on a pile as its summon card, or have left the piles on
// purpose (played, destroyed, sacrificed, gone).
#include <string>
#include <vector>

#include "bridge/EventManager.h"

namespace tovran {
class CardManager;
class SlotManager;
class CampManager;
}  // namespace tovran

namespace tovran::test {

std::vector<std::string> CheckBattleInvariants(const CardManager* cards, const SlotManager* slots,
                                               const CampManager* camp,
                                               const ItemList& knownCards = {});
// The same with the managers of the current scene (those missing are skipped).
std::vector<std::string> CheckBattleInvariants(const ItemList& knownCards = {});

}  // namespace tovran::test
