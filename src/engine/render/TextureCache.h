#pragma once
// Pictures by name, loaded once from the content folder: "ui/test/card" is
// <root>/ui/test/card.png or .svg (or the name as given when it carries an
// extension). Names that climb out of the root are refused. A missing or
// broken picture is logged once and then skipped. Dissolved variants of a
// picture are made on demand in 16 steps and cached too. The cache holds
// pixels (surfaces) with ids; each renderer makes its own textures of them.
#include <map>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

struct Picture {
    SDL_Surface* surface = nullptr;
    unsigned long long id = 0;  // never reused, so renderers can key textures by it
    explicit operator bool() const { return surface != nullptr; }
};

class TextureCache {
public:
    explicit TextureCache(std::string contentRoot);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Empty when the picture cannot be had.
    Picture Get(const std::string& name);
    // The picture eaten away by `amount` (0..1), with a glowing edge.
    Picture GetDissolved(const std::string& name, float amount);
    Vec2 Size(const std::string& name);
    // The drifting fog picture (made, not loaded).
    Picture Fog();
    // Safe path of a picture name, or empty when the name is refused or absent.
    std::string Resolve(const std::string& name) const;
    size_t size() const { return entries_.size(); }

    // Wraps a surface (text pictures) with a fresh id; the caller owns it.
    static Picture Wrap(SDL_Surface* surface);

private:
    struct Entry {
        Picture picture;
        bool failed = false;
        std::map<int, Picture> dissolved;
    };
    Entry* Load(const std::string& name);

    std::string root_;
    std::map<std::string, Entry> entries_;
    Picture fog_;
};

}  // namespace engine
