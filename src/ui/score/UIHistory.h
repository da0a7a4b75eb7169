#pragma once
// The history of past runs, one run at a time, newest first: the character's
// picture, whether the run was won, the counts of its run modifiers, the cards
// and equipment it ended with and its score lines. The arrows step to a newer
// or an older run. In landscape the cards, the score and the equipment stand
// side by side; in portrait one of them at a time, chosen by the tabs. A
// turned screen makes the panel again at the same run.
#include <memory>
#include <vector>

#include "data/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/score/ScoreTunings.h"

namespace tovran {

class Archive;
class UIButton;
class UIScorePanel;

class UIHistory : public engine::Component {
public:
    enum class Tab { Score, Card, Equip };

    std::vector<std::shared_ptr<Archive>> showArchives;
    int archiveIndex = 0;
    ItemList cards;
    ItemList equips;
    // Parts made by the template. The card lists are made in their areas
    // when first filled.
    std::shared_ptr<const UIHistoryTuning> tuning;
    std::shared_ptr<const UIItemPanelTuning> listTuning;
    bool portrait = false;
    engine::Ref<engine::GameObject> cardArea;
    engine::Ref<engine::GameObject> equipArea;
    engine::Ref<UIItemPanel> cardPanel;
    engine::Ref<UIItemPanel> equipPanel;
    engine::Ref<UIScorePanel> scorePanel;
    engine::Ref<UIButton> leftButton;
    engine::Ref<UIButton> rightButton;
    engine::Ref<UIButton> scoreButton;
    engine::Ref<UIButton> cardButton;
    engine::Ref<UIButton> equipButton;
    engine::Ref<engine::GameObject> tabs;  // the tab buttons; portrait only
    Tab selected = Tab::Score;
    engine::Ref<engine::Image> iconI;
    engine::Ref<engine::Text> gameStateT;
    engine::Ref<engine::Text> positiveT;
    engine::Ref<engine::Text> negativeT;
    engine::Ref<engine::Text> neutralT;
    engine::Ref<engine::GameObject> showAttribute;

    // Whether the history takes its portrait form on the screen as it is.
    static bool PortraitLayout();
    // The stored runs, newest first, at most as many as the history keeps.
    static std::vector<std::shared_ptr<Archive>> StoredRuns();

    void Init(int index);
    void ShowHistory(int index);
    void TurnLeft();
    void TurnRight();
    void ShowScore();
    void ShowCard();
    void ShowEquip();
    void Close();
    void Update() override;

    // The run shown, or none when the history is empty.
    std::shared_ptr<Archive> Shown() const;

private:
    UIItemPanel* FillList(engine::Ref<UIItemPanel>& panel, engine::GameObject* area,
                          const ItemList& items, MergeType mergeType, const char* titleKey);
    void FillScore();
    void MarkTab(Tab tab);
    engine::Sequence SetPositionDelay();
    engine::Sequence RebuildDelay();
    bool rebuilding_ = false;
};

}  // namespace tovran
