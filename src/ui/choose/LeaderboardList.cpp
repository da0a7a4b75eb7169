/*
 * Builds and fills a paged score table, laid out from sizes the owner reads from its tuning file.
 * Build places the own lines, the row area and the arrows, then has MakeRows create the rows that
 * ShowRanking later fills. The owner drives the rest: it moves rankPage, requests the data and
 * passes the answers in. ShowMyScore sets maxRankPage, which the owner needs to bound its paging.
 */
#include "ui/choose/LeaderboardList.h"

#include <algorithm>

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/choose/UISubRank.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UITuning.h"

namespace tovran {

using engine::Vec2;

// The keys carry a "list" prefix because the owner's own keys sit in the same file: UIChallenge
// reads leftArrow for its day arrows beside listLeftArrow here. Calling Done is left to the owner.
void LeaderboardLook::Read(UITuning& t) {
    t.Read("listAreaSize", areaSize);
    t.Read("listRowSize", rowSize);
    t.Read("listRankWidth", rankWidth);
    t.Read("listScoreWidth", scoreWidth);
    t.Read("listFontSize", fontSize);
    t.Read("listTextColor", textColor);
    t.Read("listAreaSprite", areaSprite);
    t.Read("listPadding", padding);
    t.Read("listBackColor", backColor);
    t.Read("listArrowSize", arrowSize);
    t.Read("listLeftArrow", leftArrow);
    t.Read("listRightArrow", rightArrow);
    t.Read("listOwnLineHeight", ownLineHeight);
    t.Read("listOwnFontSize", ownFontSize);
    t.Read("listOwnColor", ownColor);
}

Vec2 LeaderboardLook::Size() const {
    return {areaSize.x, ownLineHeight + areaSize.y + arrowSize.y + 20};
}

void LeaderboardList::Build(engine::GameObject* parent, const char* name, Vec2 anchor, Vec2 pos,
                            const LeaderboardLook& look) {
    const Vec2 size = look.Size();
    engine::RectTransform* node = UIParts::Node(name, parent, anchor, pos, size);
    engine::GameObject* g = node->gameObject();
    group.Reset(g);
    auto* back = g->AddComponent<engine::Image>();
    back->color = look.backColor;
    back->raycastTarget = false;
    const float top = size.y / 2;
    const float half = size.x / 2;
    const Vec2 ownSize{half - 20, look.ownLineHeight};
    engine::Text* score = UIParts::Label("MyScore", g, {-half / 2, top - look.ownLineHeight / 2},
                                         ownSize, look.ownFontSize, look.ownColor);
    engine::Text* place = UIParts::Label("MyRank", g, {half / 2, top - look.ownLineHeight / 2},
                                         ownSize, look.ownFontSize, look.ownColor);
    myScoreT.Reset(score);
    myRankT.Reset(place);
    // Positions count from the view's centre. With the default look top is 355, so the area's
    // centre is 355 - 60 - 280 = 15 and its lower edge -265, which leaves the 20 that Size adds
    // above the arrows.
    const float areaY = top - look.ownLineHeight - look.areaSize.y / 2;
    engine::Image* area =
        UIParts::Picture("List", g, {0.5f, 0.5f}, {0, areaY}, look.areaSize, look.areaSprite);
    rankRect.Reset(UIParts::Node("Rows", area->gameObject(), {0.5f, 0.5f}, {0, 0},
                                 look.areaSize - look.padding * 2.0f)
                       ->gameObject());
    const float arrowY = -top + look.arrowSize.y / 2;
    const float arrowX = half - look.arrowSize.x / 2;
    auto arrow = [&](const char* arrowName, float x, const std::string& sprite) {
        UIButton* b = UIParts::MakeButton(arrowName, g, {0.5f, 0.5f}, {x, arrowY}, look.arrowSize,
                                          sprite, look.fontSize, look.textColor);
        b->normalKey.clear();
        return engine::Ref<UIButton>(b);
    };
    rankL = arrow("PageLeft", -arrowX, look.leftArrow);
    rankR = arrow("PageRight", arrowX, look.rightArrow);
    MakeRows(look);
}

void LeaderboardList::MakeRows(const LeaderboardLook& look) {
    engine::RectTransform* area = rankRect ? engine::RectTransform::Of(rankRect.Get()) : nullptr;
    if (!area) return;
    subRanks.clear();
    const float h = look.rowSize.y;
    const float H = area->sizeDelta().y;
    const float w = std::min(look.rowSize.x, area->sizeDelta().x);
    // The 20 is a gap of 10 on either side of the name. By default the padding leaves 820 of
    // width, so names get 820 - 110 - 200 - 20 = 490.
    const float nameWidth = w - look.rankWidth - look.scoreWidth - 20;
    for (int i = 0; i < kRows; ++i) {
        const std::string rowName = "Row" + std::to_string(i);
        // Row 0 touches the area's upper edge and each further row lies one height lower: for 540
        // and 52 the centres run from 244 down to -224.
        engine::RectTransform* row = UIParts::Node(rowName.c_str(), area->gameObject(),
                                                   {0.5f, 0.5f}, {0, (H - h) / 2 - h * i}, {w, h});
        engine::GameObject* r = row->gameObject();
        auto* sub = r->AddComponent<UISubRank>();
        sub->rankT.Reset(UIParts::Label("Rank", r, {-w / 2 + look.rankWidth / 2, 0},
                                        {look.rankWidth, h}, look.fontSize, look.textColor));
        engine::Text* nameLabel = UIParts::Label(
            "Name", r, {-w / 2 + look.rankWidth + 10 + nameWidth / 2, 0}, {nameWidth, h},
            look.fontSize, look.textColor, engine::TextAnchor::MiddleLeft);
        // A fixed size, so that a long name is cut rather than shrunk.
        nameLabel->bestFit = false;
        nameLabel->wrap = false;
        nameLabel->richText = false;
        sub->nameT.Reset(nameLabel);
        sub->scoreT.Reset(UIParts::Label("Score", r, {w / 2 - look.scoreWidth / 2, 0},
                                         {look.scoreWidth, h}, look.fontSize, look.textColor,
                                         engine::TextAnchor::MiddleRight));
        sub->Init("", "", "");
        subRanks.emplace_back(sub);
    }
}

// Places are worked out from the page and the row, not taken from the answer: row 3 of page 2
// shows 2 * 10 + 3 + 1 = 24. So rankPage must still be the page these names were asked for. If the
// lists differ in length, the shorter one decides how many rows are filled.
void LeaderboardList::ShowRanking(const std::vector<std::string>& names,
                                  const std::vector<int>& scores) {
    for (size_t i = 0; i < subRanks.size(); ++i) {
        UISubRank* row = subRanks[i].Get();
        if (!row) continue;
        if (i < names.size() && i < scores.size()) {
            row->Init(std::to_string(rankPage * kRows + static_cast<int>(i) + 1), names[i],
                      std::to_string(scores[i]));
        } else {
            row->Init("", "", "");
        }
    }
}

// A negative score means there is none, yet count still sets the last page. rankPage is left
// alone, so the owner has to clamp it afterwards.
void LeaderboardList::ShowMyScore(int score, int rank, int count) {
    const std::string scoreText = score < 0 ? "-" : std::to_string(score);
    const std::string rankText = score < 0 ? "-" : std::to_string(rank);
    if (engine::Text* t = myScoreT.Get()) t->text = LanguageManager::GetValue("UI296") + scoreText;
    if (engine::Text* t = myRankT.Get()) t->text = LanguageManager::GetValue("UI315") + rankText;
    maxRankPage = LastPage(count);
}

int LeaderboardList::LastPage(int count) {
    // Pages count from 0, so a full last page must not open another: 10 entries give 0 and 11 give
    // 1.
    if (count <= 0) return -1;
    return count / kRows - (count % kRows == 0 ? 1 : 0);
}

}  // namespace tovran
