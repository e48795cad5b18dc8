// The saved games on disk, as the load and save dialogs list them: the "*.sav" files of "SaveGames" in
// the user folder whose header carries the saved-game magic. The server library writes and reads the
// files whole; the program only lists them by their header and asks whether one exists.
//
//     ListSaveGames(core);
//     for (const kaSaveGameInfo& info : SaveGameList()) ...
//     if (SaveGameExists("quick.sav")) ...        // also finds "QUICK.SAV"
//
// Main thread only.
#pragma once

#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <string>

class wkICore;
class wkIReadFileStream;

// One entry of the saved-game list.
struct kaSaveGameInfo {
    // Without folder, as found on disk.
    std::string fileName;
    uint32_t version = 0;
    // The header's first four bytes, little-endian.
    uint32_t magic = 0;
    // Empty in entries that the list builds.
    std::string text;
    // The low 32 bits of the last-write time (100 ns steps since 1601).
    uint32_t time = 0;
};

// "WKSG", the first four bytes of every saved game, read as a little-endian u32.
constexpr uint32_t kSaveGameMagic = 0x47534B57u;
// The saved games' folder below the documents folder's game folder.
constexpr const char* kSaveGamesFolder = "SaveGames";
constexpr const char* kSaveGameExtension = ".sav";

// The program-wide list that ListSaveGames fills.
kaArray<kaSaveGameInfo>& SaveGameList();
void ClearSaveGameList();
// The new entry's index, or -1 when memory ran out.
int32_t AddSaveGameInfo(const kaSaveGameInfo& info);

// Rebuilds the list from the folder, in the order the folder gives its files, and returns its length. A
// file whose header cannot be read is left out after a log record; one with another magic silently.
uint32_t ListSaveGames(wkICore& core);
// Reads magic and version and tells the stream the version. False, with a log record that names the
// entry's file, when the stream fails; false without one when there is no stream.
bool ReadSaveGameHeader(kaSaveGameInfo& info, wkIReadFileStream* stream);
// A saved game of that plain name (any case) exists. False without a saved-game folder.
bool SaveGameExists(const std::string& name);
// The file name, as spelt on disk, of the saved game of that plain name (any case); empty when there is
// none.
std::string FindSaveGame(const std::string& name);
// The saved-game folder's full path, created when missing; false when it cannot be had.
bool GetSaveGameFolder(std::string& folder);
// "\\" + name.
std::string JoinSavePath(const std::string& name);
