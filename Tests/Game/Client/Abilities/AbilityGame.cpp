/*
 * Runs the server and the program in one process and in step. SetUp opens the engine with a held
 * clock, starts the application and then takes both players through the lobby into the game. From
 * there Frame drives everything: server tick, clock, network client, application, in that order.
 * The session belongs to the application but holds a plain pointer to the network client that the
 * fixture owns, which is what fixes the order of TearDown.
 */
#include "AbilityGame.h"

#include "../App/EngineOnDisplay.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkITimer.h"
#include "Engine/Api/wkIWorld.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

namespace Tests {

// The interface of the program, which keeps a copy of every cooldown event posted to it.
class RecordingInterface final : public WK_UI::GameUI {
public:
    // The copy is taken before the base class handles the message, and the message still goes on
    // to it, so the real interface behaves as usual.
    void PostMessage(const WK_UI::Message& message) override {
        if (message.type == WK_UI::kGameAbilityCooldown)
            cooldowns.push_back(message);
        GameUI::PostMessage(message);
    }
    std::vector<WK_UI::Message> cooldowns;
};

namespace {

constexpr uint8_t kReadyFlag = 8;

class WatchedProgram final : public clMain {
public:
    WatchedProgram() : clMain("") {}
    RecordingInterface* ui = nullptr;

protected:
    // The caller owns the interface; `ui` is only a view of it and is null until this has run.
    std::unique_ptr<WK_UI::GameUI> MakeGameUI() override {
        auto made = std::make_unique<RecordingInterface>();
        ui = made.get();
        return made;
    }
};

} // namespace

AbilityGame::AbilityGame() = default;
AbilityGame::~AbilityGame() = default;

void AbilityGame::SetUp() {
    ServerTest::SetUp();
    wkIGraphicsDevice* device = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenEngine(clientCore, device, 1024, 768, EngineClock::Held));
    auto program = std::make_unique<WatchedProgram>();
    // The reference stays good after the move below, since only the ownership of the heap object
    // changes hands.
    WatchedProgram& watched = *program;
    application = std::move(program);
    g_main = application.get();
    ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
    ui = watched.ui;
    ASSERT_TRUE(application->PreloadResources());
    JoinTheProgram();
}

// Each request is followed by a server tick and a client update, so that one side has handled it
// before the next goes out: both players are ready before the other one, as host, asks for the
// start. The waits give up after 100 ticks, and the assertions then report the state that was not
// reached.
void AbilityGame::JoinTheProgram() {
    const uint8_t otherSide = programSide == kGoodSide ? kEvilSide : kGoodSide;
    other = &JoinAsHost("Other");
    other->LobbyPlayer(otherSide, kReadyFlag, "Other");
    net = std::make_unique<clClientNet>(Session(), *clientCore);
    Session().SetNetworkClient(net.get());
    ASSERT_TRUE(net->ConnectLocal(Listener()));
    for (int i = 0; i < 100 && net->GetState() != ClientNetState::InLobby; ++i) {
        Tick();
        net->Update();
    }
    ASSERT_EQ(net->GetState(), ClientNetState::InLobby);
    net->SendLobbyPlayer(net->GetLocalPlayerId(), programSide, kReadyFlag, "Program");
    Tick();
    net->Update();
    other->StartGameRequest();
    Tick();
    net->Update();
    StartGame();
    for (int i = 0; i < 100 && net->GetState() != ClientNetState::InGame; ++i) {
        Tick();
        net->Update();
    }
    ASSERT_EQ(net->GetState(), ClientNetState::InGame);
    ASSERT_TRUE(FindPlayers(net->GetLocalPlayerId(), static_cast<uint8_t>(other->GetId())));
    application->SetRenderer(clMain::RendererGame, "");
    Frames(5);
}

void AbilityGame::TearDown() {
    // The session must let go of the network client before it is destroyed. SetUp may have failed
    // early, so the application or its session can be missing.
    if (application && application->GetClientHandler())
        Session().SetNetworkClient(nullptr);
    net.reset();
    application.reset();
    g_main = nullptr;
    g_core = nullptr;
    clientCore.reset();
    ServerTest::TearDown();
}

uint8_t AbilityGame::OwnSlot() const {
    return net->GetLocalPlayerId();
}

kaRenderableUnit* AbilityGame::Shown(uint32_t id) const {
    return Session().FindUnit(id);
}

clClientHandler& AbilityGame::Session() const {
    return *application->GetClientHandler();
}

wkIEffectManager& AbilityGame::Effects() const {
    return *clientCore->GetGraphicsDevice()->GetEffectManager();
}

const std::vector<WK_UI::Message>& AbilityGame::CooldownEvents() const {
    return ui->cooldowns;
}

// The clock is held, so time passes for the program only through this Advance, by exactly the
// length of the server's tick. The packets of that tick are read before the application updates,
// and so show in the same frame.
void AbilityGame::Frame() {
    Tick();
    clientCore->GetTimer()->Advance(kTickSeconds);
    net->Update();
    application->Update();
}

// The condition is tested before the first frame and once more at the end, so it should have no
// side effects. If it already holds, no frame runs.
bool AbilityGame::FramesUntil(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit && !condition(); ++i)
        Frame();
    return condition();
}

// The cell (x, y) lands at index y * width + x; GetVisibility takes the row first.
std::vector<uint16_t> AbilityGame::FogCounters() const {
    const wkMapSize size = Session().GetMap()->GetMap()->GetSize();
    std::vector<uint16_t> counters;
    for (uint32_t y = 0; y < size.height; ++y)
        for (uint32_t x = 0; x < size.width; ++x)
            counters.push_back(Session().GetVisibility(static_cast<int16_t>(y), static_cast<int16_t>(x)));
    return counters;
}

bool AbilityGame::Use(uint32_t unitId, const std::string& ability, uint32_t targetId, UnitCell cell) {
    return Session().RequestUseAbility(ability, targetId, {cell.x, cell.y}, 0, static_cast<int32_t>(unitId));
}

} // namespace Tests
