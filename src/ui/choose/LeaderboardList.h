#pragma once
// The leaderboard view that the character choice, the challenge and the
// ranking each hold: the player's own score and place on top, ten rows of a
// page below, and the page arrows. Pages are ten rows; the last page follows
// from the count of entries the server reports with the own score.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace tovran {

class UIButton;
class UISubRank;
class UITuning;

// The look of the view, read from the owning panel's tuning file.
struct LeaderboardLook {
    engine::Vec2 areaSize{900, 560};
    engine::Vec2 rowSize{880, 52};
    float rankWidth = 110;
    float scoreWidth = 200;
    int fontSize = 30;
    engine::Color textColor{0.17f, 0.13f, 0.2f, 1};
    std::string areaSprite = "ui_panel";
    // Between the area's rim and the rows.
    engine::Vec2 padding{40, 10};
    // Behind the whole view, so that its own lines read over any picture.
    engine::Color backColor{0.08f, 0.07f, 0.1f, 0.8f};
    engine::Vec2 arrowSize{90, 70};
    std::string leftArrow = "ui_arrow_left";
    std::string rightArrow = "ui_arrow_right";
    float ownLineHeight = 60;
    int ownFontSize = 32;
    engine::Color ownColor{0.96f, 0.92f, 0.84f, 1};

    void Read(UITuning& t);
    // The whole view's size: own lines, list area and arrows.
    engine::Vec2 Size() const;
};

class LeaderboardList {
public:
    static constexpr int kRows = 10;

    int rankPage = 0;
    int maxRankPage = -1;
    std::vector<engine::Ref<UISubRank>> subRanks;
    engine::Ref<engine::GameObject> group;
    engine::Ref<engine::GameObject> rankRect;  // the list area
    engine::Ref<UIButton> rankL;
    engine::Ref<UIButton> rankR;
    engine::Ref<engine::Text> myScoreT;
    engine::Ref<engine::Text> myRankT;

    // Makes the view under the parent as a node of that name: the own lines
    // ("MyScore", "MyRank"), the list area ("List", rows "Row0".."Row9") and
    // the arrows ("PageLeft", "PageRight"), which the owner binds.
    void Build(engine::GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
               const LeaderboardLook& look);
    // Fills the rows of the current page; rows past the names are emptied.
    void ShowRanking(const std::vector<std::string>& names, const std::vector<int>& scores);
    // The own lines ("-" without a score on the server) and the last page.
    void ShowMyScore(int score, int rank, int count);
    // The last page for a count of entries: 25 give 2, 20 give 1, 0 gives -1.
    static int LastPage(int count);

private:
    void MakeRows(const LeaderboardLook& look);
};

}  // namespace tovran
