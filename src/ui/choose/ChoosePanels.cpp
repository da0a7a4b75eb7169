/*
 * Places widgets from tuned insets, fits pictures to their parent, lists the playable units and
 * replaces the current run with a new one. Nothing is stored here between calls: the managers are
 * fetched when needed, and each function has an answer for a missing instance. Read fills a Place
 * from tuning, and Apply turns it into anchors and a position.
 */
#include "ui/choose/ChoosePanels.h"

#include <vector>

#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/TextManager.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteSizes.h"
#include "run/ArchiveManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::ChoosePanels {

bool Portrait() {
    // The main menu does not follow the orientation (the game scene does):
    // there the screen's own shape decides, a square one counting as portrait.
    UIManager* ui = UIManager::GetInstance();
    if (ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6)) return true;
    return !engine::Screen::IsLandscape();
}

void Read(UITuning& t, const char* field, Place& place) {
    // The present values go in first, so a field that the tuning leaves untouched gives the same
    // place back. A list of the wrong length is dropped whole, never applied in part.
    std::vector<float> v{place.anchor.x, place.anchor.y, place.offset.x, place.offset.y};
    t.Read(field, v);
    if (v.size() != 4) {
        engine::Log::Warning(t.file() + ": '" + field +
                             "' needs four numbers (anchor x, anchor y, x, y); kept as it was");
        return;
    }
    place.anchor = {v[0], v[1]};
    place.offset = {v[2], v[3]};
}

void Apply(engine::RectTransform* rt, const Place& place) {
    if (!rt) return;
    const engine::Vec2 size = rt->sizeDelta();
    // Turns an inset from an edge into the position of the widget's middle, which takes the pivot
    // to be central. A widget 100 wide with an inset of 20 lands at 70 from the left edge, or at
    // -70 from the right one. Between the edges the offset is used as it is.
    auto along = [](float anchor, float offset, float extent) {
        if (anchor <= 0) return offset + extent / 2;
        if (anchor >= 1) return -(offset + extent / 2);
        return offset;
    };
    rt->SetAnchors(place.anchor, place.anchor);
    rt->SetAnchoredPosition({along(place.anchor.x, place.offset.x, size.x),
                             along(place.anchor.y, place.offset.y, size.y)});
}

void ShowBigPicture(engine::Image* image, const std::string& sprite, float x) {
    if (!image) return;
    image->sprite = sprite;
    engine::RectTransform* rt = image->rectTransform();
    engine::RectTransform* parent = rt && rt->gameObject()->parent()
                                        ? engine::RectTransform::Of(rt->gameObject()->parent())
                                        : nullptr;
    const float height = parent ? parent->size().y : 0;
    const engine::Vec2 picture = engine::SpriteSizes::Get(sprite);
    // A picture of 600 by 1200 in a parent 900 high becomes 450 wide. When the picture's height is
    // not known to be above zero, the widget is made square, which also avoids a division by zero.
    const float width = picture.y > 0 ? picture.x * height / picture.y : height;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({width, height});
    rt->SetAnchoredPosition({x, 0});
    image->gameObject()->SetActive(true);
}

// These are the table's own units, not copies as in UIUnitPanel::CopyTableUnits, so a change made
// through them changes the table.
std::vector<UnitPtr> Players() {
    std::vector<UnitPtr> players;
    DataManager* data = DataManager::GetInstance();
    auto units = data && data->HasDB<UnitDB>() ? data->GetDB<UnitDB>() : nullptr;
    if (!units) return players;
    for (const UnitPtr& unit : units->units)
        if (unit && unit->GetBasicAttribute(AttributeType::CampID) == 100) players.push_back(unit);
    return players;
}

std::string NumberText(const std::string& key, int number) {
    const std::string text = LanguageManager::GetValue(key);
    TextManager* texts = TextManager::GetInstance();
    // Without a text manager the text comes back with its placeholder still in it.
    return texts ? texts->ReplaceStringNumber(text, std::to_string(number), number) : text;
}

bool StartRun(ArchiveType archiveType, int unitID, int difficultyLevel,
              const std::string& serverTime) {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (!archive) {
        engine::Log::Error("new run: no archive manager; no run made");
        return false;
    }
    // The former run is put away before the new one is made. The check for the manager stands
    // above this, so that failure leaves the former run untouched, whereas a false from
    // CreateNewArchive comes after it has been put away.
    if (ArchivePtr current = archive->GetCurrentArchive()) {
        archive->SaveArchive(archive->DeleteArchiveInfo(current));
    }
    return archive->CreateNewArchive(archiveType, unitID, difficultyLevel, serverTime);
}

}  // namespace tovran::ChoosePanels
