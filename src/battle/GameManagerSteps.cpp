// The game manager's delegations to the helpers of one operation: a firing,
// an attack, a follow-up, a card's play and a choice. Each makes and drops its
// helper here, so the helpers' large destructors take the inlining room of
// this file, not that of the turn loop's.
#include "battle/GameManager.h"

#include <utility>

#include "battle/AttackResolver.h"
#include "battle/CardChoice.h"
#include "battle/CardPlay.h"
#include "battle/FollowUp.h"
#include "battle/SkillResolver.h"
#include "data/Item.h"

namespace tovran {

bool GameManager::FireSkill(const SkillInfoPtr& skillInfo) {
    return SkillResolver(*this, skillInfo).Run();
}

bool GameManager::CheckDead(const UnitPtr& attacker, const StatusPtr& attackerStatus,
                            const UnitPtr& target, const StatusPtr& targetStatus,
                            const SkillPtr& skill) {
    return FollowUp(*this).CheckDead(attacker, attackerStatus, target, targetStatus, skill);
}

void GameManager::FollowUpEffect(const UnitPtr& unit, const StatusPtr& status, const ItemPtr& card,
                                 const UnitPtr& target) {
    FollowUp(*this).FollowUpEffect(unit, status, card, target);
}

bool GameManager::AttackStart(const UnitPtr& attacker, const SkillPtr& skill, const UnitPtr& target,
                              const ItemPtr& card, const StatusPtr& attackerStatus,
                              const StatusPtr& targetStatus) {
    return AttackResolver(*this, attacker, skill, target, card, attackerStatus, targetStatus).Run();
}

void GameManager::OnCardSelectedEvent(ItemList cards, SkillPtr skill, StatusPtr skillStatus,
                                      AttributeType destination, CardOption) {
    CardChoice(*this, std::move(cards), std::move(skill), std::move(skillStatus), destination)
        .Run();
}

void GameManager::OnPlayCardEvent(ItemPtr card, UnitPtr target, AttributeType dropPile) {
    if (card) card->dropPile = dropPile;
    if (CardPlay(*this, std::move(card), std::move(target)).Run())
        StartSequence("PlayTempCopyCard", PlayTempCopyCard());
}

}  // namespace tovran
