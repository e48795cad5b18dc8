// The program preloads the interface's pictures on its own thread while the loading screen draws on
// another: the painter's decoded pictures are shared by both. The check is ThreadSanitizer's, in the
// tsan build.
#include "Engine/Core/wkCore.h"
#include "Engine/Files/wkFileSystem.h"
#include "Engine/Windows/wkOverlayPainter.h"
#include "Stockpile/Folders.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(OverlayPainter, PicturesPreloadedOnTwoThreadsAtOnceAreSharedSafely) {
    wkCore core({Folders::DataFolder(), Folders::UserFolder()});
    ASSERT_NE(core.GetGraphicsDevice(), nullptr);
    wkFileSystem files(Folders::DataFolder());
    wkOverlayPainter painter(*core.GetGraphicsDevice(), files);
    const std::vector<std::string> images = {"Textures/ground_lane.png",
                                             "Textures/ground_asphalt.png",
                                             "Textures/ground_grass.png",
                                             "Textures/ground_plaza.png",
                                             "Textures/ground_pavement.png",
                                             "unit_attributes.png",
                                             "BuildingMark.png",
                                             "unit_compass.png"};
    std::thread other([&] {
        for (auto image = images.rbegin(); image != images.rend(); ++image)
            painter.Preload(*image);
    });
    for (const std::string& image : images)
        painter.Preload(image);
    other.join();
}

} // namespace
