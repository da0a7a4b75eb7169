#pragma once
// Carrying out a card skill once its cards are known: the hand limit, copies,
// changed cards, buffs, levels and replacements, the move to the destination
// pile, the check that the player still has cards, and the chained skills.
#include <array>
#include <cstdint>
#include <vector>

#include "bridge/EventManager.h"
#include "data/Enums.h"
#include "data/Utility.h"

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

    // A firing's skill status whose battle-wide values were measured as it
    // was built and are not yet written (`held`). The choice writes them
    // before anything may read them: a read that needs them, or the status
    // handed on or changed.
    struct HeldValues {
        // What one walk of the status's entries found, as it was built: one
        // bit for each number with an entry that refers to another value,
        // which may be a battle-wide one (a bit may stand for other numbers
        // too), and the positions of the skill entries. Positions, not
        // handles: a handle held would count as a holder of the entry.
        struct Noted {
            static constexpr size_t kWords = 4;
            uint64_t bits[kWords] = {};
            std::vector<size_t> skillsAt;
            void Note(const Status& status);
            bool MayRefer(int id) const { return (bits[Bit(id) >> 6] >> (Bit(id) & 63) & 1) != 0; }
            static uint32_t Bit(int id) { return static_cast<uint32_t>(id) * 0x9b117381u >> 24; }
        };
        bool& held;
        const Utility::HeldBatch& batch;
        const Noted& noted;
        // The status was made without the attacker's entries: none of them
        // is numbered as a value the firing on cards or the choice reads.
        bool attackerLeftOut = false;
        // Whether a read of the value needs them written first: it is one of
        // them, or may have an entry that refers to another value. Any other
        // value combines its own entries alone, the same whether they are
        // written or not.
        static bool ReadNeedsThem(const Noted& noted, AttributeType attribute) {
            return Utility::IsBattleWide(attribute) || noted.MayRefer(static_cast<int>(attribute));
        }
        // Whether the value is one that a firing on cards or its choice reads
        // of the skill's status. Asked at every read of such a status: one
        // bit looked up where it is asked.
        static bool IsCardPathRead(AttributeType attribute) {
            const auto at = static_cast<uint32_t>(attribute);
            return at < kReadRange && (cardPathReadBits_[at >> 6] >> (at & 63) & 1) != 0;
        }
        // Whether a firing on cards may make its status without the
        // attacker's entries: none of them is a skill entry (the choice
        // chains those), none is numbered as a value read, and all are
        // plain attributes.
        static bool NoneReadOnCards(const Status& attacker);

    private:
        // Attribute numbers are small: every one read is below the range.
        static constexpr uint32_t kReadRange = 16384;
        static const std::array<uint64_t, kReadRange / 64> cardPathReadBits_;
    };
    // Run for such a status; `held` tells the firing whether they are still
    // held afterwards.
    static void RunHolding(GameManager& game, ItemList cards, SkillPtr skill, StatusPtr skillStatus,
                           AttributeType destination, HeldValues held);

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
    // The status's value of the attribute. Forced inline where it is read,
    // each time for a number known there: the test for held values and the
    // memo's look-up then come down to a few loads.
    [[gnu::always_inline]] inline float S(AttributeType a) const;
    // Writes the held battle-wide values, if any.
    void WriteHeld() const;

    GameManager& game_;
    ItemList cards_;
    SkillPtr skill_;
    StatusPtr status_;
    AttributeType destination_;
    const HeldValues* held_ = nullptr;
    int limit_ = 10;
    int copies_ = 0;
};

}  // namespace tovran
