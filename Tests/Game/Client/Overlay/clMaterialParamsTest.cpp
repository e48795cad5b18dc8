// The failure for a missing material, and the parameter helpers on a material that records them.
#include "Game/Client/Overlay/clMaterialParams.h"
#include "Engine/Api/wkIMaterial.h"
#include "Stockpile/MaterialParams.h"

#include <boost/functional/hash.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(MaterialNotFound, ThrowsACopyableExceptionThatNamesTheMaterial) {
    try {
        ThrowMaterialNotFound("Draw_HealthBars");
        // Reached only if the call returns. FAIL leaves the test without throwing, so the handler
        // below cannot mistake it for the expected exception.
        FAIL() << "nothing thrown";
    } catch (const Render::MaterialSystem::CreationException& e) {
        // The message is read from the copy, so it must survive copying and not just be there in
        // the caught object.
        const Render::MaterialSystem::CreationException copy = e;
        EXPECT_STREQ(copy.what(), "Material with name Draw_HealthBars does not exit");
    }
}

// The ids are constants, while ParamIDFromName works them out from the text. A constant that no
// longer matches its name, letter case included, fails here.
TEST(MaterialParams, TheProgramsIdsAreThoseOfTheirNames) {
    EXPECT_EQ(clMaterialParam::kWorldMatrix, Render::MaterialSystem::ParamIDFromName("worldMat"));
    EXPECT_EQ(clMaterialParam::kBaseTexture, Render::MaterialSystem::ParamIDFromName("baseTexture"));
    EXPECT_EQ(clMaterialParam::kResultColourFactor,
              Render::MaterialSystem::ParamIDFromName("resultColorFactorDWORD"));
}

TEST(MaterialParams, TheSharedIdsAreThoseOfTheirNamesAndTheShaderFlagsHaveKeysOfTheirOwn) {
    const std::pair<clMaterialParam::Param, const char*> params[] = {
        {clMaterialParam::ParamProjection, "projMat"},
        {clMaterialParam::ParamViewportInverse, "viewportDimensionsInv"},
        {clMaterialParam::ParamResultColourFactor, "resultColorFactorDWORD"},
        {clMaterialParam::ParamFogOfWarTexture, "fogOfWarTexture"},
    };
    // The table is indexed by the enumerator, so an id put in the wrong place fails as well as a
    // wrong id.
    for (const auto& [param, name] : params)
        EXPECT_EQ(clMaterialParam::kParamIds[param], Render::MaterialSystem::ParamIDFromName(name)) << name;
    // A set drops duplicates, so its size equals the flag count only if no two flags share a key.
    const std::set<std::size_t> keys(clMaterialParam::kShaderFlagKeys.begin(),
                                     clMaterialParam::kShaderFlagKeys.end());
    EXPECT_EQ(keys.size(), clMaterialParam::kShaderFlagCount);
    const std::string alphaBlend = "alpha_blend";
    // The key is the boost hash over the characters of the name, without a terminating zero.
    EXPECT_EQ(clMaterialParam::kShaderFlagKeys[clMaterialParam::FlagAlphaBlend],
              boost::hash_range(alphaBlend.begin(), alphaBlend.end()));
}

} // namespace
