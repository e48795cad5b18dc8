// The material parameters that the game's drawing code sets, and the failure it reports for a material
// that the engine lacks.
//
// Parameter ids come from Render::MaterialSystem::ParamIDFromName. "worldMat", "baseTexture" and
// "resultColorFactorDWORD" are resolved while the program's files initialise, before WinMain; the
// overlay pass resolves "quadColor" and "bmTexture" on its first frame.
#pragma once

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
