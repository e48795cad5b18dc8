// A model read from a glTF 2.0 file: its geometry with the colours in the vertices, its node tree in
// the engine's left-handed frame (glTF's with z negated), its bones and its named clips.
//
// Every vertex follows one bone. A skinned figure's bones are its joints; in a rigid model (a
// building, a vehicle with turning wheels) every node that carries a mesh is a bone. The geometry is
// read on any thread and reaches the GPU when first drawn.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Graphics/wkIndexedMesh.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct wkModelVertex {
    float position[3];
    float normal[3];
    uint8_t colour[4];
    float bone;
};

struct wkNodePose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

struct wkModelNode {
    std::string name;
    int32_t parent = -1; // parents come before their children
    wkNodePose rest;
};

struct wkModelClip {
    struct Channel {
        uint32_t node = 0;
        enum class Path { Translation, Rotation, Scale } path = Path::Translation;
        std::vector<float> times;  // seconds, ascending
        std::vector<float> values; // 3 or 4 floats a key
    };
    std::string name;
    float length = 0; // seconds
    std::vector<Channel> channels;
};

enum class wkModelShape { Rigid, Skinned, Vehicle, Building };

class wkModel {
public:
    // Null with `error` set when the file cannot be read as such a model.
    static std::shared_ptr<wkModel> Read(const std::filesystem::path& file, std::string& error);
    ~wkModel();
    wkModel(const wkModel&) = delete;
    wkModel& operator=(const wkModel&) = delete;

    wkModelShape GetShape() const { return shape; }
    const std::vector<wkModelNode>& GetNodes() const { return nodes; }
    uint32_t GetBoneCount() const { return static_cast<uint32_t>(boneNodes.size()); }
    int32_t FindNode(const std::string& name) const;
    int32_t FindClip(const std::string& name) const;
    const std::vector<wkModelClip>& GetClips() const { return clips; }
    // Model space, at rest.
    const wkBox& GetBox() const { return box; }

    // The clip's poses sampled at `time` (wrapped into its length when looping) into `poses`, one per
    // node, blended by `weight` over what they hold.
    void Sample(uint32_t clip, float time, bool loop, float weight, std::vector<wkNodePose>& poses,
                std::vector<float>& weights) const;
    // Node matrices in model space from local poses.
    void NodeMatrices(const std::vector<wkNodePose>& poses, std::vector<glm::mat4>& out) const;
    // Bone matrices (model space, inverse bind applied) from node matrices.
    void BoneMatrices(const std::vector<glm::mat4>& nodeMatrices, std::vector<glm::mat4>& out) const;

    // Binds the geometry, sending it to the GPU the first time; the caller holds the context.
    void Bind();
    GLsizei GetIndexCount() const { return static_cast<GLsizei>(indices.size()); }
    // Frees the GPU copy; the caller holds the context.
    void ReleaseGpu();

private:
    wkModel() = default;
    friend class wkModelReader;

    wkModelShape shape = wkModelShape::Rigid;
    std::vector<wkModelNode> nodes;
    std::vector<int32_t> boneNodes;
    std::vector<glm::mat4> inverseBind;
    std::vector<wkModelClip> clips;
    std::vector<wkModelVertex> vertices;
    std::vector<uint32_t> indices;
    wkBox box;

    wkIndexedMesh mesh;
};
