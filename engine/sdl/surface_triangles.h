#pragma once

#include <SDL.h>

#include <cstdint>

// Turned and stretched textures drawn into a software frame as SDL's software renderer draws
// them, to the bit, but without its per-pixel divisions.
namespace qv {

// 32-bit pixels in memory: a surface's or a locked texture's.
struct PixelRows {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes a row
    int w = 0, h = 0;
    bool alpha = true;  // ARGB8888; else XRGB8888 (RGB888), whose top byte is written 0
};

// The corners of one textured triangle the way SDL's software renderer holds them: target
// positions in half pixels (whole pixels doubled), texel positions in whole texels.
struct TriangleCorners {
    SDL_Point dst[3];
    SDL_Point src[3];
};

// Turns a float vertex into the corners SDL's software renderer makes of it (positions cut to
// whole pixels, texture coordinates to whole texels), for a texture of tw x th texels.
void cornerOf(const SDL_Vertex& v, int tw, int th, SDL_Point& dst, SDL_Point& src);

// Draws one textured triangle of one colour into `dst`, within `clip`, pixel for pixel as SDL
// 2's software renderer draws it (its coverage rule, its texel choice and its integer colour,
// blend and add arithmetic), but a row span at a time with no division per pixel: SDL divides
// twice per pixel, which is where a frame of turned translucent pictures spends its time.
// `src` is ARGB8888. Blend is SDL_BLENDMODE_NONE, _BLEND or _ADD.
void blitTriangle(const PixelRows& dst, const SDL_Rect& clip, const PixelRows& src, TriangleCorners corners,
                  SDL_Color color, SDL_BlendMode blend);

// Draws what SDL_RenderGeometry(renderer, texture, vertices, indices) draws, when the renderer is
// SDL's software one drawing into `target` (no viewport offset, clip or scale), the texture is a
// streaming ARGB8888 one (so its pixels can be read), every corner has one colour and no two
// triangles in a row could be taken by SDL for a rectangle (which it copies instead). What the
// renderer has queued is drawn first. False, having drawn nothing, where any of that fails.
bool drawTrianglesInto(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, SDL_BlendMode blend,
                       const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

// Draws what SDL_RenderCopyF(renderer, texture, nullptr, &dst) draws when the copy is stretched
// and lies inside the target (SDL's nearest-texel stretch, one row of texels at a time), under
// the same conditions as above and for a texture colour and opacity `color`. False, having
// drawn nothing, where they fail, or where SDL would take its plain stretch (no blend, no tint).
bool copyStretchedInto(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, SDL_BlendMode blend,
                       SDL_Color color, const SDL_FRect& dst);

}  // namespace qv
