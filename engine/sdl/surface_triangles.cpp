#include "engine/sdl/surface_triangles.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

// Target positions carry one fraction bit, so that pixel centres (odd values) can be tested.
constexpr int kFractionBits = 1;

// (b - a) x (c - a)
std::int64_t cross(const SDL_Point& a, const SDL_Point& b, std::int64_t cx, std::int64_t cy) {
    return static_cast<std::int64_t>(b.x - a.x) * (cy - a.y) - static_cast<std::int64_t>(b.y - a.y) * (cx - a.x);
}

// Whether edge a-b is a top or a left edge, which owns the pixel centres lying on it.
bool topLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t n, std::int64_t d) {  // d > 0
    const std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// A texel after the colour and opacity are applied, premultiplied where the blend wants it.
struct Source {
    std::uint32_t r, g, b, a;
};

enum class Mode { Copy, Blend, Add };

struct Shading {
    std::uint32_t mr = 255, mg = 255, mb = 255, ma = 255;
    bool modColor = false, modAlpha = false;
    Mode mode = Mode::Blend;

    // A copy's colour and alpha modulation and its blend mode, as SDL applies them.
    static Shading of(SDL_Color color, SDL_BlendMode blend) {
        Shading s;
        s.mr = color.r;
        s.mg = color.g;
        s.mb = color.b;
        s.ma = color.a;
        s.modColor = color.r != 255 || color.g != 255 || color.b != 255;
        s.modAlpha = color.a != 255;
        s.mode = blend == SDL_BLENDMODE_ADD ? Mode::Add : blend == SDL_BLENDMODE_NONE ? Mode::Copy : Mode::Blend;
        return s;
    }

    Source shade(std::uint32_t texel) const {
        Source s{(texel >> 16) & 0xFF, (texel >> 8) & 0xFF, texel & 0xFF, texel >> 24};
        if (modColor) {
            s.r = s.r * mr / 255;
            s.g = s.g * mg / 255;
            s.b = s.b * mb / 255;
        }
        if (modAlpha) s.a = s.a * ma / 255;
        if (mode != Mode::Copy && s.a < 255) {
            s.r = s.r * s.a / 255;
            s.g = s.g * s.a / 255;
            s.b = s.b * s.a / 255;
        }
        return s;
    }
};

// floor(x / 255) in two 16-bit lanes at once (x <= 65025 in each), exact.
inline std::uint32_t div255Lanes(std::uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// A shaded texel as lanes: red and blue, alpha and green, each in the low byte of a 16-bit lane.
struct Lanes {
    std::uint32_t rb, ag, a;
};

inline Lanes lanes(const Source& s) { return {(s.r << 16) | s.b, (s.a << 16) | s.g, s.a}; }

template <Mode M, bool DstAlpha>
inline void put(std::uint32_t& out, const Lanes& s) {
    const std::uint32_t d = out;
    if constexpr (M == Mode::Copy) {
        out = ((DstAlpha ? s.ag : s.ag & 0xFFu) << 8) | s.rb;
    } else if constexpr (M == Mode::Blend) {
        if (DstAlpha && s.a == 0) return;  // (a target without alpha has its top byte cleared)
        const std::uint32_t k = 255 - s.a;
        const std::uint32_t rb = s.rb + div255Lanes((d & 0x00FF00FFu) * k);
        const std::uint32_t ag = s.ag + div255Lanes(((d >> 8) & 0x00FF00FFu) * k);
        out = ((DstAlpha ? ag : ag & 0xFFu) << 8) | rb;
    } else {
        if ((s.rb | (s.ag & 0xFFu)) == 0) return;
        const std::uint32_t r = std::min<std::uint32_t>(255, (s.rb >> 16) + ((d >> 16) & 0xFF));
        const std::uint32_t g = std::min<std::uint32_t>(255, (s.ag & 0xFF) + ((d >> 8) & 0xFF));
        const std::uint32_t b = std::min<std::uint32_t>(255, (s.rb & 0xFF) + (d & 0xFF));
        out = (DstAlpha ? d & 0xFF000000u : 0) | (r << 16) | (g << 8) | b;
    }
}

struct Setup {
    SDL_Rect box;  // pixels to visit
    std::int64_t area;
    std::int64_t rowW[3], stepX[3], stepY[3];
    std::int64_t least[3];  // an edge value below this is outside
    std::int64_t s2s0x, s2s1x, s2s0y, s2s1y, s2xArea, s2yArea;
};

// Texture coordinates along a span in fixed point with 40 fraction bits, taken for
// (n + 1/2) / area instead of SDL's n / area: both have the same whole part, and the former
// lies at least 1 / (2 area) from a whole texel, more than the rounding of the start and of the
// steps adds up to over the span while (span + 1) * area < 2^40. So every pixel gets exactly
// the texel SDL divides for, with two additions and two shifts.
constexpr int kFixedBits = 40;

bool fixedHolds(std::int64_t spanPixels, std::int64_t area) {
    return (spanPixels + 1) < (std::int64_t{1} << kFixedBits) / area;
}

__extension__ using Wide = __int128;  // GCC's and Clang's

std::int64_t fixedQuotient(std::int64_t twiceN, std::int64_t area) {  // (twiceN / 2) / area, rounded
    const Wide scaled = static_cast<Wide>(twiceN) << (kFixedBits - 1);
    const Wide q = scaled >= 0 ? (scaled + area / 2) / area : -((-scaled + area / 2) / area);
    return static_cast<std::int64_t>(q);
}

#if defined(__SSE2__)
// Four pixels of a span at once, blended or added as put() does, in 16-bit lanes: the same
// integer arithmetic (x / 255 as (x + 1 + (x >> 8)) >> 8, exact up to 65534), so the same bytes.
struct Quad4 {
    __m128i mod;    // the colour and opacity, per lane: b g r a
    __m128i alpha;  // which lane is alpha
    __m128i ones = _mm_set1_epi16(1);
    __m128i zero = _mm_setzero_si128();
    explicit Quad4(const Shading& s)
        : mod(_mm_setr_epi16(static_cast<short>(s.mb), static_cast<short>(s.mg), static_cast<short>(s.mr),
                             static_cast<short>(s.ma), static_cast<short>(s.mb), static_cast<short>(s.mg),
                             static_cast<short>(s.mr), static_cast<short>(s.ma))),
          alpha(_mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1)),
          sameShade_(shade(zero)) {}
    __m128i div255(__m128i x) const {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, ones), _mm_srli_epi16(x, 8)), 8);
    }
    // Two pixels' texels (b g r a lanes) shaded and premultiplied.
    __m128i shade(__m128i t) const {
        t = div255(_mm_mullo_epi16(t, mod));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i by = _mm_or_si128(_mm_andnot_si128(alpha, a), _mm_and_si128(alpha, _mm_set1_epi16(255)));
        return div255(_mm_mullo_epi16(t, by));
    }
    template <Mode M, bool DstAlpha>
    __m128i mix(__m128i s, __m128i d) const {  // both as two pixels' lanes
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        if constexpr (M == Mode::Blend) {
            const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
            return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, k)));
        } else {
            const __m128i sum = _mm_min_epi16(_mm_add_epi16(s, d), _mm_set1_epi16(255));
            return _mm_or_si128(_mm_andnot_si128(alpha, sum), _mm_and_si128(alpha, d));
        }
    }
    template <Mode M, bool DstAlpha>
    void put4(std::uint32_t* out, std::uint32_t t0, std::uint32_t t1, std::uint32_t t2, std::uint32_t t3) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
        __m128i lo, hi;
        if (t0 == t1 && t0 == t2 && t0 == t3) {
            // A panel's four pixels of one texel, the common case: shaded once and kept.
            if (t0 != sameTexel_) {
                sameTexel_ = t0;
                sameShade_ = shade(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(t0)), zero));
            }
            lo = mix<M, DstAlpha>(sameShade_, _mm_unpacklo_epi8(d, zero));
            hi = mix<M, DstAlpha>(sameShade_, _mm_unpackhi_epi8(d, zero));
        } else {
            const __m128i texels = _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                                  static_cast<int>(t3));
            lo = mix<M, DstAlpha>(shade(_mm_unpacklo_epi8(texels, zero)), _mm_unpacklo_epi8(d, zero));
            hi = mix<M, DstAlpha>(shade(_mm_unpackhi_epi8(texels, zero)), _mm_unpackhi_epi8(d, zero));
        }
        __m128i packed = _mm_packus_epi16(lo, hi);
        if constexpr (!DstAlpha) packed = _mm_and_si128(packed, _mm_set1_epi32(0x00FFFFFF));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
    }

private:
    std::uint32_t sameTexel_ = 0;
    __m128i sameShade_;
};
#endif

template <Mode M, bool DstAlpha>
void fill(const PixelRows& dst, const PixelRows& src, const Setup& t, const Shading& shading) {
    std::uint32_t lastTexel = 0;
    Lanes last = lanes(shading.shade(0));
    std::int64_t w[3] = {t.rowW[0], t.rowW[1], t.rowW[2]};
    for (int y = 0; y < t.box.h; ++y) {
        // The columns where all three edge values reach their least: one span.
        std::int64_t lo = 0, hi = t.box.w - 1;
        for (int i = 0; i < 3; ++i) {
            const std::int64_t need = t.least[i] - w[i];  // x * step >= need
            if (t.stepX[i] > 0) {
                lo = std::max(lo, -floorDiv(-need, t.stepX[i]));
            } else if (t.stepX[i] < 0) {
                hi = std::min(hi, floorDiv(-need, -t.stepX[i]));
            } else if (need > 0) {
                hi = -1;
            }
        }
        if (lo <= hi) {
            const std::int64_t w0 = w[0] + lo * t.stepX[0], w1 = w[1] + lo * t.stepX[1];
            const std::int64_t nu = w0 * t.s2s0x + w1 * t.s2s1x + t.s2xArea, du = t.stepX[0] * t.s2s0x + t.stepX[1] * t.s2s1x;
            const std::int64_t nv = w0 * t.s2s0y + w1 * t.s2s1y + t.s2yArea, dv = t.stepX[0] * t.s2s0y + t.stepX[1] * t.s2s1y;
            const std::int64_t n = hi - lo + 1;
            // The coordinates move linearly along the span: both ends inside means all inside.
            const std::int64_t u0 = floorDiv(nu, t.area), u1 = floorDiv(nu + (n - 1) * du, t.area);
            const std::int64_t v0 = floorDiv(nv, t.area), v1 = floorDiv(nv + (n - 1) * dv, t.area);
            auto* out = reinterpret_cast<std::uint32_t*>(dst.pixels + static_cast<std::ptrdiff_t>(t.box.y + y) * dst.pitch) +
                        t.box.x + lo;
            if (std::min(u0, u1) >= 0 && std::min(v0, v1) >= 0 && std::max(u0, u1) < src.w && std::max(v0, v1) < src.h &&
                fixedHolds(n, t.area)) {
                std::int64_t fu = fixedQuotient(2 * nu + 1, t.area), fv = fixedQuotient(2 * nv + 1, t.area);
                const std::int64_t dfu = fixedQuotient(2 * du, t.area), dfv = fixedQuotient(2 * dv, t.area);
                const auto texelAt = [&src](std::int64_t atU, std::int64_t atV) {
                    return reinterpret_cast<const std::uint32_t*>(src.pixels + (atV >> kFixedBits) * src.pitch)[atU >> kFixedBits];
                };
                std::int64_t k = 0;
#if defined(__SSE2__)
                if constexpr (M != Mode::Copy) {
                    Quad4 quad(shading);
                    for (; k + 4 <= n; k += 4) {
                        const std::uint32_t t0 = texelAt(fu, fv), t1 = texelAt(fu + dfu, fv + dfv);
                        const std::uint32_t t2 = texelAt(fu + 2 * dfu, fv + 2 * dfv), t3 = texelAt(fu + 3 * dfu, fv + 3 * dfv);
                        quad.put4<M, DstAlpha>(out + k, t0, t1, t2, t3);
                        fu += 4 * dfu;
                        fv += 4 * dfv;
                    }
                }
#endif
                for (; k < n; ++k) {
                    const std::uint32_t texel = texelAt(fu, fv);
                    if (texel != lastTexel) {
                        lastTexel = texel;
                        last = lanes(shading.shade(texel));
                    }
                    put<M, DstAlpha>(out[k], last);
                    fu += dfu;
                    fv += dfv;
                }
            } else {
                // Past the texture's edge (corners that SDL itself would read outside): the
                // nearest texel, each pixel divided on its own.
                for (std::int64_t k = 0; k < n; ++k) {
                    const std::int64_t sx = std::clamp<std::int64_t>(floorDiv(nu + k * du, t.area), 0, src.w - 1);
                    const std::int64_t sy = std::clamp<std::int64_t>(floorDiv(nv + k * dv, t.area), 0, src.h - 1);
                    const std::uint32_t texel =
                        reinterpret_cast<const std::uint32_t*>(src.pixels + static_cast<std::ptrdiff_t>(sy) * src.pitch)[sx];
                    put<M, DstAlpha>(out[k], lanes(shading.shade(texel)));
                }
            }
        }
        for (int i = 0; i < 3; ++i) w[i] += t.stepY[i];
    }
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return {a.x, a.y, 0, 0};
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void cornerOf(const SDL_Vertex& v, int tw, int th, SDL_Point& dst, SDL_Point& src) {
    src = {static_cast<int>(v.tex_coord.x * static_cast<float>(tw)), static_cast<int>(v.tex_coord.y * static_cast<float>(th))};
    dst = {static_cast<int>(v.position.x) << kFractionBits, static_cast<int>(v.position.y) << kFractionBits};
}

void blitTriangle(const PixelRows& dst, const SDL_Rect& clip, const PixelRows& src, TriangleCorners c,
                  SDL_Color color, SDL_BlendMode blend) {
    const SDL_Point *d0 = &c.dst[0], *d1 = &c.dst[1], *d2 = &c.dst[2];
    std::int64_t area = cross(*d0, *d1, d2->x, d2->y);
    if (area == 0 || src.w <= 0 || src.h <= 0) return;

    Setup t{};
    {
        const int minX = std::min({d0->x, d1->x, d2->x}), maxX = std::max({d0->x, d1->x, d2->x});
        const int minY = std::min({d0->y, d1->y, d2->y}), maxY = std::max({d0->y, d1->y, d2->y});
        t.box = {minX >> kFractionBits, minY >> kFractionBits, (maxX - minX) >> kFractionBits,
                 (maxY - minY) >> kFractionBits};
    }
    // Texel positions reach the far edge's texel, not one past it.
    {
        SDL_Point* s = c.src;
        const int maxX = std::max({s[0].x, s[1].x, s[2].x}), minX = std::min({s[0].x, s[1].x, s[2].x});
        const int maxY = std::max({s[0].y, s[1].y, s[2].y}), minY = std::min({s[0].y, s[1].y, s[2].y});
        for (int i = 0; i < 3; ++i) {
            if (maxX > minX && s[i].x == maxX) --s[i].x;
            if (maxY > minY && s[i].y == maxY) --s[i].y;
        }
    }
    t.box = intersect(t.box, {0, 0, dst.w, dst.h});
    t.box = intersect(t.box, clip);
    if (t.box.w <= 0 || t.box.h <= 0) return;

    const bool clockwise = area > 0;
    area = std::llabs(area);
    t.area = area;
    const std::int64_t sign = clockwise ? 1 : -1;
    t.stepX[0] = sign * (static_cast<std::int64_t>(d1->y - d2->y) << kFractionBits);
    t.stepX[1] = sign * (static_cast<std::int64_t>(d2->y - d0->y) << kFractionBits);
    t.stepX[2] = sign * (static_cast<std::int64_t>(d0->y - d1->y) << kFractionBits);
    t.stepY[0] = sign * (static_cast<std::int64_t>(d2->x - d1->x) << kFractionBits);
    t.stepY[1] = sign * (static_cast<std::int64_t>(d0->x - d2->x) << kFractionBits);
    t.stepY[2] = sign * (static_cast<std::int64_t>(d1->x - d0->x) << kFractionBits);
    {
        const std::int64_t px = (static_cast<std::int64_t>(t.box.x) << kFractionBits) + (1 << kFractionBits) / 2;
        const std::int64_t py = (static_cast<std::int64_t>(t.box.y) << kFractionBits) + (1 << kFractionBits) / 2;
        t.rowW[0] = sign * cross(*d1, *d2, px, py);
        t.rowW[1] = sign * cross(*d2, *d0, px, py);
        t.rowW[2] = sign * cross(*d0, *d1, px, py);
    }
    t.least[0] = topLeft(*d1, *d2, clockwise) ? 0 : 1;
    t.least[1] = topLeft(*d2, *d0, clockwise) ? 0 : 1;
    t.least[2] = topLeft(*d0, *d1, clockwise) ? 0 : 1;
    const SDL_Point *s0 = &c.src[0], *s1 = &c.src[1], *s2 = &c.src[2];
    t.s2s0x = s0->x - s2->x;
    t.s2s1x = s1->x - s2->x;
    t.s2s0y = s0->y - s2->y;
    t.s2s1y = s1->y - s2->y;
    t.s2xArea = s2->x * area;
    t.s2yArea = s2->y * area;

    const Shading shading = Shading::of(color, blend);
    switch (shading.mode) {
        case Mode::Copy:
            return dst.alpha ? fill<Mode::Copy, true>(dst, src, t, shading) : fill<Mode::Copy, false>(dst, src, t, shading);
        case Mode::Blend:
            return dst.alpha ? fill<Mode::Blend, true>(dst, src, t, shading)
                             : fill<Mode::Blend, false>(dst, src, t, shading);
        case Mode::Add:
            return dst.alpha ? fill<Mode::Add, true>(dst, src, t, shading) : fill<Mode::Add, false>(dst, src, t, shading);
    }
}

namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether SDL's software renderer takes triangle `cur` with the one before it, `prev`, for an
// upright rectangle, which it then copies (or fills) instead of drawing two triangles: they
// share two corners, and the other two make right angles with the top-left and bottom-right
// ones, in one colour, with the texture's columns in range. Its own walk, as it stands.
bool sdlTakesForRectangle(const SDL_Vertex* v, const int* prev, const int* cur) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2];
    if (shared != 2) return false;
    const int k0 = cur[0], k1 = cur[1], k2 = cur[2];
    const auto x = [v](int k) { return v[k].position.x; };
    const auto y = [v](int k) { return v[k].position.y; };
    int a, b;
    if (x(k0) <= x(k1) && y(k0) <= y(k1)) {
        a = (x(k0) <= x(k2) && y(k0) <= y(k2)) ? k0 : k2;
    } else {
        a = (x(k1) <= x(k2) && y(k1) <= y(k2)) ? k1 : k2;
    }
    if (x(k0) >= x(k1) && y(k0) >= y(k1)) {
        b = (x(k0) >= x(k2) && y(k0) >= y(k2)) ? k0 : k2;
    } else {
        b = (x(k1) >= x(k2) && y(k1) >= y(k2)) ? k1 : k2;
    }
    const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
    const auto rightAngle = [&](int corner) {
        return (x(a) == x(corner) && y(b) == y(corner)) || (y(a) == y(corner) && x(b) == x(corner));
    };
    if (!rightAngle(c) || !rightAngle(c2)) return false;
    for (const int k : {b, c, c2})
        if (!sameColor(v[k].color, v[a].color)) return false;
    for (const int k : {a, b, c, c2})
        if (!(v[k].tex_coord.x >= 0.0f && v[k].tex_coord.x <= 1.0f)) return false;
    return true;
}

}  // namespace

// The renderer and texture the canvas can draw for: SDL's software renderer into `target`, at
// no offset, clip or scale, and a streaming ARGB8888 texture of tw x th texels.
bool drawable(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, SDL_BlendMode blend, int& tw, int& th) {
    if (!renderer || !target || !texture) return false;
    if (target->format->BytesPerPixel != 4 ||
        (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != target->w || viewport.h != target->h || scaleX != 1 ||
        scaleY != 1 || SDL_RenderIsClipEnabled(renderer))
        return false;
    Uint32 format = 0;
    int access = 0;
    return SDL_QueryTexture(texture, &format, &access, &tw, &th) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
           access == SDL_TEXTUREACCESS_STREAMING;
}

// The texture's and the target's pixels, held for one drawing.
class Locked {
public:
    Locked(SDL_Texture* texture, SDL_Surface* target, int tw, int th) : texture_(texture), target_(target) {
        void* texels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return;
        lockedTarget_ = SDL_MUSTLOCK(target);
        if (lockedTarget_ && SDL_LockSurface(target) != 0) {
            SDL_UnlockTexture(texture);
            return;
        }
        src = {static_cast<std::uint8_t*>(texels), pitch, tw, th, true};
        dst = {static_cast<std::uint8_t*>(target->pixels), target->pitch, target->w, target->h,
               target->format->format == SDL_PIXELFORMAT_ARGB8888};
        ok = true;
    }
    ~Locked() {
        if (!ok) return;
        if (lockedTarget_) SDL_UnlockSurface(target_);
        SDL_UnlockTexture(texture_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    bool ok = false;
    PixelRows src, dst;

private:
    SDL_Texture* texture_;
    SDL_Surface* target_;
    bool lockedTarget_ = false;
};

bool drawTrianglesInto(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, SDL_BlendMode blend,
                       const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    int tw = 0, th = 0;
    if (indexCount < 3 || indexCount % 3 != 0 || !drawable(renderer, target, texture, blend, tw, th)) return false;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= count) return false;
        if (!sameColor(vertices[indices[i]].color, vertices[indices[0]].color)) return false;
    }
    SDL_RenderFlush(renderer);  // what was asked for before lies beneath
    Locked pixels(texture, target, tw, th);
    if (!pixels.ok) return false;
    const PixelRows& src = pixels.src;
    const PixelRows& dst = pixels.dst;
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    const auto draw = [&](const int* tri) {
        TriangleCorners c;
        for (int k = 0; k < 3; ++k) cornerOf(vertices[tri[k]], tw, th, c.dst[k], c.src[k]);
        blitTriangle(dst, clip, src, c, vertices[tri[0]].color, blend);
    };
    // SDL's own walk: a triangle that makes a rectangle with the next is left to SDL with it.
    const int* prev = nullptr;
    for (int i = 0; i < indexCount; i += 3) {
        const int* cur = indices + i;
        if (!prev) {
            prev = cur;
        } else if (sdlTakesForRectangle(vertices, prev, cur)) {
            const int pair[6] = {prev[0], prev[1], prev[2], cur[0], cur[1], cur[2]};
            SDL_RenderGeometry(renderer, texture, vertices, count, pair, 6);
            SDL_RenderFlush(renderer);
            prev = nullptr;
        } else {
            draw(prev);
            prev = cur;
        }
    }
    if (prev) draw(prev);
    return true;
}

bool copyStretchedInto(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, SDL_BlendMode blend,
                       SDL_Color color, const SDL_FRect& dstF) {
    int tw = 0, th = 0;
    if (!drawable(renderer, target, texture, blend, tw, th)) return false;
    const bool modulated = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    if (blend == SDL_BLENDMODE_NONE && !modulated) return false;  // SDL's plain stretch
    // The copy as SDL queues it, each number cut to whole pixels.
    const SDL_Rect box{static_cast<int>(dstF.x), static_cast<int>(dstF.y), static_cast<int>(dstF.w),
                       static_cast<int>(dstF.h)};
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    if (box.w <= 0 || box.h <= 0 || (box.w == tw && box.h == th)) return false;
    if (box.x < clip.x || box.y < clip.y || box.x + box.w > clip.x + clip.w || box.y + box.h > clip.y + clip.h)
        return false;
    if (box.x < 0 || box.y < 0 || box.x + box.w > target->w || box.y + box.h > target->h) return false;

    SDL_RenderFlush(renderer);
    Locked pixels(texture, target, tw, th);
    if (!pixels.ok) return false;
    const Shading shading = Shading::of(color, blend);
    const auto run = [&]<Mode M, bool DstAlpha>() {
        // SDL's stretch: 16.16 steps, each texel sampled half a step in.
        const std::uint32_t incY = (static_cast<std::uint32_t>(th) << 16) / static_cast<std::uint32_t>(box.h);
        const std::uint32_t incX = (static_cast<std::uint32_t>(tw) << 16) / static_cast<std::uint32_t>(box.w);
        std::uint32_t posY = incY / 2;
        std::uint32_t lastTexel = 0;
        Lanes last = lanes(shading.shade(0));
        for (int y = 0; y < box.h; ++y, posY += incY) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.src.pixels +
                                                                     static_cast<std::ptrdiff_t>(posY >> 16) * pixels.src.pitch);
            auto* out = reinterpret_cast<std::uint32_t*>(pixels.dst.pixels + static_cast<std::ptrdiff_t>(box.y + y) * pixels.dst.pitch) +
                        box.x;
            std::uint32_t posX = incX / 2;
            for (int x = 0; x < box.w; ++x, posX += incX) {
                const std::uint32_t texel = row[posX >> 16];
                if (texel != lastTexel) {
                    lastTexel = texel;
                    last = lanes(shading.shade(texel));
                }
                put<M, DstAlpha>(out[x], last);
            }
        }
    };
    const bool alpha = pixels.dst.alpha;
    switch (shading.mode) {
        case Mode::Copy:
            alpha ? run.operator()<Mode::Copy, true>() : run.operator()<Mode::Copy, false>();
            break;
        case Mode::Blend:
            alpha ? run.operator()<Mode::Blend, true>() : run.operator()<Mode::Blend, false>();
            break;
        case Mode::Add:
            alpha ? run.operator()<Mode::Add, true>() : run.operator()<Mode::Add, false>();
            break;
    }
    return true;
}

}  // namespace qv
