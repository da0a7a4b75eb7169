/*
 * Turns a draw list into pixels in two passes. Render first runs Prepare on the list's items in
 * turn, which projects corners to target pixels, finds or rasterises pictures and makes the
 * textures; then DrawBand replays the prepared items in list order on one or more bands. The band
 * threads share the prepared items and the picture pixels read-only, while textures belong to one
 * band's renderer and are kept per band. Text pictures live in a cache keyed by what they look
 * like, and stale ones are swept out after the bands have finished.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SpriteSizes.h"

namespace engine {

namespace {
// Rounds to nearest, so 0.5 gives 127.5 and then 128, where a plain cast would give 127.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

using Vertex = RasterVertex;
}  // namespace

// The single band spans the whole renderer output and has no surface, so its triangles go through
// SDL_RenderGeometryRaw.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& contentRoot)
    : textures_(contentRoot) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    bands_.push_back({{renderer, 0, h}, {}});
    height_ = h;
    Init(contentRoot);
}

// The renderers and surfaces in the bands stay the caller's; the destructor here destroys just the
// textures made on them, so they must outlive this object. The height is that of the whole target,
// since flipping y needs it rather than a band's own.
SdlRenderer::SdlRenderer(const std::vector<Band>& bands, int height, const std::string& contentRoot)
    : height_(height), textures_(contentRoot) {
    for (const Band& b : bands) bands_.push_back({b, {}});
    Init(contentRoot);
}

void SdlRenderer::Init(const std::string&) {
    fonts_ = std::make_unique<FontLibrary>();
    FontMetrics::Install(fonts_.get());
    // The provider holds a raw this, which is why the destructor has to clear it.
    SpriteSizes::SetProvider([this](const std::string& name) { return textures_.Size(name); });
}

SdlRenderer::~SdlRenderer() {
    SpriteSizes::SetProvider(nullptr);
    // If other metrics have been installed since, they stay in place; only our own are withdrawn,
    // before fonts_ is freed.
    if (&FontMetrics::Current() == fonts_.get()) FontMetrics::Install(nullptr);
    for (auto& b : bands_)
        for (auto& [id, t] : b.textures)
            if (t) SDL_DestroyTexture(t);
    for (auto& [k, e] : text_)
        if (e.picture.surface) SDL_FreeSurface(e.picture.surface);
}

// Makes the picture drawable by every band: its pixels are filed for SoftwareRaster and a texture
// is made on each renderer that has none yet. A texture that could not be made stays null and is
// tried again at the next use. Must run on the calling thread, because it changes maps the band
// threads read.
void SdlRenderer::EnsureTextures(const Picture& p) {
    if (!p) return;
    pixels_[p.id] = p.surface;
    for (auto& b : bands_) {
        auto& t = b.textures[p.id];
        if (t) continue;
        t = SDL_CreateTextureFromSurface(b.band.renderer, p.surface);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
}

Picture SdlRenderer::TextPicture(const TextRunKey& key, int px, int& outline) {
    // The outline width is in the units of the font size, so it scales with the pixel size: width
    // 2 at size 24 drawn at 48 px gives 4 px. A wanted outline never rounds down to nothing.
    outline = key.outlineWidth > 0
                  ? std::max(1, static_cast<int>(std::lround(key.outlineWidth * px / key.size)))
                  : 0;
    char buf[96];
    SDL_Color c = ToSdl(key.color), o = ToSdl(key.outlineColor);
    // Everything that changes the pixels goes into the key: pixel size, font, both colours and
    // outline. The same words at another size are therefore another entry. The control character
    // keeps the text's own digits apart from the numbers.
    std::snprintf(buf, sizeof buf, "\x1f%d/%d/%02x%02x%02x%02x/%02x%02x%02x%02x/%d", px,
                  static_cast<int>(key.font), c.r, c.g, c.b, c.a, o.r, o.g, o.b, o.a, outline);
    std::string id = key.text + buf;
    auto it = text_.find(id);
    if (it != text_.end()) {
        it->second.lastFrame = frame_;
        return it->second.picture;
    }
    // The entry is made before anything can fail, so a run that cannot be rendered is remembered
    // with an empty picture and is not rasterised again while the entry lasts.
    TextEntry& e = text_[id];
    e.lastFrame = frame_;
    e.outline = outline;
    TTF_Font* font = fonts_->Get(key.font, px);
    if (!font) return {};
    SDL_Surface* fg = TTF_RenderUTF8_Blended(font, key.text.c_str(), c);
    if (!fg) return {};
    SDL_Surface* result = fg;
    if (outline > 0) {
        if (TTF_Font* of = fonts_->Get(key.font, px, outline)) {
            SDL_Surface* bg = TTF_RenderUTF8_Blended(of, key.text.c_str(), o);
            if (bg) {
                SDL_SetSurfaceBlendMode(fg, SDL_BLENDMODE_BLEND);
                // The outlined rendering is larger by the outline on every side, so the letters go
                // in shifted by that much to sit centred on it.
                SDL_Rect at{outline, outline, fg->w, fg->h};
                SDL_BlitSurface(fg, nullptr, bg, &at);
                SDL_FreeSurface(fg);
                result = bg;
            }
        }
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(result, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(result);
    // This surface is ours to free, in the sweep in Render or in the destructor; sprite surfaces
    // from textures_ are not freed here.
    e.picture = TextureCache::Wrap(argb);
    return e.picture;
}

// Returns false for an item that cannot or need not be drawn, and Render then leaves it out.
bool SdlRenderer::Prepare(const DrawItem& item, Prepared& p) {
    p.kind = item.kind;
    p.color = item.color;
    p.time = item.time;
    p.count = item.vertexCount;
    p.clipped = item.clipped;
    if (item.clipped) {
        p.clip[0] = static_cast<int>(std::floor(item.clip.x));
        // List coordinates run upwards and target rows downwards, so the top row comes from the
        // upper edge: with height 720, a clip at y 100 and 50 high starts at row 570.
        p.clip[1] = static_cast<int>(std::floor(height_ - item.clip.yMax()));
        p.clip[2] = static_cast<int>(std::ceil(item.clip.width));
        p.clip[3] = static_cast<int>(std::ceil(item.clip.height));
    }
    if (item.kind == DrawKind::Clear || item.kind == DrawKind::Fog) {
        if (item.kind == DrawKind::Fog) {
            Picture fog = textures_.Fog();
            if (!fog) return false;
            EnsureTextures(fog);
            p.picture = fog.id;
        }
        // These kinds use no vertices: the clip rectangle is the area they fill, and it gives the
        // rows DrawBand tests against its band.
        p.minY = static_cast<float>(p.clip[1]);
        p.maxY = static_cast<float>(p.clip[1] + p.clip[3]);
        return true;
    }
    // Project to target pixels (y down); anything touching the camera plane is skipped.
    const Camera* cam = item.camera;
    for (int i = 0; i < item.vertexCount; ++i) {
        const DrawVertex& v = item.vertices[i];
        Vec3 s = cam ? cam->WorldToScreenPoint(v.position) : v.position;
        if (cam && !cam->orthographic && s.z < cam->nearClipPlane) return false;
        p.x[i] = s.x;
        p.y[i] = static_cast<float>(height_) - s.y;
        p.u[i] = v.uv.x;
        p.v[i] = v.uv.y;
        SDL_Color c = ToSdl(v.color);
        p.rgba[i][0] = c.r;
        p.rgba[i][1] = c.g;
        p.rgba[i][2] = c.b;
        p.rgba[i][3] = c.a;
    }
    Picture pic;
    if (item.kind == DrawKind::Sprite) {
        pic = item.dissolve > 0 ? textures_.GetDissolved(item.texture, item.dissolve)
                                : textures_.Get(item.texture);
        if (!pic) return false;
    } else if (item.kind == DrawKind::Text) {
        float unitsH = fonts_->LineHeight(item.text.size, item.text.font);
        // Corner 0 to 1 is the height edge of the quad and 0 to 3 its width edge; the outline step
        // below relies on the same order.
        float projH = std::hypot(p.x[1] - p.x[0], p.y[1] - p.y[0]);
        if (unitsH <= 0 || projH < 1) return false;
        // Scales the font size by projected height over line height: size 24 with line height 30
        // covering 60 px is rasterised at 48. The clamp bounds the size of the picture for tiny or
        // very near text.
        int px = std::clamp(static_cast<int>(std::lround(item.text.size * projH / unitsH)), 4, 256);
        int outline = 0;
        pic = TextPicture(item.text, px, outline);
        if (!pic) return false;
        if (outline > 0) {
            // The quad covers the letters; the outline reaches past it.
            float innerW = static_cast<float>(pic.surface->w - 2 * outline);
            float innerH = static_cast<float>(pic.surface->h - 2 * outline);
            if (innerW > 0 && innerH > 0) {
                float fx = outline / innerW, fy = outline / innerH;
                // Both edges are read before the loop moves the corners. Each corner is pushed
                // outwards along them in proportion, so tilted text keeps its slant: an outline of
                // 4 on letters 100 px wide adds 4% of the width edge at either end.
                float ux = p.x[3] - p.x[0], uy = p.y[3] - p.y[0];
                float vx = p.x[1] - p.x[0], vy = p.y[1] - p.y[0];
                const float du[4] = {-fx, -fx, fx, fx}, dv[4] = {-fy, fy, fy, -fy};
                for (int i = 0; i < 4; ++i) {
                    p.x[i] += ux * du[i] + vx * dv[i];
                    p.y[i] += uy * du[i] + vy * dv[i];
                }
            }
        }
    }
    if (pic) {
        EnsureTextures(pic);
        p.picture = pic.id;
    }
    p.minY = *std::min_element(p.y, p.y + p.count);
    p.maxY = *std::max_element(p.y, p.y + p.count);
    return true;
}

// Draws the rows of one band, possibly beside other bands on other threads. It may change only its
// own BandState; shared maps are read with find, since operator[] could insert.
void SdlRenderer::DrawBand(BandState& bs) const {
    SDL_Renderer* r = bs.band.renderer;
    const float y0 = static_cast<float>(bs.band.y0);
    const float y1 = y0 + static_cast<float>(bs.band.height);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, nullptr);
    std::vector<Vertex> batch;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    unsigned long long batchPicture = 0;
    bool batchClipped = false;
    int batchClip[4] = {0, 0, 0, 0};
    auto texture = [&](unsigned long long id) -> SDL_Texture* {
        if (!id) return nullptr;
        auto it = bs.textures.find(id);
        return it == bs.textures.end() ? nullptr : it->second;
    };
    auto setClip = [&](bool clipped, const int* c) {
        if (clipped) {
            // Clips are kept in target rows, and a band's renderer counts from its own top: row
            // 570 is 210 in a band starting at 360.
            SDL_Rect rect{c[0], c[1] - bs.band.y0, c[2], c[3]};
            SDL_RenderSetClipRect(r, &rect);
        } else {
            SDL_RenderSetClipRect(r, nullptr);
        }
    };
    auto flush = [&] {
        if (batch.empty()) return;
        bool drawn = false;
        if (bs.band.surface) {
            // SDL's queued fills and copies come first, in drawing order.
            SDL_RenderFlush(r);
            SoftwareRaster::Clip c{0, 0, bs.band.surface->w, bs.band.surface->h};
            if (batchClipped)
                c = {batchClip[0], batchClip[1] - bs.band.y0, batchClip[2], batchClip[3]};
            const SDL_Surface* pic = nullptr;
            if (batchPicture) {
                auto it = pixels_.find(batchPicture);
                pic = it == pixels_.end() ? nullptr : it->second;
            }
            // A picture without filed pixels leaves drawn false and falls through to SDL, as does
            // a batch that DrawTriangles turns down.
            if (!batchPicture || pic)
                drawn =
                    SoftwareRaster::DrawTriangles(bs.band.surface, c, pic, batch.data(),
                                                  indices.data(), static_cast<int>(indices.size()));
        }
        if (!drawn) {
            setClip(batchClipped, batchClip);
            const int stride = static_cast<int>(sizeof(Vertex));
            SDL_RenderGeometryRaw(r, batchTexture, &batch[0].x, stride,
                                  reinterpret_cast<const SDL_Color*>(&batch[0].r), stride,
                                  &batch[0].u, stride, static_cast<int>(batch.size()),
                                  indices.data(), static_cast<int>(indices.size()), sizeof(int));
        }
        batch.clear();
        indices.clear();
    };
    for (const Prepared& p : prepared_) {
        // An item that crosses a band edge is drawn by both bands, each keeping its own rows.
        if (p.maxY < y0 || p.minY > y1) continue;
        if (p.kind == DrawKind::Clear) {
            // Waiting quads come earlier in the list, so they must land before the fill covers
            // them.
            flush();
            SDL_RenderSetClipRect(r, nullptr);
            SDL_Color c = ToSdl(p.color);
            // Without blending the fill replaces what is there, alpha included, even when the
            // colour is translucent.
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_Rect rect{p.clip[0], p.clip[1] - bs.band.y0, p.clip[2], p.clip[3]};
            SDL_RenderFillRect(r, &rect);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            continue;
        }
        if (p.kind == DrawKind::Fog) {
            flush();
            SDL_Texture* fog = texture(p.picture);
            if (!fog) continue;
            setClip(true, p.clip);
            SDL_SetTextureColorMod(fog, Byte(p.color.r), Byte(p.color.g), Byte(p.color.b));
            SDL_SetTextureAlphaMod(fog, Byte(p.color.a));
            // Tiles of half the view height drift sideways.
            int tile = std::max(16, p.clip[3] / 2);
            float drift = p.time - std::floor(p.time);
            // Only the fraction of the time counts: 2.25 with 360 px tiles starts the row 90 px
            // left of the clip. A shift of a whole tile looks like none, so the wrap does not
            // show.
            int offset = static_cast<int>(drift * tile);
            for (int y = p.clip[1]; y < p.clip[1] + p.clip[3]; y += tile)
                for (int x = p.clip[0] - offset; x < p.clip[0] + p.clip[2]; x += tile) {
                    SDL_Rect d{x, y - bs.band.y0, tile, tile};
                    SDL_RenderCopy(r, fog, nullptr, &d);
                }
            SDL_SetTextureColorMod(fog, 255, 255, 255);
            SDL_SetTextureAlphaMod(fog, 255);
            continue;
        }
        SDL_Texture* t = texture(p.picture);
        if (p.picture && !t) continue;
        // Quads may share a call only while texture and clip stay the same; merging across a
        // change would break drawing order.
        if (t != batchTexture || p.clipped != batchClipped ||
            (p.clipped && !std::equal(p.clip, p.clip + 4, batchClip))) {
            flush();
            batchTexture = t;
            batchPicture = p.picture;
            batchClipped = p.clipped;
            std::copy(p.clip, p.clip + 4, batchClip);
        }
        int base = static_cast<int>(batch.size());
        for (int i = 0; i < p.count; ++i)
            batch.push_back({p.x[i], p.y[i] - y0, p.rgba[i][0], p.rgba[i][1], p.rgba[i][2],
                             p.rgba[i][3], p.u[i], p.v[i]});
        // Indices count from the item's first vertex in the batch: a second quad has base 4 and
        // gives 4, 5, 6 and 4, 6, 7. A three-cornered item stops after the first triangle.
        indices.insert(indices.end(), {base, base + 1, base + 2});
        if (p.count == 4) indices.insert(indices.end(), {base, base + 2, base + 3});
    }
    flush();
    SDL_RenderSetClipRect(r, nullptr);
    // Software renderers queue commands; run them in this band's thread.
    SDL_RenderFlush(r);
}

void SdlRenderer::Render(const DrawList& list) {
    ++frame_;
    // A window can be resized between frames, so a lone band takes its size afresh before anything
    // is projected.
    if (bands_.size() == 1) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(bands_[0].band.renderer, &w, &h);
        height_ = h;
        bands_[0].band.height = h;
    }
    // Textures of text pictures dropped last frame go first.
    for (unsigned long long id : evicted_)
        for (auto& b : bands_) {
            auto it = b.textures.find(id);
            if (it == b.textures.end()) continue;
            if (it->second) SDL_DestroyTexture(it->second);
            b.textures.erase(it);
        }
    for (unsigned long long id : evicted_) pixels_.erase(id);
    evicted_.clear();

    prepared_.clear();
    prepared_.reserve(list.items.size());
    for (const DrawItem& item : list.items) {
        Prepared p;
        if (Prepare(item, p)) prepared_.push_back(p);
    }

    if (bands_.size() == 1) {
        DrawBand(bands_[0]);
    } else {
        std::vector<std::thread> threads;
        threads.reserve(bands_.size() - 1);
        for (size_t i = 1; i < bands_.size(); ++i)
            threads.emplace_back([this, i] { DrawBand(bands_[i]); });
        DrawBand(bands_[0]);
        // Joining has to come before the sweep below, which frees surfaces and changes maps the
        // threads read.
        for (auto& t : threads) t.join();
    }

    // Text pictures not drawn for a while go once the cache grows large.
    if (text_.size() > 2000) {
        for (auto it = text_.begin(); it != text_.end();) {
            // At frame 500, entries last used before frame 380 go. Their surfaces are freed now,
            // but the textures wait in evicted_ for the next Render.
            if (it->second.lastFrame < frame_ - 120) {
                if (it->second.picture.surface) {
                    evicted_.push_back(it->second.picture.id);
                    pixels_.erase(it->second.picture.id);
                    SDL_FreeSurface(it->second.picture.surface);
                }
                it = text_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (onNextFrameDrawn) {
        // Moved out and cleared before the call, so the callback can set a new one for the
        // following frame.
        auto drawn = std::move(onNextFrameDrawn);
        onNextFrameDrawn = nullptr;
        drawn();
    }
    if (present) SDL_RenderPresent(bands_[0].band.renderer);
}

}  // namespace engine
