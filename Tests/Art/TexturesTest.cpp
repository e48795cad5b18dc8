/*
 * Decodes each listed ground texture and checks that it is a 512 by 512 picture whose opposite
 * edges match. Load reads the PNG into memory and passes it to tinygltf's image decoder. The test
 * then has Picture::Difference compare the pair of lines that meet at the wrap with neighbouring
 * pairs inside the picture. The path is relative, so the tests must run from the folder that holds
 * Data.
 */
#include <tiny_gltf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

const char* const kGroundTextures[] = {"ground_asphalt",  "ground_lane",  "ground_crossing",
                                       "ground_pavement", "ground_plaza", "ground_grass"};
constexpr int kSide = 512; // pixels; a power of two, for mipmaps
constexpr int kRun = 16;

struct Picture {
    tinygltf::Image image;
    bool loaded = false;
    std::string error;

    // How far two columns (or rows) differ, on averages over runs of kRun pixels: the speckle of
    // a surface averages out, while a seam, which runs the whole length, stays.
    double Difference(int a, int b, bool columns) const {
        double total = 0;
        // A height of 512 gives 32 runs. The height bounds the runs in both directions, so
        // comparing rows relies on the picture being square.
        for (int run = 0; run + kRun <= image.height; run += kRun)
            for (int c = 0; c < image.component; ++c) {
                const auto sum = [&](int line) {
                    long value = 0;
                    for (int i = run; i < run + kRun; ++i) {
                        const int x = columns ? line : i, y = columns ? i : line;
                        // Pixels lie row by row with their channels side by side: at width 512
                        // with 4 channels, x = 1, y = 2 starts at (2 * 512 + 1) * 4 = 4100.
                        value += image.image[(size_t(y) * image.width + x) * image.component + c];
                    }
                    return double(value) / kRun;
                };
                total += std::abs(sum(a) - sum(b));
            }
        return total / ((image.height / kRun) * image.component);
    }
};

Picture Load(const std::string& name) {
    std::ifstream file("Data/Textures/" + name + ".png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Picture picture;
    std::string warning;
    // Emptiness is tested first, so a missing file gives loaded == false with an empty error and
    // never reaches the decoder.
    picture.loaded =
        !bytes.empty() && tinygltf::LoadImageData(&picture.image, 0, &picture.error, &warning, 0, 0,
                                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  int(bytes.size()), nullptr);
    return picture;
}

TEST(Textures, EveryGroundTextureIsASquareColourPictureThatTilesWithoutASeam) {
    for (const char* name : kGroundTextures) {
        SCOPED_TRACE(name);
        const Picture picture = Load(name);
        // Stops here on failure, since Difference would index into an empty picture.
        ASSERT_TRUE(picture.loaded) << picture.error;
        EXPECT_EQ(picture.image.width, kSide);
        EXPECT_EQ(picture.image.height, kSide);
        EXPECT_GE(picture.image.component, 3);
        // Across the wrap, neighbours differ no more than neighbours do in the middle.
        for (bool columns : {true, false}) {
            const double seam = picture.Difference(kSide - 1, 0, columns);
            // Inner differences of 2.0 and 1.5 would allow a seam of up to 4.5.
            const double inside = picture.Difference(kSide / 2 - 1, kSide / 2, columns) +
                                  picture.Difference(kSide / 4 - 1, kSide / 4, columns);
            EXPECT_LE(seam, inside + 1.0) << (columns ? "columns" : "rows");
        }
    }
}

} // namespace
