// The ground of a map: one flat square a cell at the cell's height, textured by what lies there:
// grass on open ground, asphalt with a dashed centre line and crossings beside the junctions on the
// carriageways, paving on the pavements and under walls, plaza stone under buildings. Neighbouring cells
// whose squares continue each other (one layer, one height, texture coordinates running on) are sent as
// one larger square: the software rasteriser pays for every small triangle's edges.
#pragma once

#include "Engine/Graphics/wkIndexedMesh.h"
#include "Engine/World/wkMapData.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

class wkPathResolver;

class wkTerrain {
public:
    // The ground layers, in the order of the texture array.
    enum Layer : uint8_t { Grass, Asphalt, Pavement, Lane, Crossing, Plaza, LayerCount };
    static constexpr float kTileUnits = 40.0f;  // world units a ground texture covers
    static constexpr int32_t kLaneStrip = 4;    // cells of the lane-marked strip down a carriageway
    static constexpr int32_t kCrossing = 3;     // cells of a crossing, one cell off the junction
    static constexpr uint32_t kChunkCells = 16; // cells a side of the squares culled together

    // Answers whether a sphere (centre, radius in world units) reaches into the view.
    using VisibleTest = std::function<bool(const glm::vec3&, float)>;

    struct Vertex {
        float position[3];
        float texture[3]; // u, v in tiles, layer
    };

    // The cells and heights of a map; both row by row.
    wkTerrain(uint32_t width, uint32_t height, const std::vector<wkGround>& ground,
              const std::vector<float>& heights);
    ~wkTerrain();
    wkTerrain(const wkTerrain&) = delete;
    wkTerrain& operator=(const wkTerrain&) = delete;

    uint32_t GetWidth() const { return width; }
    uint32_t GetHeight() const { return height; }
    Layer GetLayer(int32_t x, int32_t y) const { return layers[y * width + x]; }
    // Loads the ground textures at their size divided by `divisor`, the first time and again when the
    // divisor changes; false when one is missing or damaged (reported once a divisor). The caller holds
    // the context.
    bool LoadTextures(const wkPathResolver& data, uint32_t divisor);
    // The divisor of the textures loaded last; 0 before the first load.
    uint32_t GetTextureDivisor() const { return textureDivisor; }
    // Draws the chunks in view with the bound program; sends the squares to the GPU the first time.
    void Draw(const VisibleTest& visible);
    // Frees the GPU copy; the caller holds the context.
    void ReleaseGpu();
    // Whether there is a GPU copy to free: none before the first draw.
    bool HoldsGpu() const { return textures != 0 || mesh.IsUploaded(); }
    // The squares as they go to the GPU: four vertices and six indices each, chunk by chunk.
    const std::vector<Vertex>& GetVertices() const { return vertices; }
    const std::vector<uint32_t>& GetIndices() const { return indices; }

private:
    void ChooseLayers(const std::vector<wkGround>& ground);
    // One cell's flat square: its layer, its height, and its texture coordinates at its first corner
    // and their steps along x and along y, a cell each.
    struct Square {
        Layer layer;
        float height;
        glm::vec2 origin, alongX, alongY;
    };
    void BuildSquares(const std::vector<float>& heights);
    Square SquareAt(uint32_t x, uint32_t y, float height) const;
    // Whether `other`, dx and dy cells on from `first`, lies in the same plane with the same texture.
    static bool Continues(const Square& first, uint32_t dx, uint32_t dy, const Square& other);
    // The cells from (x, y) that continue its square, rightwards and then down to the chunk's end
    // (right, bottom), as one square: so the rasteriser meets few, large triangles.
    void AddPatch(uint32_t x, uint32_t y, uint32_t right, uint32_t bottom, const std::vector<float>& heights,
                  std::vector<uint8_t>& covered);

    uint32_t width, height;
    std::vector<Layer> layers;
    std::vector<uint8_t> turned; // 1 where the texture runs across x
    std::vector<float> offsets;  // per cell: the texture's u offset in tiles, so a strip starts on it
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // chunk by chunk
    struct Chunk {
        glm::vec4 bounds; // centre and radius, world units
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    std::vector<Chunk> chunks;
    wkIndexedMesh mesh;
    GLuint textures = 0;
    uint32_t textureDivisor = 0; // of the textures tried last
};
