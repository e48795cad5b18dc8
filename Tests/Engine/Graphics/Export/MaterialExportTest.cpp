// The module's export GetMaterialManager, as the program finds it, in a process of its own that holds
// no other copy of the engine.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMaterial.h"
#include "Platform/SharedLibrary.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <gtest/gtest.h>

namespace {

TEST(MaterialExport, TheModuleGivesTheMaterialsAndBuffersOnceItsDeviceHasAWindow) {
    std::string error;
    // The device below needs a display even for a hidden window, so one is made sure of first.
    ASSERT_TRUE(Tests::EnsureDisplay(error)) << error;
    auto library = Platform::SharedLibrary::Open("wkCore.dll");
    ASSERT_TRUE(library) << Platform::SharedLibrary::LastError();
    // The functions are looked up by their exported names, as the test must not link to the engine
    // itself.
    const auto create = library->Find<wkCreateCoreInterfaceFunction>("CreateCoreInterface");
    const auto destroy = library->Find<wkDestroyCoreInterfaceFunction>("DestroyCoreInterface");
    const auto materials = library->Find<wkGetMaterialManagerFunction>("GetMaterialManager");
    ASSERT_TRUE(create && destroy && materials);
    // The export can be called at any time: it gives null until a core exists and its device has
    // been created.
    EXPECT_EQ(materials(), nullptr) << "no core";
    wkICore* core = create();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(materials(), nullptr) << "no window";
    EXPECT_EQ(core->GetBufferManager(), nullptr);
    wkDeviceSettings settings;
    settings.width = 320;
    settings.height = 240;
    // A small hidden window is enough, as nothing is drawn here.
    settings.hidden = true;
    ASSERT_NE(core->CreateGraphicsDevice(settings, error), nullptr) << error;
    ASSERT_NE(materials(), nullptr);
    EXPECT_NE(materials()->FindMaterial("Draw_OccludedUnits"), nullptr);
    EXPECT_NE(core->GetBufferManager(), nullptr);
    destroy(core);
    // The library is still loaded, so the call is valid, but the manager went with the core.
    EXPECT_EQ(materials(), nullptr);
}

} // namespace
