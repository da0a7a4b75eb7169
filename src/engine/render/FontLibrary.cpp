/*
 * Finds the font files once at construction, then opens faces on demand and measures text with
 * them. The constructor settles one path per font kind, and from then on a single flag tells
 * whether drawing and measuring have a file to work with. Drawing and measuring both go through
 * Get(), whose cache owns the opened faces until the destructor closes them. Callers therefore
 * borrow the face pointers and must not close them or keep them beyond the library's life.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/FontSettings.h"

#ifdef TOVRAN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {
constexpr const char* kLatinFamily = "DejaVu Sans";
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";
constexpr const char* kLatinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}  // namespace

// Tries fontconfig first when it is built in, then the fixed path; an empty string means neither
// gave a file.
std::string FontLibrary::FindFont(const std::string& family, const std::string& fallbackPath) {
#ifdef TOVRAN_HAVE_FONTCONFIG
    if (FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        std::string found;
        if (pattern) {
            // Both substitutions have to run before FcFontMatch, which expects a pattern completed
            // by the configuration and the defaults.
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8* file = nullptr;
                FcChar8* fam = nullptr;
                // Only an exact family counts: fontconfig always answers
                // something, and a random substitute may lack the glyphs.
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                    FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam &&
                    family == reinterpret_cast<const char*>(fam))
                    found = reinterpret_cast<const char*>(file);
                // The file name belongs to the match, so it has to be copied into found before
                // this release.
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        if (!found.empty()) return found;
    }
#endif
    // The error_code overload reports trouble such as an unreadable directory as "not there"
    // instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(fallbackPath, ec)) return fallbackPath;
    return {};
}

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Text: TTF_Init failed: ") + TTF_GetError());
        return;
    }
    const std::string& over = FontSettings::overrideFontPath();
    std::error_code ec;
    if (!over.empty() && std::filesystem::exists(over, ec)) {
        paths_[0] = paths_[1] = over;
    } else {
        if (!over.empty())
            Log::Warning("Text: override font '" + over + "' not found; using defaults");
        paths_[0] = FindFont(kLatinFamily, kLatinPath);
        paths_[1] = FindFont(kCjkFamily, kCjkPath);
#ifdef TOVRAN_HAVE_FONTCONFIG
        // Nothing else asks fontconfig; its caches go with the lookups.
        FcFini();
#endif
        // The order matters: a missing Latin font borrows the CJK path first, then a missing CJK
        // font borrows the Latin one. If both are missing, both stay empty and ok_ becomes false.
        if (paths_[0].empty()) paths_[0] = paths_[1];
        if (paths_[1].empty()) {
            Log::Warning("Text: no CJK font found; CJK characters will not show");
            paths_[1] = paths_[0];
        }
    }
    ok_ = !paths_[0].empty();
    if (!ok_) Log::Error("Text: no font found; text will not be drawn");
}

FontLibrary::~FontLibrary() {
    // The installed metrics must not point at a dead object, but another library installed since
    // then is left in place.
    if (&FontMetrics::Current() == this) FontMetrics::Install(nullptr);
    for (auto& [k, f] : faces_)
        if (f) TTF_CloseFont(f);
}

const std::string& FontLibrary::path(FontKind kind) const {
    return paths_[static_cast<int>(kind)];
}

TTF_Font* FontLibrary::Get(FontKind kind, int size, int outline) {
    if (!ok_) return nullptr;
    if (size < 1) size = 1;
    if (size > 512) size = 512;
    auto key = std::make_tuple(static_cast<int>(kind), size, outline);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    // Index 0 picks the first face, which matters for collections such as the .ttc file.
    TTF_Font* f = TTF_OpenFontIndex(path(kind).c_str(), size, 0);
    if (!f) {
        Log::Error("Text: cannot open font '" + path(kind) + "': " + TTF_GetError());
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A failed open is stored as null too, so the same request neither retries the file nor logs
    // again.
    faces_[key] = f;
    return f;
}

float FontLibrary::Width(std::string_view utf8, int size, FontKind font) {
    TTF_Font* f = Get(font, size);
    if (!f || utf8.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float FontLibrary::LineHeight(int size, FontKind font) {
    auto key = std::make_tuple(static_cast<int>(font), size);
    auto it = lineHeights_.find(key);
    if (it != lineHeights_.end()) return it->second;
    TTF_Font* f = Get(font, size);
    // Without a face the height is estimated, so layout still gets a usable line: size 20 gives
    // 24. The estimate is cached like a measured height.
    float h = f ? static_cast<float>(TTF_FontHeight(f)) : 1.2f * size;
    lineHeights_[key] = h;
    return h;
}

}  // namespace engine
