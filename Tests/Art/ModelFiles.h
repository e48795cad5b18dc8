// The generated models as the engine's glTF reader sees them: every .glb under Data/Models,
// loaded once per test program.
#pragma once

#include <tiny_gltf.h>

#include <map>
#include <string>

namespace Tests {

struct LoadedModel {
    tinygltf::Model model;
    std::string error;
    std::string warning;
    bool loaded = false;
};

// Keyed by file stem, which is the name the game asks for.
const std::map<std::string, LoadedModel>& GeneratedModels();

// Index of the animation of that name, or -1.
int FindAnimation(const tinygltf::Model& model, const std::string& name);

// Index of the node of that name, or -1.
int FindNode(const tinygltf::Model& model, const std::string& name);

// Reads an accessor of floats (any width) as a flat list.
std::vector<float> ReadFloats(const tinygltf::Model& model, int accessor);

// Reads an accessor of unsigned integers of any width as a flat list.
std::vector<unsigned> ReadUnsigned(const tinygltf::Model& model, int accessor);

} // namespace Tests
