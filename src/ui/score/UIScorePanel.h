#pragma once
// The score panel: the score lines of a run with the points each earned, the
// total, and a title that says whether the run was won or lost. At the end of
// a run it covers the screen, fades its backdrop in and then shows its return
// control; inside the history it is only the list and the total. It lays its
// lines out once their names have been measured: one column, or two side by
// side when there are more lines than a column holds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/score/ScoreTunings.h"

namespace tovran {

class Score;
class UIScore;
class UIButton;

class UIScorePanel : public engine::Component {
public:
    std::vector<engine::Ref<UIScore>> uiScores;
    float offsetX = 100;
    int row = 20;
    int col = 1;
    // Parts made by the template; the backdrop and the title are absent in
    // the history's list.
    std::shared_ptr<const UIScorePanelTuning> tuning;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> scoreT;
    std::string scorePrefab = "UIScore";
    engine::Ref<engine::GameObject> totalRect;
    engine::Ref<engine::Text> totalT;
    engine::Ref<engine::Text> titleT;
    // Shown once the backdrop is opaque: the return control.
    engine::Ref<engine::GameObject> textT;
    engine::Color fixedColor{0, 0, 0, 0.8f};
    engine::Ref<UIButton> returnButton;

    // The end of a run: fills the list, the total and the title, then lays
    // out and fades in.
    void Init(const std::vector<std::shared_ptr<Score>>& scores, int total,
              const std::string& title);
    // Fills the list again (the history's runs).
    void Init(const std::vector<std::shared_ptr<Score>>& scores, int total);
    // Back to the challenge panel after a challenge run, else to the main menu.
    void Return();

    // What the list shows: its lines' points and the total.
    int LinePointsSum() const;
    int ShownTotal() const { return shownTotal_; }
    // True once the lines are placed for the current list.
    bool laidOut() const { return laidOut_; }

private:
    void MakeLines(const std::vector<std::shared_ptr<Score>>& scores);
    engine::Sequence SetPosition();
    engine::Sequence Deeper();

    int shownTotal_ = 0;
    bool laidOut_ = false;
};

}  // namespace tovran
