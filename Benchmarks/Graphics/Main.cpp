// scene_benchmark [--shadows] [--frames N]: frames a second of the test map with 100 walking people in
// view at 1024 x 768, drawn through the core as the game draws it. Needs a display (xvfb-run -a); with
// LIBGL_ALWAYS_SOFTWARE=1 it measures Mesa's software renderer.
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWorld.h"
#include "Engine/Core/wkCore.h"
#include "Stockpile/Folders.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr uint32_t kPeople = 100;
constexpr uint32_t kColumns = 10;
constexpr float kSpacing = 14.0f; // world units between people
constexpr float kCentreX = 600.0f;
constexpr float kCentreZ = 800.0f;
constexpr float kCameraHeight = 200.0f;
// The animation moves by this fixed step however long a frame really takes, so a slow and a fast
// machine draw the same poses.
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kWarmUpFrames = 10;
const char* const kFigures[] = {"soldier", "nurse", "civilian_man", "civilian_woman", "thug", "marauder"};

using Clock = std::chrono::steady_clock;

// Lays the people out in rows of kColumns around the centre point. Person 0 stands at x 530, z 730
// and person 99 at x 656, z 856, with the height taken from the terrain under them.
void PlacePeople(wkIWorld& world) {
    for (uint32_t i = 0; i < kPeople; ++i) {
        // Cycles through the six figures, so person 6 is a soldier again and the models are mixed
        // within a row.
        wkIEntity* person = world.CreateModelInstance(kFigures[i % std::size(kFigures)]);
        const float x = kCentreX + (static_cast<float>(i % kColumns) - kColumns / 2.0f) * kSpacing;
        const float z = kCentreZ + (static_cast<float>(i / kColumns) - kColumns / 2.0f) * kSpacing;
        person->SetPosition({x, world.GetHeightAt(x, z), z});
        person->SetYaw(static_cast<float>(i) * 0.7f);
        person->Play("walk", 1.0f, 0.0f);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool shadows = false;
    int frames = 120;
    // A trailing --frames without a number is ignored. atoi gives 0 for text that is no number,
    // and the lower bound of 1 then keeps the loop measuring at least one frame.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shadows") == 0)
            shadows = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
    }
    wkCore core({Folders::DataFolder(), Folders::UserFolder()});
    wkDeviceSettings settings;
    // Waiting for the display's refresh would cap the rate and hide the cost of drawing.
    settings.vsync = false;
    std::string error;
    wkIGraphicsDevice* device = core.CreateGraphicsDevice(settings, error);
    if (!device) {
        std::cerr << error << "\n";
        return 1;
    }
    wkIWorld* world = core.LoadClientMap("test.xml");
    if (!world) {
        std::cerr << "the test map does not load\n";
        return 1;
    }
    world->SetShadowsEnabled(shadows);
    world->SetFogEnabled(false);
    PlacePeople(*world);
    wkICamera& camera = *device->GetCamera();
    camera.SetPosition({kCentreX, kCameraHeight, kCentreZ}, 0);
    camera.Update(0.0f);
    camera.LookAt(kCentreX, kCentreZ);
    Clock::time_point start;
    // Frames -10 to -1 are drawn but not timed, so first-use work stays out of the figure. The
    // clock starts at frame 0: with the default 120, the loop draws 130 frames and divides 120 by
    // the seconds.
    for (int frame = -kWarmUpFrames; frame < frames; ++frame) {
        if (frame == 0)
            start = Clock::now();
        camera.Update(kFrameSeconds);
        device->BeginFrame(0);
        world->Draw(kFrameSeconds);
        device->EndFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << kPeople << " walking people at " << device->GetWidth() << " x " << device->GetHeight()
              << ", shadows " << (shadows ? "on" : "off") << ": " << frames / seconds << " frames a second\n";
    return 0;
}
