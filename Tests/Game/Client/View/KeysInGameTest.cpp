// The keys of the shipped input.cfg in a game that runs for real: the program started on a hidden
// window, a single game on the test map with its server, and key events that come in as the window
// system gives them, through the engine's keyboard and its bindings.
#include "../App/EngineOnDisplay.h"
#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIKeyboard.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Scripting.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Support/PrivateNetwork.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Tests {
namespace {

const bool privateNetwork = UsePrivateNetwork();

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
// The good side's start on the test map gives the player four guardsmen.
constexpr size_t kStartingUnits = 4;
// Presses of one key further apart than the keyboard's double press.
constexpr uint32_t kApartMs = 350;

class KeysInGame : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Tests::OpenEngine(core, device, kWidth, kHeight));
        application = std::make_unique<clMain>("");
        g_main = application.get();
        ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
        ASSERT_TRUE(Scripting::DoFile(Scripting::GetMainState(), "input.cfg"));
        ASSERT_TRUE(application->ShowMainMenu());
        ASSERT_TRUE(application->Update());
        ASSERT_TRUE(application->StartGame(false, clMain::GameSinglePlayer, ""));
        ASSERT_TRUE(FramesUntil([&] {
            return application->GetRendererType() == clMain::RendererGame &&
                   OwnUnits().size() >= kStartingUnits;
        })) << "the game view with the player's first units";
        cheats = Cfg::FindVar<bool>("g_cheats_enabled");
        ASSERT_NE(cheats, nullptr);
    }
    void TearDown() override {
        if (cheats)
            cheats->Set(false);
        g_main = nullptr;
        application.reset();
        g_core = nullptr;
    }

    clClientHandler& Session() const { return *application->GetClientHandler(); }

    std::vector<uint32_t> OwnUnits() const {
        std::vector<uint32_t> own;
        if (clClientHandler* session = application->GetClientHandler())
            for (const auto& [id, unit] : session->GetUnits())
                if (unit->GetOwner() == session->GetLocalSlot())
                    own.push_back(id);
        return own;
    }
    std::vector<uint32_t> Selection() const { return Session().GetSelection(); }
    std::string LeadingKind() const {
        const kaRenderableUnit* leading = Session().GetFirstSelectedUnit();
        return leading ? leading->GetTemplate()->name : "";
    }

    // Frames of the program until the condition holds, or false after a while.
    template <typename Condition>
    bool FramesUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition())
                return true;
            if (!application->Update())
                return condition();
            Platform::Sleep(5);
        }
        return condition();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(application->Update());
    }

    // The keys go down in order and come up in reverse, each half in a frame of its own, as the window
    // reports them; the last is the key, those before it the modifiers.
    void Press(std::initializer_list<SDL_Scancode> keys) {
        Platform::Sleep(kApartMs);
        wkIKeyboard* keyboard = core->GetKeyboard();
        for (const SDL_Scancode key : keys)
            keyboard->OnWindowKey(key, true);
        Frames(1);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            keyboard->OnWindowKey(*key, false);
        Frames(1);
    }
    // Two presses of the key within the keyboard's double press.
    void PressTwice(SDL_Scancode key) {
        Platform::Sleep(kApartMs);
        wkIKeyboard* keyboard = core->GetKeyboard();
        for (int i = 0; i < 2; ++i) {
            keyboard->OnWindowKey(key, true);
            keyboard->OnWindowKey(key, false);
        }
        Frames(1);
    }

    // A unit of the local player that the client alone knows, standing near the start.
    uint32_t Place(uint32_t templateId, NetPoint cell) {
        clUnitCreateInfo info;
        info.owner = Session().GetLocalSlot();
        info.unitId = nextId++;
        info.templateId = templateId;
        info.cell = cell;
        info.health = 100.0f;
        EXPECT_TRUE(Session().CreateUnit(info));
        return info.unitId;
    }

    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    std::unique_ptr<clMain> application;
    Cfg::Var<bool>* cheats = nullptr;
    uint32_t nextId = 60000;
};

TEST_F(KeysInGame, ControlGroupsAreMadeChangedSelectedAndLookedAt) {
    const std::vector<uint32_t> all = OwnUnits();
    Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_A});
    ASSERT_EQ(Selection().size(), all.size()) << "Ctrl+A selects every own unit";
    Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_1});
    const std::vector<uint32_t> groupOne = Selection();

    Session().ClearSelection();
    Session().SelectUnitById(groupOne.back());
    Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_2});
    Press({SDL_SCANCODE_1});
    EXPECT_EQ(Selection(), groupOne) << "1 selects group 1 again";
    Press({SDL_SCANCODE_2});
    EXPECT_EQ(Selection(), std::vector<uint32_t>{groupOne.back()});

    // Alt takes the selection out of a group, Shift adds it.
    Press({SDL_SCANCODE_LALT, SDL_SCANCODE_1});
    Press({SDL_SCANCODE_1});
    EXPECT_EQ(Selection(), std::vector<uint32_t>(groupOne.begin(), groupOne.end() - 1));
    Press({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_2});
    Press({SDL_SCANCODE_2});
    EXPECT_EQ(Selection().size(), groupOne.size());

    // A digit on its own makes no group, and a group never made selects nothing.
    Session().ClearSelection();
    Session().SelectUnitById(groupOne.front());
    Press({SDL_SCANCODE_3});
    Press({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_3});
    EXPECT_EQ(Session().GetGroups().GetCount(), 2u);
    EXPECT_EQ(Selection(), std::vector<uint32_t>{groupOne.front()});

    // The digit twice looks at the group's leading unit, from wherever the camera was.
    Press({SDL_SCANCODE_1});
    wkICamera* camera = device->GetCamera();
    camera->SetPosition({1500.0f, 300.0f, 1500.0f}, 0);
    PressTwice(SDL_SCANCODE_1);
    const wkPoint3 leading = Session().GetFirstSelectedUnit()->GetEntityPosition();
    const wkPoint3 eye = camera->GetPosition();
    EXPECT_LT(std::hypot(eye.x - leading.x, eye.z - leading.z), 600.0f)
        << "the camera came to the group: " << eye.x << " " << eye.z;
}

TEST_F(KeysInGame, TabHandsTheLeadToEachKindInTurnAndTheKindKeysCycleThroughTheirUnits) {
    constexpr uint32_t kBuilder = 11, kPreacher = 19, kSinger = 22;
    const uint32_t preachers[] = {Place(kPreacher, {36, 60}), Place(kPreacher, {38, 60})};
    const uint32_t builder = Place(kBuilder, {36, 62});
    const uint32_t singer = Place(kSinger, {38, 62});
    Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_A});
    ASSERT_EQ(Selection().size(), OwnUnits().size());

    const std::string first = LeadingKind();
    std::vector<std::string> leads;
    for (int kind = 0; kind < 4; ++kind) {
        Press({SDL_SCANCODE_TAB});
        leads.push_back(LeadingKind());
    }
    EXPECT_EQ(leads.back(), first) << "four kinds: the fourth Tab gives the lead back";
    std::sort(leads.begin(), leads.end());
    EXPECT_EQ(std::unique(leads.begin(), leads.end()), leads.end()) << "each Tab, another kind";
    EXPECT_EQ(Selection().size(), OwnUnits().size()) << "Tab keeps the selection";

    // With both preachers selected, the recruiter key goes on from the first of them.
    struct Case {
        SDL_Scancode key;
        std::vector<uint32_t> selected;
    } const cases[] = {
        {SDL_SCANCODE_R, {preachers[1]}}, {SDL_SCANCODE_R, {preachers[0]}}, {SDL_SCANCODE_R, {preachers[1]}},
        {SDL_SCANCODE_B, {builder}},      {SDL_SCANCODE_N, {singer}},
    };
    for (const Case& c : cases) {
        Press({c.key});
        EXPECT_EQ(Selection(), c.selected) << SDL_GetScancodeName(c.key);
    }
}

TEST_F(KeysInGame, TheSpeedKeysNeedCheatsAndPauseDoesNot) {
    const auto speedBecomes = [&](double speed) {
        return FramesUntil([&] { return std::abs(application->GetGameSpeed() - speed) < 1e-6; });
    };
    Press({SDL_SCANCODE_EQUALS});
    Frames(30);
    EXPECT_EQ(application->GetGameSpeed(), 1.0) << "no cheats: the server is not asked";

    ASSERT_TRUE(cheats->Set(true));
    Press({SDL_SCANCODE_EQUALS});
    EXPECT_TRUE(speedBecomes(1.25));
    Press({SDL_SCANCODE_MINUS});
    EXPECT_TRUE(speedBecomes(1.0));
    Press({SDL_SCANCODE_MINUS});
    EXPECT_TRUE(speedBecomes(0.8));

    Press({SDL_SCANCODE_P});
    EXPECT_TRUE(speedBecomes(0.0)) << "P pauses";
    Press({SDL_SCANCODE_EQUALS});
    Frames(30);
    EXPECT_EQ(application->GetGameSpeed(), 0.0) << "a paused game keeps its pause";
    Press({SDL_SCANCODE_PAUSE});
    EXPECT_TRUE(speedBecomes(0.8)) << "Pause lets it go on at the speed it had";
    Press({SDL_SCANCODE_BACKSLASH});
    EXPECT_TRUE(speedBecomes(1.0)) << "normal speed";

    // A quick save pauses quietly while the file is written and goes on after it; the pause key
    // still pauses afterwards.
    cheats->Set(false);
    const auto before = std::chrono::steady_clock::now();
    Press({SDL_SCANCODE_F11});
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
    Frames(10);
    EXPECT_EQ(application->GetGameSpeed(), 1.0);
    Press({SDL_SCANCODE_P});
    EXPECT_TRUE(speedBecomes(0.0));
}

TEST_F(KeysInGame, ShiftWithEndAndPageDownStartsRainAndSnowAndWithHomeAndPageUpStopsThem) {
    wkIEffectManager* effects = device->GetEffectManager();
    ASSERT_EQ(effects->Find("Rain"), kNoEffect);
    Press({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_END});
    EXPECT_NE(effects->Find("Rain"), kNoEffect);
    Press({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_PAGEDOWN});
    EXPECT_NE(effects->Find("Snow"), kNoEffect);
    Press({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_HOME});
    EXPECT_EQ(effects->Find("Rain"), kNoEffect);
    EXPECT_NE(effects->Find("Snow"), kNoEffect) << "the snow goes on";
    Press({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_PAGEUP});
    EXPECT_EQ(effects->Find("Snow"), kNoEffect);

    // End alone is the camera's stop, not the weather's.
    Press({SDL_SCANCODE_END});
    EXPECT_EQ(effects->Find("Rain"), kNoEffect);
}

// Records each run of a reaction of the interface: its name, window and first parameter.
struct ReactionRun {
    std::string name;
    WK_UI::IWindow* window;
    int32_t param1;
    bool operator==(const ReactionRun&) const = default;
};

class RecordedReaction : public WK_UI::IEventReaction {
public:
    RecordedReaction(std::string name, std::vector<ReactionRun>& runs)
        : IEventReaction(std::move(name)), runs(runs) {}
    int Execute(WK_UI::IWindow& window, WK_UI::Message& message) override {
        runs.push_back({name, &window, message.param1});
        return 1;
    }

private:
    std::vector<ReactionRun>& runs;
};

TEST_F(KeysInGame, TheOrderKeysRunTheOrderReactionsOfTheInGameWindow) {
    std::vector<ReactionRun> runs;
    for (const char* name : {"UnitAttack", "UnitMove", "UnitPatrol", "UnitFollow", "UnitLeaveAll"})
        core->GetReactionRegistry()->Register(new RecordedReaction(name, runs));
    for (const SDL_Scancode key :
         {SDL_SCANCODE_A, SDL_SCANCODE_M, SDL_SCANCODE_X, SDL_SCANCODE_F, SDL_SCANCODE_L})
        Press({key});
    WK_UI::IWindow* hud = application->GetGameUI()->GetMainWindow()->GetWindow();
    const std::vector<ReactionRun> expected = {
        {"UnitAttack", hud, -1}, {"UnitMove", hud, -1},     {"UnitPatrol", hud, -1},
        {"UnitFollow", hud, -1}, {"UnitLeaveAll", hud, -1},
    };
    EXPECT_EQ(runs, expected);
}

TEST_F(KeysInGame, AnAbilityKeyUsesTheAbilityOfItsSlotAndNothingWithoutOne) {
    std::vector<ReactionRun> runs;
    core->GetReactionRegistry()->Register(new RecordedReaction("UseSpecialAbility", runs));
    // The test sets the slots itself, not the layout's command bar.
    WK_UI::GameUI& ui = *application->GetGameUI();
    ui.abilitySlotIds.Clear();
    Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_A});
    Press({SDL_SCANCODE_F1});
    EXPECT_TRUE(runs.empty()) << "no ability slot: nothing is used";

    WK_UI::IWindow* hud = ui.GetMainWindow()->GetWindow();
    ASSERT_GT(hud->GetChildCount(), 0u);
    WK_UI::IWindow* slot = hud->GetChild(0);
    ASSERT_GE(ui.abilitySlotIds.PushBack(slot->GetId()), 0);
    Press({SDL_SCANCODE_F2});
    EXPECT_TRUE(runs.empty()) << "one slot: the second key has none";
    Press({SDL_SCANCODE_F1});
    EXPECT_EQ(runs, (std::vector<ReactionRun>{{"UseSpecialAbility", slot, -1}}));
}

TEST_F(KeysInGame, TheWinningCheatEndsTheGameOnlyWithCheats) {
    clClientNet* net = application->GetConnectionManager()->GetNetworkClient();
    Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_F4});
    EXPECT_EQ(net->GetState(), ClientNetState::InGame);
    ASSERT_TRUE(cheats->Set(true));
    Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_F4});
    EXPECT_EQ(net->GetState(), ClientNetState::InLobby);
}

} // namespace
} // namespace Tests
