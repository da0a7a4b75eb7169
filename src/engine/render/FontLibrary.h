#pragma once
// The fonts text is drawn with: a Latin font (DejaVu Sans) and a CJK font
// (WenQuanYi Micro Hei), found through fontconfig or at the usual Debian
// locations, or one override file for both. Opened faces are cached per size
// and outline. It also measures text for layout (installed as FontMetrics).
#include <map>
#include <string>
#include <tuple>

#include "engine/ui/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary : public FontMetrics {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when no font file could be found or opened (logged once).
    bool ok() const { return ok_; }
    const std::string& path(FontKind kind) const;
    TTF_Font* Get(FontKind kind, int size, int outline = 0);

    float Width(std::string_view utf8, int size, FontKind font) override;
    float LineHeight(int size, FontKind font) override;

    static std::string FindFont(const std::string& family, const std::string& fallbackPath);

private:
    std::string paths_[2];
    bool ok_ = false;
    std::map<std::tuple<int, int, int>, TTF_Font*> faces_;
    std::map<std::tuple<int, int>, float> lineHeights_;
};

}  // namespace engine
