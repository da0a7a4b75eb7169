#pragma once
// The cards a finished run unlocked, one achievement at a time: the cards in
// a centred row and what the achievement asked for. The next button fades
// the shown cards out and shows the next group; after the last group it
// opens the run's score, once. The fade runs in real time, so it also ends
// while the game stands still.
#include <vector>

#include "data/Item.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "run/UnlockInfo.h"
#include "ui/menu/UIBase.h"

namespace tovran {

class UIItem;
class UIButton;

class UIUnlock : public UIBase {
public:
    std::vector<UnlockInfoPtr> unlockInfos;
    int index = 0;
    std::vector<engine::Ref<UIItem>> uiItems;
    engine::Ref<engine::GameObject> center;
    engine::Ref<engine::Text> conditionT;
    engine::Ref<UIButton> nextButton;
    float bigOffset = 300;
    float smallOffset = 230;
    float fadeTime = 1.0f;
    float fadePause = 0.1f;

    void Init(const ItemList& cards);
    void Init(const std::vector<UnlockInfoPtr>& infos);
    // The next button.
    void Continue();
    // The run's score has been asked for.
    bool scoreShown() const { return scoreShown_; }
    void Close() override {}  // it stays under the score

private:
    void ShowCards(const UnlockInfoPtr& group);
    engine::Sequence ShowNext();
    bool scoreShown_ = false;
};

}  // namespace tovran
