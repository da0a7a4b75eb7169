#include "ui/battle/EquipRowLayout.h"

#include <algorithm>
#include <cmath>

namespace tovran {

std::vector<EquipRowLayout::Place> EquipRowLayout::Compute(const Input& in) {
    if (in.count <= 0) return {};
    return in.portrait ? Portrait(in) : Landscape(in);
}

int EquipRowLayout::MaxColumns(const Input& in) {
    const float h = in.iconSize.y + in.spacing;
    return in.area.y < h * static_cast<float>(in.count) ? 2 : 1;
}

std::vector<EquipRowLayout::Place> EquipRowLayout::Portrait(const Input& in) {
    const float w = std::max(in.iconSize.x + in.spacing, 1.0f);
    const float width = in.area.x, height = in.area.y;
    const int n = in.count;
    // Columns for a trial scale; an area narrower than one icon still holds
    // one column (so the row count never divides by zero).
    const auto columns = [&](float c) {
        return std::max(1, static_cast<int>(std::floor(width / (w * c))));
    };
    const auto rows = [&](int cols) { return (n + cols - 1) / cols; };
    int cols = columns(1);
    float d = 1;
    for (float c = 1; c >= 0.01f; c -= 0.01f) {
        const int k = columns(c);
        if (w * static_cast<float>(rows(k)) * c < height) {
            if (c < 1) {
                // Shrunk: one column more than fitted at this scale, the icons
                // sized to share the width.
                cols = k + 1;
                d = std::max(width - in.margin, 1.0f) / static_cast<float>(cols) / w;
            } else {
                cols = k;
            }
            break;
        }
    }
    std::vector<Place> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int row = i / cols, k = i % cols;
        out.push_back({{-width / 2 + in.margin + w * d * static_cast<float>(k),
                        -in.margin - w * d * static_cast<float>(row)},
                       d});
    }
    return out;
}

std::vector<EquipRowLayout::Place> EquipRowLayout::Landscape(const Input& in) {
    const float h = std::max(in.iconSize.y + in.spacing, 1.0f);
    const float height = in.area.y;
    const int n = in.count;
    int perColumn = n;
    if (h * static_cast<float>(n) > height) {
        // Two columns; never more, so no icon falls past the row, and never
        // none per column when the area is lower than one icon.
        perColumn = std::max(static_cast<int>(std::floor(height / h)), (n + 1) / 2);
        perColumn = std::max(perColumn, 1);
    }
    const float s = std::clamp(height / (h * static_cast<float>(perColumn)), 0.0f, 1.0f);
    std::vector<Place> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int column = i / perColumn, j = i % perColumn;
        out.push_back({{h * s * static_cast<float>(column) + in.columnX,
                        -in.margin - h * s * static_cast<float>(j)},
                       s});
    }
    return out;
}

}  // namespace tovran
