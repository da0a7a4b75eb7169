#pragma once
// The interface manager of the simulator: nothing is drawn, and the choices
// the interface would put to the player are answered at once by the bot's
// rule (the first cards offered): card choices of a battle, card-option
// choices (rewards, removals, replacements, level-ups) in and out of the shop.
#include "bridge/EventManager.h"
#include "data/Enums.h"
#include "ui/shell/UIManager.h"

namespace tovran::sim {

class SimUIManager : public UIManager {
public:
    int choicesAnswered = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    bool StartVisible(const UIActionInfoPtr& info) override;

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

    void OnSelectCard(ItemList cards, SkillPtr skill, StatusPtr skillStatus,
                      AttributeType destination, CardOption option, UnitPtr unit);
    void OnSelectCardOption(ItemList cards, int count, CardOption option);
    void AnswerOption();
    engine::Sequence AnswerOptionLater();
    engine::Sequence AnswerChoiceLater(UIActionType type);
    int answerCount_ = 0;

    PendingChoice pendingChoice_;
    PendingOption pendingOption_;
};

}  // namespace tovran::sim
