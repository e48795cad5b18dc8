// The lobby of the real application, fed as the network client feeds it: players in any order, chat
// lines, the game's map, and the host's readiness test and start.
#include "MultiplayerFixture.h"

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clPlayerInfo.h"
#include "Game/Client/UI/Menu/Lobby.h"
#include "Game/Client/UI/Menu/Options.h"

namespace Tests {
namespace {

constexpr uint8_t kGood = 1;
constexpr uint8_t kEvil = 2;
constexpr uint8_t kReady = clPlayerInfo::kReadyFlag;
// The two-player test map: one good start, one evil start.
constexpr const char* kDuelMap = "test.xml";

// Feeds the lobby through the session's own calls, with this program as slot 1. The slot decides
// which row can be changed.
class LobbyTest : public MultiplayerMenu {
protected:
    void SetUp() override {
        MultiplayerMenu::SetUp();
        session = application->GetClientHandler();
        ASSERT_NE(session, nullptr);
        session->SetLocalSlot(1);
    }

    WK_UI::IRadioGroup& Players() {
        return dynamic_cast<WK_UI::IRadioGroup&>(LobbyControl("Lobby.PlayersList"));
    }
    WK_UI::IWindow& Row(int32_t index) { return *Players().GetRow(index); }
    // A row has an enabled and a disabled set that contain controls of the same name, so the
    // lookup must go through the set first. Both names must exist, as the results are dereferenced
    // unchecked.
    static WK_UI::IWindow& In(WK_UI::IWindow& row, const char* set, const char* name) {
        return *row.FindChild(set)->FindChild(name);
    }

    clClientHandler* session = nullptr;
};

TEST_F(LobbyTest, RowsComeInSlotOrderAndOnlyTheLocalOneCanBeChanged) {
    // The slots arrive as 9, 3, 0 and 1 and must be listed as 1, 3 and 9, which puts the local
    // player in row 0.
    session->AddPlayer(9, kEvil, "Ivo", kReady);
    session->AddPlayer(3, kEvil, "Cato", kReady);
    session->AddPlayer(0, 0, "", 0);
    session->AddPlayer(1, kGood, "Ana", 0);

    ASSERT_EQ(Players().GetRowCount(), 3) << "slot 0, the population, is never listed";
    struct Expected {
        const char* name;
        uint32_t colour;
        const char* side;
    };
    const Expected rows[] = {
        {"Ana", 0xFFFF7F00, "Good"}, {"Cato", 0xFF00FF00, "Evil"}, {"Ivo", 0xFFFFFFFF, "Evil"}};
    for (int32_t i = 0; i < 3; ++i) {
        WK_UI::IWindow& name = *Row(i).FindChild("Lobby.Player.Name");
        EXPECT_EQ(name.GetText(), rows[i].name);
        EXPECT_EQ(name.GetTextColor(), rows[i].colour) << rows[i].name;
        // Only row 0 is the local slot, so it shows the enabled set and the others the disabled
        // one.
        const char* set = i == 0 ? "Lobby.Player.EnabledSet" : "Lobby.Player.DisabledSet";
        EXPECT_TRUE(Visible(*Row(i).FindChild(set))) << rows[i].name;
        EXPECT_EQ(In(Row(i), set, "Lobby.Player.Side").GetText(), rows[i].side);
    }
    // The opposite set has to be hidden as well, or a row would show its controls twice.
    EXPECT_FALSE(Visible(*Row(0).FindChild("Lobby.Player.DisabledSet")));
    EXPECT_FALSE(Visible(*Row(1).FindChild("Lobby.Player.EnabledSet")));
    EXPECT_TRUE(Visible(In(Row(1), "Lobby.Player.DisabledSet", "Lobby.Player.Ready")));
    EXPECT_EQ(Players().GetSelection(), 0);

    ASSERT_NE(TheLobby().GetReadyBox(), nullptr);
    // Ana was added without the ready flag, so the box starts empty and the later update has
    // something to change.
    EXPECT_FALSE(TheLobby().GetReadyBox()->IsChecked());
    // The side switch of the local row is a copy of the layout's, with its row and its reaction.
    WK_UI::IRadioGroup* sides = TheLobby().GetSidesList();
    // Checked by fatal assertions first, since the lines below dereference the list and its single
    // row.
    ASSERT_NE(sides, nullptr);
    ASSERT_EQ(sides->GetRowCount(), 1);
    WK_UI::IWindow& sideSwitch = *sides->GetRow(0);
    EXPECT_EQ(sideSwitch.GetText(), "Change");
    EXPECT_NE(dynamic_cast<WK_UI::ICheckBox*>(sideSwitch.FindChild("Lobby.Player.GoodSide")), nullptr);
    EXPECT_EQ(sides->GetSelection(), -1);
    // Adding a slot that is already taken updates its player. The row count confirms it: after one
    // removal two rows are left, not three.
    session->AddPlayer(1, kGood, "Ana", kReady);
    EXPECT_TRUE(TheLobby().GetReadyBox()->IsChecked()) << "the row shows what the server said";

    // Removal goes by slot, not by row: slot 3 was row 1, and Ivo from slot 9 moves up into its
    // place.
    session->RemovePlayer(3);
    EXPECT_EQ(Players().GetRowCount(), 2);
    EXPECT_EQ(Row(1).FindChild("Lobby.Player.Name")->GetText(), "Ivo");
}

TEST_F(LobbyTest, ChatLinesFollowEachOtherAndEnterWithNothingTypedSendsNothing) {
    TheLobby().AppendChatLine("Ana", "ready?");
    TheLobby().AppendChatLine("Cato", "go");
    // The line break stands between the lines, with none after the last.
    EXPECT_EQ(LobbyControl("Lobby.Chat").GetText(), "Ana: ready?\nCato: go");

    auto& input = dynamic_cast<WK_UI::ITextEdit&>(LobbyControl("Lobby.ChatInput"));
    // The last argument is the key: 28 is Enter and 30 a letter key.
    WK_UI::Message enter(WK_UI::kEventShown, -1, 0, 28);
    enter.SetWindow(&input);
    // An answer of 1 means that the key was dealt with, even though there was nothing to send.
    EXPECT_EQ(TheLobby().SendChatMessage(input, enter), 1);
    EXPECT_EQ(input.GetText(), "");

    input.SetText("hello");
    WK_UI::Message letter(WK_UI::kEventShown, -1, 0, 30);
    EXPECT_EQ(TheLobby().SendChatMessage(input, letter), 0) << "other keys are the edit's";
    EXPECT_EQ(TheLobby().SendChatMessage(input, enter), 1);
    // The text would be lost if it were cleared without having been sent, so the same Enter that
    // is taken must leave it in the field.
    EXPECT_EQ(input.GetText(), "hello") << "without a connection the line is kept";

    TheLobby().Clear();
    EXPECT_EQ(LobbyControl("Lobby.Chat").GetText(), "");
}

TEST_F(LobbyTest, TheMapOfTheJoinShowsWithItsPictureAndAnUnknownFileKeepsIt) {
    session->ShowLobbyMap("TEST.XML");
    EXPECT_EQ(TheLobby().GetMap().file, kDuelMap) << "the file is matched without regard to case";
    EXPECT_EQ(LobbyControl("Lobby.MapName").GetText(), TheLobby().GetMap().name);
    EXPECT_EQ(LobbyControl("Lobby.MapDescription").GetText(), TheLobby().GetMap().description);
    WK_UI::IWindow& image = LobbyControl("Lobby.MapImage");
    EXPECT_TRUE(Visible(image));
    // The pointer form of the cast yields null for another kind of render data, so a mismatch is a
    // failed assertion and not an exception.
    const auto* picture = std::any_cast<WK_UI::TextureRenderData>(&image.GetRenderData());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image, TheLobby().GetMap().image);

    // An unknown file must leave the previous map in place and not blank it.
    session->ShowLobbyMap("nowhere.xml");
    EXPECT_EQ(TheLobby().GetMap().file, kDuelMap);

    // Adds a player so that the reset has a row to remove; otherwise the count of 0 would prove
    // nothing.
    session->AddPlayer(1, kGood, "Ana", 0);
    EXPECT_EQ(Fire("Lobby.Reset"), 1);
    EXPECT_EQ(Players().GetRowCount(), 0);
    EXPECT_EQ(TheLobby().GetMap().file, kDuelMap) << "the map and its picture stay";
}

TEST_F(LobbyTest, OnlyTheHostsLobbyWithEveryPlayerReadyAndEachSideFittingMayStart) {
    session->ShowLobbyMap(kDuelMap);
    // The duel map has one start per side, so two good players exceed its good starts although
    // both are ready. The last case repeats the players of the first and differs only in hosting,
    // so the refusal comes from that alone.
    struct Case {
        const char* story;
        bool hosting;
        std::vector<std::pair<uint8_t, uint8_t>> players; // side, flags
        int ready;
    };
    const Case cases[] = {
        {"one ready good, one ready evil", true, {{kGood, kReady}, {kEvil, kReady}}, 1},
        {"two good players on a map with one good start", true, {{kGood, kReady}, {kGood, kReady}}, 0},
        {"a player not ready", true, {{kGood, kReady}, {kEvil, 0}}, 0},
        {"nobody on the evil side", true, {{kGood, kReady}}, 0},
        {"a lobby this program only joined", false, {{kGood, kReady}, {kEvil, kReady}}, 0},
    };
    for (const Case& each : cases) {
        // All cases share one session, so players of the previous case must go first or they would
        // count in this one.
        session->ClearPlayers();
        TheLobby().SetHosting(each.hosting);
        // Numbering starts at 1 because slot 0 is the population and is never listed as a player.
        uint8_t slot = 1;
        for (const auto& [side, flags] : each.players)
            session->AddPlayer(slot++, side, "P", flags);
        EXPECT_EQ(Fire("IsEverybodyReady"), each.ready) << each.story;
    }
}

TEST_F(LobbyTest, TheMenuOfTheWayBackFromAGameShowsNoLobby) {
    // Makes the lobby visible and fills it first, so that the checks after the return to the menu
    // see a real change.
    LobbyControl("Lobby").SetProperty(WK_UI::kPropertyVisible, 1);
    session->AddPlayer(1, kGood, "Ana", kReady);
    TheLobby().AppendChatLine("Ana", "well played");
    ASSERT_TRUE(application->ShowMainMenu());
    EXPECT_FALSE(Visible(LobbyControl("Lobby")));
    EXPECT_EQ(Players().GetRowCount(), 0);
    EXPECT_EQ(LobbyControl("Lobby.Chat").GetText(), "");
}

TEST_F(LobbyTest, AStartOnAJoinedProgramSendsNothingButCountsAsRequested) {
    TheLobby().SetHosting(false);
    // The answer is 1 although this program is not the host, so the return value does not show
    // whether a start went out.
    EXPECT_EQ(Fire("LobbyStartGame"), 1);
    EXPECT_TRUE(TheLobby().IsStartRequested());
    // The request lasts until the lobby is cleared, so a later lobby does not begin with it
    // already set.
    TheLobby().Clear();
    EXPECT_FALSE(TheLobby().IsStartRequested());
}

} // namespace
} // namespace Tests
