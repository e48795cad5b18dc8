// The overlay pictures hold what the overlay drawing samples in the regions it samples.
#include <tiny_gltf.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Rgba {
    int r, g, b, a;
};

class Picture {
public:
    explicit Picture(const std::string& file) {
        std::ifstream in("Data/" + file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string warning;
        loaded =
            !bytes.empty() && tinygltf::LoadImageData(&image, 0, &error, &warning, 0, 0,
                                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      int(bytes.size()), nullptr);
    }
    // The texel at texture coordinates u, v (v down).
    Rgba At(float u, float v) const {
        const int x = std::min(image.width - 1, int(u * image.width));
        const int y = std::min(image.height - 1, int(v * image.height));
        const unsigned char* p = &image.image[(size_t(y) * image.width + x) * image.component];
        return {p[0], p[1], p[2], image.component == 4 ? p[3] : 255};
    }

    bool loaded = false;
    std::string error;
    tinygltf::Image image;
};

TEST(OverlayPictures, TheAttributeSheetHoldsARingABarFillAndAFrameInTheirRegions) {
    const Picture sheet("unit_attributes.png");
    ASSERT_TRUE(sheet.loaded) << sheet.error;
    ASSERT_EQ(sheet.image.component, 4) << "the ring and the frame need their alpha";
    // The ring spans u 0..1, v 0..0.5: opaque at its rim, clear in the middle and in the corners.
    EXPECT_GT(sheet.At(0.5f, 0.015f).a, 200) << "the rim";
    EXPECT_EQ(sheet.At(0.5f, 0.25f).a, 0) << "the middle";
    EXPECT_EQ(sheet.At(0.02f, 0.02f).a, 0) << "a corner";
    // The fill strip, v 0.71875..0.8515625: white (the side colour tints it) left of u 0.5, dark right.
    const Rgba full = sheet.At(0.25f, 0.78f), empty = sheet.At(0.75f, 0.78f);
    EXPECT_GT(full.r + full.g + full.b, 600);
    EXPECT_EQ(full.a, 255);
    EXPECT_LT(empty.r + empty.g + empty.b, 200);
    // The frame, v 0.859375..1: its rim opaque and dark, its inside clear so that the fill shows.
    EXPECT_GT(sheet.At(0.5f, 0.862f).a, 200);
    EXPECT_EQ(sheet.At(0.5f, 0.93f).a, 0);
}

TEST(OverlayPictures, TheBuildingMarkHasABarAndAPlainAndAHighlightedPlate) {
    const Picture mark("BuildingMark.png");
    ASSERT_TRUE(mark.loaded) << mark.error;
    EXPECT_GT(mark.At(0.75f, 0.1f).a, 200) << "the bar's fill";
    const Rgba plain = mark.At(0.5f, 0.33f), lit = mark.At(0.5f, 0.83f);
    EXPECT_GT(plain.a, 150);
    EXPECT_GT(lit.r + lit.g + lit.b, plain.r + plain.g + plain.b) << "the highlighted plate is brighter";
}

TEST(OverlayPictures, TheCompassArrowPointsAlongU) {
    const Picture compass("unit_compass.png");
    ASSERT_TRUE(compass.loaded) << compass.error;
    EXPECT_GT(compass.At(0.75f, 0.5f).a, 200) << "the arrow ahead";
    EXPECT_EQ(compass.At(0.5f, 0.75f).a, 0) << "nothing to the side of the middle";
}

} // namespace
