/*
 * Turns shapes, images and lines into triangle lists that a renderer can draw. A shape is first
 * built around the origin in a LocalMesh, then cut to its fill amount, and last rotated and moved
 * to its centre while being appended to the caller's Mesh. Outlines take another path:
 * shapeOutline() gives the border points, which are placed first and then widened into a strip by
 * strokePolyline(). The y axis points down, so growing angles in the local points run clockwise on
 * screen. Output is appended, never cleared, so index values are offset by the vertices already
 * there.
 */
#include "engine/render/ShapeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The sign tells the turn from a to b: positive is clockwise on screen, as y points down. The
// polygon code relies on this.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

struct Vertex {
    Vec2 p;
    Vec2 uv;
};

// A shape before placement: triangles around the origin.
struct LocalMesh {
    std::vector<Vertex> verts;
    std::vector<int> indices;
};

struct Plane {  // keeps points with dot(n, p) >= c
    Vec2 n;
    float c;
};

struct Rect {
    Vec2 min, max;
};

// Starts at the right and goes clockwise; the first point is not repeated at the end. Two ellipses
// with equal n have their points at matching parameter angles, which the ring uses to pair them.
void ellipse(float rx, float ry, int n, std::vector<Vec2>& out) {
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        out.push_back({std::cos(a) * rx, std::sin(a) * ry});
    }
}

void roundedRect(float w, float h, float r, std::vector<Vec2>& out) {
    // At the cap of half the shorter side, the short ends become half circles, which is how a
    // capsule is made.
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    float hw = w / 2, hh = h / 2;
    // A radius under half a pixel would not show, so four plain corners are enough.
    if (r < 0.5f) {
        out.insert(out.end(), {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}});
        return;
    }
    // A radius of 20 gives curveSegments 27, hence 6 steps and 7 points per corner, 28 in all.
    int per = std::max(2, curveSegments(r) / 4);
    // The order of the centres has to match the start angles below: top right begins at -90
    // degrees, then bottom right, bottom left and top left follow clockwise.
    const Vec2 centres[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= per; ++i) {
            float a = start + (kPi / 2) * i / per;
            out.push_back(centres[corner] + Vec2{std::cos(a) * r, std::sin(a) * r});
        }
    }
}

void star(float w, float h, std::vector<Vec2>& out) {
    // Inner points at 0.45 of the outer radius read as a star at icon sizes.
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, beginning at the top, with even ones on the outer radius
        // and odd ones on the inner.
        float a = -kPi / 2 + i * kPi / 5;
        float k = (i % 2 == 0) ? 1.0f : 0.45f;
        out.push_back({std::cos(a) * w / 2 * k, std::sin(a) * h / 2 * k});
    }
}

// The heart curve normalised to a unit box, with its triangulation; the notch
// makes it concave, so it is ear-clipped once and only scaled afterwards.
struct UnitHeart {
    std::vector<Vec2> points;
    std::vector<int> indices;
    UnitHeart() {
        constexpr int n = 72;
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (int i = 0; i < n; ++i) {
            float t = 2 * kPi * i / n;
            float s = std::sin(t);
            // The y value is negated because the curve is written for an upward axis; this puts
            // the notch at the top of the screen.
            Vec2 p{16 * s * s * s,
                   -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))};
            points.push_back(p);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        Vec2 mid = (lo + hi) / 2, span = hi - lo;
        // Centres the curve and divides by its extent, so points lie in -0.5..0.5 and multiplying
        // by width and height fills the box exactly.
        for (auto& p : points) p = {(p.x - mid.x) / span.x, (p.y - mid.y) / span.y};
        indices = triangulatePolygon(points);
    }
};

const UnitHeart& unitHeart() {
    // Built on first use and shared afterwards. Scaling does not change which points form a
    // triangle, so the indices serve hearts of any size.
    static const UnitHeart heart;
    return heart;
}

float ringThickness(const ShapeDraw& d) {
    // Without a thickness, a tenth of the shorter side is used: 6 for a 100x60 ring. The cap of
    // half that side, 30 here, is where the hole closes.
    float t = d.thickness > 0 ? d.thickness : std::min(d.size.x, d.size.y) * 0.1f;
    return std::min(t, std::min(d.size.x, d.size.y) / 2);
}

// Joins the origin to each edge of the outline. This needs an outline whose whole border is
// visible from the origin, which is why hearts and free polygons are triangulated instead.
void fanFrom(const std::vector<Vec2>& outline, LocalMesh& m) {
    if (outline.size() < 3) return;
    m.verts.push_back({{0, 0}, {}});
    for (Vec2 p : outline) m.verts.push_back({p, {}});
    int n = static_cast<int>(outline.size());
    // The modulo closes the fan: with four points the last triangle is 0, 4, 1.
    for (int i = 0; i < n; ++i) m.indices.insert(m.indices.end(), {0, 1 + i, 1 + (i + 1) % n});
}

void buildLocal(const ShapeDraw& d, LocalMesh& m) {
    const std::string& s = d.shape;
    float w = d.size.x, h = d.size.y;
    if (s == "ring") {
        float t = ringThickness(d);
        int n = curveSegments(std::max(w, h) / 2);
        std::vector<Vec2> outer, inner;
        ellipse(w / 2, h / 2, n, outer);
        ellipse(std::max(0.0f, w / 2 - t), std::max(0.0f, h / 2 - t), n, inner);
        for (Vec2 p : outer) m.verts.push_back({p, {}});
        for (Vec2 p : inner) m.verts.push_back({p, {}});
        // Outer points take indices 0..n-1 and inner ones n..2n-1. Each step joins two neighbours
        // on both loops as a quad of two triangles.
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            m.indices.insert(m.indices.end(), {i, j, n + i, j, n + j, n + i});
        }
    } else if (s == "heart") {
        const UnitHeart& u = unitHeart();
        for (Vec2 p : u.points) m.verts.push_back({{p.x * w, p.y * h}, {}});
        m.indices = u.indices;
    } else if (s == "polygon") {
        for (Vec2 p : d.points) m.verts.push_back({p, {}});
        m.indices = triangulatePolygon(d.points);
    } else {
        // Unknown shape names end up here as well and become a plain box through shapeOutline().
        fanFrom(shapeOutline(d), m);
    }
    // Mirroring reverses the winding of the triangles, which matters neither to clip() nor to
    // Mesh::area().
    if (d.flipX || d.flipY)
        for (auto& v : m.verts) v.p = {d.flipX ? -v.p.x : v.p.x, d.flipY ? -v.p.y : v.p.y};
}

Rect bounds(const std::vector<Vec2>& pts) {
    // Starts inverted so that the first point sets both corners. An empty list would stay
    // inverted, but tessellateShape() returns before asking for it.
    Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 p : pts) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

Vec2 dirAt(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// The kept region of a partial fill as convex pieces, each an intersection of
// half-planes. Radial fills start at the top and run clockwise on screen.
std::vector<std::vector<Plane>> fillPieces(Fill fill, float amount, Rect frame) {
    Vec2 size = frame.max - frame.min;
    switch (fill) {
        case Fill::Horizontal:
            // Fills from the left. In a frame from -50 to 50 with amount 0.25 the plane reads -x
            // >= 25, which keeps x <= -25.
            return {{Plane{{-1, 0}, -(frame.min.x + amount * size.x)}}};
        case Fill::Vertical:
            // Fills from the bottom, as y grows downwards: the same frame and amount keep y >= 25.
            return {{Plane{{0, 1}, frame.max.y - amount * size.y}}};
        case Fill::Radial: {
            Vec2 c = (frame.min + frame.max) / 2;
            auto wedge = [&](float a0, float a1) {
                Vec2 d0 = dirAt(a0), d1 = dirAt(a1);
                // Each normal points into the wedge, n0 clockwise from the start ray and n1 back
                // from the end ray.
                Vec2 n0{-d0.y, d0.x}, n1{d1.y, -d1.x};
                return std::vector<Plane>{{n0, Vec2::dot(n0, c)}, {n1, Vec2::dot(n1, c)}};
            };
            float start = -90, span = amount * 360;
            // Two half-planes cannot enclose more than half a turn, so larger spans are split.
            // Amount 0.75 is 270 degrees: one wedge from -90 to 90 and one from 90 to 180.
            if (span <= 180) return {wedge(start, start + span)};
            return {wedge(start, start + 180), wedge(start + 180, start + span)};
        }
        case Fill::None: break;
    }
    return {};
}

struct Poly {
    // Cutting a convex piece with one plane adds at most one corner, so a triangle cut by the two
    // planes of a wedge has at most 5 of these 16 places in use.
    std::array<Vertex, 16> v;
    int n = 0;
};

// Walks the edges, keeping corners on the inner side and adding a point where an edge crosses the
// plane. Corners exactly on the plane count as inside.
Poly clip(const Poly& in, const Plane& pl) {
    Poly out;
    for (int i = 0; i < in.n; ++i) {
        const Vertex& a = in.v[i];
        const Vertex& b = in.v[(i + 1) % in.n];
        float da = Vec2::dot(pl.n, a.p) - pl.c;
        float db = Vec2::dot(pl.n, b.p) - pl.c;
        if (da >= 0 && out.n < 16) out.v[out.n++] = a;
        if ((da >= 0) != (db >= 0) && out.n < 16) {
            // The signs differ here, so the divisor is not zero. With distances 3 and -1 the cut
            // is at 0.75 of the edge, and texture coordinates are blended by the same share so the
            // picture does not shift.
            float t = da / (da - db);
            out.v[out.n++] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
    return out;
}

struct Placement {
    Vec2 center;
    float c, s;
    // Positive angles turn counter-clockwise on screen: at 90 degrees the point (10, 0) lands 10
    // above the centre.
    Vec2 operator()(Vec2 p) const { return {center.x + p.x * c + p.y * s, center.y - p.x * s + p.y * c}; }
};

Placement placement(Vec2 center, float rotationDegrees) {
    float a = rotationDegrees * kDegToRad;
    return {center, std::cos(a), std::sin(a)};
}

void emit(const LocalMesh& m, const Placement& place, bool textured, Mesh& out) {
    // Indices in the local mesh start at 0, so they are shifted past what the output already
    // holds.
    int base = static_cast<int>(out.positions.size());
    for (auto& v : m.verts) {
        out.positions.push_back(place(v.p));
        if (textured) out.uvs.push_back(v.uv);
    }
    for (int i : m.indices) out.indices.push_back(base + i);
}

void emitClipped(const LocalMesh& m, const std::vector<std::vector<Plane>>& pieces, const Placement& place,
                 bool textured, Mesh& out) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        for (auto& piece : pieces) {
            Poly p;
            p.n = 3;
            // Each piece starts again from the whole triangle, since the pieces are separate
            // regions to be added up, not successive cuts.
            for (int k = 0; k < 3; ++k) p.v[k] = m.verts[m.indices[t + k]];
            for (auto& pl : piece) {
                p = clip(p, pl);
                if (p.n < 3) break;
            }
            if (p.n < 3) continue;
            int base = static_cast<int>(out.positions.size());
            for (int k = 0; k < p.n; ++k) {
                // Cutting happens before placement, so the fill direction turns with the shape.
                out.positions.push_back(place(p.v[k].p));
                if (textured) out.uvs.push_back(p.v[k].uv);
            }
            // The clipped piece is convex, so a fan from its first corner covers it: 5 corners
            // give 3 triangles.
            for (int k = 1; k + 1 < p.n; ++k) out.indices.insert(out.indices.end(), {base, base + k, base + k + 1});
        }
    }
}

void place(const LocalMesh& m, Fill fill, float amount, Rect frame, const Placement& pl, bool textured, Mesh& out) {
    if (fill == Fill::None || amount >= 1) {
        emit(m, pl, textured, out);
        return;
    }
    if (amount <= 0) return;
    emitClipped(m, fillPieces(fill, amount, frame), pl, textured, out);
}

}  // namespace

float Mesh::area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 p0 = positions[indices[i]], p1 = positions[indices[i + 1]], p2 = positions[indices[i + 2]];
        // The absolute value makes winding irrelevant. Triangles that overlap are counted twice.
        a += std::fabs(cross(p1 - p0, p2 - p0)) / 2;
    }
    return a;
}

// Large curves get more segments within limits: radius 2 gives 13, raised to 16; radius 20 gives
// 27; radius 200 gives 162, cut to 128.
int curveSegments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels * 0.75f) + 12, 16, 128); }

std::vector<Vec2> shapeOutline(const ShapeDraw& d) {
    std::vector<Vec2> out;
    float w = d.size.x, h = d.size.y;
    const std::string& s = d.shape;
    if (s == "circle" || s == "ring") {
        // For a ring this is the outer edge alone; tessellateShapeOutline() adds the inner one.
        ellipse(w / 2, h / 2, curveSegments(std::max(w, h) / 2), out);
    } else if (s == "roundedBox") {
        roundedRect(w, h, d.cornerRadius, out);
    } else if (s == "capsule") {
        roundedRect(w, h, std::min(w, h) / 2, out);
    } else if (s == "triangle") {
        out.insert(out.end(), {{0, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}});
    } else if (s == "star") {
        star(w, h, out);
    } else if (s == "heart") {
        for (Vec2 p : unitHeart().points) out.push_back({p.x * w, p.y * h});
    } else if (s == "polygon") {
        out = d.points;
    } else {
        roundedRect(w, h, 0, out);
    }
    return out;
}

void tessellateShape(const ShapeDraw& d, Mesh& out) {
    LocalMesh m;
    buildLocal(d, m);
    if (m.indices.empty()) return;
    // A polygon's mesh takes its extent from its points and not from d.size, so its fill is
    // measured over the box around them.
    Rect frame = d.shape == "polygon" ? bounds(d.points) : Rect{d.size * -0.5f, d.size * 0.5f};
    place(m, d.fill, d.fillAmount, frame, placement(d.center, d.rotation), false, out);
}

void tessellateShapeOutline(const ShapeDraw& d, Mesh& out) {
    if (d.outlineWidth <= 0 || d.outlineColor.a <= 0) return;
    Placement pl = placement(d.center, d.rotation);
    auto stroke = [&](std::vector<Vec2> loop) {
        // Border points come unflipped and around the origin, so they get the mirroring and
        // placement here that buildLocal() and emit() give the body.
        for (auto& p : loop) p = pl({d.flipX ? -p.x : p.x, d.flipY ? -p.y : p.y});
        strokePolyline(loop, d.outlineWidth, true, out);
    };
    stroke(shapeOutline(d));
    if (d.shape == "ring") {
        float t = ringThickness(d);
        std::vector<Vec2> inner;
        ellipse(std::max(0.0f, d.size.x / 2 - t), std::max(0.0f, d.size.y / 2 - t),
                curveSegments(std::max(d.size.x, d.size.y) / 2), inner);
        stroke(inner);
    }
}

void tessellateImage(const ImageDraw& d, Mesh& out) {
    float hw = d.size.x / 2, hh = d.size.y / 2;
    // Flipping swaps the texture coordinates and leaves the corners alone, so a partial fill keeps
    // its side of the frame.
    float u0 = d.flipX ? 1.0f : 0.0f, u1 = 1 - u0;
    float v0 = d.flipY ? 1.0f : 0.0f, v1 = 1 - v0;
    LocalMesh m;
    m.verts = {{{-hw, -hh}, {u0, v0}}, {{hw, -hh}, {u1, v0}}, {{hw, hh}, {u1, v1}}, {{-hw, hh}, {u0, v1}}};
    m.indices = {0, 1, 2, 0, 2, 3};
    place(m, d.fill, d.fillAmount, Rect{{-hw, -hh}, {hw, hh}}, placement(d.center, d.rotation), true, out);
}

void strokePolyline(const std::vector<Vec2>& points, float width, bool closed, Mesh& out) {
    // Points closer than 1e-4 to the one before are dropped, because a segment without length has
    // no direction to take a normal from.
    std::vector<Vec2> p;
    p.reserve(points.size());
    for (Vec2 q : points)
        if (p.empty() || Vec2::distance(p.back(), q) > 1e-4f) p.push_back(q);
    // A loop that repeats its first point at the end would have such a segment at the seam.
    if (closed && p.size() > 1 && Vec2::distance(p.front(), p.back()) <= 1e-4f) p.pop_back();
    int n = static_cast<int>(p.size());
    if (n < 2 || width <= 0) return;
    // Two points cannot form a loop, so they are drawn as a single open line.
    if (n < 3) closed = false;
    float half = width / 2;
    int base = static_cast<int>(out.positions.size());
    auto perp = [](Vec2 d) { return Vec2{-d.y, d.x}; };
    for (int i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        // An end of an open line has just one neighbour and uses that segment's normal, giving a
        // square end flush with the point.
        Vec2 nPrev = hasPrev ? perp((p[i] - p[(i + n - 1) % n]).normalized()) : Vec2{};
        Vec2 nNext = hasNext ? perp((p[(i + 1) % n] - p[i]).normalized()) : Vec2{};
        Vec2 m;
        float len = half;
        if (!hasPrev) {
            m = nNext;
        } else if (!hasNext) {
            m = nPrev;
        } else {
            // At a corner the offset follows the bisector of both normals and is lengthened to
            // keep the line's width. A right angle has dot 0.707, so the length is 1.41 times
            // half; the cap of 0.25 allows 4 times half.
            m = (nPrev + nNext).normalized();
            if (m.length() < 0.5f) m = nPrev;  // a full turn back
            // Sharp corners would throw the mitre far out; cap it.
            len = half / std::max(Vec2::dot(m, nNext), 0.25f);
        }
        // Two vertices per point, one on each side, so point i owns base + 2i and base + 2i + 1.
        // The index loop below depends on this layout.
        out.positions.push_back(p[i] + m * len);
        out.positions.push_back(p[i] - m * len);
    }
    int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
        out.indices.insert(out.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
}

// Cuts off ears, corners whose triangle contains no other point, until three corners remain. n
// points give n - 2 triangles, a quad two, and the indices refer to the input order.
std::vector<int> triangulatePolygon(const std::vector<Vec2>& pts) {
    std::vector<int> out;
    int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    float area2 = 0;
    for (int i = 0; i < n; ++i) area2 += cross(pts[i], pts[(i + 1) % n]);
    std::vector<int> v(n);
    // Input wound the other way is walked backwards, so that a positive cross product means a
    // convex corner below.
    for (int i = 0; i < n; ++i) v[i] = area2 >= 0 ? i : n - 1 - i;

    auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        // Points on an edge count as inside, so an ear touching another corner is refused.
        return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
    };
    while (v.size() > 3) {
        int m = static_cast<int>(v.size());
        bool clipped = false;
        for (int i = 0; i < m && !clipped; ++i) {
            int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (cross(b - a, c - b) <= 1e-7f) continue;  // reflex or flat: not an ear
            bool blocked = false;
            for (int k : v) {
                if (k == ia || k == ib || k == ic) continue;
                // Points at the same place as an ear's corner, as in an outline that meets itself,
                // would otherwise block it through the edge rule.
                if (pts[k] == a || pts[k] == b || pts[k] == c) continue;
                if (inside(pts[k], a, b, c)) { blocked = true; break; }
            }
            if (blocked) continue;
            out.insert(out.end(), {ia, ib, ic});
            // The tip leaves the loop and the search starts over, because its neighbours may have
            // become ears.
            v.erase(v.begin() + i);
            clipped = true;
        }
        if (!clipped) break;  // self-touching input: finish with a fan rather than loop
    }
    // Normally three corners are left and this adds the last triangle.
    for (size_t k = 1; k + 1 < v.size(); ++k) out.insert(out.end(), {v[0], v[k], v[k + 1]});
    return out;
}

}  // namespace eng
