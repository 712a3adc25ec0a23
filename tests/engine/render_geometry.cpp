/*
 * Checks the triangle meshes built for shapes, images and strokes. Most tests compare the covered
 * area with a value worked out by hand; where area cannot tell a right result from a wrong one,
 * they look at vertex positions or texture coordinates too. Coordinates are in screen space, with
 * y pointing down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShapeGeometry.h"

using namespace eng;

namespace {

constexpr float kPi = 3.14159265358979f;

ShapeDraw shape(std::string name, Vec2 size) {
    ShapeDraw d;
    d.shape = std::move(name);
    d.size = size;
    return d;
}

// Sums the cross products of neighbouring points, with the modulo closing the loop, and halves the
// total. Dropping the sign makes the winding irrelevant: a unit square sums to 2 or -2 and gives 1
// either way.
float shoelace(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 q = p[i], r = p[(i + 1) % p.size()];
        a += q.x * r.y - q.y * r.x;
    }
    return std::fabs(a) / 2;
}

Mesh filled(const ShapeDraw& d) {
    Mesh m;
    tessellateShape(d, m);
    return m;
}

}  // namespace

TEST(ShapeGeometry, FilledShapesCoverTheirArea) {
    struct Case {
        const char* name;
        ShapeDraw draw;
        float area;
        float tolerance;  // relative
    };
    ShapeDraw rounded = shape("roundedBox", {100, 60});
    rounded.cornerRadius = 10;
    ShapeDraw ring = shape("ring", {100, 100});
    ring.thickness = 10;
    ShapeDraw lShape = shape("polygon", {});
    // An L: the 100 x 100 square less a 50 x 50 corner, which leaves 7500.
    lShape.points = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
    ShapeDraw lReversed = lShape;
    std::reverse(lReversed.points.begin(), lReversed.points.end());
    // Rounding four corners of radius r removes (4 - pi) * r^2: about 86 for radius 10, about 536
    // for the capsule's radius of 25. The ring runs from radius 40 to 50. Curved shapes get a
    // tolerance of 1% because straight edges only approximate them.
    const Case cases[] = {
        {"box", shape("box", {100, 50}), 5000, 1e-5f},
        {"circle", shape("circle", {100, 100}), kPi * 2500, 0.01f},
        {"roundedBox", rounded, 6000 - (4 - kPi) * 100, 0.01f},
        {"capsule", shape("capsule", {200, 50}), 10000 - (4 - kPi) * 625, 0.01f},
        {"ring", ring, kPi * (2500 - 1600), 0.01f},
        {"triangle", shape("triangle", {100, 80}), 4000, 1e-5f},
        {"concave polygon", lShape, 7500, 1e-5f},
        {"concave polygon, other winding", lReversed, 7500, 1e-5f},
        {"unknown shape draws a box", shape("blob", {10, 20}), 200, 1e-5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(filled(c.draw).area(), c.area, c.area * c.tolerance);
    }
}

TEST(ShapeGeometry, ConcaveOutlinesAreTriangulatedExactly) {
    // Triangles that overlap or leave holes change the covered area; the
    // outline's own area is the truth.
    for (const char* name : {"heart", "star"}) {
        SCOPED_TRACE(name);
        ShapeDraw d = shape(name, {120, 100});
        float outline = shoelace(shapeOutline(d));
        // A floor of 3600 out of 12000, so that an empty outline cannot pass by agreeing with an
        // empty mesh.
        EXPECT_GT(outline, 120 * 100 * 0.3f);
        EXPECT_NEAR(filled(d).area(), outline, outline * 1e-4f);
    }
    ShapeDraw zigzag = shape("polygon", {});
    // A 40 x 40 square with two notches, each 20 wide and 30 high, cut into one side: 1600 - 600 =
    // 1000.
    zigzag.points = {{0, 0}, {10, 30}, {20, 0}, {30, 30}, {40, 0}, {40, 40}, {0, 40}};
    EXPECT_NEAR(filled(zigzag).area(), shoelace(zigzag.points), 1e-2f);
}

TEST(ShapeGeometry, PartialFillsKeepTheRightPart) {
    struct Case {
        const char* name;
        Fill fill;
        float amount;
        float area;
        bool (*inside)(Vec2);  // every vertex of the kept part
    };
    // A 100 x 100 box around the origin; screen y points down.
    const Case cases[] = {
        {"horizontal grows from the left", Fill::Horizontal, 0.3f, 3000, [](Vec2 p) { return p.x <= -20 + 1e-3f; }},
        {"vertical grows from the bottom", Fill::Vertical, 0.25f, 2500, [](Vec2 p) { return p.y >= 25 - 1e-3f; }},
        {"radial starts at the top, clockwise", Fill::Radial, 0.25f, 2500,
         [](Vec2 p) { return p.x >= -1e-3f && p.y <= 1e-3f; }},
        {"radial past half", Fill::Radial, 0.625f, 6250, [](Vec2) { return true; }},
        {"radial three quarters leaves the top-left", Fill::Radial, 0.75f, 7500,
         [](Vec2 p) { return !(p.x < -1e-3f && p.y < -1e-3f); }},
        {"empty", Fill::Horizontal, 0, 0, [](Vec2) { return false; }},
        {"full", Fill::Radial, 1, 10000, [](Vec2) { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The box spans -50 to 50 on both axes. A horizontal 0.3 therefore ends at x = -20, and a
        // vertical 0.25 begins at y = 25, since the bottom has the larger y.
        ShapeDraw d = shape("box", {100, 100});
        d.fill = c.fill;
        d.fillAmount = c.amount;
        Mesh m = filled(d);
        EXPECT_NEAR(m.area(), c.area, 0.5f);
        // The empty case rejects every point, so its mesh must have no vertices at all, not just
        // zero area.
        for (Vec2 p : m.positions) EXPECT_TRUE(c.inside(p)) << p.x << ", " << p.y;
    }
}

TEST(ShapeGeometry, RotationIsCounterClockwiseOnScreenAndAroundTheCentre) {
    ShapeDraw d = shape("triangle", {40, 100});
    d.center = {200, 300};
    d.rotation = 90;
    Mesh m = filled(d);
    // The apex pointed up (y - 50); a quarter turn counter-clockwise points it left.
    Vec2 leftmost = m.positions[0];
    for (Vec2 p : m.positions)
        if (p.x < leftmost.x) leftmost = p;
    EXPECT_NEAR(leftmost.x, 150, 1e-3f);
    // The height tells the directions apart: turned clockwise, the base would be leftmost, with
    // its corners at y 280 and 320.
    EXPECT_NEAR(leftmost.y, 300, 1e-3f);
    EXPECT_NEAR(m.area(), 2000, 1e-2f);
}

TEST(ShapeGeometry, ImagesFlipByTheirTextureCoordinates) {
    ImageDraw d;
    d.center = {50, 50};
    d.size = {100, 60};
    d.flipX = true;
    Mesh m;
    tessellateImage(d, m);
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // Flipping swaps u alone: the left vertices take the picture's right edge, while v still
        // runs from 0 at the top to 1 at the bottom.
        if (m.positions[i].x < 50) EXPECT_EQ(m.uvs[i].x, 1);
        else EXPECT_EQ(m.uvs[i].x, 0);
        EXPECT_EQ(m.uvs[i].y, m.positions[i].y < 50 ? 0 : 1);
    }

    // A half fill keeps the left half of the picture, whose texture half is the right one when flipped.
    d.fill = Fill::Horizontal;
    d.fillAmount = 0.5f;
    // The same mesh is used again, and leftovers from the full image would spoil the checks below.
    m.clear();
    tessellateImage(d, m);
    EXPECT_NEAR(m.area(), 3000, 1e-2f);
    // Flipped, u falls from 1 at the left edge to 0.5 at the middle, where the half fill stops.
    for (size_t i = 0; i < m.positions.size(); ++i) EXPECT_GE(m.uvs[i].x, 0.5f - 1e-4f);
}

TEST(ShapeGeometry, StrokesHaveTheirWidthAndMitredCorners) {
    Mesh line;
    // The flag says whether the last point joins the first. An open line gets no extra length at
    // its ends: 100 * 10 = 1000.
    strokePolyline({{0, 0}, {100, 0}}, 10, false, line);
    EXPECT_NEAR(line.area(), 1000, 1e-2f);

    // A closed square outline centred on its edges: 110^2 - 90^2.
    Mesh square;
    strokePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10, true, square);
    EXPECT_NEAR(square.area(), 4000, 1e-1f);

    Mesh degenerate;
    // Two equal points give a segment without a direction, so there is nothing to widen and no
    // triangle comes out.
    strokePolyline({{5, 5}, {5, 5}}, 10, false, degenerate);
    EXPECT_TRUE(degenerate.empty());

    ShapeDraw outlined = shape("box", {100, 100});
    outlined.outlineWidth = 10;
    outlined.outlineColor = Color::black();
    Mesh o;
    tessellateShapeOutline(outlined, o);
    // The outline straddles the box's edge, 5 inside and 5 outside, and so covers the same area as
    // the closed square above.
    EXPECT_NEAR(o.area(), 4000, 1e-1f);
}
