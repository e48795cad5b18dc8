/*
 * Computes a model's box from the position ranges stored in its accessors, without going through
 * the vertices. ReadModelBounds loads the file and starts AddNode at each root of the scene;
 * AddNode multiplies transforms down the tree and passes each mesh to AddMesh, which feeds one
 * shared BoxBuilder. The builder works in glTF's frame, and only Box changes to the engine's.
 * Skins and morph targets are not applied, so the box is that of the model at rest.
 */
#include "wkModelBounds.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Column-major 4 x 4, as glTF writes it.
using Matrix = std::array<double, 16>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The product applies b to a point first and then a, which is why a parent's matrix goes on the
// left. An element lies at column * 4 + row, so row 1 of column 3 is index 13.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return out;
}

// The node's own transform: its matrix, or translation x rotation x scale.
Matrix LocalTransform(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Matrix m{};
        std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
        return m;
    }
    // Each choice yields a temporary copy, which the reference keeps alive to the end of the
    // function. A part that is absent or has the wrong length counts as no shift, no turn or a
    // scale of 1.
    const auto& t = node.translation.size() == 3 ? node.translation : std::vector<double>{0, 0, 0};
    const auto& r = node.rotation.size() == 4 ? node.rotation : std::vector<double>{0, 0, 0, 1};
    const auto& s = node.scale.size() == 3 ? node.scale : std::vector<double>{1, 1, 1};
    // The quaternion is used as it stands, and the formulas below give a pure rotation only for
    // unit length. Each row of the initialiser is one column of the matrix: for (0, 0, 0.7071,
    // 0.7071) the first is about (0, 1, 0), a quarter turn that takes x to y.
    const double x = r[0], y = r[1], z = r[2], w = r[3];
    // clang-format off
    const Matrix rotation = {
        1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),     0,
        2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),     0,
        2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y), 0,
        0,                       0,                       0,                       1,
    };
    const Matrix scale = {s[0], 0, 0, 0, 0, s[1], 0, 0, 0, 0, s[2], 0, 0, 0, 0, 1};
    // Scale acts first, then rotation, then translation: with a scale of 2 and a shift of 10, x =
    // 1 lands on 12, not on 22.
    const Matrix translation = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t[0], t[1], t[2], 1};
    // clang-format on
    return Multiply(translation, Multiply(rotation, scale));
}

class BoxBuilder {
public:
    void Add(const Matrix& m, double x, double y, double z) {
        const std::array<double, 3> p = {
            m[0] * x + m[4] * y + m[8] * z + m[12],
            m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14],
        };
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], p[i]);
            high[i] = std::max(high[i], p[i]);
        }
        empty = false;
    }

    // The eight corners of an accessor's range, so that a turned box still bounds its points.
    void AddRange(const Matrix& m, const std::vector<double>& min, const std::vector<double>& max) {
        // Bits 0, 1 and 2 of the corner number choose the maximum for x, y and z: corner 5, binary
        // 101, takes the maximum x, minimum y and maximum z. Both vectors must hold three values,
        // which AddMesh checks.
        for (int corner = 0; corner < 8; ++corner)
            Add(m, (corner & 1 ? max : min)[0], (corner & 2 ? max : min)[1], (corner & 4 ? max : min)[2]);
    }

    // In the engine's frame, which is glTF's with z negated.
    wkBox Box() const {
        // Without a point, low and high still hold their starting extremes, which must not get out
        // as a box.
        if (empty)
            return {};
        const auto f = [](double v) { return static_cast<float>(v); };
        // Negating z reverses its order, so the two ends change places: a range of 2 to 5 becomes
        // -5 to -2.
        return {{f(low[0]), f(low[1]), f(-high[2])}, {f(high[0]), f(high[1]), f(-low[2])}};
    }

private:
    static constexpr double kFar = std::numeric_limits<double>::max();
    std::array<double, 3> low = {kFar, kFar, kFar};
    std::array<double, 3> high = {-kFar, -kFar, -kFar};
    bool empty = true;
};

void AddMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh, const Matrix& m, BoxBuilder& box) {
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
        const auto position = primitive.attributes.find("POSITION");
        // A primitive without a usable position accessor adds nothing; the mesh's other primitives
        // still count.
        if (position == primitive.attributes.end() || position->second < 0 ||
            static_cast<size_t>(position->second) >= model.accessors.size())
            continue;
        const tinygltf::Accessor& accessor = model.accessors[position->second];
        // glTF requires the range on every position accessor.
        if (accessor.minValues.size() == 3 && accessor.maxValues.size() == 3)
            box.AddRange(m, accessor.minValues, accessor.maxValues);
    }
}

// Walks a node and its children. Each node is taken once, so a damaged file whose nodes form a loop
// or share children ends.
void AddNode(const tinygltf::Model& model, int index, const Matrix& parent, BoxBuilder& box,
             std::vector<bool>& visited) {
    // The range checks must come before visited[index], which has exactly one flag per node.
    if (index < 0 || static_cast<size_t>(index) >= model.nodes.size() || visited[index])
        return;
    // Marked before the children are walked; otherwise a loop of nodes would recurse without end.
    visited[index] = true;
    const tinygltf::Node& node = model.nodes[index];
    const Matrix m = Multiply(parent, LocalTransform(node));
    if (node.mesh >= 0 && static_cast<size_t>(node.mesh) < model.meshes.size())
        AddMesh(model, model.meshes[node.mesh], m, box);
    for (int child : node.children)
        AddNode(model, child, m, box, visited);
}

// Geometry alone is wanted: images are left undecoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // Reporting success lets the load go on as if the image had been decoded.
    return true;
}

} // namespace

std::optional<wkBox> ReadModelBounds(const std::filesystem::path& file, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model model;
    std::string warning;
    const bool binary = file.extension() == ".glb" || file.extension() == ".GLB";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                               : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    if (!loaded)
        return std::nullopt;
    BoxBuilder box;
    // A file that names no default scene uses its first. If that index has no scene, no node is
    // walked and the box stays empty.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    std::vector<bool> visited(model.nodes.size());
    if (static_cast<size_t>(scene) < model.scenes.size()) {
        for (int root : model.scenes[scene].nodes)
            AddNode(model, root, kIdentity, box, visited);
    }
    return box.Box();
}
