/*
 * Renders into one memory surface that is cut into horizontal bands, each with its own software
 * renderer writing straight into the shared pixels. Create() builds the surface, the band views
 * and the SdlRenderer over them; Attach() then connects that renderer to an engine's frame. After
 * a frame the whole picture sits in the surface, ready for SaveScreenshot() without joining the
 * bands. Teardown runs in the reverse order, because each layer points into the one below it.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height,
                                                         const std::string& contentRoot,
                                                         int bands) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        Log::Error("Offscreen: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used. From here on an early return lets
    // the destructor free whatever was already created.
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!t->surface_) {
        Log::Error(std::string("Offscreen: no surface: ") + SDL_GetError());
        return nullptr;
    }
    if (bands <= 0) {
        // hardware_concurrency may report 0, which the clamp lifts to 1. The other limit is one
        // band per 48 rows: 8 cores at height 1080 give 8 bands, at height 100 just 2.
        int cores = static_cast<int>(std::thread::hardware_concurrency());
        bands = std::clamp(std::min(cores, 16), 1, std::max(1, height / 48));
    }
    bands = std::clamp(bands, 1, height);
    std::vector<SdlRenderer::Band> list;
    for (int i = 0; i < bands; ++i) {
        // Multiplying before dividing makes the bands meet without gaps or overlap: height 100 in
        // 3 bands gives rows 0-33, 33-66 and 66-100, the end being exclusive.
        int y0 = height * i / bands, y1 = height * (i + 1) / bands;
        auto* pixels = static_cast<Uint8*>(t->surface_->pixels) + y0 * t->surface_->pitch;
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels, width, y1 - y0, 32, t->surface_->pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = view ? SDL_CreateSoftwareRenderer(view) : nullptr;
        // The view is recorded before the renderer is checked, so it is freed even when the
        // renderer could not be made.
        if (view) t->bandSurfaces_.push_back(view);
        if (!r) {
            Log::Error(std::string("Offscreen: no software renderer: ") + SDL_GetError());
            return nullptr;
        }
        t->bandRenderers_.push_back(r);
        list.push_back({r, y0, y1 - y0, view});
    }
    t->renderer_ = std::make_unique<SdlRenderer>(list, height, contentRoot);
    Screen::SetSize(width, height);
    return t;
}

// The order is needed: the render system lets go of the renderer first, then the SdlRenderer goes
// before the SDL renderers it uses, those before their views, and the views before the surface
// that owns the pixels.
OffscreenTarget::~OffscreenTarget() {
    Detach();
    renderer_.reset();
    for (SDL_Renderer* r : bandRenderers_) SDL_DestroyRenderer(r);
    for (SDL_Surface* s : bandSurfaces_) SDL_FreeSurface(s);
    if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenTarget::width() const {
    return surface_ ? surface_->w : 0;
}
int OffscreenTarget::height() const {
    return surface_ ? surface_->h : 0;
}

void OffscreenTarget::Attach(Engine& engine) {
    EventSystem::Install(engine);
    RenderSystem::Install(engine, renderer_.get());
    attached_ = true;
}

void OffscreenTarget::Detach() {
    // Lets the destructor call this after an explicit Detach(), and keeps a target that was never
    // attached from uninstalling someone else's systems.
    if (!attached_) return;
    EventSystem::Uninstall();
    RenderSystem::Uninstall();
    attached_ = false;
}

bool OffscreenTarget::SaveScreenshot(const std::string& path) const {
    // PNG without alpha: the picture is what a screen would show.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        Log::Error(std::string("Screenshot: cannot convert: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(rgb, path.c_str());
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        Log::Error("Screenshot: cannot write '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
