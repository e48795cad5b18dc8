// The game server as the program sees it: what the server library's one export hands back. The program
// creates a server for every game it plays, passes it the create-game settings and releases it when the
// game ends; everything else of the server runs on the server's own thread.
//
//     svrIServer* server = create(core, listener, "maps/test.xml", true, false, false);
//     if (!server) ...               // the reason is in the srv log
//     server->SetGameName("Evening");
//     ...
//     server->Release();              // stops the server thread, then frees the game
#pragma once

#include <cstdint>
#include <string>

class svrIServerConnection;
class wkICore;
class wkIStream;

class svrIServer {
public:
    virtual ~svrIServer() = default;

    // Deletes the server; always 0. The only way the program frees a server.
    virtual int Release() = 0;
    // One step of the server thread's loop; always true.
    virtual bool Tick() = 0;
    virtual bool IsLocalGame() const = 0;

    // The create-game settings. The program sets them right after creation, while the server thread
    // already runs and reads them, so they may be set from any thread.
    virtual void SetPassword(const std::string& password) = 0;
    virtual std::string GetPassword() const = 0;
    virtual void SetGameName(const std::string& name) = 0;
    virtual std::string GetGameName() const = 0;
    // The map's name as the online listing shows it, not its file.
    virtual void SetMapName(const std::string& name) = 0;
    virtual std::string GetMapName() const = 0;
    // Minutes; 0 for none.
    virtual void SetTimeLimit(int32_t minutes) = 0;
    // 0 for none.
    virtual void SetPointsLimit(int32_t points) = 0;
    virtual void SetHeroes(bool heroes) = 0;
    // Keeps the low byte of the value; only the online listing reads it.
    virtual void SetMaxPlayers(int32_t players) = 0;
    virtual uint8_t GetMaxPlayers() const = 0;

    // The map file of the game, or the one a saved game named.
    virtual std::string GetMapFileName() const = 0;
    // True while the server thread is inside its loop.
    virtual bool IsRunning() const = 0;
    // Players ever added to the slots; never lowered when one leaves.
    virtual uint32_t GetPlayerCount() const = 0;

    // The whole game as the body of a saved game, written or read by the stream's direction. Reading
    // throws the stream exceptions of wkIStream.h; the saved-game reader catches them.
    virtual void Serialize(wkIStream& stream) = 0;

    // From now on the game stands still: no more game updates, and the players send nothing.
    virtual void SetGameOver() = 0;
};

// The server library's one export. `gameFileName` is the map file of a new game, or with `loadSavegame`
// the saved game that the first connection's client resumes. Null on any failure.
using svrCreateServerInterfaceFunction = svrIServer*(wkICore* core, svrIServerConnection* serverConnection,
                                                     const char* gameFileName, bool localGame,
                                                     bool reportStats, bool loadSavegame);

// The name under which the library exports it.
inline constexpr const char* kCreateServerInterfaceName = "CreateServerInterface";
