// png-stats FILE.png: prints "WIDTH HEIGHT LIT", LIT being the number of
// pixels brighter than near-black, so a test can tell a drawn frame from an
// empty one. Exit code 1 when the file cannot be read as a picture.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png-stats FILE.png\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png-stats: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        std::fprintf(stderr, "png-stats: cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    long long lit = 0;
    const auto* pixels = static_cast<const unsigned char*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y) {
        const unsigned char* row = pixels + static_cast<long long>(y) * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x) {
            const unsigned char* p = row + x * 3;
            if (p[0] > 16 || p[1] > 16 || p[2] > 16) ++lit;
        }
    }
    std::printf("%d %d %lld\n", rgb->w, rgb->h, lit);
    SDL_FreeSurface(rgb);
    return 0;
}
