#pragma once
// The SDL_Renderer backend. Every quad is projected through its camera and
// drawn with SDL_RenderGeometry, so rotated and tilted cards keep their shape;
// consecutive quads of one picture and one clip go out in one call. Bands
// that draw into a memory surface (the offscreen target) put the same
// triangles straight into their pixels with SoftwareRaster instead. Text runs
// are rasterised with SDL_ttf at the pixel size they cover on screen and
// cached. While it lives it measures text for layout and reports picture
// sizes.
//
// The target may be split into horizontal bands, each with its own software
// renderer over the same pixels: the bands draw the frame in parallel. All
// projection, text rasterising and texture making happen first, on the
// calling thread; the band threads only draw.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlRenderer : public Renderer {
public:
    struct Band {
        SDL_Renderer* renderer = nullptr;
        int y0 = 0;  // first row of the target this band draws
        int height = 0;
        // The band's pixels when the renderer draws into a memory surface:
        // triangles then go straight into it (SoftwareRaster), much faster
        // than SDL's generic software path.
        SDL_Surface* surface = nullptr;
    };
    // One renderer drawing the whole target.
    SdlRenderer(SDL_Renderer* renderer, const std::string& contentRoot);
    // Bands covering a target of `height` rows, top to bottom.
    SdlRenderer(const std::vector<Band>& bands, int height, const std::string& contentRoot);
    ~SdlRenderer() override;

    // Draws the list into the target (no present).
    void Render(const DrawList& list) override;
    // Window mode: present after each frame.
    bool present = false;
    // Runs once after the next frame is drawn and before it is presented: a
    // window's pixels can only be read then.
    std::function<void()> onNextFrameDrawn;

    TextureCache& textures() { return textures_; }
    FontLibrary& fonts() { return *fonts_; }
    size_t textCacheSize() const { return text_.size(); }
    size_t bandCount() const { return bands_.size(); }

private:
    struct BandState {
        Band band;
        std::unordered_map<unsigned long long, SDL_Texture*> textures;
    };
    struct TextEntry {
        Picture picture;
        int outline = 0;
        long long lastFrame = 0;
    };
    // One item ready to draw, in target pixels (y down).
    struct Prepared {
        DrawKind kind = DrawKind::Solid;
        unsigned long long picture = 0;  // 0: untextured
        int count = 4;
        float x[4], y[4], u[4], v[4];
        unsigned char rgba[4][4];
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};  // x, y, w, h
        float minY = 0, maxY = 0;
        Color color;
        float time = 0;
    };
    void Init(const std::string& contentRoot);
    Picture TextPicture(const TextRunKey& key, int pixelSize, int& outline);
    bool Prepare(const DrawItem& item, Prepared& out);
    void EnsureTextures(const Picture& p);
    void DrawBand(BandState& band) const;

    std::vector<BandState> bands_;
    int height_ = 0;
    TextureCache textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unordered_map<std::string, TextEntry> text_;
    std::vector<unsigned long long> evicted_;
    std::vector<Prepared> prepared_;
    // Pixels of every picture by id, for bands that draw into surfaces.
    std::unordered_map<unsigned long long, SDL_Surface*> pixels_;
    unsigned long long fogPicture_ = 0;
    long long frame_ = 0;
};

}  // namespace engine
