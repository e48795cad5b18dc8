// The head-up display in a running game against the real server, on a hand-set clock and the shipped
// layout: the values that the server sends, the cooldown bar, the minimap with its pings, and the chat
// line of a networked game with the channel that its key chose.
#include "Tests/Game/Client/Abilities/AbilityGame.h"

#include "Engine/Api/UI/IMiniMap.h"
#include "Engine/Api/UI/IProgressBar.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIKeyboard.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/ChatMessageInput.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "HudGameServer.h"
#include "Stockpile/Scripting.h"

#include <boost/format.hpp>

#include <cmath>

namespace Tests {
namespace {

using WK_UI::IWindow;

constexpr uint32_t kLeftShift = 42;
constexpr uint32_t kEnter = 28;

class HudGame : public AbilityGame {
protected:
    // Asked for anew at each use, because loading the in-game interface again replaces the
    // display.
    WK_UI::MainIngameWnd& Display() const { return *application->GetGameUI()->GetMainWindow(); }
    IWindow& Control(const std::string& name) const {
        IWindow* found = Display().GetWindow()->FindChild(name);
        if (!found)
            throw std::runtime_error("the display has no " + name);
        return *found;
    }
    static bool Visible(const IWindow& window) { return window.GetProperty(WK_UI::kPropertyVisible) == 1; }
    // The selection, as a click on the unit makes it.
    void Select(uint32_t id) {
        Session().ClearSelection();
        Session().SelectUnitById(id);
        // Announces the selection made above; the two frames after it give the display time to
        // fill in the unit's values.
        Session().NotifySelectionChanged();
        Frames(2);
    }
    WK_UI::IMiniMap& MiniMap() const { return *Display().GetMiniMap(); }
    // Compares the coordinates exactly, so the unit must stand where it stood when the markers
    // were made. The result points into the minimap's own list and should be used before further
    // frames run; it is null for a unit without a marker.
    const WK_UI::MiniMapMarker* MarkerAt(const kaRenderableUnit& unit) const {
        const wkPoint3 at = unit.GetEntityPosition();
        for (const WK_UI::MiniMapMarker& marker : MiniMap().GetMiniMapData().markers)
            if (marker.x == at.x && marker.z == at.z)
                return &marker;
        return nullptr;
    }
};

TEST_F(HudGame, TheResourcesAndTheShownUnitsValuesFollowTheServer) {
    // The fraction is cut off in the display: 2345.6 reads as 2345.
    SetMoney(Own(), 2345.6f);
    EXPECT_TRUE(FramesUntil([&] { return Control("MoneyValue").GetText() == "2345"; }))
        << Control("MoneyValue").GetText();

    const uint32_t soldier = Place("Soldier", Own(), {40, 96});
    ASSERT_TRUE(FramesUntil([&] { return Shown(soldier) != nullptr; }));
    Select(soldier);
    const auto full = static_cast<int>(Shown(soldier)->GetTemplate()->hitPoints);
    EXPECT_EQ(Control("HP").GetText(), (boost::format("%1%/%1%") % full).str());
    // Leaves the soldier 37.2 hit points, which the display shows as 38. Unlike the money, hit
    // points are rounded up.
    WoundServerUnit(soldier, static_cast<float>(full) - 37.2f);
    EXPECT_TRUE(FramesUntil([&] {
        return Control("HP").GetText() == (boost::format("38/%1%") % full).str();
    })) << Control("HP").GetText();
}

TEST_F(HudGame, ACooldownBarIsHalfFullAtHalfTime) {
    const uint32_t medic = Place("Medic", Own(), {40, 96});
    const uint32_t soldier = Place("Soldier", Own(), {42, 96});
    ASSERT_TRUE(FramesUntil([&] { return Shown(medic) && Shown(soldier); }));
    // Gives the heal a wounded target.
    WoundServerUnit(soldier, 20.0f);
    Select(medic);
    // The place of the ability in the unit's list decides its slot, so index 0 is what makes
    // AbilitySlot0 the right one to look at.
    ASSERT_EQ(Shown(medic)->abilityNames.IndexOf("Heal"), 0);
    auto& bar = dynamic_cast<WK_UI::IProgressBar&>(*Control("AbilitySlot0").FindChild("CoolDown"));
    const wkClientUnitAbility& heal = *Shown(medic)->FindAbility("Heal");
    ASSERT_TRUE(Use(medic, "Heal", soldier));
    // The start has to be awaited first. Before the heal begins the time left is 0, which would
    // already satisfy the wait for half of it.
    ASSERT_TRUE(FramesUntil([&] { return heal.cooldownLeft > 0; })) << "the heal has begun";
    ASSERT_TRUE(FramesUntil([&] { return heal.cooldownLeft <= heal.cooltime / 2; }, 400));
    // One more frame lets the bar take up the value that ended the wait. Frames come in steps, so
    // the time may be slightly past the half, hence the tolerance of 0.02.
    Frame();
    EXPECT_TRUE(Visible(bar));
    EXPECT_NEAR(static_cast<float>(bar.GetPosition()) / bar.GetRange(), 0.5f, 0.02f);
}

TEST_F(HudGame, TheMinimapMarksTheUnitsInTheirOwnersColoursAndPingsAnAttackOutOfSight) {
    UnitCell street;
    // The call also sets street, the cell on which the soldier is then placed, with the thug two
    // cells beside him.
    const uint32_t house = TakeTownHouse(Own(), 0, street);
    const uint32_t soldier = Place("Soldier", Own(), street);
    const uint32_t thug = Place("Thug", Other(), {static_cast<int16_t>(street.x + 2), street.y});
    ASSERT_TRUE(FramesUntil([&] { return Shown(house) && Shown(soldier) && Shown(thug); }));
    Frames(5);
    // The ground is the map's picture, under the fog of war of the local side.
    const WK_UI::MiniMapImage& ground = MiniMap().GetMiniMapData().image;
    EXPECT_FALSE(ground.map.image.empty());
    EXPECT_GT(ground.mapSize.width, 0u);
    EXPECT_EQ(ground.fog, clientCore->GetWorld());
    const WK_UI::MiniMapMarker* own = MarkerAt(*Shown(soldier));
    const WK_UI::MiniMapMarker* enemy = MarkerAt(*Shown(thug));
    const WK_UI::MiniMapMarker* building = MarkerAt(*Shown(house));
    ASSERT_TRUE(own && enemy && building);
    // The test map's colours of the two sides, opaque.
    EXPECT_EQ(own->colour, 0xFF87CEEBu);
    EXPECT_EQ(enemy->colour, 0xFFB01020u);
    EXPECT_EQ(own->size, 1.0f);
    EXPECT_EQ(building->size, 3.0f);
    EXPECT_EQ(building->kind, WK_UI::kMarkerBuilding);
    // Static units of side 0 belong to no player and must be left off the minimap, unlike the
    // house taken over above.
    for (const auto& [id, unit] : Session().GetUnits()) {
        if (unit->IsStatic() && unit->GetSide() == 0) {
            EXPECT_EQ(MarkerAt(*unit), nullptr) << "a town building of nobody's";
        }
    }

    // The camera looks far away while the thug opens fire on the soldier.
    clientCore->GetGraphicsDevice()->GetCamera()->LookAt(street.x * 10.0f + 1500.0f, street.y * 10.0f);
    // Without this check a ping from earlier would end the wait below before the shot had any part
    // in it.
    ASSERT_EQ(MiniMap().GetPingCount(), 0u);
    OrderShot(Server(), thug, soldier);
    EXPECT_TRUE(FramesUntil([&] { return MiniMap().GetPingCount() > 0; })) << "the minimap shows where";
}

TEST_F(HudGame, TheChatLineGoesToEverybodyWithShiftAndToTheAlliesWithout) {
    application->SetGameMode(clMain::GameJoined);
    // The script file defines the bindings and game_bind() puts them in force; the Enter presses
    // below open the chat line through them.
    ASSERT_TRUE(Scripting::DoFile(Scripting::GetMainState(), "input.cfg"));
    ASSERT_TRUE(Scripting::DoString(Scripting::GetMainState(), "game_bind()", true));
    wkIKeyboard& keys = *clientCore->GetKeyboard();
    wkIWindowManager& windows = *clientCore->GetWindowManager();
    IWindow& line = Control("ChatMessage");
    // Looks through the chat packets that the other player received. The text follows one leading
    // byte, which is read to get past it, and the comparison is for the whole text.
    const auto heard = [&](const std::string& text) {
        for (const auto& received : other->Of(PackChat)) {
            kaNetPacket chat = received.Packet();
            chat.ReadU8();
            if (chat.ReadString() == text)
                return true;
        }
        return false;
    };
    // Looks for the text anywhere in the local screen messages, since a message may hold more than
    // what was typed.
    const auto own = [&](const std::string& text) {
        for (const clScreenMessage& message : Session().GetScreenMessages())
            if (message.text.find(text) != std::string::npos)
                return true;
        return false;
    };

    // Shift must be down before Enter is pressed, as the channel is chosen at that press. Both
    // keys are up again before the frame runs.
    keys.OnKey(kLeftShift, true);
    keys.OnKey(kEnter, true);
    keys.OnKey(kEnter, false);
    keys.OnKey(kLeftShift, false);
    Frame();
    ASSERT_TRUE(Visible(line));
    EXPECT_TRUE(Visible(Control("ChatToAll")));
    EXPECT_FALSE(Visible(Control("ChatToAllies")));
    // With the line open, typing and Enter go to the window manager instead of the keyboard that
    // the bindings listen to.
    EXPECT_TRUE(windows.OnText("hello everybody"));
    EXPECT_TRUE(windows.OnKey(kEnter, false, false)) << "Enter in the line sends it";
    EXPECT_FALSE(Visible(line));
    EXPECT_TRUE(FramesUntil([&] { return heard("hello everybody"); })) << "the other side hears it";

    keys.OnKey(kEnter, true);
    keys.OnKey(kEnter, false);
    Frame();
    ASSERT_TRUE(Visible(line)) << "the game's keys work again once the line has closed";
    EXPECT_TRUE(Visible(Control("ChatToAllies")));
    EXPECT_FALSE(Visible(Control("ChatToAll")));
    windows.OnText("just us");
    // A click on the map takes the focus away, which sends the line as well.
    windows.OnMouseButton(kMousePrimary, true, 500, 300);
    windows.OnMouseButton(kMousePrimary, false, 500, 300);
    EXPECT_FALSE(Visible(line));
    EXPECT_TRUE(FramesUntil([&] { return own("just us"); })) << "the own side hears it";
    // Checked after the own side has shown the message. Any earlier, silence on the other side
    // would prove nothing.
    EXPECT_FALSE(heard("just us")) << "the other side does not";

    // The key pressed again without Shift sends on the channel of that press.
    WK_UI::ChatMessageInput& chat = *Display().GetChatInput();
    // The argument chooses the channel, true for everybody. Show() on an open line closes and
    // sends it, so the line opened for everybody goes out to the allies by the second call.
    chat.Show(true);
    windows.OnText("from a second press");
    chat.Show(false);
    EXPECT_EQ(chat.GetMode(), WK_UI::ChatMessageInput::kChatAllies);
    EXPECT_TRUE(FramesUntil([&] { return own("from a second press"); }));
    EXPECT_FALSE(heard("from a second press"));

    // An empty line closes without a word.
    const size_t before = other->Count(PackChat);
    chat.Show(true);
    chat.Show(true);
    EXPECT_FALSE(Visible(line));
    Frames(5);
    EXPECT_EQ(other->Count(PackChat), before);
}

TEST_F(HudGame, InANetworkedGameTheScoreShowsTheLeaderThePointsAndTheTimeLeft) {
    application->SetGameMode(clMain::GameJoined);
    // The display of the next map registers the score window for the kind of game now running.
    ASSERT_TRUE(application->GetGameUI()->LoadInGameUI());
    Display().Show();
    Frame();
    ASSERT_TRUE(Visible(Control("ScoreWindow")));
    // These are the values before any score or timer has come from the server.
    EXPECT_EQ(Control("Leader").GetText(), "Even");
    EXPECT_EQ(Control("Score").GetText(), "0");
    EXPECT_EQ(Control("TimeLeft").GetText(), "No Limit");

    struct Case {
        int32_t balance;
        const char* leader;
        const char* points;
    };
    // The program plays the good side.
    for (const Case& c : {Case{150, "Good", "150"}, Case{-20, "Evil", "20"}, Case{0, "Even", "0"}}) {
        // The sign picks the leader and the points are shown without it, so -20 reads "Evil" and
        // "20". The zero comes last to prove that the display returns to "Even" after a leader was
        // shown.
        SendSideScore(Server(), OwnSlot(), c.balance);
        EXPECT_TRUE(FramesUntil([&] { return Control("Leader").GetText() == c.leader; })) << c.balance;
        EXPECT_EQ(Control("Score").GetText(), c.points);
    }
    // 3725 seconds are 62 minutes and 5 seconds, and the minutes are not turned into hours. The
    // last digit is left out of the comparison because the clock runs on while the test waits.
    StartTimeLimit(Own(), 3725);
    EXPECT_TRUE(FramesUntil([&] { return Control("TimeLeft").GetText().starts_with("62:0"); }))
        << Control("TimeLeft").GetText();
}

} // namespace
} // namespace Tests
