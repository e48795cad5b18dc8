// The failure for a missing material, and the parameter helpers on a material that records them.
#include "Game/Client/Overlay/clMaterialParams.h"
#include "Engine/Api/wkIMaterial.h"
#include "Stockpile/MaterialParams.h"

#include <gtest/gtest.h>

namespace {

TEST(MaterialNotFound, ThrowsACopyableExceptionThatNamesTheMaterial) {
    try {
        ThrowMaterialNotFound("Draw_HealthBars");
        FAIL() << "nothing thrown";
    } catch (const Render::MaterialSystem::CreationException& e) {
        const Render::MaterialSystem::CreationException copy = e;
        EXPECT_STREQ(copy.what(), "Material with name Draw_HealthBars does not exit");
    }
}

TEST(MaterialParams, TheProgramsIdsAreThoseOfTheirNames) {
    EXPECT_EQ(clMaterialParam::kWorldMatrix, Render::MaterialSystem::ParamIDFromName("worldMat"));
    EXPECT_EQ(clMaterialParam::kBaseTexture, Render::MaterialSystem::ParamIDFromName("baseTexture"));
    EXPECT_EQ(clMaterialParam::kResultColourFactor,
              Render::MaterialSystem::ParamIDFromName("resultColorFactorDWORD"));
}

} // namespace
