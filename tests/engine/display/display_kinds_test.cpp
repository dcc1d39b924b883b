/*
 * Checks that display kinds store their properties and work out their own size and bounds. Objects
 * are built directly, changed through fields or set, and read back as widths, heights or content
 * bounds. Where the size comes from depends on the kind: a picture or sheet frame, the extent of a
 * point list, or numbers given to the constructor. The last test covers triangulate, which turns
 * an outline into index triples.
 */
#include "engine/display/container.h"
#include "engine/display/image.h"
#include "engine/display/line.h"
#include "engine/display/polygon.h"
#include "engine/display/shape.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(DisplayProps, MaskAndCornerPropertiesByKind) {
    auto image = std::make_shared<Image>(Picture::blank(20, 10));
    auto rect = std::make_shared<Rect>(20, 10);
    auto group = std::make_shared<Group>();
    struct Case {
        DisplayObject* object;
        const char* what;
        bool hasCorners;
    };
    const Prop cornerProps[] = {Prop::X1, Prop::Y1, Prop::X2, Prop::Y2,
                                Prop::X3, Prop::Y3, Prop::X4, Prop::Y4};
    const Prop maskProps[] = {Prop::MaskX, Prop::MaskY, Prop::MaskRotation, Prop::MaskXScale,
                              Prop::MaskYScale};
    for (const Case& c : {Case{image.get(), "image", true}, Case{rect.get(), "rect", true},
                          Case{group.get(), "group", false}}) {
        // Values restart at 1 for each object and rise by one per property, so a value stored in
        // the wrong slot shows up. Corners take 1 to 8 and the mask 9 to 13, which is why
        // maskRotation, the third mask property, must be 11 below.
        double v = 1;
        for (Prop p : cornerProps) {
            c.object->set(p, v);
            // A kind without corners accepts the set and still reads back 0.
            EXPECT_EQ(c.object->get(p), c.hasCorners ? v : 0) << c.what;
            v += 1;
        }
        for (Prop p : maskProps) {
            c.object->set(p, v);
            EXPECT_EQ(c.object->get(p), v) << c.what;
            v += 1;
        }
    }
    // Corner properties land on their own corners: 1 top-left, 2 bottom-left, 3 bottom-right, 4 top-right.
    EXPECT_EQ(image->corners.x[0], 1);
    EXPECT_EQ(image->corners.y[1], 4);
    EXPECT_EQ(image->corners.x[3], 7);
    EXPECT_EQ(image->maskRotation, 11);
    // Defaults leave the mask unscaled.
    EXPECT_EQ(Rect(1, 1).get(Prop::MaskXScale), 1);
}

TEST(DisplayKinds, ImageTakesItsPictureSizeAndMayBeStretched) {
    auto img = std::make_shared<Image>(Picture::blank(64, 32));
    EXPECT_EQ(img->width(), 64);
    EXPECT_EQ(img->height(), 32);
    img->set(Prop::Width, 128);
    EXPECT_EQ(img->width(), 128);
    auto sheet = std::make_shared<ImageSheet>(Picture::blank(96, 64), 32, 32, 0);
    // The 96 x 64 sheet holds six 32 x 32 frames; the image takes the size of one frame, not of
    // the whole picture.
    Image frame(sheet, 5);
    EXPECT_EQ(frame.width(), 32);
    Image none(nullptr);
    EXPECT_EQ(none.width(), 0);
}

TEST(DisplayKinds, PolygonStandsOnTheCentreOfItsBoundingBox) {
    // A ground quad placed by the left edge and bottom of its box.
    auto quad = std::make_shared<Polygon>(std::vector<double>{100, 500, 160, 480, 160, 960, 100, 960});
    EXPECT_EQ(quad->width(), 60);
    EXPECT_EQ(quad->height(), 480);
    // The anchor moves to the left edge and bottom, so x and y now name that corner: the top is
    // 960 - 480 = 480.
    quad->anchorX = 0, quad->anchorY = 1;
    quad->x = 100, quad->y = 960;
    const auto b = quad->contentBounds();
    EXPECT_NEAR(b.xMin, 100, 1e-9);
    EXPECT_NEAR(b.yMin, 480, 1e-9);
    EXPECT_NEAR(b.yMax, 960, 1e-9);
}

TEST(DisplayKinds, LineMovesWithItsFirstPointAndSizesItsGroup) {
    auto g = std::make_shared<Group>();
    auto line = std::make_shared<Line>(10, 100, 50, 80);
    line->append(110, 120);
    g->insert(line);
    EXPECT_EQ(line->x, 10);
    EXPECT_EQ(line->width(), 100);
    EXPECT_EQ(line->height(), 40);
    EXPECT_NEAR(g->width(), 100, 1e-9);
    // Moving x carries all the points along: 10 to 110 becomes 15 to 115, while y is untouched.
    line->x += 5;
    const auto b = line->contentBounds();
    EXPECT_NEAR(b.xMin, 15, 1e-9);
    EXPECT_NEAR(b.xMax, 115, 1e-9);
    EXPECT_NEAR(b.yMin, 80, 1e-9);
}

TEST(DisplayKinds, ContainerSizeIsItsOwnNotItsChildren) {
    auto c = std::make_shared<Container>(432, 290);
    c->insert(std::make_shared<Rect>(1000, 1000));
    EXPECT_EQ(c->width(), 432);
    EXPECT_EQ(c->height(), 290);
    c->x = 500, c->y = 300;
    // The default anchor is the centre, so the left edge lies half of 432 to the left of x.
    EXPECT_NEAR(c->contentBounds().xMin, 500 - 216, 1e-9);
}

TEST(DisplayKinds, TriangulationCoversAConcaveOutline) {
    // An L shape: six corners, four triangles, total area 3.
    const std::vector<SDL_FPoint> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const auto tris = triangulate(l);
    // Three indices per triangle. The loop below reads in threes, so a wrong count must stop the
    // test here.
    ASSERT_EQ(tris.size(), 12u);
    double area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const SDL_FPoint a = l[static_cast<size_t>(tris[i])], b = l[static_cast<size_t>(tris[i + 1])],
                         c = l[static_cast<size_t>(tris[i + 2])];
        // Half the cross product, made positive so that winding does not matter. Triangles cutting
        // across the notch would raise the sum: a fan from (2, 0) gives 4.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, 3, 1e-6);
}
