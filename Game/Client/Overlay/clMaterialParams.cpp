#include "Game/Client/Overlay/clMaterialParams.h"

#include "Engine/Api/wkIMaterial.h"
#include "Stockpile/MaterialParams.h"

#include <boost/format.hpp>

namespace clMaterialParam {
const MaterialParamId kWorldMatrix = Render::MaterialSystem::ParamIDFromName("worldMat");
const MaterialParamId kBaseTexture = Render::MaterialSystem::ParamIDFromName("baseTexture");
const MaterialParamId kResultColourFactor = Render::MaterialSystem::ParamIDFromName("resultColorFactorDWORD");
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
