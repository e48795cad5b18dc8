/*
 * Resolves the names of shader flags and material parameters into keys and ids once, during static
 * initialisation. Two name tables feed two constant arrays, which are indexed by the enums of the
 * header, and three ids are copied out of the second array under names of their own. The functions
 * at the end are thin: one throws for a missing material, the others pass a value to the material
 * and return its answer.
 */
#include "Game/Client/Overlay/clMaterialParams.h"

#include "Engine/Api/wkIMaterial.h"
#include "Stockpile/MaterialParams.h"

#include <boost/format.hpp>
#include <boost/functional/hash.hpp>

#include <string_view>

namespace clMaterialParam {

namespace {

constexpr std::string_view kShaderFlagNames[] = {
    "sm_00",
    "sm_11",
    "sm_14",
    "sm_20",
    "sm_30",
    "wireframe",
    "skinning",
    "use_base_tex",
    "normal_mapping",
    "reflections",
    "alpha_blend",
    "alpha_test",
    "stencil_unit_occludee",
    "stencil_unit_occluder",
    "map_edges_fog",
    "ssm_create",
    "inside_building",
};
constexpr std::string_view kParamNames[] = {
    "projMat",
    "viewMat",
    "invViewMat",
    "viewProjMat",
    "worldMat",
    "viewportDimensionsInv",
    "baseTexture",
    "ambientColor",
    "viewVector",
    "cameraPoint",
    "timeStamp",
    "normalMapTexture",
    "reflectionMaskTexture",
    "reflectionCubeMap",
    "mulFactor",
    "addFactor",
    "resultColorFactorDWORD",
    "fogOfWarTexture",
};
// This checks the counts only. The order must be matched to the enums by hand: "worldMat" stands
// at index 4 because ParamWorld is 4, and two swapped names would still compile.
static_assert(std::size(kShaderFlagNames) == kShaderFlagCount && std::size(kParamNames) == kParamCount);

std::array<std::size_t, kShaderFlagCount> HashShaderFlags() {
    std::array<std::size_t, kShaderFlagCount> keys{};
    for (uint32_t i = 0; i < kShaderFlagCount; ++i)
        keys[i] = boost::hash_range(kShaderFlagNames[i].begin(), kShaderFlagNames[i].end());
    return keys;
}

std::array<MaterialParamId, kParamCount> ResolveParams() {
    std::array<MaterialParamId, kParamCount> ids{};
    for (uint32_t i = 0; i < kParamCount; ++i)
        ids[i] = Render::MaterialSystem::ParamIDFromName(kParamNames[i]);
    return ids;
}

} // namespace

// In this order: the flag keys, then the ids.
const std::array<std::size_t, kShaderFlagCount> kShaderFlagKeys = HashShaderFlags();
const std::array<MaterialParamId, kParamCount> kParamIds = ResolveParams();
// Dynamic initialisers within one file run in order of definition, so these copies must stay below
// kParamIds; above it they would read zeros. A static initialiser in another file cannot count on
// them being filled yet.
const MaterialParamId kWorldMatrix = kParamIds[ParamWorld];
const MaterialParamId kBaseTexture = kParamIds[ParamBaseTexture];
const MaterialParamId kResultColourFactor = kParamIds[ParamResultColourFactor];

} // namespace clMaterialParam

void ThrowMaterialNotFound(const std::string& materialName) {
    throw Render::MaterialSystem::CreationException(
        (boost::format("Material with name %1% does not exit") % materialName).str());
}

bool SetMaterialIntParam(wkIMaterial& material, MaterialParamId param, int32_t value) {
    return material.SetIntParam(param, value);
}

bool SetMaterialTextureParam(wkIMaterial& material, MaterialParamId param, wkITexture* texture) {
    return material.SetTextureParam(param, texture);
}
