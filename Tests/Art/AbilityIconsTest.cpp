// Every ability of the catalogue shows a picture of its own on the command bar: one that a player tells
// from the others by its shape, and not only by the colour of its disc.
#include "Stockpile/Xml.h"

#include <tiny_gltf.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The icons' side in pixels, and the part of it inside the disc's rim and the target marks, where
// the picture lies.
constexpr int kSide = 64;
constexpr int kPictureRadius = 23;
// The least change of brightness, in 0..255, between neighbouring pixels that makes an edge.
constexpr int kEdgeStep = 60;
// Pictures that share more of their edges than this are too alike to tell apart on the bar; the
// abilities of one family (the angels' wings) share about half.
constexpr double kMostSharedEdges = 0.6;

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the picture's brightness steps sharply: its outline, as a player sees it.
struct Outline {
    std::string ability;
    std::vector<bool> edge;
};

bool LoadOutline(const std::string& ability, Outline& out, std::string& error) {
    const std::string bytes = FileText("Data/UI/Abilities/" + ability + ".png");
    tinygltf::Image image;
    std::string warning;
    if (bytes.empty() || !tinygltf::LoadImageData(&image, 0, &error, &warning, 0, 0,
                                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  int(bytes.size()), nullptr)) {
        error = "no picture " + error;
        return false;
    }
    if (image.width != kSide || image.height != kSide || image.component != 4) {
        error = "not a " + std::to_string(kSide) + " pixel square with alpha";
        return false;
    }
    auto brightness = [&](int x, int y) {
        const unsigned char* p = &image.image[(size_t(y) * kSide + x) * 4];
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10 * p[3] / 255;
    };
    out.ability = ability;
    out.edge.assign(size_t(kSide) * kSide, false);
    for (int y = 0; y + 1 < kSide; ++y)
        for (int x = 0; x + 1 < kSide; ++x) {
            const int dx = 2 * x + 1 - kSide, dy = 2 * y + 1 - kSide;
            if (dx * dx + dy * dy >= 4 * kPictureRadius * kPictureRadius)
                continue;
            const int here = brightness(x, y);
            const int step = std::abs(brightness(x + 1, y) - here) + std::abs(brightness(x, y + 1) - here);
            out.edge[size_t(y) * kSide + x] = step > kEdgeStep;
        }
    return true;
}

// The edges that two outlines share, as a part of those that either has.
double SharedEdges(const Outline& a, const Outline& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.edge.size(); ++i) {
        both += a.edge[i] && b.edge[i];
        either += a.edge[i] || b.edge[i];
    }
    return either ? double(both) / either : 1.0;
}

TEST(AbilityIcons, EveryAbilityHasAPictureThatNoOtherSharesInShape) {
    const Xml::Document catalogue =
        Xml::Document::Parse(FileText("Data/game/unit_abilities.xml"), "game/unit_abilities.xml");
    ASSERT_TRUE(catalogue) << catalogue.Error();
    std::vector<Outline> outlines;
    for (Xml::Element ability : catalogue.Root().Children("ability")) {
        const std::string name = ability.Attr<std::string>("name");
        Outline outline;
        std::string error;
        if (LoadOutline(name, outline, error))
            outlines.push_back(std::move(outline));
        else
            ADD_FAILURE() << name << ": " << error;
    }
    ASSERT_GT(outlines.size(), 40u);
    for (size_t i = 0; i < outlines.size(); ++i)
        for (size_t j = i + 1; j < outlines.size(); ++j)
            EXPECT_LT(SharedEdges(outlines[i], outlines[j]), kMostSharedEdges)
                << outlines[i].ability << " and " << outlines[j].ability << " look alike";
}

} // namespace
