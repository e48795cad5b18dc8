// The program's application object: exactly one, built by WinMain from the command line and reached
// everywhere through g_main. It owns the long-lived client objects (the interface, the data catalogues,
// the connection manager, the game session, the client abilities and the renderers), runs the start-up
// once the window exists, draws one frame per idle pass of the main loop, switches renderers only at the
// end of a frame, keeps the game speed, and starts every game (clMainStartFlows.cpp):
//
//     g_main->StartGame(false, clMain::GameSinglePlayer, "");   // from a menu reaction
//     ...
//     g_main->ScheduleTransition("menu");                              // after a game over
//
// Main thread only; the loading screen draws from its own thread while a start flow blocks this one.
#pragma once

#include "Game/Common/Util/kaScaledTimer.h"
#include "Game/Common/svrIServer.h"

#include <cstdint>
#include <memory>
#include <string>

class clClientHandler;
class clConnectionManager;
struct clFade;
class clIRendererBase;
class kaItemTemplateManager;
class kaMessagesManager;
class kaMissionsFlowManager;
class kaUnitTemplateManager;
class wkClientAbilitiesManager;
class wkIGraphicsDevice;

namespace WK_UI {
class GameUI;
class IEventReaction;
class LoadingScreen;
} // namespace WK_UI

namespace Platform {
class SharedLibrary;
class Window;
} // namespace Platform

class clMain {
public:
    // The cinematics' first clip, which ends with the main menu or a game.
    static constexpr const char* kIntroClip = "intro";
    // The server library's file, the Windows way; the loader finds the native file beside the program.
    static constexpr const char* kServerLibrary = "server.dll";
    // The client ability data, which the start-up and every game's client objects need.
    static constexpr const char* kAbilitiesFile = "game/unit_abilities.xml";
    // A scheduled transition waits this long after it was scheduled (core clock milliseconds).
    static constexpr uint32_t kTransitionDelayMs = 2000;

    enum RendererType : int32_t {
        RendererNone = 0,
        RendererGame = 1,      // clRendererGame: the game view
        RendererInterface = 2, // clRendererInterface: the menu background; the name is an interface state
        RendererVideo = 3,     // clRendererVideo: the name is a clip of the cinematics
    };

    // The kind of game, which StartGame takes as its start type.
    enum GameMode : int32_t {
        GameSinglePlayer = 0, // also a loaded saved game and a following mission
        GameHosted = 1,
        GameJoined = 2,
        GameReplay = 3,
    };

    // A pending one-shot handler of the next map click: (mouse event code, x, y in client pixels),
    // true when it took the click.
    using MapClickTarget = bool (*)(int32_t code, int32_t x, int32_t y);

    // Needs g_core, whose clock the frame timer reads.
    explicit clMain(const std::string& commandLine);
    virtual ~clMain();
    clMain(const clMain&) = delete;
    clMain& operator=(const clMain&) = delete;

    // The start-up after the window exists; false, with the reason in the log, ends the program.
    bool Initialize(Platform::Window* window);
    // A new game session and, unless told to keep them, new empty data catalogues; loads the client
    // abilities and resets the camera. False when the ability file does not load.
    bool CreateClientObjects(wkIGraphicsDevice& device, bool keepCatalogues);
    // Makes the intro the renderer of the first frame, unless a saved game named on the command line
    // comes in then: the intro would stop its music, hide its pointer and could start another game.
    void ShowIntro();
    // One frame; false ends the program.
    virtual bool Update();

    // Requests the renderer that the end of this frame swaps in; a request for the type that is
    // current changes nothing. False when the renderer cannot be made.
    bool SetRenderer(int32_t type, const std::string& name);
    // A negative speed counts as 0, which pauses the game time.
    void SetGameSpeed(double speed);
    double GetGameSpeed() const { return frameTimer.GetSpeed(); }
    // After a game over: once the missions flow has the player's choice and kTransitionDelayMs have
    // passed, the flow's target runs ("menu", or a mission). "repeatreplay" restarts the replay at once.
    // An empty target is ignored.
    void ScheduleTransition(const std::string& target);
    // The reaction "RepeatReplay"; always 1.
    int OnRepeatReplay();
    // Ends the running game: fresh client objects with the catalogues kept, the core reset, effects
    // paused, the server, the listener and the network client gone, and the game speed back to 1.
    bool TearDownGame();
    // Loads the data catalogues for a game; false names the first that failed in the log.
    bool PreloadResources();
    // The main menu over the interface renderer; false when its layout does not load.
    bool ShowMainMenu();

    // Game starts (clMainStartFlows.cpp). Each reports its progress and failures on the loading screen
    // and holds a failure's line for a while before it returns false.
    bool StartGame(bool local, int32_t startType, const std::string& name);
    bool StartSinglePlayer(bool local);
    bool StartHostedGame();
    bool JoinGame(const std::string& host);
    bool StartReplay(const std::string& file);
    // Makes the saved game pending for the next frame, or shows message 84 when there is none.
    void RequestLoadGame(const std::string& name);
    bool LoadSavedGame();
    bool StartNextMission();
    // "-net" hosts at 127.0.0.1, "-connect host" joins; false, with the outputs untouched, for neither.
    bool ParseNetCommandLine(bool& local, int32_t& startType, std::string& host) const;
    // Stores the nickname in cl_player_nickname and, when it changed, appends it to user.cfg.
    void SavePlayerNickname(const std::string& name);

    // The named input action gameQuit: the program ends at the next frame that has a renderer.
    void RequestQuit() { quitRequested = true; }

    Platform::Window* GetWindow() const { return window; }
    const std::string& GetCommandLine() const { return commandLine; }
    // The server library's factory; null before Initialize loaded it.
    svrCreateServerInterfaceFunction* GetServerFactory() const { return serverFactory; }
    // Game time: its speed is the game speed; its delta the last frame's scaled duration in seconds, its
    // total the accumulated game time.
    const kaScaledTimer& GetFrameTimer() const { return frameTimer; }
    double GetGameTime() const { return frameTimer.GetTotal(); }
    double GetFrameTime() const { return frameTimer.GetDelta(); }

    // Null before Initialize, and a catalogue that failed to load is null until the next game start.
    clClientHandler* GetClientHandler() const;
    clConnectionManager* GetConnectionManager() const { return connections.get(); }
    kaUnitTemplateManager* GetUnitTemplates() const { return unitTemplates.get(); }
    kaItemTemplateManager* GetItemTemplates() const { return itemTemplates.get(); }
    kaMessagesManager* GetMessages() const { return messages.get(); }
    kaMissionsFlowManager* GetMissionsFlow() const { return missionsFlow.get(); }
    WK_UI::GameUI* GetGameUI() const;
    // The interface's loading screen; null without the interface.
    WK_UI::LoadingScreen* GetLoadingScreen() const;
    wkClientAbilitiesManager& GetAbilities() const;

    clIRendererBase* GetRenderer() const;
    int32_t GetRendererType() const { return currentType; }
    int32_t GetPendingRendererType() const { return pendingType; }

    // 0 single player (also a loaded game and a following mission), 1 hosted, 2 joined, 3 replay.
    int32_t GetGameMode() const { return gameMode; }
    bool IsMultiplayerGame() const { return gameMode == GameHosted || gameMode == GameJoined; }
    // The start flows set the kind of game; a game whose connection was made by other means is told it.
    void SetGameMode(int32_t mode) { gameMode = mode; }
    // Set while the main menu is up, cleared by a successful preload.
    bool IsMainMenuShown() const { return mainMenuShown; }
    // A saved game is to be loaded at the next frame.
    bool IsLoadPending() const { return loadPending; }

    MapClickTarget GetMapClickTarget() const { return mapClickTarget; }
    void SetMapClickTarget(MapClickTarget target) { mapClickTarget = target; }

protected:
    // The interface that Initialize builds; a program that watches its game events builds its own kind.
    virtual std::unique_ptr<WK_UI::GameUI> MakeGameUI();

private:
    // Start-up (clMain.cpp).
    bool InitializeDevice();
    void InitializeSound();
    bool LoadServerLibrary();
    void RequestLoadFromCommandLine();
    void RegisterRepeatReplay();
    void StartFade(clFade& fade);

    // The frame (clMainFrame.cpp).
    bool RunPendingLoadOrTransition(bool& frameResult);
    bool RunTransition(bool& frameResult);
    bool UpdateNetwork();
    void DrawFrame(wkIGraphicsDevice& device);
    bool EndProgram();
    void SwapRenderer();
    bool LoadMessagesForMenu();

    // The start flows' shared steps (clMainStartFlows.cpp).
    void Status(const std::string& text);
    void NextStage();
    bool Fail(const std::string& text, uint32_t waitMs);
    bool FailToMenu(const std::string& text, uint32_t waitMs);
    // The single-player start's transport and connection: in this process when `local`, else TCP.
    bool CreateSinglePlayerTransports(bool local);
    bool ConnectSinglePlayer(bool local);
    bool RenewClientObjects();
    // The session's music plays at that level.
    void StartMusic(int32_t level);

    Platform::Window* window = nullptr;
    std::unique_ptr<Platform::SharedLibrary> serverLibrary;
    svrCreateServerInterfaceFunction* serverFactory = nullptr;
    // Game time: its speed is the game speed, its delta the scaled frame time in seconds.
    kaScaledTimer frameTimer;
    // Real time, for what moves while the game is paused (the camera).
    kaScaledTimer realTimer;
    std::unique_ptr<clIRendererBase> currentRenderer;
    int32_t currentType = RendererNone;
    std::unique_ptr<clIRendererBase> pendingRenderer;
    int32_t pendingType = RendererNone;
    std::unique_ptr<clClientHandler> clientHandler;
    std::unique_ptr<clConnectionManager> connections;
    MapClickTarget mapClickTarget = nullptr;
    bool quitRequested = false;
    std::unique_ptr<kaUnitTemplateManager> unitTemplates;
    std::unique_ptr<kaItemTemplateManager> itemTemplates;
    std::unique_ptr<kaMessagesManager> messages;
    std::unique_ptr<kaMissionsFlowManager> missionsFlow;
    std::unique_ptr<WK_UI::GameUI> gameUI;
    bool loadPending = false;
    bool transitionPending = false;
    std::string savedGameName;
    std::string transitionTarget;
    uint32_t transitionStartMs = 0;
    std::string commandLine;
    std::unique_ptr<wkClientAbilitiesManager> abilities;
    bool mainMenuShown = false;
    // PreloadResources has succeeded once; a saved game loaded from the command line preloads until then.
    bool resourcesPreloaded = false;
    // The message catalogue has been loaded at least once.
    bool messagesLoaded = false;
    bool connectionLossReported = false;
    // The game start now running came from the main menu, to which its failures return.
    bool startedFromMenu = false;
    int32_t gameMode = GameSinglePlayer;
    // The last "RepeatReplay" delegate; the reaction registry owns it.
    WK_UI::IEventReaction* repeatReplay = nullptr;
};
