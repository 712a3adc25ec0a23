/*
 * Splits a simple outline into convex pieces of limited size. splitConvex() rejects crossing or
 * flat outlines, drops redundant points and turns the rest counter-clockwise, which the later
 * steps rely on. A convex outline is kept whole or cut into a fan; a concave one is cut into
 * triangles by index, which merge() then joins again where it can. Failure is told through a
 * non-empty error, with no pieces.
 */
#include "engine/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>

namespace eng::physics {
namespace {

constexpr float kEps = 1e-6f;

// Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
// to a.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Positive for counter-clockwise outlines: the unit square (0,0), (1,0), (1,1), (0,1) sums to 2
// and gives 1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Proper crossing of segments ab and cd (touching at an end does not count).
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // The segments cross when c and d lie on opposite sides of ab, and a and b on opposite sides
    // of cd.
    float d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) &&
           ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps));
}

bool selfCrossing(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Drops repeated points and points lying on the line through their neighbours.
void simplify(std::vector<Vec2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
            // Dividing by both lengths turns the cross product into the sine of the angle at prev,
            // so the test does not depend on the outline's size; the floor avoids dividing by
            // zero.
            float scale = std::max(1e-3f, (next - prev).length() * (cur - prev).length());
            if (Vec2::distance(prev, cur) < kEps || std::fabs(cross(prev, cur, next)) / scale < kEps) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                // Removing a point gives its neighbours new neighbours, so the scan starts over.
                break;
            }
        }
    }
}

// Expects counter-clockwise order, where a right turn marks a dent; straight corners pass.
bool isConvex(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -kEps) return false;
    return true;
}

// Points on an edge count as inside, so a vertex touching the cut blocks that ear.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= -kEps && cross(b, c, p) >= -kEps && cross(c, a, p) >= -kEps;
}

// Ear clipping of a simple counter-clockwise outline; indices into `p`.
bool triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        bool clipped = false;
        size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            int a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
            // A reflex or nearly flat corner cannot be an ear.
            if (cross(p[a], p[b], p[c]) <= kEps) continue;
            bool ear = true;
            for (int k : idx)
                if (k != a && k != b && k != c && insideTriangle(p[k], p[a], p[b], p[c])) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            tris.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // No ear in a full round: the caller must drop the triangles gathered so far. On success n
        // points give n - 2 triangles.
        if (!clipped) return false;
    }
    tris.push_back(idx);
    return true;
}

bool convexIndices(const std::vector<Vec2>& p, const std::vector<int>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (cross(p[poly[i]], p[poly[(i + 1) % n]], p[poly[(i + 2) % n]]) < -kEps) return false;
    return true;
}

// Joins neighbouring pieces while the union stays convex and small enough
// (fewer fixtures, and no inner edges for a body to catch on).
void merge(const std::vector<Vec2>& p, std::vector<std::vector<int>>& polys, size_t maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i)
            for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                auto& P = polys[i];
                auto& Q = polys[j];
                // The two shared corners are counted once: two triangles make 3 + 3 - 2 = 4.
                if (P.size() + Q.size() - 2 > maxVertices) continue;
                for (size_t s = 0; s < P.size() && !merged; ++s) {
                    int a = P[s], b = P[(s + 1) % P.size()];
                    for (size_t t = 0; t < Q.size(); ++t) {
                        // Both pieces run counter-clockwise, so a shared edge appears reversed in
                        // the other one. {0,1,2} and {0,2,3} meet at edge 2-0 and join as
                        // {0,1,2,3}.
                        if (Q[t] != b || Q[(t + 1) % Q.size()] != a) continue;
                        // P from b round to a, then Q from a round to b, sharing edge a-b.
                        std::vector<int> u;
                        for (size_t k = 0; k < P.size(); ++k) u.push_back(P[(s + 1 + k) % P.size()]);
                        for (size_t k = 2; k < Q.size(); ++k) u.push_back(Q[(t + k) % Q.size()]);
                        if (convexIndices(p, u)) {
                            P = std::move(u);
                            polys.erase(polys.begin() + static_cast<long>(j));
                            merged = true;
                        }
                        break;
                    }
                }
            }
    }
}

}  // namespace

SplitResult splitConvex(std::vector<Vec2> p, size_t maxVertices) {
    SplitResult r;
    if (p.size() >= 2 && Vec2::distance(p.front(), p.back()) < kEps) p.pop_back();  // closed outline
    if (p.size() < 3) {
        r.error = "needs at least 3 points";
        return r;
    }
    if (selfCrossing(p)) {
        r.error = "its edges cross each other";
        return r;
    }
    simplify(p);
    if (p.size() < 3 || std::fabs(signedArea(p)) < kEps) {
        r.error = "it has no area";
        return r;
    }
    // The turn tests in isConvex(), triangulate() and merge() take a left turn as convex, so a
    // clockwise outline is reversed first.
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());

    if (isConvex(p)) {
        if (p.size() <= maxVertices) {
            r.pieces.push_back(std::move(p));
            return r;
        }
        // A fan from the first point, each piece sharing an edge with the next.
        for (size_t start = 1; start + 1 < p.size(); start += maxVertices - 2) {
            std::vector<Vec2> piece{p[0]};
            for (size_t k = start; k < p.size() && piece.size() < maxVertices; ++k) piece.push_back(p[k]);
            r.pieces.push_back(std::move(piece));
        }
        return r;
    }

    std::vector<std::vector<int>> polys;
    if (!triangulate(p, polys)) {
        r.error = "it could not be split into convex pieces";
        return r;
    }
    // Only joins pieces, so a concave outline that allows no merge stays as triangles.
    merge(p, polys, maxVertices);
    for (auto& poly : polys) {
        std::vector<Vec2> piece;
        for (int i : poly) piece.push_back(p[i]);
        r.pieces.push_back(std::move(piece));
    }
    return r;
}

}  // namespace eng::physics
