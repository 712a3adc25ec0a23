#pragma once
// Pictures the render tests keep in the temp folder for anyone who wants to look at
// them. The process id in each name keeps two suites running at once (the plain build
// beside a sanitizer build) from writing over the file the other is reading back.
#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace testshots {

// <temp>/<folder>/<stem>-<pid><extension>, with the folder made.
inline std::filesystem::path file(const std::string& folder, const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    std::filesystem::path n(name);
    return dir / (n.stem().string() + "-" + std::to_string(::getpid()) + n.extension().string());
}

struct Pixel {
    int r, g, b;
};

// The colour of one pixel of a loaded shot.
inline Pixel at(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

}  // namespace testshots
