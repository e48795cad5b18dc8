/*
 * Builds a running client in the middle of a mission and lets a test act as both the player and
 * the server. SetUp makes the core, the application and a network client joined to the scripted
 * far end, then enters the first mission. Input goes through the window manager, and Frames moves
 * the clock and updates session, windows and interface. What the client sends collects in one
 * shared backlog, from which the typed Take methods remove their own kind and put the rest back.
 * The accessors dereference the application, so they need a finished SetUp.
 */
#include "MissionFixture.h"

#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Audio/wkAudioDevice.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Common/Net/PacketType.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <cstring>

namespace Tests {

namespace {

constexpr uint32_t kSampleRate = 44100;
constexpr uint8_t kLocalSlot = 1;
constexpr uint8_t kGoodSide = 1;
// A frame: u16 length, u16 type, then the payload.
constexpr size_t kHeader = 4;
// Longer than the network client's read interval, in seconds.
constexpr double kReadInterval = 0.01;

// The type follows the two-byte length, hence offset 2. The copy avoids an unaligned read; the
// frame must hold at least the four header bytes.
uint16_t TypeOf(const std::vector<uint8_t>& frame) {
    uint16_t type = 0;
    std::memcpy(&type, frame.data() + 2, sizeof type);
    return type;
}

// The offset counts from the start of the frame, header included, so the first payload byte is at
// 4. The caller must make sure that four bytes follow it.
uint32_t U32At(const std::vector<uint8_t>& frame, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, frame.data() + at, sizeof value);
    return value;
}

} // namespace

void MissionFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    core = std::make_unique<wkCore>(wkCore::Folders{Folders::DataFolder(), Folders::UserFolder()});
    // The global is set before the application is built and cleared in TearDown only after the
    // application is gone.
    g_core = core.get();
    core->InitSound(wkAudioDevice::OpenLoopback(kSampleRate));
    wkIGraphicsDevice* device = core->CreateGraphicsDevice(wkDeviceSettings{1024, 768, false, true}, error);
    ASSERT_NE(device, nullptr) << error;
    core->GetTimer()->Hold();
    application = std::make_unique<clMain>("");
    g_main = application.get();
    ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
    ASSERT_TRUE(application->PreloadResources());
    net = std::make_unique<clClientNet>(Session(), *core);
    // The far end is a member of the fixture, so it outlives the network client, which TearDown
    // destroys.
    ASSERT_TRUE(net->ConnectLocal(far));
    net->SetState(ClientNetState::InGame);
    EnterMission(kFirstMission);
}

// Takes things down in the reverse order of SetUp. The session lets go of its plain pointer to the
// network client before that object is destroyed.
void MissionFixture::TearDown() {
    // A fatal assertion in SetUp still leads here, possibly before the application exists;
    // resetting the empty pointers is harmless.
    if (application)
        Session().SetNetworkClient(nullptr);
    net.reset();
    g_main = nullptr;
    application.reset();
    g_core = nullptr;
    core.reset();
}

// Can be called again for another map, because it uses the network client that SetUp connected and
// loads the layout itself.
void MissionFixture::EnterMission(const std::string& map) {
    clClientHandler& session = Session();
    session.SetNetworkClient(net.get());
    session.SetLocalSlot(kLocalSlot);
    session.AddPlayer(kLocalSlot, kGoodSide, "Ada", 0);
    session.SetMapFileName(map);
    Interface().LoadInGameUI();
    Interface().GetMainWindow()->Show();
    // The server asks for the interface's events, as the missions do; the step's tick applies it.
    far.Send(Frame(PackRequestClientEvents).U8(1));
    far.Send(Frame(PackTick));
    core->GetTimer()->Advance(kReadInterval);
    net->Update();
    // Throws away what the client sent while entering, so that a test does not count it. Frames
    // already moved to the backlog are not touched.
    far.Take();
}

clClientHandler& MissionFixture::Session() const {
    return *application->GetClientHandler();
}

WK_UI::GameUI& MissionFixture::Interface() const {
    return *application->GetGameUI();
}

// A layout that has no root window ends in the same exception as a missing name, so callers can
// use the reference without a check.
WK_UI::IWindow& MissionFixture::Control(const std::string& name) const {
    WK_UI::IWindow* root = Interface().GetMainWindow()->GetWindow();
    WK_UI::IWindow* found = root ? root->FindChild(name) : nullptr;
    if (!found)
        throw std::runtime_error("the in-game layout has no " + name);
    return *found;
}

bool MissionFixture::Shown(const WK_UI::IWindow& window) {
    return window.GetProperty(WK_UI::kPropertyVisible) != 0;
}

void MissionFixture::Frames(int count, int32_t ms) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the updates, so all three work with the new time. The default of
        // 16 ms advances it by 0.016 s.
        core->GetTimer()->Advance(ms / 1000.0);
        Session().Update();
        core->GetWindowManager()->Update();
        core->GetWindowManager()->PostUpdate();
        Interface().Update();
    }
}

// The middle uses whole-number division: a window at x 40 with width 101 is clicked at 90. Press
// and release are sent separately, so the release goes out even if the press was not taken.
bool MissionFixture::Click(const WK_UI::IWindow& window) {
    const WK_UI::Rect rect = window.GetScreenRect();
    const int32_t x = rect.x + rect.width / 2;
    const int32_t y = rect.y + rect.height / 2;
    wkIWindowManager& manager = *core->GetWindowManager();
    manager.OnMouseMove(x, y);
    const bool down = manager.OnMouseButton(kMousePrimary, true, x, y);
    const bool up = manager.OnMouseButton(kMousePrimary, false, x, y);
    // Puts a second of clock time between this click and the next input.
    core->GetTimer()->Advance(1.0);
    return down && up;
}

bool MissionFixture::Press(int32_t scanCode) {
    return core->GetWindowManager()->OnKey(scanCode, false, false);
}

// Moves new frames behind those left over from earlier calls and returns a copy. The backlog is
// not emptied here, so a caller must assign the frames it did not use, or the same ones are
// returned again.
std::vector<std::vector<uint8_t>> MissionFixture::TakeFrames() {
    for (auto& frame : far.Take())
        taken.push_back(std::move(frame));
    return taken;
}

// The payload is a one-byte code followed by a four-byte value, so the code is at byte 4 and the
// value at byte 5.
std::vector<MissionFixture::ClientEvent> MissionFixture::TakeClientEvents() {
    std::vector<ClientEvent> events;
    std::vector<std::vector<uint8_t>> rest;
    for (auto& frame : TakeFrames()) {
        if (TypeOf(frame) == PackClientEvent)
            events.push_back({frame[kHeader], U32At(frame, kHeader + 1)});
        else
            rest.push_back(std::move(frame));
    }
    // Frames of other types keep their order and wait for the other Take methods.
    taken = std::move(rest);
    return events;
}

std::vector<uint32_t> MissionFixture::TakeActiveHints(int* lists) {
    std::vector<uint32_t> last;
    int count = 0;
    std::vector<std::vector<uint8_t>> rest;
    for (auto& frame : TakeFrames()) {
        if (TypeOf(frame) != PackActiveHints) {
            rest.push_back(std::move(frame));
            continue;
        }
        ++count;
        // A later list replaces the earlier one. An empty result can mean an empty last list or
        // none at all; the count tells these apart.
        last.clear();
        // The payload opens with the number of ids, and the ids start at byte 8. The third one, i
        // = 2, is read at 4 + 4 + 8 = 16.
        const uint32_t ids = U32At(frame, kHeader);
        for (uint32_t i = 0; i < ids; ++i)
            last.push_back(U32At(frame, kHeader + 4 + 4 * i));
    }
    taken = std::move(rest);
    if (lists)
        *lists = count;
    return last;
}

// Counts and removes the requests, so a second call without new ones returns 0.
int MissionFixture::TakePauseRequests() {
    int count = 0;
    std::vector<std::vector<uint8_t>> rest;
    for (auto& frame : TakeFrames()) {
        if (TypeOf(frame) == PackPauseRequest)
            ++count;
        else
            rest.push_back(std::move(frame));
    }
    taken = std::move(rest);
    return count;
}

} // namespace Tests
