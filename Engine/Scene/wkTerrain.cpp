/*
 * Turns a grid of ground kinds and cell heights into a textured mesh and draws it chunk by chunk.
 * The constructor first gives each cell a layer, a turn and an offset, then merges cells whose
 * texture runs on into larger rectangles, so the layers must be complete before the squares are
 * built. Cells are stored row by row, with cell y running along world z. The lists stay in memory
 * and Draw uploads them when the mesh is not on the GPU; LoadTextures supplies the texture array
 * that Draw binds.
 */
#include "wkTerrain.h"

#include "Engine/Graphics/wkTextureLoader.h"

#include <algorithm>

namespace {

// A name's place here is the array slice its layer picks through the third texture coordinate, so
// the order must agree with the layer values.
constexpr const char* kLayerTextures[] = {"Textures/ground_grass",    "Textures/ground_asphalt",
                                          "Textures/ground_pavement", "Textures/ground_lane",
                                          "Textures/ground_crossing", "Textures/ground_plaza"};

// The length of the run of carriageway through each cell, along x (step 1) or along y (step width).
std::vector<int32_t> Runs(const std::vector<wkGround>& ground, uint32_t width, uint32_t height, bool alongX) {
    std::vector<int32_t> runs(ground.size(), 0);
    const uint32_t lines = alongX ? height : width, length = alongX ? width : height;
    for (uint32_t line = 0; line < lines; ++line) {
        const auto at = [&](uint32_t i) { return alongX ? line * width + i : i * width + line; };
        // A row of three carriageway cells, one other and one more carriageway gives 3 3 3 0 1.
        // Where no run starts, the index still moves on by one, or the loop would never end.
        for (uint32_t i = 0; i < length;) {
            uint32_t end = i;
            while (end < length && ground[at(end)] == wkGround::Carriageway)
                ++end;
            for (uint32_t k = i; k < end; ++k)
                runs[at(k)] = static_cast<int32_t>(end - i);
            i = end == i ? i + 1 : end;
        }
    }
    return runs;
}

} // namespace

// Both lists hold width * height entries; the indexing below relies on it.
wkTerrain::wkTerrain(uint32_t w, uint32_t h, const std::vector<wkGround>& ground,
                     const std::vector<float>& heights)
    : width(w), height(h) {
    ChooseLayers(ground);
    BuildSquares(heights);
}

wkTerrain::~wkTerrain() = default;

void wkTerrain::ChooseLayers(const std::vector<wkGround>& ground) {
    const size_t cells = static_cast<size_t>(width) * height;
    layers.assign(cells, Grass);
    turned.assign(cells, 0);
    offsets.assign(cells, 0.0f);
    const auto along = Runs(ground, width, height, true);
    const auto across = Runs(ground, width, height, false);
    // A carriageway's width is its shortest run; longer runs both ways mark a junction.
    int32_t carriageway = INT32_MAX;
    // Without any carriageway the value stays at INT32_MAX, but then no cell reaches the code that
    // uses it.
    for (size_t i = 0; i < cells; ++i)
        if (ground[i] == wkGround::Carriageway)
            carriageway = std::min({carriageway, along[i], across[i]});
    // Where two streets 8 cells wide cross, both runs through a cell are longer than 8, while a
    // cell further along one street still has a run of 8 across it. Positions off the map count as
    // no junction, so callers may look past the edge.
    const auto junction = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= static_cast<int32_t>(width) || y >= static_cast<int32_t>(height))
            return false;
        const size_t i = static_cast<size_t>(y) * width + x;
        return ground[i] == wkGround::Carriageway && along[i] > carriageway && across[i] > carriageway;
    };
    for (int32_t y = 0; y < static_cast<int32_t>(height); ++y) {
        for (int32_t x = 0; x < static_cast<int32_t>(width); ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            switch (ground[i]) {
            case wkGround::Open:
                layers[i] = Grass;
                continue;
            case wkGround::Pavement:
            case wkGround::Wall:
                layers[i] = Pavement;
                continue;
            case wkGround::Building:
                layers[i] = Plaza;
                continue;
            case wkGround::Carriageway:
                break;
            }
            layers[i] = Asphalt;
            if (junction(x, y))
                continue;
            // A street along x is `carriageway` cells deep in y; one along y is as wide in x.
            const bool streetAlongX = across[i] == carriageway;
            // Counted back toward lower coordinates: in a street whose first row is y = 10, a cell
            // at y = 14 has band 4.
            int32_t band = 0; // cells from the carriageway's first row or column
            while (streetAlongX
                       ? (y - band - 1 >= 0 && ground[(y - band - 1) * width + x] == wkGround::Carriageway)
                       : (x - band - 1 >= 0 && ground[y * width + x - band - 1] == wkGround::Carriageway))
                ++band;
            // The crossing's three cells lie one cell off the junction: 2 to 4 cells from its nearest cell.
            int32_t nearest = 0;
            // Runs from far to near so that the last hit, the smallest distance, remains; 0 means
            // no junction in reach. With a junction starting at x = 20, cell 19 gets 1 and stays
            // asphalt, cells 18 to 16 get 2 to 4 and become the crossing.
            for (int32_t d = kCrossing + 1; d >= 1; --d)
                if (streetAlongX ? (junction(x - d, y) || junction(x + d, y))
                                 : (junction(x, y - d) || junction(x, y + d)))
                    nearest = d;
            if (nearest >= 2) {
                layers[i] = Crossing;
                turned[i] = streetAlongX ? 0 : 1;
            }
            // Centres the lane strip. On a carriageway of 8 with a strip of 2, bands 3 and 4 carry
            // it, with offsets 0 and 0.5.
            const int32_t strip = (carriageway - kLaneStrip) / 2;
            // The asphalt test keeps the lane line from painting over a crossing.
            if (layers[i] == Asphalt && band >= strip && band < strip + kLaneStrip) {
                layers[i] = Lane;
                // The opposite of the crossing's rule: the lane texture runs lengthwise along its
                // second coordinate, so it is the street along x that needs the turn.
                turned[i] = streetAlongX ? 1 : 0;
                offsets[i] = static_cast<float>(band - strip) / kLaneStrip;
            }
        }
    }
}

void wkTerrain::BuildSquares(const std::vector<float>& heights) {
    vertices.reserve(layers.size() / 4);
    indices.reserve(layers.size() / 2);
    // Marks the cells that a rectangle already holds, so that none is drawn twice.
    std::vector<uint8_t> covered(layers.size(), 0);
    for (uint32_t cy = 0; cy < height; cy += kChunkCells) {
        for (uint32_t cx = 0; cx < width; cx += kChunkCells) {
            Chunk chunk;
            chunk.firstIndex = static_cast<uint32_t>(indices.size());
            const uint32_t right = std::min(cx + kChunkCells, width),
                           bottom = std::min(cy + kChunkCells, height);
            float low = 1e30f, high = -1e30f;
            for (uint32_t y = cy; y < bottom; ++y)
                for (uint32_t x = cx; x < right; ++x) {
                    low = std::min(low, heights[static_cast<size_t>(y) * width + x]);
                    high = std::max(high, heights[static_cast<size_t>(y) * width + x]);
                }
            // Rectangles stop at the chunk's edge. All indices added here thus belong to this
            // chunk and form one unbroken range that a single draw call can cover.
            for (uint32_t y = cy; y < bottom; ++y)
                for (uint32_t x = cx; x < right; ++x)
                    if (!covered[static_cast<size_t>(y) * width + x])
                        AddPatch(x, y, right, bottom, heights, covered);
            chunk.indexCount = static_cast<uint32_t>(indices.size()) - chunk.firstIndex;
            const float side = kChunkCells * kWorldUnitsPerCell;
            const glm::vec3 centre((cx + kChunkCells * 0.5f) * kWorldUnitsPerCell, (low + high) * 0.5f,
                                   (cy + kChunkCells * 0.5f) * kWorldUnitsPerCell);
            // 0.7072 is half the diagonal of a unit square, rounded up, and the height range is
            // added on top. A chunk cut short by the map's edge keeps the full-size sphere, which
            // still encloses it.
            chunk.bounds = glm::vec4(centre, side * 0.7072f + (high - low));
            chunks.push_back(chunk);
        }
    }
}

// Gives the texture coordinate at the cell's low corner and its change per cell along x and y.
// With a tile of 8 cells, cell x = 3 starts at 0.375 and each cell adds 0.125. Coordinates keep
// growing across the map, so the texture has to repeat.
wkTerrain::Square wkTerrain::SquareAt(uint32_t x, uint32_t y, float h) const {
    constexpr float tile = kTileUnits / kWorldUnitsPerCell; // cells a tile
    const size_t i = static_cast<size_t>(y) * width + x;
    Square square{layers[i], h, {x / tile, y / tile}, {1.0f / tile, 0.0f}, {0.0f, 1.0f / tile}};
    if (layers[i] == Lane) {
        // The strip is one tile across, its line in the middle.
        constexpr float across = 1.0f / kLaneStrip;
        square.origin = turned[i] ? glm::vec2(offsets[i], x / tile) : glm::vec2(offsets[i], y / tile);
        square.alongX = turned[i] ? glm::vec2(0.0f, 1.0f / tile) : glm::vec2(across, 0.0f);
        square.alongY = turned[i] ? glm::vec2(across, 0.0f) : glm::vec2(0.0f, 1.0f / tile);
    } else if (turned[i]) {
        // Swapping the two coordinates turns the texture by making its first axis follow y.
        square.origin = {square.origin.y, square.origin.x};
        square.alongX = {0.0f, 1.0f / tile};
        square.alongY = {1.0f / tile, 0.0f};
    }
    return square;
}

// The comparison of floats is exact on purpose: a rounding difference only ends a rectangle early,
// which costs another square but leaves the picture unchanged.
bool wkTerrain::Continues(const Square& first, uint32_t dx, uint32_t dy, const Square& other) {
    // The texture coordinates run on from the first square without a step, exactly as that square's own
    // would, so that one large square shows what the small ones showed.
    return other.layer == first.layer && other.height == first.height && other.alongX == first.alongX &&
           other.alongY == first.alongY &&
           other.origin ==
               first.origin + static_cast<float>(dx) * first.alongX + static_cast<float>(dy) * first.alongY;
}

// Grows one rectangle from an uncovered cell, first to the right, then down by whole rows. A
// matching area of 8 by 3 cells becomes 4 vertices and 6 indices in place of 24 separate squares.
void wkTerrain::AddPatch(uint32_t x, uint32_t y, uint32_t right, uint32_t bottom,
                         const std::vector<float>& heights, std::vector<uint8_t>& covered) {
    const auto heightAt = [&](uint32_t cx, uint32_t cy) {
        return heights[static_cast<size_t>(cy) * width + cx];
    };
    // Cells further right or below may already belong to an earlier rectangle that reached down
    // past its first row.
    const auto joins = [&](const Square& first, uint32_t cx, uint32_t cy) {
        return !covered[static_cast<size_t>(cy) * width + cx] &&
               Continues(first, cx - x, cy - y, SquareAt(cx, cy, heightAt(cx, cy)));
    };
    const Square first = SquareAt(x, y, heightAt(x, y));
    uint32_t end = x + 1;
    while (end < right && joins(first, end, y))
        ++end;
    uint32_t below = y + 1;
    for (; below < bottom; ++below) {
        bool whole = true;
        for (uint32_t cx = x; cx < end && whole; ++cx)
            whole = joins(first, cx, below);
        // One cell that does not join rejects its whole row, since the result must stay
        // rectangular.
        if (!whole)
            break;
    }
    for (uint32_t cy = y; cy < below; ++cy)
        std::fill_n(covered.begin() + static_cast<ptrdiff_t>(cy) * width + x, end - x, 1);
    const uint32_t w = end - x, h = below - y;
    const auto firstVertex = static_cast<uint32_t>(vertices.size());
    // Bit 0 picks the right side and bit 1 the lower one, so the corners are 0 (0, 0), 1 (w, 0), 2
    // (0, h) and 3 (w, h).
    for (int corner = 0; corner < 4; ++corner) {
        const uint32_t dx = corner & 1 ? w : 0, dy = corner >> 1 ? h : 0;
        const glm::vec2 uv =
            first.origin + static_cast<float>(dx) * first.alongX + static_cast<float>(dy) * first.alongY;
        vertices.push_back({{static_cast<float>(x + dx) * kWorldUnitsPerCell, first.height,
                             static_cast<float>(y + dy) * kWorldUnitsPerCell},
                            {uv.x, uv.y, static_cast<float>(first.layer)}});
    }
    // The two triangles share the edge from 1 to 2 and wind alike, their normals toward +y, so
    // face culling treats both the same.
    for (const uint32_t k : {0u, 2u, 1u, 1u, 2u, 3u})
        indices.push_back(firstVertex + k);
}

bool wkTerrain::LoadTextures(const wkPathResolver& data, uint32_t divisor) {
    // The same divisor returns the earlier outcome, a failure included; loading is tried again
    // only for another divisor or after ReleaseGpu.
    if (textureDivisor == divisor)
        return textures != 0;
    // The old array goes before the new one is made, so the two never take up memory together.
    if (textures)
        glDeleteTextures(1, &textures);
    textureDivisor = divisor;
    textures = wkTextureLoader::LoadArray(
        data, std::vector<std::string>(std::begin(kLayerTextures), std::end(kLayerTextures)), divisor);
    return textures != 0;
}

// Needs a current GL context, as do LoadTextures and ReleaseGpu. The test gets each chunk's
// bounding sphere, and a chunk that fails it costs no draw call.
void wkTerrain::Draw(const VisibleTest& visible) {
    if (!mesh.IsUploaded())
        mesh.Upload(
            vertices, indices,
            {{0, 3, GL_FLOAT, offsetof(Vertex, position)}, {1, 3, GL_FLOAT, offsetof(Vertex, texture)}});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures);
    mesh.Bind();
    for (const Chunk& chunk : chunks) {
        // With an index buffer bound, the last argument is a byte offset into it: first index 600
        // becomes 2400.
        if (visible(glm::vec3(chunk.bounds), chunk.bounds.w))
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(chunk.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<uintptr_t>(chunk.firstIndex) * sizeof(uint32_t)));
    }
}

void wkTerrain::ReleaseGpu() {
    if (textures)
        glDeleteTextures(1, &textures);
    mesh.Free();
    textures = 0;
    // Forgetting the divisor makes the next LoadTextures with a nonzero one load again instead of
    // returning early.
    textureDivisor = 0;
}
