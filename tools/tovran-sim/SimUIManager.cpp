/*
 * Answers, in the player's place, the card choices the rules ask for. The select events only store
 * the request in a pending slot; the answer goes back a frame later through EventManager and takes
 * the first cards offered, up to the count asked. Queued SelectCard and CardOption actions arrive
 * at PlayChoice, whose sequence answers and then moves the queue on, while an option raised in the
 * shop gets a sequence of its own. With a script active, each answer is also written there as
 * pointer steps or a note.
 */
#include "SimUIManager.h"

#include <algorithm>

#include "SimScript.h"

#include "battle/CardManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/Skill.h"
#include "run/BackPackManager.h"
#include "run/ShopManager.h"
#include "ui/shell/UIActionHandlers.h"

namespace tovran::sim {

namespace {
constexpr int kTag = 0x5355;
}

void SimUIManager::OnEnable() {
    UIManager::OnEnable();
    EventManager::OnSelectCardEvent.Join(this, kTag,
                                         [this](const SelectCardEventInfo& c) { OnSelectCard(c); });
    EventManager::OnSelectCardOptionEvent.Join(
        this, kTag, [this](ItemList c, int n, CardOption o) { OnSelectCardOption(c, n, o); });
    // One handler serves both action types; AnswerChoiceLater tells them apart by the type it is
    // given.
    for (UIActionType type : {UIActionType::SelectCard, UIActionType::CardOption})
        UIActionHandlers::Join(type, this,
                               [this](const UIActionInfoPtr& info) { return PlayChoice(info); });
}

// The joined callbacks capture this, so they must be gone before the object is.
void SimUIManager::OnDisable() {
    EventManager::OnSelectCardEvent.Leave(this, kTag);
    EventManager::OnSelectCardOptionEvent.Leave(this, kTag);
    UIActionHandlers::LeaveAll(this);
    UIManager::OnDisable();
}

void SimUIManager::OnSelectCard(const SelectCardEventInfo& choice) {
    // There is one slot: a second choice raised before the answer replaces the first.
    pendingChoice_ =
        PendingChoice{choice.cards, choice.skill, choice.skillStatus, choice.destination};
}

void SimUIManager::OnSelectCardOption(ItemList cards, int count, CardOption option) {
    pendingOption_ = PendingOption{std::move(cards), count, option, true};
    // In the open shop the choice is a panel of its own, not a queued action.
    ShopManager* shop = ShopManager::GetInstance();
    // A Reward is left to its CardOption action even while the shop is open.
    if (shop && shop->shopState != ShopState::None && option != CardOption::Reward)
        StartSequence("answerOption", AnswerOptionLater());
}

engine::Sequence SimUIManager::AnswerOptionLater() {
    co_await engine::NextFrame{};
    AnswerOption();
}

void SimUIManager::AnswerOption() {
    // Both the shop's sequence and a queued action can end here; the flag lets only the first of
    // them answer.
    if (!pendingOption_.open) return;
    PendingOption p = std::move(pendingOption_);
    // Emptied before the answer is sent, so an option raised in response to it is not wiped.
    pendingOption_ = PendingOption{};
    ++choicesAnswered;
    ItemUIInfoList infos;
    BackPackManager* bag = BackPackManager::GetInstance();
    CardManager* cards = CardManager::GetInstance();
    const int count = std::max(p.count, 0);
    if (p.cards.empty()) {
        if (bag)
            for (const ItemUIInfoPtr& info :
                 bag->GetAllItemUIInfo(p.option, p.option == CardOption::ReplaceEquip))
                if (static_cast<int>(infos.size()) < count) infos.push_back(info);
    } else {
        // Null cards do not use up the count: a count of 2 over A, null, B takes A and B.
        for (const ItemPtr& c : p.cards) {
            if (static_cast<int>(infos.size()) >= count || !c) continue;
            auto info = std::make_shared<ItemUIInfo>();
            info->item = c;
            info->cardFrom = cards ? cards->GetTargetCardType(c) : UnitType::None;
            info->unitObjectID = cards ? cards->GetEnemyObjectIDByCard(c) : -1;
            infos.push_back(info);
        }
    }
    if (SimScript* script = SimScript::Active()) {
        if (p.option == CardOption::RewardByCardCroup || infos.empty() || p.cards.empty()) {
            ++script->unscriptable;
            script->Note("a card option the bot declines or answers from the backpack");
        } else if (p.option == CardOption::Reward) {
            for (size_t i = 0; i < infos.size(); ++i) script->TakeReward(static_cast<int>(i));
        } else {
            script->PickFromList(static_cast<int>(infos.size()));
        }
    }
    // A choice that does not take cards themselves (reward groups) is declined.
    if (p.option != CardOption::RewardByCardCroup && !infos.empty())
        EventManager::CardSelectedOption(infos, p.option);
}

// Answers come one frame after the choice opens, as a player's would, and
// then end the paused action.
engine::Sequence SimUIManager::AnswerChoiceLater(UIActionType type) {
    co_await engine::NextFrame{};
    if (type == UIActionType::SelectCard) {
        PendingChoice c = std::move(pendingChoice_);
        pendingChoice_ = PendingChoice{};
        // Without a skill nothing is picked, yet the empty answer is still sent. A targetLeftCount
        // of 3 with two cards offered picks both.
        const int count = c.skill ? std::max(c.skill->targetLeftCount, 0) : 0;
        ItemList picked;
        for (size_t i = 0; i < c.cards.size() && static_cast<int>(i) < count; ++i)
            picked.push_back(c.cards[i]);
        ++choicesAnswered;
        if (SimScript* script = SimScript::Active()) {
            // Hand and middle choices are picked where the cards stand, not
            // in the window's own row that the script clicks.
            const UnitType from = c.skill ? c.skill->skillTargetType : UnitType::None;
            if (from == UnitType::HandCard || from == UnitType::MiddleChooseCard) {
                ++script->unscriptable;
                script->Note("a hand or middle card choice");
            } else {
                script->PickCards(static_cast<int>(picked.size()));
            }
        }
        EventManager::CardSelected(picked, c.skill, c.skillStatus, c.destination,
                                   CardOption::Battle);
    } else {
        AnswerOption();
    }
    // Runs on both branches, even when AnswerOption had nothing open or declined.
    PlayNextUIAction(1, false);
}

bool SimUIManager::PlayChoice(const UIActionInfoPtr& info) {
    // Only the type is passed on: the cards come from the pending slot, which the select event
    // must have filled before the next frame. The counter gives each sequence its own name,
    // answerChoice1, then answerChoice2.
    StartSequence("answerChoice" + std::to_string(++answerCount_),
                  AnswerChoiceLater(info->actionType));
    return true;
}

}  // namespace tovran::sim
