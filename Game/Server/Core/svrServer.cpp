/*
 * Builds the server, publishes it as the current one and takes it down again. Both creation calls
 * end in CreateCurrent, and the constructor reports a failed step through ok, so a half-built
 * server is released like a finished one. It loads the catalogues, then a map or only the name of
 * a saved game, then the online services, and starts the thread last. The settings strings are
 * shared between threads and go through settingsLock.
 */
#include "Game/Server/Core/svrServer.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/svrIClientConnection.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Abilities/wkServerAbilitiesManager.h"
#include "Game/Server/Core/svrVoiceServer.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

#include <new>

namespace {

std::atomic<svrServer*> currentServer{nullptr};
std::atomic<wkICore*> currentCore{nullptr};

} // namespace

svrServer* CurrentServer() {
    return currentServer.load();
}
wkICore* CurrentCore() {
    return currentCore.load();
}

svrIServer* svrServer::Create(wkICore* core, svrIServerConnection* serverConnection, const char* gameFileName,
                              bool localGame, bool reportStats, bool loadSavegame) {
    return CreateCurrent(core, serverConnection, gameFileName, localGame, reportStats, loadSavegame,
                         Ticking::OwnThread);
}

svrServer* svrServer::CreateTickedByCaller(wkICore* core, svrIServerConnection* serverConnection,
                                           const char* gameFileName, bool localGame, bool loadSavegame,
                                           bool reportStats) {
    // reportStats and loadSavegame change places here against this function's own parameters; both
    // are bool, so the compiler would not notice a mix-up.
    return CreateCurrent(core, serverConnection, gameFileName, localGame, reportStats, loadSavegame,
                         Ticking::ByCaller);
}

svrServer* svrServer::CreateCurrent(wkICore* core, svrIServerConnection* serverConnection,
                                    const char* gameFileName, bool localGame, bool reportStats,
                                    bool loadSavegame, Ticking ticking) {
    currentServer = nullptr;
    currentCore = core;
    // The constructor reads the core's timer and makes a string of the name, so neither may be
    // null.
    if (!core || !gameFileName)
        return nullptr;
    bool ok = false;
    svrServer* server = nullptr;
    try {
        server = new svrServer(core, serverConnection, gameFileName, localGame, reportStats, ok, loadSavegame,
                               ticking);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Set even when ok is false: the destructor then takes down units and map while
    // CurrentServer() still answers, and clears the pointer itself.
    currentServer = server;
    if (ok)
        return server;
    server->Release();
    currentServer = nullptr;
    return nullptr;
}

svrServer::svrServer(wkICore* core, svrIServerConnection* serverConnection, const std::string& gameFileName,
                     bool localGame, bool reportStats, bool& ok, bool loadSavegame, Ticking ticking)
    : core(core), gameTimer(*core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0), localGame(localGame),
      serverConnection(serverConnection), loadedFromSave(loadSavegame),
      statsTimer(*core->GetTimer(), kaScaledTimer::Reading::Time2, 1.0), watchdog(*core->GetTimer()),
      reporter(*this), onlineStats(*this, *core->GetTimer()) {
    // Every early return below leaves ok false, which makes the creator release the server.
    ok = false;
    RestartHistoryPicks();
    if (!LoadCatalogues())
        return;
    // A saved game is read when its client connects.
    if (loadSavegame) {
        SetSavegameToLoad(gameFileName);
        // loadPending tells whether there is a name to load; without one there is no loader to
        // wait for.
        awaitingLoader = loadPending;
    } else if (!LoadNewGameMap(gameFileName))
        return;
    if (!localGame && !loadSavegame)
        StartOnlineServices(reportStats);
    // Comes last, as the thread may use all that was set up above. With ByCaller the || stops
    // short and no thread starts.
    ok = ticking == Ticking::ByCaller || Start(false, 0);
}

bool svrServer::LoadCatalogues() {
    unitTemplates.reset(new (std::nothrow) kaUnitTemplateManager(core));
    itemTemplates.reset(new (std::nothrow) kaItemTemplateManager(core));
    abilities.reset(new (std::nothrow) wkServerAbilitiesManager(core));
    influenceTemplates.reset(new (std::nothrow) kaInfluenceTemplateManager(this));
    if (!unitTemplates || !itemTemplates || !abilities || !influenceTemplates) {
        SC_LOG(srv, Error) << "Failed to initialize one of server's managers: memory allocation failed.";
        return false;
    }
    if (!unitTemplates->Load(kaUnitTemplateManager::kFileName)) {
        SC_LOG(srv, Error) << "Failed to initialize Unit Template manager.";
        return false;
    }
    if (!abilities->Load()) {
        SC_LOG(srv, Error) << "Failed to initialize Server Abilities manager.";
        return false;
    }
    if (!influenceTemplates->Load(kaInfluenceTemplateManager::kFileName)) {
        SC_LOG(srv, Error) << "Failed to initialize Influence Template manager.";
        return false;
    }
    // After the influences: each item template keeps clones of those it applies.
    if (!itemTemplates->Load(kaItemTemplateManager::kFileName, influenceTemplates.get())) {
        SC_LOG(srv, Error) << "Failed to initialize Item Template manager.";
        return false;
    }
    return true;
}

bool svrServer::LoadNewGameMap(const std::string& gameFileName) {
    {
        // The lock covers only the name, so another thread that asks for it does not wait for the
        // whole map load below.
        std::lock_guard guard(settingsLock);
        mapFileName = gameFileName;
    }
    map = core->LoadMap(gameFileName);
    return map && LoadBuildings();
}

// None of their failures stops the game: it is only not listed, or its statistics not kept.
void svrServer::StartOnlineServices(bool reportStats) {
    reporter.SetPublic(reportStats);
    if (!reporter.Init()) {
        SC_LOG(srv, Error) << "Failed to ininitalize OnlineReporter.";
    }
    voiceServer = std::make_unique<svrVoiceServer>();
    if (!voiceServer->Init()) {
        SC_LOG(srv, Error) << "Failed to initialize OnlineVoiceServer.";
    }
    // Only the statistics depend on reportStats; the reporter and the voice server are started
    // either way.
    if (reportStats && !onlineStats.Init()) {
        SC_LOG(srv, Error) << "Failed to initialize OnlineStats";
    }
}

svrServer::~svrServer() {
    // The thread stops first, so that no tick of its own runs while the things it works on are
    // taken apart.
    Stop();
    voiceServer.reset();
    watchdog.Stop();
    // Events and other units' commands may still name units, so they go first; each unit leaves the
    // registry before it is deleted, so that nothing finds it half gone.
    scheduledEvents.Clear();
    DeleteUnits();
    map.reset();
    // The pointer is cleared only if it still names this server, as a later creation may have put
    // another there. The exchange writes what it found into its first argument on a mismatch,
    // hence the local copy.
    svrServer* self = this;
    currentServer.compare_exchange_strong(self, nullptr);
    onlineStats.Upload();
    reporter.Shutdown();
    // Runs from slot 32 down to 0: the test compares before it decrements, so the unsigned counter
    // never indexes below 0.
    for (uint32_t slot = kPlayerSlots; slot-- > 0;)
        players[slot].reset();
}

int svrServer::Release() {
    delete this;
    return 0;
}

void svrServer::SetPassword(const std::string& value) {
    std::lock_guard guard(settingsLock);
    password = value;
}

std::string svrServer::GetPassword() const {
    // The returned copy is made before the guard unlocks, so a later SetPassword cannot change the
    // string the caller holds.
    std::lock_guard guard(settingsLock);
    return password;
}

void svrServer::SetGameName(const std::string& value) {
    std::lock_guard guard(settingsLock);
    gameName = value;
}

std::string svrServer::GetGameName() const {
    std::lock_guard guard(settingsLock);
    return gameName;
}

void svrServer::SetMapName(const std::string& value) {
    std::lock_guard guard(settingsLock);
    mapName = value;
}

std::string svrServer::GetMapName() const {
    std::lock_guard guard(settingsLock);
    return mapName;
}

std::string svrServer::GetMapFileName() const {
    std::lock_guard guard(settingsLock);
    return mapFileName;
}

uint32_t svrServer::GetGameTimeMs() const {
    // The timer counts in seconds: a total of 12.5 gives 12500.
    return kaFloatToInt<uint32_t>(gameTimer.GetTotal() * kMillisecondsPerSecond);
}

bool svrServer::ScheduleEvent(std::unique_ptr<svrScheduledEvent> event) {
    // The event's OnScheduled runs inside this call, so an accepted kill event has marked its unit
    // before the answer comes back; Execute waits for the list's Update.
    return scheduledEvents.Add(std::move(event));
}
