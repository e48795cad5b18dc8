/*
 * Loads a glTF file into a wkModel and turns its clips into bone matrices for drawing. Reading
 * builds the nodes first, then the bones, the vertices, the clips and the box, because each step
 * uses numbers settled by earlier ones. Positions, rotations and keys are mirrored while they are
 * read, so everything after that stays in the engine's frame. To pose a model, a caller blends
 * clips into node poses with Sample, passes them to NodeMatrices and passes that result to
 * BoneMatrices. The GPU copy is made at the first Bind.
 */
#include "wkModel.h"

#include <tiny_gltf.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The engine's frame is glTF's with z negated.
glm::vec3 Mirror(glm::vec3 v) {
    return {v.x, v.y, -v.z};
}
// Mirroring in z reverses turns about x and y and keeps those about z: 90 degrees about y becomes
// -90 degrees. The constructor takes w first.
glm::quat Mirror(glm::quat q) {
    return {q.w, -q.x, -q.y, q.z};
}
glm::mat4 Mirror(const glm::mat4& m) {
    // The mirror is its own inverse, so it goes on both sides: the right one takes a point to
    // glTF's frame, the left one brings the result back.
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});
    return s * m * s;
}

// Applied from right to left: scale, then rotation, then translation, which is glTF's order for a
// node.
glm::mat4 PoseMatrix(const wkNodePose& pose) {
    return glm::translate(glm::mat4(1.0f), pose.translation) * glm::mat4_cast(pose.rotation) *
           glm::scale(glm::mat4(1.0f), pose.scale);
}

// Reports success without decoding. No image is used here, and a failure would make the loader
// reject the whole model.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;
}

// Reads accessor elements as floats (normalised integers become 0..1), `width` a element.
bool ReadFloats(const tinygltf::Model& model, int index, int width, std::vector<float>& out) {
    // Callers pass -1 for an attribute that the file lacks, so false covers both absent and
    // unreadable data; each caller decides whether that matters.
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
        return false;
    const auto& accessor = model.accessors[index];
    if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size())
        return false;
    const auto& view = model.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
        return false;
    const auto& buffer = model.buffers[view.buffer].data;
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    // Extra components are allowed and skipped: a four-part colour read with width 3 loses its
    // alpha, and joints read with width 1 give the first of four.
    if (components < width || size <= 0)
        return false;
    // A stride of 0 means tightly packed elements, 12 bytes apart for three floats.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(components * size);
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last element must end inside both the buffer and its view. Ten tightly packed
    // three-float elements from offset 0 need 12 * 9 + 12 = 120 bytes. An accessor with no
    // elements skips the test and gives an empty result.
    if (accessor.count > 0 &&
        (start + stride * (accessor.count - 1) + static_cast<size_t>(components * size) > buffer.size() ||
         start + stride * (accessor.count - 1) + static_cast<size_t>(components * size) >
             view.byteOffset + view.byteLength))
        return false;
    out.resize(accessor.count * width);
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = buffer.data() + start + stride * i;
        for (int c = 0; c < width; ++c) {
            const unsigned char* p = at + c * size;
            float v = 0;
            switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                // Copied rather than read through a float pointer, since the bytes need not be
                // aligned.
                std::memcpy(&v, p, 4);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                v = *p / (accessor.normalized ? 255.0f : 1.0f);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t u;
                std::memcpy(&u, p, 2);
                v = u / (accessor.normalized ? 65535.0f : 1.0f);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t u;
                std::memcpy(&u, p, 4);
                // Whole numbers come through a float exactly up to 16777216, which bounds the
                // vertex indices read this way.
                v = static_cast<float>(u);
                break;
            }
            // Signed integers are refused. The output has been resized by now, so after a false
            // its content means nothing.
            default:
                return false;
            }
            out[i * width + c] = v;
        }
    }
    return true;
}

} // namespace

// Turns a tinygltf model into a wkModel: nodes reordered parents first, geometry gathered per bone.
class wkModelReader {
public:
    wkModelReader(const tinygltf::Model& gltf, wkModel& model) : gltf(gltf), model(model) {}

    // On failure the reason is in error and the model is half filled, to be thrown away by the
    // caller.
    bool Read(std::string& error) {
        // The loader gives -1 when the file names no default scene; the first one is used then.
        const int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
        if (static_cast<size_t>(scene) >= gltf.scenes.size())
            return Fail(error, "it has no scene");
        // Here -1 means not reached yet, which is how AddNode notices a node that it meets twice.
        order.assign(gltf.nodes.size(), -1);
        for (int root : gltf.scenes[scene].nodes)
            if (!AddNode(root, -1))
                return Fail(error, "its nodes do not form a tree");
        // Needs the finished node order, and has to come before AddMesh, which reads the shape and
        // adds to the bones.
        ReadShape();
        // Meshes on nodes outside the scene are left out.
        for (size_t i = 0; i < gltf.nodes.size(); ++i)
            if (order[i] >= 0 && gltf.nodes[i].mesh >= 0 && !AddMesh(static_cast<int>(i)))
                return Fail(error, "a mesh is damaged");
        if (model.vertices.empty())
            return Fail(error, "it has no geometry");
        for (const auto& animation : gltf.animations)
            if (!AddClip(animation))
                return Fail(error, "the clip '" + animation.name + "' is damaged");
        FindBox();
        return true;
    }

private:
    static bool Fail(std::string& error, const std::string& why) {
        error = why;
        return false;
    }

    // Adds a node and then, depth first, its children. A parent therefore always has a lower
    // number than its children, which NodeMatrices depends on.
    bool AddNode(int index, int32_t parent) {
        // A node already placed means a loop or a child with two parents; refusing it also ends
        // the recursion.
        if (index < 0 || static_cast<size_t>(index) >= gltf.nodes.size() || order[index] >= 0)
            return false;
        const auto& node = gltf.nodes[index];
        wkModelNode out{node.name, parent, {}};
        // A full matrix takes the place of the separate parts. glTF and glm both store it column
        // by column, so the numbers are copied straight across.
        if (node.matrix.size() == 16) {
            glm::mat4 m;
            for (int i = 0; i < 16; ++i)
                glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
            glm::vec3 skew;
            glm::vec4 perspective;
            // A pose has no room for skew or perspective, so those two results are dropped.
            glm::decompose(Mirror(m), out.rest.scale, out.rest.rotation, out.rest.translation, skew,
                           perspective);
        } else {
            if (node.translation.size() == 3)
                out.rest.translation =
                    Mirror(glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
            // glTF stores x, y, z, w, while glm takes w first.
            if (node.rotation.size() == 4)
                out.rest.rotation = Mirror(glm::quat(static_cast<float>(node.rotation[3]), node.rotation[0],
                                                     node.rotation[1], node.rotation[2]));
            // Scale needs no mirroring: z is negated on both sides and the signs cancel.
            if (node.scale.size() == 3)
                out.rest.scale = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
        }
        // Recorded before the children are visited, so that a child pointing back here is caught.
        order[index] = static_cast<int32_t>(model.nodes.size());
        model.nodes.push_back(out);
        const int32_t self = order[index];
        for (int child : node.children)
            if (!AddNode(child, self))
                return false;
        return true;
    }

    void ReadShape() {
        const bool skinned = !gltf.skins.empty();
        if (skinned) {
            model.shape = wkModelShape::Skinned;
            // Only the first skin is read, and the joint numbers in the vertices count along its
            // list.
            const auto& skin = gltf.skins.front();
            std::vector<float> ibm;
            const bool haveIbm = ReadFloats(gltf, skin.inverseBindMatrices, 16, ibm);
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                const int node = skin.joints[j];
                // A joint outside the scene still takes its place as -1, which keeps bone numbers
                // equal to joint numbers.
                model.boneNodes.push_back(node >= 0 && static_cast<size_t>(node) < order.size() ? order[node]
                                                                                                : -1);
                // A joint without a matrix of its own keeps the identity, which is glTF's default.
                glm::mat4 m(1.0f);
                if (haveIbm && ibm.size() >= (j + 1) * 16)
                    std::memcpy(glm::value_ptr(m), &ibm[j * 16], sizeof(m));
                model.inverseBind.push_back(Mirror(m));
            }
        } else if (model.FindNode("body") >= 0 && model.FindNode("wheel_fl") >= 0) {
            // A vehicle is known by its node names, and a building below by a "footprint" entry in
            // the extras of its root node. With neither, the shape keeps its initial value.
            model.shape = wkModelShape::Vehicle;
        } else if (!gltf.nodes.empty() &&
                   gltf.nodes[gltf.scenes[0].nodes.empty() ? 0 : gltf.scenes[0].nodes[0]].extras.Has(
                       "footprint")) {
            model.shape = wkModelShape::Building;
        }
    }

    // The bone that a rigid mesh node follows: the node itself, added as a bone once.
    uint32_t RigidBone(int32_t node) {
        // Meshes that share a node share its bone. In a skinned model new bones go after the
        // joints, so the joints' numbers do not move.
        const auto known = std::find(model.boneNodes.begin(), model.boneNodes.end(), node);
        if (known != model.boneNodes.end())
            return static_cast<uint32_t>(known - model.boneNodes.begin());
        model.boneNodes.push_back(node);
        // The vertices are already in the node's own space, so the inverse bind is the identity.
        model.inverseBind.emplace_back(1.0f);
        return static_cast<uint32_t>(model.boneNodes.size() - 1);
    }

    bool AddMesh(int gltfNode) {
        const auto& node = gltf.nodes[gltfNode];
        if (static_cast<size_t>(node.mesh) >= gltf.meshes.size())
            return false;
        // A mesh without a skin inside a skinned model follows its own node like a rigid part.
        const bool skinned = model.shape == wkModelShape::Skinned && node.skin >= 0;
        const uint32_t rigidBone = skinned ? 0 : RigidBone(order[gltfNode]);
        for (const auto& primitive : gltf.meshes[node.mesh].primitives) {
            if (!AddPrimitive(primitive, skinned, rigidBone))
                return false;
        }
        return true;
    }

    bool AddPrimitive(const tinygltf::Primitive& primitive, bool skinned, uint32_t rigidBone) {
        const auto attribute = [&](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? -1 : found->second;
        };
        std::vector<float> positions, normals, colours, joints;
        if (!ReadFloats(gltf, attribute("POSITION"), 3, positions))
            return false;
        const size_t count = positions.size() / 3;
        // Normals and colours are optional: if missing, unreadable or of the wrong count, every
        // vertex gets an upward normal or a light grey instead.
        const bool haveNormals =
            ReadFloats(gltf, attribute("NORMAL"), 3, normals) && normals.size() == count * 3;
        const bool haveColours =
            ReadFloats(gltf, attribute("COLOR_0"), 3, colours) && colours.size() == count * 3;
        // One joint is taken for each vertex and no weights are read, so each vertex follows a
        // single bone.
        if (skinned && (!ReadFloats(gltf, attribute("JOINTS_0"), 1, joints) || joints.size() != count))
            return false;
        // All primitives share one vertex list, and their indices count from their own start: with
        // 100 vertices already present, index 2 becomes 102.
        const uint32_t first = static_cast<uint32_t>(model.vertices.size());
        for (size_t i = 0; i < count; ++i) {
            wkModelVertex v{};
            const glm::vec3 p =
                Mirror(glm::vec3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]));
            const glm::vec3 n =
                haveNormals ? Mirror(glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]))
                            : glm::vec3(0, 1, 0);
            std::memcpy(v.position, &p.x, sizeof(v.position));
            std::memcpy(v.normal, &n.x, sizeof(v.normal));
            // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
            for (int c = 0; c < 3; ++c)
                v.colour[c] =
                    haveColours
                        ? static_cast<uint8_t>(std::clamp(colours[i * 3 + c], 0.0f, 1.0f) * 255.0f + 0.5f)
                        : 200;
            v.colour[3] = 255;
            const float joint = skinned ? joints[i] : static_cast<float>(rigidBone);
            // FindBox uses the bone number as an index without a test of its own, so a number past
            // the list is refused here.
            if (joint < 0 || joint >= static_cast<float>(model.boneNodes.size()))
                return false;
            v.bone = joint;
            model.vertices.push_back(v);
        }
        std::vector<float> index;
        // Without readable indices the vertices are taken in order, three to a triangle.
        if (!ReadFloats(gltf, primitive.indices, 1, index)) {
            index.resize(count);
            for (size_t i = 0; i < count; ++i)
                index[i] = static_cast<float>(i);
        }
        // One or two indices left over at the end are ignored.
        for (size_t i = 0; i + 2 < index.size(); i += 3) {
            // The mirror turns the winding over; swapping two corners turns it back.
            for (const size_t k : {i, i + 2, i + 1}) {
                // Tested against this primitive's own vertices, before the offset is added, so it
                // cannot reach into another's.
                if (index[k] >= static_cast<float>(count))
                    return false;
                model.indices.push_back(first + static_cast<uint32_t>(index[k]));
            }
        }
        return true;
    }

    // A damaged channel, or one for a node outside the scene, fails the clip and with it the whole
    // model.
    bool AddClip(const tinygltf::Animation& animation) {
        wkModelClip clip{animation.name, 0, {}};
        for (const auto& channel : animation.channels) {
            if (channel.sampler < 0 || static_cast<size_t>(channel.sampler) >= animation.samplers.size() ||
                channel.target_node < 0 || static_cast<size_t>(channel.target_node) >= order.size() ||
                order[channel.target_node] < 0)
                return false;
            wkModelClip::Channel out;
            out.node = static_cast<uint32_t>(order[channel.target_node]);
            int width = 3;
            if (channel.target_path == "rotation") {
                out.path = wkModelClip::Channel::Path::Rotation;
                width = 4;
            } else if (channel.target_path == "scale") {
                out.path = wkModelClip::Channel::Path::Scale;
            } else if (channel.target_path != "translation") {
                // Other paths, such as morph weights, are passed over and their data is never
                // read.
                continue;
            }
            const auto& sampler = animation.samplers[channel.sampler];
            // There must be exactly one value for each key: 5 rotation keys need 20 floats. Cubic
            // spline samplers store three values for each key and fail here. Sample relies on this
            // when it indexes the values.
            if (!ReadFloats(gltf, sampler.input, 1, out.times) ||
                !ReadFloats(gltf, sampler.output, width, out.values) || out.times.empty() ||
                out.values.size() != out.times.size() * width)
                return false;
            MirrorKeys(out);
            // The clip lasts as long as its longest channel, taking the last key of each as its
            // latest.
            clip.length = std::max(clip.length, out.times.back());
            clip.channels.push_back(std::move(out));
        }
        model.clips.push_back(std::move(clip));
        return true;
    }

    // The same change as Mirror, made in place on the flat arrays: z of each translation, x and y
    // of each rotation, nothing for scale.
    static void MirrorKeys(wkModelClip::Channel& channel) {
        using Path = wkModelClip::Channel::Path;
        if (channel.path == Path::Translation) {
            for (size_t i = 2; i < channel.values.size(); i += 3)
                channel.values[i] = -channel.values[i];
        } else if (channel.path == Path::Rotation) {
            for (size_t i = 0; i + 3 < channel.values.size(); i += 4) {
                channel.values[i] = -channel.values[i];
                channel.values[i + 1] = -channel.values[i + 1];
            }
        }
    }

    // Measures the model in its rest pose, with each vertex moved by its bone, because rigid parts
    // are stored in their own node's space.
    void FindBox() {
        std::vector<wkNodePose> rest;
        for (const auto& node : model.nodes)
            rest.push_back(node.rest);
        std::vector<glm::mat4> nodeMatrices, bones;
        model.NodeMatrices(rest, nodeMatrices);
        model.BoneMatrices(nodeMatrices, bones);
        // The limits start inside out, so the first vertex sets both. Read has already refused a
        // model without vertices, which would leave them so.
        glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
        for (const auto& v : model.vertices) {
            const glm::vec3 p = bones[static_cast<size_t>(v.bone)] *
                                glm::vec4(v.position[0], v.position[1], v.position[2], 1.0f);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        model.box = {{low.x, low.y, low.z}, {high.x, high.y, high.z}};
    }

    const tinygltf::Model& gltf;
    wkModel& model;
    std::vector<int32_t> order; // glTF node -> our node, -1 when outside the scene
};

std::shared_ptr<wkModel> wkModel::Read(const std::filesystem::path& file, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Has to be set before loading, since the loader calls it for each image as it parses.
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model gltf;
    std::string warning;
    const auto extension = file.extension().string();
    // Only these two spellings select the binary reader; any other extension is read as text glTF.
    const bool binary = extension == ".glb" || extension == ".GLB";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&gltf, &error, &warning, file.string())
                               : loader.LoadASCIIFromFile(&gltf, &error, &warning, file.string());
    if (!loaded)
        return nullptr;
    std::shared_ptr<wkModel> model(new wkModel());
    wkModelReader reader(gltf, *model);
    if (!reader.Read(error))
        return nullptr;
    return model;
}

wkModel::~wkModel() {
    // The GPU copy is freed by whoever holds the context (ReleaseGpu); a model freed without it only
    // loses its names, which die with the context.
}

// Where names repeat, the lowest number wins, which is the first node met from the root. Gives -1
// when there is none.
int32_t wkModel::FindNode(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t wkModel::FindClip(const std::string& name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

namespace {

// The key pair around `time` and the blend between them.
void KeyAt(const std::vector<float>& times, float time, size_t& a, size_t& b, float& t) {
    // Finds the first key later than the time. With keys at 0, 1 and 3, time 2 gives a = 1, b = 2
    // and t = (2 - 1) / (3 - 1) = 0.5. Before the first key or from the last one on, that key is
    // held. The times must be ascending and not empty.
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    if (next == times.begin()) {
        a = b = 0;
        t = 0;
    } else if (next == times.end()) {
        a = b = times.size() - 1;
        t = 0;
    } else {
        b = static_cast<size_t>(next - times.begin());
        a = b - 1;
        const float span = times[b] - times[a];
        t = span > 0 ? (time - times[a]) / span : 0;
    }
}

} // namespace

// Blends one clip into poses that may already hold others. Both lists need an entry for each node,
// with weights at 0 before the first clip. Nodes that the clip does not move are left untouched,
// so the caller fills in their poses beforehand. The clip number is not checked, so a -1 from
// FindClip must not be passed on.
void wkModel::Sample(uint32_t clipIndex, float time, bool loop, float weight, std::vector<wkNodePose>& poses,
                     std::vector<float>& weights) const {
    const wkModelClip& clip = clips[clipIndex];
    // Time 2.5 in a looping clip of length 1 plays at 0.5. Without looping, a late time holds the
    // last keys.
    if (loop && clip.length > 0)
        time = std::fmod(time, clip.length);
    using Path = wkModelClip::Channel::Path;
    // Scratch space kept between calls: every figure in view samples its clips each frame.
    thread_local std::vector<uint8_t> touched;
    thread_local std::vector<wkNodePose> sampled;
    // Reset on every call, because the last one may have been for another model.
    touched.assign(nodes.size(), 0);
    sampled.resize(nodes.size());
    // Starting from the rest pose gives a node whose clip only turns it its normal translation and
    // scale.
    for (size_t i = 0; i < nodes.size(); ++i)
        sampled[i] = nodes[i].rest;
    for (const auto& channel : clip.channels) {
        size_t a, b;
        float t;
        KeyAt(channel.times, time, a, b, t);
        wkNodePose& pose = sampled[channel.node];
        // Rotations take four floats for each key, the other paths three.
        const float* va = &channel.values[a * (channel.path == Path::Rotation ? 4 : 3)];
        const float* vb = &channel.values[b * (channel.path == Path::Rotation ? 4 : 3)];
        if (channel.path == Path::Rotation) {
            pose.rotation =
                glm::slerp(glm::quat(va[3], va[0], va[1], va[2]), glm::quat(vb[3], vb[0], vb[1], vb[2]), t);
        } else {
            const glm::vec3 v = glm::mix(glm::vec3(va[0], va[1], va[2]), glm::vec3(vb[0], vb[1], vb[2]), t);
            (channel.path == Path::Translation ? pose.translation : pose.scale) = v;
        }
        touched[channel.node] = 1;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Skipping weights of zero or less also keeps the total below from being zero.
        if (!touched[i] || weight <= 0)
            continue;
        const float total = weights[i] + weight;
        // Keeps a running average: after a weight of 1, a clip with weight 3 gets a share of 3 /
        // 4, and a node that no clip has touched yet simply takes the sample.
        const float share = weight / total;
        wkNodePose& out = poses[i];
        if (weights[i] <= 0) {
            out = sampled[i];
        } else {
            out.translation = glm::mix(out.translation, sampled[i].translation, share);
            out.scale = glm::mix(out.scale, sampled[i].scale, share);
            glm::quat q = sampled[i].rotation;
            // q and -q are the same rotation; taking the one nearer to the current pose makes the
            // blend turn the short way.
            if (glm::dot(out.rotation, q) < 0)
                q = -q;
            // A weighted sum of quaternions is no longer of unit length, so it is normalised
            // before it is used as a rotation.
            out.rotation = glm::normalize(out.rotation * (1.0f - share) + q * share);
        }
        weights[i] = total;
    }
}

void wkModel::NodeMatrices(const std::vector<wkNodePose>& poses, std::vector<glm::mat4>& out) const {
    out.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const glm::mat4 local = PoseMatrix(poses[i]);
        // The parent's matrix is already final, since parents come first in the list; a root's
        // local matrix is used as it is.
        out[i] = nodes[i].parent >= 0 ? out[nodes[i].parent] * local : local;
    }
}

// The inverse bind takes a vertex from the model's space to the bone's, and the node matrix takes
// it from there to its posed place. A bone without a node leaves its vertices where they were
// modelled.
void wkModel::BoneMatrices(const std::vector<glm::mat4>& nodeMatrices, std::vector<glm::mat4>& out) const {
    out.resize(boneNodes.size());
    for (size_t i = 0; i < boneNodes.size(); ++i)
        out[i] = boneNodes[i] >= 0 ? nodeMatrices[boneNodes[i]] * inverseBind[i] : glm::mat4(1.0f);
}

// Uploads on the first call, so it must run with the GL context current. The locations 0 to 3 have
// to match the inputs of the vertex programs that draw models.
void wkModel::Bind() {
    if (!mesh.IsUploaded())
        mesh.Upload(vertices, indices,
                    {{0, 3, GL_FLOAT, offsetof(wkModelVertex, position)},
                     {1, 3, GL_FLOAT, offsetof(wkModelVertex, normal)},
                     {2, 4, GL_UNSIGNED_BYTE, offsetof(wkModelVertex, colour)},
                     {3, 1, GL_FLOAT, offsetof(wkModelVertex, bone)}});
    mesh.Bind();
}

// The vertices and indices stay in memory, so a later Bind uploads them again.
void wkModel::ReleaseGpu() {
    mesh.Free();
}
