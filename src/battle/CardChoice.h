#pragma once
// Carrying out a card skill once its cards are known: the hand limit, copies,
// changed cards, buffs, levels and replacements, the move to the destination
// pile, the check that the player still has cards, and the chained skills.
#include "bridge/EventManager.h"
#include "data/Enums.h"

namespace tovran {

class GameManager;

class CardChoice {
public:
    // Skill 1262 may fill the hand up to this many cards.
    static constexpr int kWideHandSkillID = 1262;
    static constexpr int kWideHandLimit = 20;
    // Skill 935 replaces summon cards by a random other card of its list.
    static constexpr int kRandomReplaceSkillID = 935;
    static constexpr int kMirrorCardID = 342;

    CardChoice(GameManager& game, ItemList cards, SkillPtr skill, StatusPtr skillStatus,
               AttributeType destination);
    void Run();

private:
    void CountSelection();
    void LimitHand();
    void Supplement();
    // The player's status and the skill's when the life pile could not give
    // all the cards wanted.
    void SupplementFromEmptyLibrary(int missing);
    void SameCardMode();
    void ChangeCardMode();
    void MoveMode();
    // Whether the choice acts on cards of its own making (copies or echoes)
    // rather than on the chosen cards themselves.
    bool MakesOwnCards() const;
    // The copies a copying skill makes, and the cards an echo repeats.
    ItemList CopiedCards();
    ItemList EchoedCards();
    void RemoveBuffs(const ItemList& handled);
    void ApplyLevelsAndBuffs(const ItemList& handled);
    void LevelUp(const ItemPtr& card, int levelUp);
    void ApplyOneRandomBuff(const ItemPtr& card);
    void ReplaceSummonCards(const ItemList& handled);
    int ReplacementID(const ItemPtr& card) const;
    void ShowCards(const ItemList& handled);
    void MoveHandled(ItemList handled);
    void CheckEmptyPiles();
    void ChainSkills();
    int HandCount() const;
    void ShowHandFull();
    float S(AttributeType a) const;

    GameManager& game_;
    ItemList cards_;
    SkillPtr skill_;
    StatusPtr status_;
    AttributeType destination_;
    int limit_ = 10;
    int copies_ = 0;
};

}  // namespace tovran
