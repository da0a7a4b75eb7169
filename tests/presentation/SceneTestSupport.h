#pragma once
// What the tests of the game's own scenes share.
//
// Pictures of the game's scenes in tests: with TOVRAN_SHOTS_DIR set (and
// TOVRAN_SHOTS_SIZE=WxH), a test keeps pictures of what it shows, drawn
// offscreen as NAME_WxH.png; otherwise nothing is drawn. Either way the
// screen takes the size, so the layouts are those of the pictures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "data/Item.h"
#include "data/Status.h"
#include "data/Unit.h"

#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Screen.h"

namespace tovran::test {

struct ScenePictures {
    std::unique_ptr<engine::OffscreenTarget> target;
    std::string dir;
    int width = 1280, height = 720;
    void Save(const std::string& name) const {
        if (target)
            target->SaveScreenshot(dir + "/" + name + "_" + std::to_string(width) + "x" +
                                   std::to_string(height) + ".png");
    }
    ~ScenePictures() {
        if (target) target->Detach();
    }
};

inline std::unique_ptr<ScenePictures> KeepScenePictures(engine::Engine& engine) {
    auto pictures = std::make_unique<ScenePictures>();
    if (const char* size = std::getenv("TOVRAN_SHOTS_SIZE"))
        std::sscanf(size, "%dx%d", &pictures->width, &pictures->height);
    engine::Screen::SetSize(pictures->width, pictures->height);
    if (const char* dir = std::getenv("TOVRAN_SHOTS_DIR")) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        pictures->dir = dir;
        pictures->target =
            engine::OffscreenTarget::Create(pictures->width, pictures->height, TOVRAN_CONTENT_DIR);
        if (pictures->target) pictures->target->Attach(engine);
    }
    return pictures;
}

// The battle as a player sees it: the hand's cards, the piles' sizes and
// every living unit's health (units sorted by name).
inline std::vector<std::string> BattleBoard() {
    std::vector<std::string> out;
    CardManager* cards = CardManager::GetInstance();
    std::string hand = "hand";
    for (const ItemPtr& c : cards->handCards) hand += " " + std::to_string(c->ID);
    out.push_back(hand);
    out.push_back("library " + std::to_string(cards->libraryCards.size()));
    out.push_back("discard " + std::to_string(cards->discardCards.size()));
    for (const UnitPtr& u : CampManager::GetInstance()->GetAllAliveUnits())
        out.push_back(u->unitName + " " +
                      std::to_string(u->GetStatus()->GetAttribute(AttributeType::HealthPoint)));
    std::sort(out.begin() + 3, out.end());
    return out;
}

}  // namespace tovran::test
