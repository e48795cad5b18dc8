#include "Stockpile/MaterialParams.h"

#include <gtest/gtest.h>

namespace {

using Render::MaterialSystem::ParamIDFromName;
using Render::MaterialSystem::ParamNameFromID;

TEST(MaterialParams, ANameHasOneIdForTheWholeProcess) {
    const uint32_t world = ParamIDFromName("worldMat");
    const uint32_t texture = ParamIDFromName("baseTexture");

    EXPECT_NE(world, 0u);
    EXPECT_NE(world, texture);
    EXPECT_EQ(ParamIDFromName(std::string("world") + "Mat"), world);
    EXPECT_NE(ParamIDFromName("worldmat"), world);
    EXPECT_EQ(ParamNameFromID(texture), "baseTexture");
    EXPECT_EQ(ParamNameFromID(0), "");
    EXPECT_EQ(ParamNameFromID(texture + 1000), "");
}

} // namespace
