// The equipment row's places: landscape columns (one, two at full size, two
// shrunk to the height), portrait rows filled from the left and shrunk with
// one column more, and areas smaller than one icon, which must neither
// divide by zero nor put icons past a second column.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/battle/EquipRowLayout.h"

namespace tovran {
namespace {

using In = EquipRowLayout::Input;

In Landscape(int n, float height) {
    In in;
    in.count = n;
    in.area = {120, height};
    in.iconSize = {90, 90};  // 100 with the spacing
    return in;
}

TEST(EquipRowLayoutTest, LandscapeUsesOneColumnThenTwoThenShrinks) {
    struct Case {
        int count;
        float height;
        int perColumn;
        float scale;
    };
    for (const Case c : {Case{4, 400, 4, 1}, Case{6, 400, 4, 1}, Case{8, 400, 4, 1},
                         Case{10, 400, 5, 0.8f}, Case{5, 250, 3, 250.0f / 300}}) {
        SCOPED_TRACE(c.count);
        const auto places = EquipRowLayout::Compute(Landscape(c.count, c.height));
        ASSERT_EQ(static_cast<int>(places.size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            const float step = 100 * c.scale;
            EXPECT_NEAR(places[i].scale, c.scale, 1e-4f);
            EXPECT_NEAR(places[i].position.x, step * (i / c.perColumn) + 20, 1e-3f);
            EXPECT_NEAR(places[i].position.y, -10 - step * (i % c.perColumn), 1e-3f);
            EXPECT_LT(i / c.perColumn, 2) << "never a third column";
        }
        EXPECT_EQ(EquipRowLayout::MaxColumns(Landscape(c.count, c.height)),
                  c.count * 100 > c.height ? 2 : 1);
    }
}

TEST(EquipRowLayoutTest, PortraitFillsRowsFromTheLeftAndShrinksWithOneColumnMore) {
    In in;
    in.portrait = true;
    in.iconSize = {90, 90};
    in.area = {400, 310};  // four columns of three rows at full size
    in.count = 9;
    auto places = EquipRowLayout::Compute(in);
    ASSERT_EQ(places.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(places[i].scale, 1);
        EXPECT_NEAR(places[i].position.x, -200 + 10 + 100 * (i % 4), 1e-3f);
        EXPECT_NEAR(places[i].position.y, -10 - 100 * (i / 4), 1e-3f);
    }
    // Thirteen need four rows: too tall, so the icons shrink and share the
    // width among one column more than fitted at the first scale that fits.
    in.count = 13;
    places = EquipRowLayout::Compute(in);
    ASSERT_EQ(places.size(), 13u);
    const float d = places[0].scale;
    EXPECT_LT(d, 1);
    const float step = places[1].position.x - places[0].position.x;
    EXPECT_NEAR(step, 100 * d, 1e-3f);
    int perRow = 0;
    while (perRow < 13 && places[perRow].position.y == places[0].position.y) ++perRow;
    EXPECT_NEAR(d, (400 - 10) / static_cast<float>(perRow) / 100, 1e-4f);
    const float rows = std::ceil(13.0f / perRow);
    EXPECT_LE(-places.back().position.y, 10 + 100 * d * rows) << "inside the area";
}

TEST(EquipRowLayoutTest, AreasSmallerThanOneIconStillPlaceEveryIcon) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait);
        In in;
        in.portrait = portrait;
        in.iconSize = {90, 90};
        in.area = {40, 40};
        in.count = 3;
        const auto places = EquipRowLayout::Compute(in);
        ASSERT_EQ(places.size(), 3u);
        for (const auto& p : places) {
            EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
            EXPECT_TRUE(std::isfinite(p.scale) && p.scale > 0 && p.scale <= 1);
        }
        EXPECT_TRUE(EquipRowLayout::Compute({}).empty());
    }
}

}  // namespace
}  // namespace tovran
