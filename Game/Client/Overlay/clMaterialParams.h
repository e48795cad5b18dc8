// The material parameters that the game's drawing code sets, and the failure it reports for a material
// that the engine lacks.
//
// Parameter ids come from Render::MaterialSystem::ParamIDFromName. The 18 ids of kParamIds, and the 17
// hashed shader-flag keys before them, are resolved while the program's files initialise, before WinMain,
// in their fixed order; the overlay pass resolves "quadColor" and "bmTexture" on its first frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

class wkIMaterial;
class wkITexture;

namespace Render::MaterialSystem {

// Thrown by value when a material looked up by name does not exist; the drawing code lets it through.
class CreationException : public std::exception {
public:
    explicit CreationException(std::string message) : message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};

} // namespace Render::MaterialSystem

// A material parameter's id, from Render::MaterialSystem::ParamIDFromName.
using MaterialParamId = uint32_t;

namespace clMaterialParam {

// The shader flags, whose keys are the hashes (Boost's hash_range, seed 0) of their names: "sm_00",
// "sm_11", "sm_14", "sm_20", "sm_30", "wireframe", "skinning", "use_base_tex", "normal_mapping",
// "reflections", "alpha_blend", "alpha_test", "stencil_unit_occludee", "stencil_unit_occluder",
// "map_edges_fog", "ssm_create", "inside_building".
enum ShaderFlag : uint32_t {
    FlagSm00,
    FlagSm11,
    FlagSm14,
    FlagSm20,
    FlagSm30,
    FlagWireframe,
    FlagSkinning,
    FlagUseBaseTexture,
    FlagNormalMapping,
    FlagReflections,
    FlagAlphaBlend,
    FlagAlphaTest,
    FlagStencilUnitOccludee,
    FlagStencilUnitOccluder,
    FlagMapEdgesFog,
    FlagShadowMapCreate,
    FlagInsideBuilding,
    kShaderFlagCount
};
extern const std::array<std::size_t, kShaderFlagCount> kShaderFlagKeys;

// The parameters that every material may have: "projMat", "viewMat", "invViewMat", "viewProjMat",
// "worldMat", "viewportDimensionsInv", "baseTexture", "ambientColor", "viewVector", "cameraPoint",
// "timeStamp", "normalMapTexture", "reflectionMaskTexture", "reflectionCubeMap", "mulFactor",
// "addFactor", "resultColorFactorDWORD", "fogOfWarTexture".
enum Param : uint32_t {
    ParamProjection,
    ParamView,
    ParamInverseView,
    ParamViewProjection,
    ParamWorld,
    ParamViewportInverse,
    ParamBaseTexture,
    ParamAmbientColour,
    ParamViewVector,
    ParamCameraPoint,
    ParamTimeStamp,
    ParamNormalMap,
    ParamReflectionMask,
    ParamReflectionCubeMap,
    ParamMulFactor,
    ParamAddFactor,
    ParamResultColourFactor,
    ParamFogOfWarTexture,
    kParamCount
};
extern const std::array<MaterialParamId, kParamCount> kParamIds;

extern const MaterialParamId kWorldMatrix;
extern const MaterialParamId kBaseTexture;
extern const MaterialParamId kResultColourFactor;
} // namespace clMaterialParam

// Throws the CreationException that names the missing material.
[[noreturn]] void ThrowMaterialNotFound(const std::string& materialName);

// Sets one parameter; a change to the current material reaches the drawing at once. False when the
// material lacks the parameter. Nothing is logged.
bool SetMaterialIntParam(wkIMaterial& material, MaterialParamId param, int32_t value);
bool SetMaterialTextureParam(wkIMaterial& material, MaterialParamId param, wkITexture* texture);
