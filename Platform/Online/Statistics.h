// Game statistics reports. A report is kept in memory while the game runs, its values overwritten by
// every snapshot, and its final form is appended as one text block to a file that the game names
// (in its user folder). Values are written on one line each; line breaks and other control characters
// in them become spaces.
//
//     Platform::Online::StatsConnection stats;
//     if (!stats.Open(folder / "Statistics.txt", "sablecrest", key)) ...
//     stats.NewGame();
//     stats.AddTeam(1, "Good");
//     stats.AddPlayer(1, "Ann");
//     stats.SetPlayerValue(1, "killed", 12);
//     stats.SendFinal();
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Platform::Online {

class StatsConnection {
public:
    // The file must be writable: it is created when missing, never truncated. `secretKey` is held for
    // a statistics service; it is never written to the file.
    bool Open(const std::filesystem::path& file, const std::string& gameName, const std::string& secretKey);
    bool IsOpen() const { return open; }

    // A game in place of the one kept; the values start empty.
    void NewGame();
    bool HasGame() const { return hasGame; }
    void FreeGame();

    void AddTeam(int id, const std::string& name);
    void AddPlayer(int id, const std::string& name);
    void RemovePlayer(int id);
    bool HasPlayer(int id) const { return players.contains(id); }

    void SetServerValue(const std::string& key, const std::string& value);
    void SetPlayerValue(int id, const std::string& key, const std::string& value);
    void SetPlayerValue(int id, const std::string& key, int value);
    void SetPlayerValue(int id, const std::string& key, double value);
    // The kept value, empty when none.
    std::string GetPlayerValue(int id, const std::string& key) const;
    std::string GetServerValue(const std::string& key) const;

    // Appends the game's report; false when there is no game or the file cannot be written.
    bool SendFinal();

private:
    struct Player {
        std::string name;
        std::map<std::string, std::string> values;
    };

    std::filesystem::path file;
    std::string gameName;
    std::string secretKey;
    bool open = false;
    bool hasGame = false;
    std::map<int, std::string> teams;
    std::map<int, Player> players;
    std::map<std::string, std::string> serverValues;
};

} // namespace Platform::Online
