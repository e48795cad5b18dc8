// A shipped mission on the real server with one player at the far end of a connection, who sees only what
// the server tells it and sends only the requests that the program sends. The test turns the ticks.
#pragma once

#include "Stockpile/Log.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Server/ServerTest.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Tests {

class MissionPlayer : public ServerTest {
protected:
    // Ten ticks to a second of game time.
    static constexpr int kTicksPerSecond = 10;

    explicit MissionPlayer(const char* map) {
        options.map = map;
        options.localGame = true;
    }

    struct Seen {
        uint32_t id;
        NetPoint cell;
    };

    // Slot 0 is the population's before anybody joins, as in the program's own server thread; the
    // map's scripted sides take the slots after the players.
    void TakePopulationSlot();
    // Joins the single-player game, which starts at once, and lets its first second pass.
    void Begin();
    // The player's units that the server created and has not removed, where they were created.
    std::vector<Seen> OwnUnits() const { return UnitsOf(static_cast<uint8_t>(player->GetId()), false); }
    // The units of the player that the server ever showed, removed ones too, or only those still there.
    std::vector<Seen> UnitsOf(uint8_t owner, bool removedToo) const;
    // The result that the server sent: 1 won, 0 lost; nothing while the game goes on.
    std::optional<uint8_t> Result() const;
    // Plays on until the game is over or the seconds of game time have passed.
    std::optional<uint8_t> PlayFor(int seconds);
    // Sends every own unit to the cell.
    void SendAllTo(NetPoint cell);
    // Sends the units to the cell, fighting whoever they meet on the way when `attack` is set, as a
    // move order with the attack modifier does.
    void SendTo(const std::vector<Seen>& units, NetPoint cell, bool attack);
    // Switches the units' aggressive stance and their automatic abilities on, as the command bar's two
    // toggles do: a soldier then shoots at an enemy in view, and a medic heals on its own.
    void MakeReady(const std::vector<Seen>& units);
    // The own units of one template, or of every other template.
    std::vector<Seen> OwnOf(const std::string& templateName, bool others = false) const;
    // Plays on for the seconds of game time, or until the game is over, as a player who keeps an eye on
    // the place: once a second every own unit but the medics that stands idle is ordered to attack the
    // enemy nearest to it within `reach` cells of the place. With a `fallback` cell, a wounded unit
    // walks there instead, to the medic, until it is healed.
    std::optional<uint8_t> DefendFor(NetPoint place, int reach, int seconds);
    // Defends the place until the text is shown once more or the game is over; true when the text came.
    bool DefendUntilShown(NetPoint place, int reach, uint32_t text, int seconds);
    // How often the server showed the player the text.
    size_t TimesShown(uint32_t text) const;
    // Plays on until the text is shown once more or the game is over, at most the seconds of game time;
    // true when the text came.
    bool PlayUntilShown(uint32_t text, int seconds);
    // Seconds of game time since the game began.
    double GameSeconds() const { return Ticks() / static_cast<double>(kTicksPerSecond); }
    // Plays on until `done` holds, the game is over or the seconds of game time have passed; whether
    // `done` held.
    bool PlayUntil(const std::function<bool()>& done, int seconds);
    // The number key on the keypad with Shift, as the program reports it to the scripts.
    void PressNumpad(uint8_t digit);
    // An interface event as the program reports it to the scripts: the camera scrolled at an edge,
    // turned or moved along its view, or a unit was selected.
    enum ClientEvent : uint8_t { CameraScrolled = 1, CameraTurned = 2, CameraMoved = 3, UnitSelected = 4 };
    void Report(ClientEvent event, uint32_t unitId = 0xFFFFFFFFu);
    // The orders of the command bar and of a right click on a unit.
    void Upgrade(uint32_t unitId, uint32_t choice);
    void Train(uint32_t buildingId, uint32_t choice);
    void UseAbility(uint32_t unitId, const std::string& ability, uint32_t targetId);
    void Attack(uint32_t unitId, uint32_t targetId);
    // A right click on an own building or vehicle with the unit selected.
    void Enter(uint32_t unitId, uint32_t targetId);
    // The ids of the units of that template and side that the server holds now, whoever owns them, in
    // id order: what the player would find on the screen.
    std::vector<uint32_t> UnitsNow(const std::string& name, uint8_t side) const;
    // The ids of the texts that the server showed the player, in order.
    std::vector<uint32_t> Texts() const;
    bool Shown(uint32_t text) const;
    // The states that the server set the objective to, in order: 1 done, 2 failed.
    std::vector<uint8_t> ObjectiveStates(uint32_t id) const;
    std::vector<LogRecord> ScriptErrors() const { return log.Matching(Log::Error, {"[SCRIPT]"}); }

    // Orders each idle own unit but the medics to attack the enemy nearest to it within `reach` cells of
    // the place.
    void AttackNearest(NetPoint place, int reach);

    std::optional<NetPoint> fallback;
    std::set<uint32_t> resting;
    LogCapture log;
    TestClient* player = nullptr;
};

} // namespace Tests
