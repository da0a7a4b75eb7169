/*
 * Finds, loads and keeps pictures by name, and makes two kinds itself: dissolved copies and a
 * tiling fog. Get, Size and GetDissolved all go through Load, which asks Resolve for a path on the
 * first request and answers from the entry map afterwards, failures included. Dissolve and fog
 * share the noise functions, whose fixed seeds give the same pattern each time. The cache owns the
 * surfaces it loads or makes, so a Picture it hands out must not be used after the cache is gone.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Starts at 1 so that 0 can mean no picture; shared by all caches, so ids do not clash between
// them.
unsigned long long nextPictureId = 1;
}  // namespace

Picture TextureCache::Wrap(SDL_Surface* surface) {
    Picture p;
    p.surface = surface;
    if (surface) p.id = nextPictureId++;
    return p;
}

TextureCache::TextureCache(std::string contentRoot) : root_(std::move(contentRoot)) {}

TextureCache::~TextureCache() {
    for (auto& [name, e] : entries_) {
        if (e.picture.surface) SDL_FreeSurface(e.picture.surface);
        for (auto& [step, p] : e.dissolved)
            if (p.surface && p.surface != e.picture.surface) SDL_FreeSurface(p.surface);
    }
    if (fog_.surface) SDL_FreeSurface(fog_.surface);
}

std::string TextureCache::Resolve(const std::string& name) const {
    if (name.empty()) return {};
    fs::path rel(name);
    if (rel.is_absolute()) return {};
    for (auto& part : rel)
        if (part == "..") return {};
    // With an error code a failed file check does not throw; the candidate just counts as absent.
    std::error_code ec;
    // Content names pictures without folder or extension; they live in its
    // pictures folder. A name with its folder is found as it stands.
    for (const fs::path& base : {fs::path(root_) / rel, fs::path(root_) / "pictures" / rel}) {
        if (rel.has_extension() && fs::is_regular_file(base, ec)) return base.string();
        for (const char* ext : {".png", ".svg"}) {
            fs::path p = base;
            p += ext;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    }
    return {};
}

// Never returns null; callers look at failed. The entry is added before loading, so a failure is
// remembered and not tried again. Pointers into a std::map stay valid as more entries are added.
TextureCache::Entry* TextureCache::Load(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return &it->second;
    Entry& e = entries_[name];
    std::string path = Resolve(name);
    if (path.empty()) {
        Log::Warning("Sprite '" + name + "' not found under the content folder; not drawn");
        e.failed = true;
        return &e;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Warning("Sprite '" + name + "' could not be read: " + IMG_GetError());
        e.failed = true;
        return &e;
    }
    // One pixel format for all lets the dissolve code mask bits directly and meets what
    // SoftwareRaster asks of a picture.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        e.failed = true;
        return &e;
    }
    e.picture = Wrap(converted);
    return &e;
}

Picture TextureCache::Get(const std::string& name) {
    Entry* e = Load(name);
    return e->failed ? Picture{} : e->picture;
}

Vec2 TextureCache::Size(const std::string& name) {
    Entry* e = Load(name);
    if (e->failed) return {0, 0};
    return {static_cast<float>(e->picture.surface->w), static_cast<float>(e->picture.surface->h)};
}

namespace {
// Smooth value noise in 0..1, the same for every run.
float Noise(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
// With a period, the lattice wraps so the picture tiles seamlessly.
float SmoothNoise(float x, float y, int seed, int period) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // The double remainder brings negative cells into range as well: with period 4, cell -1
    // becomes 3 and cell 4 becomes 0.
    auto w = [&](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    float a = Noise(w(xi), w(yi), seed), b = Noise(w(xi + 1), w(yi), seed);
    float c = Noise(w(xi), w(yi + 1), seed), d = Noise(w(xi + 1), w(yi + 1), seed);
    return Lerp(Lerp(a, b, fx), Lerp(c, d, fx), fy);
}
// The weights add up to 1, so the sum stays within 0..1. Each layer doubles both frequency and
// period, so all three repeat over the same distance.
float Fractal(float x, float y, int seed, int period = 0) {
    return 0.5f * SmoothNoise(x, y, seed, period) +
           0.3f * SmoothNoise(x * 2, y * 2, seed + 1, period * 2) +
           0.2f * SmoothNoise(x * 4, y * 4, seed + 2, period * 4);
}
}  // namespace

Picture TextureCache::GetDissolved(const std::string& name, float amount) {
    Entry* e = Load(name);
    if (e->failed) return {};
    // Rounds to the nearest sixteenth: 0.5 gives step 8, and 0.03 gives 0, which is the untouched
    // picture.
    int step = static_cast<int>(std::lround(Clamp01(amount) * 16));
    if (step <= 0) return e->picture;
    auto it = e->dissolved.find(step);
    if (it != e->dissolved.end()) return it->second;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(e->picture.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s) {
        float threshold = step / 16.0f;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                // Scaling by the size spreads 8 noise cells across any picture. The seed is the
                // same for all steps, so pixels gone at one step stay gone at the next.
                float n = Fractal(x * 8.0f / s->w, y * 8.0f / s->h, 7);
                if (n < threshold) {
                    // Only alpha is cleared here; the glow below keeps alpha, so transparent parts
                    // of the picture do not light up.
                    row[x] &= 0x00FFFFFFu;
                } else if (n < threshold + 0.06f && step < 16) {
                    // The burning edge.
                    row[x] = (row[x] & 0xFF000000u) | 0x00FF9A2Eu;
                }
            }
        }
        SDL_UnlockSurface(s);
    }
    Picture p = Wrap(s);
    e->dissolved[step] = p;
    return p;
}

Picture TextureCache::Fog() {
    if (fog_) return fog_;
    constexpr int kSize = 128;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    SDL_LockSurface(s);
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSize; ++x) {
            // The 128 pixels span 4 cells, matching the period of 4 passed below, so opposite
            // sides of the picture join up.
            float fx = x * 4.0f / kSize, fy = y * 4.0f / kSize;
            float n = Fractal(fx, fy, 3, 4);
            // Alpha runs from 0.05 to 0.95 of full: noise 0.5 gives 0.5, stored as 127.
            auto a = static_cast<Uint32>(Clamp01(0.35f + 0.9f * n - 0.3f) * 255);
            row[x] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    fog_ = Wrap(s);
    return fog_;
}

}  // namespace engine
