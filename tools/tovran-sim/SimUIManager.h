#pragma once
// The interface manager of the simulator: nothing is drawn, and the choices
// the interface would put to the player are answered at once by the bot's
// rule (the first cards offered): card choices of a battle, card-option
// choices (rewards, removals, replacements, level-ups) in and out of the shop.
// It is the handler of the SelectCard and CardOption actions while enabled.
#include "bridge/EventManager.h"
#include "data/Enums.h"
#include "ui/shell/UIManager.h"

namespace tovran::sim {

class SimUIManager final : public UIManager {
public:
    int choicesAnswered = 0;

    void OnEnable() override;
    void OnDisable() override;
    // A card choice the rules asked for is not answered yet: a player could
    // play nothing until the window it opens is answered.
    bool ChoicePending() const { return pendingChoice_.skill != nullptr || pendingOption_.open; }

private:
    struct PendingChoice {
        ItemList cards;
        SkillPtr skill;
        StatusPtr skillStatus;
        AttributeType destination = AttributeType::None;
    };
    struct PendingOption {
        ItemList cards;
        int count = 0;
        CardOption option = CardOption::None;
        bool open = false;
    };

    void OnSelectCard(const SelectCardEventInfo& choice);
    bool PlayChoice(const UIActionInfoPtr& info);
    void OnSelectCardOption(ItemList cards, int count, CardOption option);
    void AnswerOption();
    engine::Sequence AnswerOptionLater();
    engine::Sequence AnswerChoiceLater(UIActionType type);
    int answerCount_ = 0;

    PendingChoice pendingChoice_;
    PendingOption pendingOption_;
};

}  // namespace tovran::sim
