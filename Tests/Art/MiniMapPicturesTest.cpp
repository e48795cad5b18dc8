// Each map's minimap picture shows its ground the way the minimap lays the map out: cell (x, z) at
// column z and row x, so that the markers, the fog, the clicks and the ground agree.
#include <tiny_gltf.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr size_t kCellHeader = 20; // magic, version, fingerprint, width, height

// The binary mode matters: a text stream may translate line ends on some platforms, which would
// change the size and the offsets that the test relies on.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the four bytes instead of casting the pointer, since the offset need not be aligned for a
// uint32_t. The value is taken in the machine's own byte order, and the caller must make sure that
// offset + 4 lies within the bytes.
uint32_t U32At(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(MiniMapPictures, EveryCellShowsInItsOwnColumnAndRowInTheColourOfItsGround) {
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Data/maps")) {
        if (entry.path().extension() != ".cm")
            continue;
        const std::string name = entry.path().stem().string();
        const std::string cells = ReadAll(entry.path());
        // This comes before the two reads below, which reach up to byte 20, the end of the header.
        ASSERT_GE(cells.size(), kCellHeader) << name;
        const uint32_t width = U32At(cells, 12), height = U32At(cells, 16);
        // Each cell takes one byte after the header: a map of 64 by 32 must be exactly 20 + 2048 =
        // 2068 bytes long.
        ASSERT_EQ(cells.size(), kCellHeader + size_t(width) * height) << name;

        const std::string png = ReadAll(entry.path().parent_path() / (name + "_minimap.png"));
        tinygltf::Image picture;
        std::string error, warning;
        ASSERT_TRUE(tinygltf::LoadImageData(&picture, 0, &error, &warning, 0, 0,
                                            reinterpret_cast<const unsigned char*>(png.data()),
                                            int(png.size()), nullptr))
            << name << ": " << error;
        ASSERT_GT(width, 0u);
        // The picture's height goes with the map's width, because x runs down the rows. With a
        // width of 64, a picture 128 high gives a scale of 2, and a map height of 32 then asks for
        // 64 columns. The division rounds down, so a height of 130 also gives 2 and is caught when
        // 64 * 2 is compared with it.
        const int scale = picture.height / int(width);
        ASSERT_GT(scale, 0) << name;
        ASSERT_EQ(picture.height, int(width) * scale) << name << ": rows run along x";
        ASSERT_EQ(picture.width, int(height) * scale) << name;

        // One colour for each kind of ground, wherever its cells lie.
        std::map<uint8_t, std::tuple<int, int, int>> colours;
        int wrong = 0;
        for (uint32_t z = 0; z < height; ++z) {
            for (uint32_t x = 0; x < width; ++x) {
                const auto kind = uint8_t(cells[kCellHeader + size_t(z) * width + x]);
                // Samples the top left pixel of the cell's square. At scale 2 in a picture 64 wide
                // with 4 components, cell x 3, z 5 starts at row 6, column 10: (6 * 64 + 10) * 4 =
                // 1576.
                const size_t at = (size_t(x) * scale * picture.width + size_t(z) * scale) * picture.component;
                const std::tuple colour{picture.image[at], picture.image[at + 1], picture.image[at + 2]};
                // The first cell of a kind sets the colour for that kind. For later cells emplace
                // changes nothing and returns the stored colour to compare with.
                const auto [known, added] = colours.emplace(kind, colour);
                // The counter goes up for every mismatch but only the first three are reported, so
                // a transposed picture doesn't flood the log.
                if (!added && known->second != colour && wrong++ < 3)
                    ADD_FAILURE() << name << ": cell " << x << "," << z << " of ground " << int(kind)
                                  << " shows in another colour than the other cells of that ground";
            }
        }
        EXPECT_EQ(wrong, 0) << name;
        ++maps;
    }
    EXPECT_GT(maps, 3) << "the shipped maps";
}

} // namespace
