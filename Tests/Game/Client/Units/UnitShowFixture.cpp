/*
 * Builds a whole client inside the test process and tears it down again for each test. SetUp goes
 * from the engine with its held clock through the optional loopback speakers and the application
 * to a started level, each step resting on the one before. Session() reaches the client through
 * g_main, so that pointer has to be set before the level starts. From then on game time moves only
 * through Frame, while Listen draws sound from the speakers without advancing the game's timer.
 */
#include "UnitShowFixture.h"

#include "../App/EngineOnDisplay.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <cmath>
#include <stdexcept>

namespace Tests {

namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
constexpr uint32_t kSampleRate = 44100;
constexpr float kCameraHeight = 300.0f;
constexpr float kSteepPitch = 1.3f; // radians below the horizon

} // namespace

// A failed ASSERT leaves just this function, so the caller has to wrap the call to stop as well.
void StartTestLevel(clClientHandler& session) {
    session.SetLocalSlot(kGoodPlayer);
    session.AddPlayer(kGoodPlayer, 1, "Ada", 0);
    session.AddPlayer(kEvilPlayer, 2, "Bo", 0);
    session.SetMapFileName("test.xml");
    ASSERT_TRUE(session.StartLevel(false));
}

kaRenderableUnit& PlaceUnit(clMain& application, uint32_t id, const std::string& templateName, uint8_t owner,
                            UnitCell cell) {
    // ASSERT needs a function returning void. A missing template is therefore recorded here and
    // the throw below ends the test if no unit comes of it.
    const kaUnitTemplate* unitTemplate = application.GetUnitTemplates()->FindByName(templateName, false);
    EXPECT_NE(unitTemplate, nullptr) << templateName;
    clUnitCreateInfo info;
    info.owner = owner;
    info.unitId = id;
    info.templateId = unitTemplate ? unitTemplate->id : 0;
    info.cell = {cell.x, cell.y};
    info.health = 100;
    clClientHandler& session = *application.GetClientHandler();
    EXPECT_TRUE(session.CreateUnit(info)) << templateName;
    kaRenderableUnit* unit = session.FindUnit(id);
    if (!unit)
        throw std::runtime_error("no " + templateName);
    return *unit;
}

void UnitShow::SetUp() {
    ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, kWidth, kHeight, EngineClock::Held));
    // The raw pointer is taken before the move, because the core owns the device afterwards.
    if (auto loopback = wkAudioDevice::OpenLoopback(kSampleRate)) {
        speakers = loopback.get();
        ASSERT_EQ(core->InitSound(std::move(loopback)), SoundOk);
    }
    application = std::make_unique<clMain>("");
    g_main = application.get();
    ASSERT_TRUE(application->CreateClientObjects(*device, false));
    ASSERT_TRUE(application->PreloadResources());
    ASSERT_NO_FATAL_FAILURE(StartTestLevel(Session()));
}

void UnitShow::TearDown() {
    // The application goes first, while both globals and the core still stand; the core goes last.
    application.reset();
    g_main = nullptr;
    g_core = nullptr;
    core.reset();
}

kaRenderableUnit& UnitShow::Place(const std::string& templateName, uint8_t owner, UnitCell cell) {
    // Ids run 100, 101 and so on, clear of the counting house's 1.
    return PlaceUnit(*application, nextId++, templateName, owner, cell);
}

kaRenderableUnit& UnitShow::PlaceBuilding(uint8_t owner) {
    constexpr uint32_t kCountingHouse = 1;
    constexpr uint32_t kTownBuilding = 250;
    EXPECT_TRUE(Session().AttachUnit(owner, kTownBuilding, kCountingHouse, 100));
    kaRenderableUnit* unit = Session().FindUnit(kCountingHouse);
    EXPECT_NE(unit, nullptr);
    return *unit;
}

void UnitShow::LookAt(UnitCell cell) {
    wkICamera* camera = device->GetCamera();
    // A cell is 10 world units wide: cell {20, 20} lies at 200, 200.
    const float x = cell.x * 10.0f, z = cell.y * 10.0f;
    camera->SetAutoTilt(false);
    camera->SetAngles({kSteepPitch, 0.0f}, 1);
    camera->SetPosition({x, kCameraHeight, z}, 0);
    camera->LookAt(x, z);
}

void UnitShow::Frame(double seconds) {
    // The clock moves first so that both updates see the new time. They run even when no frame can
    // be drawn.
    core->GetTimer()->Advance(seconds);
    application->Update();
    Session().Update();
    if (device->BeginFrame(0) == kDeviceOk) {
        Session().Render();
        device->GetEffectManager()->Draw();
        device->EndFrame();
    }
}

float UnitShow::Listen(double seconds) {
    if (!speakers)
        return 0.0f;
    // At 44100 samples a second, 0.2 seconds ask for 8820. Without speakers or samples the level
    // is 0.
    const std::vector<float> samples = speakers->Render(static_cast<uint32_t>(seconds * kSampleRate));
    double sum = 0.0;
    for (float sample : samples)
        sum += double{sample} * sample;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

} // namespace Tests
