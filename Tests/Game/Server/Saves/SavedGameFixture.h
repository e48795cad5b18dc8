// A single-player game on the real server, played by a client at the far end of a connection, that the
// test fills with people, orders, abilities, influences, production, items and script state, and saves
// and resumes through the wire as the program does.
#pragma once

#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Server/ServerTest.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tests {

// What a client hands over with its save request.
struct SavedView {
    std::vector<float> camera = {310.5f, 250.0f, 440.25f, 0.9f, 0.125f};
    std::vector<uint32_t> selection;
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> groups;
};

class SavedGameTest : public ServerTest {
protected:
    SavedGameTest() { options.localGame = true; }

    // The host joins the single-player game and it runs.
    TestClient& Play();
    // The client asks for a save, as its program's save dialog does; the server saves in the next tick.
    void RequestSave(TestClient& client, const std::string& name, const SavedView& view = {});
    void SendActiveHints(TestClient& client, const std::vector<uint32_t>& hints);

    svrNetworkPlayer& Host() const;
    // A plain player of the evil side in slot 2, to fight the host.
    svrPlayer& AddEnemy();
    // A unit of the template for the owner, as the game makes one; null when it does not fit there.
    kaServerUnit* Place(const std::string& templateName, svrPlayer& owner, UnitCell cell);
    // Fills the running game: every unit kind of both sides with their abilities started and orders of
    // every command type, every influence, production in a building, carried and player items, script
    // variables, objectives, timers and hints.
    void MakeBusy(TestClient& client, svrPlayer& enemy);
    // The unit of the busy game that patrols with an order of every other command type queued behind.
    int32_t queueKeeper = -1;

    static std::filesystem::path SavePath(const std::string& name);
    static std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
    // The body that the server writes now, without the file's header.
    std::vector<uint8_t> Body();

    // A client connects to a resumed server, which reads the saved game at once.
    TestClient& ConnectLoader();

    LogCapture log;
};

// The header of every saved game: "WKSG" and version 1.
inline const std::vector<uint8_t> kSavedGameHeader = {0x57, 0x4B, 0x53, 0x47, 0x01, 0x00, 0x00, 0x00};

} // namespace Tests
