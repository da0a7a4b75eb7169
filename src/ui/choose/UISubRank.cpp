/*
 * Fills one leaderboard row and shortens a name that is too wide for its label. Init hands FitName
 * a measuring function that writes each trial text into the name label and reads its preferred
 * width, so the label's own font settings decide the cut.
 */
#include "ui/choose/UISubRank.h"

#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace tovran {

void UISubRank::Init(const std::string& rank, const std::string& name, const std::string& score) {
    if (engine::Text* t = rankT.Get()) t->text = rank;
    if (engine::Text* t = scoreT.Get()) t->text = score;
    engine::Text* label = nameT.Get();
    if (!label) return;
    // Set before measuring, so tags in a name count at the width they are shown with.
    label->richText = false;
    const float maxWidth = label->rectTransform() ? label->rectTransform()->size().x : 0;
    label->text = FitName(
        name,
        [label](const std::string& text) {
            label->text = text;
            return label->preferredWidth();
        },
        maxWidth);
}

std::string UISubRank::FitName(const std::string& name,
                               const std::function<float(const std::string&)>& width,
                               float maxWidth) {
    if (width(name) <= maxWidth) return name;
    // Byte offsets where each character ends: ends[k] is the length of the
    // first k + 1 characters.
    std::vector<size_t> ends;
    for (size_t i = 0; i < name.size();) {
        engine::utf8::Next(name, i);
        ends.push_back(i);
    }
    auto cut = [&](size_t characters) {
        return name.substr(0, characters == 0 ? 0 : ends[characters - 1]) + "...";
    };
    // The fitting cuts are a run from 0 characters upwards: find its end.
    size_t lo = 0, hi = ends.empty() ? 0 : ends.size() - 1;
    // Rounding mid up keeps the loop moving when hi is lo + 1. Ten characters with room for six:
    // lo 0, hi 9 tries 5 (fits), 7 (too wide), 6 (fits) and ends at 6.
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (width(cut(mid)) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    return cut(lo);
}

}  // namespace tovran
