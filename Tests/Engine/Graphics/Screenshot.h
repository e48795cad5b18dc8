// Keeps a picture that a device read back, RGBA rows from the top, as screenshots/<name>.png beside the
// test programs, where the tests' pictures are looked at; a picture that cannot be kept fails the test.
#pragma once

#include "Platform/SharedLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tests {

inline void SaveScreenshot(const std::string& name, const std::vector<uint8_t>& rgba, int width, int height) {
    const auto folder = Platform::ExecutableFolder() / "screenshots";
    std::filesystem::create_directories(folder);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(surface);
    EXPECT_EQ(IMG_SavePNG(surface, (folder / (name + ".png")).string().c_str()), 0) << name;
    SDL_FreeSurface(surface);
}

} // namespace Tests
