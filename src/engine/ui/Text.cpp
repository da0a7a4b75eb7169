/*
 * Lays a label out in its rectangle and emits one quad per text segment. The layout is cached:
 * Refresh compares a key of all its inputs with the last one and rebuilds only on a difference.
 * Readers of layout_ and appliedSize_ therefore call Refresh first. The preferred sizes bypass the
 * cache and measure at the full fontSize, ignoring bestFit.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/FontSettings.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Key Text::CurrentKey() const {
    Key k;
    k.text = text;
    k.fontSize = fontSize;
    k.richText = richText;
    k.wrap = wrap;
    k.bestFit = bestFit;
    k.lineSpacing = lineSpacing;
    k.minSize = minSize;
    // Alpha is fixed at 1 so that fading the label does not change the key and force a new layout;
    // Populate applies the real alpha.
    k.color = Color{color.r, color.g, color.b, 1};
    k.language = FontSettings::language();
    k.metrics = &FontMetrics::Current();
    if (RectTransform* rt = RectTransform::Of(gameObject())) {
        Rect r = rt->rect();
        // Without a RectTransform both sides stay at -1, which makes Refresh skip the bestFit
        // search.
        k.width = r.width;
        k.height = r.height;
    }
    return k;
}

void Text::Refresh() {
    Key k = CurrentKey();
    if (valid_ && k == key_) return;
    key_ = k;
    valid_ = true;
    FontMetrics& metrics = FontMetrics::Current();
    auto runs = RichText::Parse(text, k.color, std::max(1, fontSize), richText);
    float maxWidth = wrap ? std::max(1.0f, k.width) : 0;
    appliedSize_ = std::max(1, fontSize);
    layout_ = TextLayout::Build(runs, maxWidth, lineSpacing, 1.0f, metrics);
    if (!bestFit || k.width < 0) return;
    auto fits = [&](const TextLayoutResult& l) {
        return l.height <= k.height + 0.01f && (wrap || l.width <= k.width + 0.01f);
    };
    if (fits(layout_)) return;
    // Binary search of the largest size that fits; the smallest allowed size
    // is used when nothing fits.
    int lo = std::max(1, std::min(minSize, fontSize)), hi = appliedSize_ - 1;
    int best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        auto l = TextLayout::Build(runs, maxWidth, lineSpacing,
                                   static_cast<float>(mid) / appliedSize_, metrics);
        if (fits(l)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    layout_ = TextLayout::Build(runs, maxWidth, lineSpacing,
                                static_cast<float>(best) / appliedSize_, metrics);
    // Assigned last because the scales above divide by the unshrunk size.
    appliedSize_ = best;
}

const TextLayoutResult& Text::layout() {
    Refresh();
    return layout_;
}

int Text::appliedFontSize() {
    Refresh();
    return appliedSize_;
}

float Text::preferredWidth() {
    auto runs = RichText::Parse(text, color, std::max(1, fontSize), richText);
    return TextLayout::Build(runs, 0, lineSpacing, 1.0f, FontMetrics::Current()).width;
}

float Text::preferredHeight() {
    auto runs = RichText::Parse(text, color, std::max(1, fontSize), richText);
    // A width of 0 turns wrapping off in TextLayout::Build, which also covers a label with no
    // rectangle.
    float width = 0;
    if (wrap)
        if (RectTransform* rt = RectTransform::Of(gameObject()))
            width = std::max(1.0f, rt->rect().width);
    return TextLayout::Build(runs, width, lineSpacing, 1.0f, FontMetrics::Current()).height;
}

void Text::Populate(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Color vc = tint;
    vc.a *= color.a;
    if (!rt || text.empty() || vc.a <= 0) return;
    Refresh();
    Rect r = rt->rect();
    int a = static_cast<int>(alignment);
    // The anchors are numbered row by row, three to a row: LowerCenter is 7, so col is 1 and row
    // is 2.
    int col = a % 3, row = a / 3;
    float blockTop = row == 0   ? r.yMax()
                     : row == 1 ? r.center().y + layout_.height * 0.5f
                                : r.yMin() + layout_.height;
    // The outline shrinks with the text: width 2 at fontSize 20 becomes 1.5 when bestFit applies
    // 15.
    float scale = fontSize > 0 ? static_cast<float>(appliedSize_) / fontSize : 1;
    const Mat4& m = rt->localToWorldMatrix();
    for (const TextLine& line : layout_.lines) {
        float left = col == 0   ? r.xMin()
                     : col == 1 ? r.center().x - line.width * 0.5f
                                : r.xMax() - line.width;
        // line.top counts downward while the rectangle's y grows upward, hence the subtraction.
        // Segments of different sizes share this bottom edge.
        float bottom = blockTop - line.top - line.height;
        for (const TextSegment& seg : line.segments) {
            if (seg.text.empty()) continue;
            float h = FontMetrics::Current().LineHeight(seg.size, seg.font);
            float x0 = left + seg.x, x1 = x0 + seg.width;
            float y0 = bottom, y1 = bottom + h;
            Vec3 c[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x0, y1, 0}),
                         m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x1, y0, 0})};
            // Colours are baked into the run's picture; the vertices carry the
            // graphic's alpha, so fading a label fades its tagged parts too.
            DrawItem& item = ctx.AddQuad(DrawKind::Text, {}, c, vc);
            item.text.text = seg.text;
            item.text.size = seg.size;
            item.text.font = seg.font;
            item.text.color = seg.color;
            item.text.outlineColor = outlineColor;
            item.text.outlineWidth = outlineWidth * scale;
        }
    }
}

}  // namespace engine
