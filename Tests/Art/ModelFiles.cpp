/*
 * Reads the .glb files of the model folder into one map and gives the tests simple access to what
 * is inside them. The map is built on the first request and shared from then on. The two Read
 * functions turn an accessor into a flat list, and both rely on AccessorData to find the bytes,
 * their spacing and their bounds. Lookups by name answer -1 when nothing matches, while a bad
 * accessor index or range throws.
 */
#include "ModelFiles.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace Tests {

namespace {

constexpr const char* kModelFolder = "Data/Models";

std::map<std::string, LoadedModel> LoadAll() {
    std::map<std::string, LoadedModel> models;
    tinygltf::TinyGLTF reader;
    for (const auto& entry : std::filesystem::directory_iterator(kModelFolder)) {
        if (entry.path().extension() != ".glb")
            continue;
        // The entry is made first and filled in place, so the model isn't copied. A file that
        // fails to load keeps its entry, with loaded false and the reader's error, so that a test
        // can report it by name.
        LoadedModel& loaded = models[entry.path().stem().string()];
        loaded.loaded =
            reader.LoadBinaryFromFile(&loaded.model, &loaded.error, &loaded.warning, entry.path().string());
    }
    return models;
}

// Returns the accessor's first element and sets stride to the distance in bytes between elements.
// The pointer leads into the model's own buffer, so it is good only as long as the model lives
// unchanged. An accessor without a buffer view has index -1, which at() turns into an exception.
const unsigned char* AccessorData(const tinygltf::Model& model, const tinygltf::Accessor& accessor,
                                  size_t& stride) {
    const auto& view = model.bufferViews.at(accessor.bufferView);
    const auto& buffer = model.buffers.at(view.buffer);
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType) *
                     tinygltf::GetNumComponentsInType(accessor.type);
    // In glTF a missing stride means that the elements are tightly packed.
    stride = view.byteStride ? view.byteStride : size_t(size);
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own size, not a whole stride. Three elements of 12 bytes at
    // a stride of 16 need 2 * 16 + 12 = 44 bytes, so a buffer that ends there is accepted.
    if (start + stride * (accessor.count ? accessor.count - 1 : 0) + size > buffer.data.size())
        throw std::out_of_range("accessor reaches past its buffer");
    return buffer.data.data() + start;
}

} // namespace

const std::map<std::string, LoadedModel>& GeneratedModels() {
    static const std::map<std::string, LoadedModel> models = LoadAll();
    return models;
}

int FindAnimation(const tinygltf::Model& model, const std::string& name) {
    for (size_t i = 0; i < model.animations.size(); ++i)
        if (model.animations[i].name == name)
            return int(i);
    return -1;
}

int FindNode(const tinygltf::Model& model, const std::string& name) {
    for (size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].name == name)
            return int(i);
    return -1;
}

std::vector<float> ReadFloats(const tinygltf::Model& model, int index) {
    const auto& accessor = model.accessors.at(index);
    // Integer components are refused, not converted, since the copy below takes the bytes as
    // floats.
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        throw std::invalid_argument("accessor does not hold floats");
    size_t stride = 0;
    const unsigned char* data = AccessorData(model, accessor, stride);
    const int width = tinygltf::GetNumComponentsInType(accessor.type);
    std::vector<float> values(accessor.count * width);
    // Copies element by element because interleaved data leaves gaps between elements; the result
    // has none, so element i starts at i * width.
    for (size_t i = 0; i < accessor.count; ++i)
        std::memcpy(&values[i * width], data + i * stride, sizeof(float) * width);
    return values;
}

std::vector<unsigned> ReadUnsigned(const tinygltf::Model& model, int index) {
    const auto& accessor = model.accessors.at(index);
    size_t stride = 0;
    const unsigned char* data = AccessorData(model, accessor, stride);
    const int width = tinygltf::GetNumComponentsInType(accessor.type);
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    std::vector<unsigned> values;
    values.reserve(accessor.count * width);
    for (size_t i = 0; i < accessor.count; ++i) {
        for (int c = 0; c < width; ++c) {
            // glTF stores numbers with the low byte first, and putting them together byte by byte
            // works for any alignment and machine. The two bytes 34 12 in hexadecimal give 1234.
            const unsigned char* at = data + i * stride + c * size;
            if (size == 1)
                values.push_back(*at);
            else if (size == 2)
                values.push_back(unsigned(at[0]) | unsigned(at[1]) << 8);
            else
                values.push_back(unsigned(at[0]) | unsigned(at[1]) << 8 | unsigned(at[2]) << 16 |
                                 unsigned(at[3]) << 24);
        }
    }
    return values;
}

} // namespace Tests
