#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

// Content area in points: 480 x 320, origin top-left, y down.
inline constexpr double kContentWidth = 480;
inline constexpr double kContentHeight = 320;

struct Point {
    double x = 0, y = 0;
};

// Axis-aligned box; a point on the right or bottom edge lies outside.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This map after `inner`: (*this)(inner(p)).
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b,      b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,      b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    // False when the map squashes the plane (a zero scale).
    bool invert(Affine& out) const {
        const double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return false;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
        return true;
    }

    // Translate, then rotate clockwise on screen by `degrees`, then scale.
    static Affine trs(double x, double y, double degrees, double sx, double sy) {
        if (degrees == 0) return {sx, 0, 0, sy, x, y};
        const double r = degrees * std::numbers::pi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    // Bounding box of a local box after this map.
    Box bounds(const Box& local) const {
        const Point p[4] = {apply({local.left, local.top}), apply({local.right, local.top}),
                            apply({local.left, local.bottom}), apply({local.right, local.bottom})};
        Box out{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const Point& q : p) {
            out.left = std::min(out.left, q.x);
            out.top = std::min(out.top, q.y);
            out.right = std::max(out.right, q.x);
            out.bottom = std::max(out.bottom, q.y);
        }
        return out;
    }
};

}  // namespace qv
