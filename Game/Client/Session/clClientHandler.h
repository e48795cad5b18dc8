// The program's picture of one running game: the player slots, every unit the server has shown, the
// local player's selection and control groups, the objectives, timers and statistics, the fog of war,
// the game's sound channels, the on-screen messages, and what the world overlays draw with.
//
// clMain owns the one session and makes it anew for every game. The network client applies the
// server's packets to it at each tick (ApplyWorldPacket), the game view calls its selection and order
// operations, the game renderer calls Update and Render every frame, and the interface reads it:
//
//     clClientHandler session(core);
//     net.Update();          // world packets change units, players and objectives
//     session.Update();      // sounds, fade, units, corpses, follow camera
//     session.Render();      // fog bookkeeping and overlays, inside the frame
//
// Main thread only. The session owns its units; the player records only point at them, and every id
// kept in the selection, the control groups and the kind lists is looked up before it is used.
#pragma once

#include "Engine/Api/UI/Message.h"
#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkISound.h"
#include "Engine/Api/wkOwned.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Overlay/clBuildingSelector.h"
#include "Game/Client/Session/DeviceLostHandler.h"
#include "Game/Client/Session/clIGameSession.h"
#include "Game/Client/Session/clPlayerInfo.h"
#include "Game/Client/Session/clSessionRecords.h"
#include "Game/Client/Session/clVoiceClient.h"
#include "Game/Client/Session/wkMusicPlayer.h"
#include "Game/Common/Net/NetPoint.h"
#include "Game/Common/Util/kaArray.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class clClientNet;
class kaNetPacket;
class kaRenderableUnit;
class kaUnitTemplate;
class wkICore;
class wkIFont;
class wkIGraphicsDevice;
class wkITexture;
class wkIWorld;
struct wkVertex_DT4;
struct wkVertex_DT3X2;
template <class Vertex, class Index>
class wkGeometryBuffer;

class clClientHandler : public DeviceLostHandler, public clIGameSession {
public:
    static constexpr int kDeviceLostPriority = 200;
    // Player slots 0..32; slot 0 is the population.
    static constexpr uint32_t kPlayerSlots = 33;
    // Slots below this can share their sight through the shared-vision mask.
    static constexpr uint32_t kSharedVisionSlots = 32;
    static constexpr int32_t kNoUnit = -1;
    // The follow id that makes the next Update stop following.
    static constexpr int32_t kStopFollowing = -2;
    // Sound channels of the session; others may come from the server.
    enum SoundChannel : int { MessageChannel = 1, AbilityChannel = 2, ObjectiveChannel = 3 };
    // The lists of own units that the cycling actions walk, by template base cat.
    enum KindList : int { FriendList = 0, BuilderList = 1, RecruiterList = 2, KindListCount = 3 };
    // The world effects of a unit's life (PlayUnitEventEffect).
    enum UnitEvent : int {
        EventBirth = 0,
        EventDeath = 1,
        EventRallySet = 2,
        EventConversion = 3,
        EventBuildingSmoke = 4,
        EventInfluence = 5,
        EventMapPing = 6,
        EventIntervention = 7,
    };
    // RemoveUnit: what becomes of the model.
    enum Removal : int { RemoveToCorpse = 0, RemoveAtOnce = 1 };
    // SetModelOutline: how a model is marked.
    enum OutlineKind : int { OutlineNone = 0, OutlineSideColour = 1, OutlineStrong = 2, OutlineGrey = 3 };
    // The batches of the world overlay geometry, each drawn with one call.
    enum OverlayBatch : int32_t { CircleBatch = 0, BarBatch = 1, CompassBatch = 2 };

    explicit clClientHandler(wkICore* core);
    ~clClientHandler() override;

    bool OnDeviceLost() override;
    bool OnDeviceReset() override;

    // Once a frame, before the game view handles input.
    void Update();
    // Makes the rally flag and the move marker, hidden. The level load calls it once the map is in the
    // world: loading a map frees every model of the world, those made before it too.
    void LoadMarkerMeshes();

    // Player slots (clClientHandler.cpp).
    void AddPlayer(uint8_t slot, uint8_t side, const std::string& name, uint8_t flags) override;
    void RemovePlayer(uint8_t slot) override;
    void ClearPlayers() override;
    int GetPlayerCount() const;
    std::string GetPlayerName(unsigned slot) const override;
    // "Unnamed Player" when no record of that id has a name.
    std::string GetPlayerNameBySlotId(uint8_t id) const;
    clPlayerInfo* FindPlayer(uint8_t slot) const;
    kaRenderableUnit* FindUnit(uint32_t id) const;
    std::optional<uint32_t> GetPlayerColour(uint8_t slot) const override;
    // The drawing colour of a slot (ARGB): its own, else the slot's default, brighter when highlighted.
    uint32_t GetPlayerColour(bool highlighted, uint8_t slot) const;

    // The login answer and the game's map.
    void SetLocalSlot(uint8_t slot) override { LocalSlot = slot; }
    uint8_t GetLocalSlot() const override { return LocalSlot; }
    void SetMapFileName(const std::string& mapFileName) override { MapName = mapFileName; }
    const std::string& GetMapFileName() const { return MapName; }

    // Units from server data and their effects (clClientHandlerUnits.cpp).
    bool CreateUnit(const clUnitCreateInfo& info);
    bool AttachUnit(uint8_t owner, uint32_t templateId, uint32_t unitId, float health);
    void RemoveUnit(uint32_t unitId, int removal, bool effectFlag);
    void ChangeUnitOwner(uint32_t unitId, uint8_t newOwner);
    void PlayUnitEventEffect(bool flag, kaRenderableUnit* unit, int event, uint8_t kind, NetPoint cell);
    void AddToKindList(uint32_t unitId, const std::string& baseCat);
    void RemoveFromKindList(uint32_t unitId, const std::string& baseCat);
    // The model of a removed unit stays stayMs and then fades; `skip` lets it go at once.
    void AddCorpse(bool skip, wkOwned<wkIEntity> model, uint32_t stayMs);

    // Game-state updates from the server (clClientHandlerState.cpp).
    void SetPlayerStats(uint8_t slot, float money, float spirit, float food, uint32_t unitCap,
                        uint32_t unitCount);
    void SetPlayerColour(uint32_t colour, uint8_t slot);
    // `cell` (-1, -1) for none.
    void ShowMessage(uint32_t messageId, bool inHintBox, NetPoint cell);
    void ShowMessage(uint32_t messageId) override { ShowMessage(messageId, false, NetPoint::None()); }
    // `colour` -1 takes the catalogue's colour; `messageId` 0 adds no catalogue text.
    void ShowMessageText(const std::string& text, int32_t colour, uint32_t messageId, NetPoint cell);
    void AddScreenMessage(clScreenMessage line, const std::string& sound);
    void AddScreenMessage(const std::string& text, uint32_t colour) override;
    void SetRpgCameraUnit(uint32_t unitId, bool enable);
    void OnItemSlotFilled(uint32_t slot);
    void OnItemSlotCleared(uint32_t slot);
    void SetPlayerTimer(int32_t totalSeconds, int key);
    void OnTimerSync(float elapsedSeconds, int key);
    void OnSaveGameStarted(const std::string& name) override;
    void OnSaveGameFinished(uint8_t code, const std::string& message) override;
    void ShowScoresMessage(uint8_t slot, int32_t score, uint32_t secondScore);
    // side 1 good leads, 2 evil leads, 3 even; secondsLeft -1 without a time limit.
    void GetScoreStatus(int& side, int& difference, int& secondsLeft) const;
    void SetObjectiveState(uint8_t state, uint32_t titleId, uint32_t infoId);
    void ToggleObjectivesWindow();
    void StartUnitAbility(const std::string& name, uint32_t targetId, NetPoint cell, uint32_t unitId);
    void StopUnitAbility(const std::string& name, uint32_t targetId, NetPoint cell, uint32_t unitId);
    // Timers in seconds: the time the ability stays active, and its cooldown.
    void SyncUnitAbility(const std::string& name, float activeLeft, float cooldownLeft, uint32_t value,
                         uint32_t targetId, NetPoint cell, bool finished, uint32_t unitId);

    // The network client's seam (clClientHandlerPackets*.cpp).
    bool StartLevel(bool fromSavedGame) override;
    bool EnterGame() override;
    void OnGameSpeed(float speed, uint8_t playerId, bool quiet) override;
    float GetGameSpeed() const override;
    bool IsMultiplayerGame() const override;
    uint32_t GetLocalPauseCount() const override;
    std::vector<uint32_t> GetSelection() const override;
    std::vector<ControlGroup> GetControlGroups() const override;
    void OnGameOver(const std::string& missionId, bool won) override;
    bool ApplyWorldPacket(kaNetPacket& packet) override;

    // Fog of war (clClientHandlerFog.cpp). Radii in map cells.
    void ResetVisibilityGrid();
    void AddVisibility(unsigned radius, UnitCell cell);
    void RemoveVisibility(unsigned radius, UnitCell cell);
    uint16_t GetVisibility(int16_t y, int16_t x) const;
    void RevealWholeMap();
    void EndMapReveal();
    // Hands the local side's visited areas to the map's fog, which shows them as seen.
    void ShowVisitedAreas();
    bool AddPointReveal(int16_t x, int16_t y, unsigned radius);
    void RemovePointReveal();
    void ApplyFarSightStart(kaRenderableUnit& unit);
    void ApplyFarSightStop(kaRenderableUnit& unit);
    void EndSilentAttack(kaRenderableUnit& attacker);
    // Whether the unit's owner gives the local player sight (with fog of war on).
    bool GivesSight(const kaRenderableUnit& unit) const;
    // The unit's disc in the grid: the disc it holds is taken away exactly as it was added, then a disc
    // of `radius` at `cell` is added and held.
    void PlaceSightDisc(kaRenderableUnit& unit, UnitCell cell, unsigned radius);
    // Takes away the disc the unit holds, if any.
    void RemoveSightDisc(kaRenderableUnit& unit);
    // The unit's reveal of the engine's fog, `radius` in map cells: a new one at its cell in place of one
    // it held, moved to its cell, or removed.
    void AddSightReveal(kaRenderableUnit& unit, float radius);
    void MoveSightReveal(kaRenderableUnit& unit);
    void RemoveSightReveal(kaRenderableUnit& unit);
    // The reveal and the disc, both.
    void RemoveSight(kaRenderableUnit& unit);

    // Session commands and statistics. The voice client comes with a login over the network.
    void StartVoiceClient() override;
    void ShowLobbyMap(const std::string& mapFileName) override;
    void AddLobbyChatLine(const std::string& sender, const std::string& text) override;
    clVoiceClient* GetVoiceClient() const { return VoiceClient.get(); }
    void ClearStatistics();
    const clGameStatistics& GetStatistics() const { return Statistics; }
    // What the commands of the main Lua state do.
    void SelectAllUnits();
    void LogGameStatistics() const;
    void ToggleCameraPosition() { DrawCameraPosition = !DrawCameraPosition; }
    bool IsCameraPositionDrawn() const { return DrawCameraPosition; }
    void SetVoiceEnabled(bool on);

    // Selection tools, rally points and unit requests.
    void DeselectUnit(int32_t unitId);
    void ClearSelection();
    kaRenderableUnit* GetFirstSelectedUnit() const;
    void SelectNextSubgroup();
    void CycleUnitsOfKind(int kind);
    void SetModelOutline(int kind, wkIEntity* model);
    void SetHighlightedUnit(int32_t unitId, bool selectedBuilding);
    void SetBuildingOutlines(bool on);
    void ShowRallyFlag(NetPoint cell);
    void ShowRallyFlagAtUnit(uint32_t unitId);
    // World units.
    void ShowMoveMarker(float x, float z);
    void GoToLastEvent();
    void SetCameraFollowUnit(int32_t unitId);
    bool RequestRally(uint32_t targetUnitId, NetPoint cell);
    void BeginRallyPlacement(bool reset);
    bool RequestToggleAutoAbilities();
    bool RequestToggleAggressive();
    void RequestPlaceUnit(NetPoint cell);
    bool RequestUseAbility(const std::string& name, uint32_t targetId, NetPoint cell, uint8_t flag,
                           int32_t unitId);
    bool FindAbilityTarget(uint32_t unitId, const std::string& name, int32_t& target) const;
    // kind 0 none, 1 unit, 2 point.
    bool GetUnitAbilityTargetType(uint32_t unitId, const std::string& name, int& kind) const;
    // -1 nothing done, 1 the player must pick a target, 0 requests sent.
    int UseSpecialAbility(unsigned index);
    void AddToMoveCluster(kaRenderableUnit* unit);

    // Sounds and voices.
    // A sound system result: negative on failure. `flags` bit 0 keeps a sound already playing there.
    int PlaySound(int channel, const std::string& name, float x, float y, float z, uint32_t flags);
    wkISound* GetChannelSound() const;
    void PlayUnitVoice(uint32_t unitId, int kind);
    int PlayAbilitySound(uint32_t unitId, const std::string& abilityName);
    // Kind 3 units were selected, 6 they got an order.
    void PlaySelectionVoice(int kind);

    // Orders; x and z in world units. False when the order is refused before anything is sent.
    bool RequestMove(float x, float z, uint8_t viewFlag, uint8_t attackMove);
    bool RequestPatrol(float x, float z);
    bool RequestStop();
    bool RequestAttack(uint32_t targetId);
    bool RequestEnter(uint32_t targetId, uint8_t flag);
    // `which` -1: every unit inside.
    bool RequestLeave(uint32_t unitId, int32_t which);
    bool RequestFollow(uint32_t targetId);
    // 0 neutral, 1 good, 2 evil.
    bool RequestChangeUnit(uint32_t code);
    bool RequestUpgrade(uint32_t choice);
    bool RequestAbandon();
    bool RequestRepair();
    bool RequestUseItem(uint32_t itemSlot);
    // -1: the current entry.
    bool RequestCancel(int32_t entry);
    bool IsSelectionNeutral() const;
    bool IsSelectionOwn() const;
    bool CanAbandonSelection() const;
    bool CanAcquireSelection() const;

    // The network client that the requests go out through; null takes the connection manager's.
    void SetNetworkClient(clClientNet* net) { NetworkClient = net; }
    // The network client that the requests go out through now; null without one.
    clClientNet* GetRequestClient() const { return RequestClient(); }

    // Lobby requests. Channel 1 allies, 2 everybody.
    void RequestReadyChange();
    void RequestSideChange(bool good);
    // False when there is no network client or the line could not be sent.
    bool SendChat(uint8_t channel, const std::string& text);

    // Selection by the game view; positions in device pixels. Mode 0 plain, 1 same kind on screen,
    // 2 same kind everywhere.
    void BeginSelectionRect(float x, float y);
    void EndSelectionRect(int mode, float x, float y);
    // The rectangle that a left-button drag of the game view spans; its end follows the cursor.
    const clSelectionRect& GetSelectionRect() const { return SelectionRect; }
    void MoveSelectionRectEnd(float x, float y) {
        SelectionRect.endX = x;
        SelectionRect.endY = y;
    }
    void SelectInRect(int mode);
    void SelectUnit(kaRenderableUnit* unit);
    void SelectUnitById(uint32_t id);
    void NotifySelectionChanged();

    // Control groups by key number; SelectControlGroup takes the position in the list.
    void CreateControlGroup(int number);
    void AddToControlGroup(int number);
    void RemoveFromControlGroup(int number);
    void DeleteControlGroup(int number);
    void RemoveUnitFromGroups(uint32_t unitId);
    void SelectControlGroup(int index, bool centre);

    // The drawing pass, inside the frame after the scene.
    void Render();
    void AddSelectionCircle(kaRenderableUnit* unit, int batch, bool highlighted);
    void AddUnitBar(const wkPoint3& position, float fraction, uint32_t colour, int batch);
    void AddBuildingLabel(float textWidth, float height, float health, float progress, int batch,
                          uint32_t colour, const clBuildingLabel& label, bool highlighted);

    // The screen half of the drawing pass: the fade, the message lines, the camera text and the mission
    // clock; the last step of Render. It counts the lines' and the timers' seconds down.
    void RenderScreenOverlays();
    // "mm:ss" of the mission clock (timer 0) and its colour; empty while there is no clock to show.
    std::string FormatMissionClock(uint32_t& colour) const;
    // Pushes a label that overflows the part of a width x height window where labels stand back into
    // it, fading it by how far it was out.
    static void ClampBuildingLabel(clBuildingLabel& label, float width, float height);
    void CountDownPlayerTimers(float dt);

    // What the interface and the game view read.
    wkICore* GetCore() const { return Core; }
    wkIWorld* GetMap() const { return Map; }
    const std::map<uint32_t, std::unique_ptr<kaRenderableUnit>>& GetUnits() const { return Units; }
    const kaArray<uint32_t>& GetSelectedIds() const { return Selection; }
    const kaArray<clControlGroup>& GetGroups() const { return ControlGroups; }
    const kaArray<clObjective>& GetObjectives() const { return Objectives; }
    const kaArray<clScreenMessage>& GetScreenMessages() const { return ScreenMessages; }
    // The building labels of the last drawing pass, in the order collected.
    const std::vector<clBuildingLabel>& GetBuildingLabels() const { return BuildingLabels; }
    uint32_t GetCorpseCount() const { return Corpses.GetCount(); }
    const std::map<int, clPlayerTimer>& GetPlayerTimers() const { return PlayerTimers; }
    int32_t GetFollowUnitId() const { return FollowUnitId; }
    int32_t GetHighlightedUnitId() const { return HighlightedUnitId; }
    uint32_t GetSharedVisionMask() const { return SharedVisionMask; }
    bool IsFogEnabled() const { return FogEnabled; }
    NetPoint GetLastEventCell() const { return LastEventCell; }
    const clFade& GetFade() const { return Fade; }
    // clMain::ScheduleTransition starts the fade.
    clFade& GetFade() { return Fade; }
    // The game's music; none without an engine core.
    wkMusicPlayer* GetMusicPlayer() const { return MusicPlayer.get(); }
    bool AreHealthBarsShown() const { return HealthBars; }
    void ShowHealthBars(bool on) { HealthBars = on; }
    bool AreSpiritBarsShown() const { return SpiritBars; }
    void ShowSpiritBars(bool on) { SpiritBars = on; }
    void ShowAllBuildingLabels(bool on) { AllBuildingLabels = on; }
    const kaArray<uint32_t>& GetKindList(int kind) const { return KindLists[kind]; }
    const std::vector<std::unique_ptr<kaRenderableUnit>>& GetPresetUnits() const { return PresetUnits; }
    std::vector<clQuizEntry>& GetQuizQuestions() { return QuizQuestions; }

private:
    // The lobby's rows follow the player records (clClientHandlerLobby.cpp).
    void TellLobbyPlayer(const clPlayerInfo& player) const;
    void TellLobbyPlayerLeft(uint8_t slot) const;
    struct WorldPacketRoute;

    // Per-frame steps (clClientHandlerUpdate.cpp).
    void UpdateSoundChannels();
    void UpdateFade();
    // The commands of the main Lua state that the key bindings and the console call.
    void RegisterSessionCommands();
    // An own unit that was won over, trained or upgraded lifts the music to its warm level.
    void RaiseMusic();
    void UpdateUnits(float dt);
    void UpdateCorpses(uint32_t nowMs);
    void UpdateFollowCamera(float dt);
    // The game clock of clMain: seconds of the last frame, and game milliseconds.
    static float FrameSeconds();
    static uint32_t GameNowMs();

    // Unit life (clClientHandlerUnits.cpp).
    kaArray<uint32_t>* KindListOf(const std::string& baseCat);
    void InsertUnit(std::unique_ptr<kaRenderableUnit> unit, uint8_t owner);
    void MarkOwnUnit(kaRenderableUnit& unit);
    int32_t CreateEffect(const std::string& name);
    void AttachEffect(kaRenderableUnit& unit, const std::string& name);
    void PlaceEffect(const std::string& name, const wkPoint3& at);
    void PlayBirthEffect(kaRenderableUnit& unit);
    void PlayDeathEffect(bool flag, kaRenderableUnit& unit);
    void PlayBuildingSmoke(bool flag, kaRenderableUnit& unit);
    void PlayInfluenceEffect(bool flag, kaRenderableUnit& unit, uint8_t kind);
    void PostUiEvent(const WK_UI::Message& message);

    // World packets (clClientHandlerPackets*.cpp): true when handled, false for a packet that cannot
    // be processed.
    bool OwnsUnit(const kaRenderableUnit& unit) const;
    bool ProcessPackUnitAttach(kaNetPacket& packet);
    bool ProcessPackUnitCreate(kaNetPacket& packet);
    bool ProcessPackUnitMove(kaNetPacket& packet);
    bool ProcessPackUnitStop(kaNetPacket& packet);
    bool ProcessPackUnitResetPath(kaNetPacket& packet);
    bool ProcessPackUnitChanged(kaNetPacket& packet);
    bool ProcessPackUnitRemove(kaNetPacket& packet);
    bool ProcessPackUnitReplace(kaNetPacket& packet);
    bool ProcessPackUnitAttachReplace(kaNetPacket& packet);
    bool ProcessPackUnitUpgrade(kaNetPacket& packet);
    kaRenderableUnit* RemodelBuilding(kaRenderableUnit& building, const clUnitCreateInfo& info);
    kaRenderableUnit* RecreateUpgradedUnit(kaRenderableUnit& unit, const clUnitCreateInfo& upgrade);
    bool ProcessPackUnitRecruit(kaNetPacket& packet);
    bool ProcessPackUnitAttack(kaNetPacket& packet);
    bool ProcessPackUnitShot(kaNetPacket& packet);
    bool ProcessPackUnitBurst(kaNetPacket& packet);
    bool ProcessPackUnitAttribute(kaNetPacket& packet);
    bool ProcessPackUnitLand(kaNetPacket& packet);
    bool ProcessPackInfluenceState(kaNetPacket& packet);
    bool ProcessPackUnitRepair(kaNetPacket& packet);
    bool ProcessPackUnitAutoAbilities(kaNetPacket& packet);
    bool ProcessPackUnitAggressive(kaNetPacket& packet);
    bool ProcessPackRallyPoint(kaNetPacket& packet);
    bool ProcessPackRallyTarget(kaNetPacket& packet);
    bool ProcessPackUnitEnterBuilding(kaNetPacket& packet);
    bool ProcessPackUnitExit(kaNetPacket& packet);
    bool ProcessPackUnitOccupants(kaNetPacket& packet);
    bool ProcessPackUnitCancel(kaNetPacket& packet);
    bool ProcessPackProductionQueue(kaNetPacket& packet);
    bool ProcessPackUnitItemAdd(kaNetPacket& packet);
    bool ProcessPackUnitItemTimer(kaNetPacket& packet);
    bool ProcessPackUnitItemRemove(kaNetPacket& packet);
    bool ProcessPackItemSlotFilled(kaNetPacket& packet);
    bool ProcessPackItemSlotCleared(kaNetPacket& packet);
    bool ProcessPackAbilityEffectStart(kaNetPacket& packet);
    bool ProcessPackAbilityEffectStop(kaNetPacket& packet);
    bool ProcessPackAbilityState(kaNetPacket& packet);
    bool ProcessPackHighlightPoint(kaNetPacket& packet);
    bool ProcessPackHighlightUnit(kaNetPacket& packet);
    bool ProcessPackPlayerStats(kaNetPacket& packet);
    bool ProcessPackPlayerColor(kaNetPacket& packet);
    bool ProcessPackPlayerTimer(kaNetPacket& packet);
    bool ProcessPackGameClock(kaNetPacket& packet);
    bool ProcessPackSideScores(kaNetPacket& packet);
    bool ProcessPackObjectiveAdd(kaNetPacket& packet);
    bool ProcessPackObjectiveSet(kaNetPacket& packet);
    bool ProcessPackObjectiveInfo(kaNetPacket& packet);
    bool ProcessPackMessage(kaNetPacket& packet);
    bool ProcessPackShowHelp(kaNetPacket& packet);
    bool ProcessPackPingMap(kaNetPacket& packet);
    bool ProcessPackSelectUnit(kaNetPacket& packet);
    bool ProcessPackCameraPosition(kaNetPacket& packet);
    bool ProcessPackCameraRpgMode(kaNetPacket& packet);
    bool ProcessPackControlGroups(kaNetPacket& packet);
    bool ProcessPackGameStatistics(kaNetPacket& packet);
    bool ProcessPackPlaySound(kaNetPacket& packet);
    bool ProcessPackFogOfWar(kaNetPacket& packet);

    // The screen overlays (clClientHandlerScreen.cpp, clClientHandlerLabels.cpp).
    bool MakeBuildingLabel(const kaRenderableUnit& unit, clBuildingLabel& label) const;
    void CollectBuildingLabels(wkIGraphicsDevice& device, wkIFont& font);
    void DrawBuildingLabels(wkIGraphicsDevice& device);
    void DrawFade(wkIGraphicsDevice& device);
    void DrawScreenMessages(wkIGraphicsDevice& device);
    void DrawCameraText(wkIGraphicsDevice& device);
    void DrawMissionClock(wkIGraphicsDevice& device);

    // Selection (clClientHandlerSelection*.cpp): each answers whether the selection was handled.
    bool SelectClicked(kaRenderableUnit* unit, bool shift);
    void SelectDragged(bool shift);
    bool SelectSameKind(kaRenderableUnit* clicked, bool everywhere);
    // Marks the unit selected, appends it and tells the server's scripts.
    void AddToSelection(kaRenderableUnit& unit);
    // The position of group `number` in the list, or -1.
    int32_t FindControlGroup(int number) const;
    void CentreOnLeadingUnit();

    // Orders (clClientHandlerOrders*.cpp). The checks that most orders make first: Go, or stop and report
    // true (Done) or false (Refused).
    enum class OrderCheck { Go, Done, Refused };
    clClientNet* RequestClient() const;
    OrderCheck LeadingUnitCheck() const;
    void SendMoveRequests(NetPoint cell, uint8_t replace, uint8_t viewFlag, uint8_t attackMove);
    // A selected building answers an order on a unit by rallying there; true when it was one.
    bool RallyInsteadOfOrder(const kaRenderableUnit& leading, uint32_t targetId);

    // Level start (clClientHandlerLevel.cpp).
    void CreatePresetUnits();

    // The drawing pass (clClientHandlerRender*.cpp).
    void PrepareOverlayBatches(wkIGraphicsDevice& device);
    void CountDownMoveMarker(float dt);
    void RenderUnitSight(kaRenderableUnit& unit);
    void UpdateUnitFog(kaRenderableUnit& unit);
    void UpdateUnitSight(kaRenderableUnit& unit);
    void DrawDebugBoxes(kaRenderableUnit& unit);
    // Circles and building markers of the selection; true when a rally point of it is shown.
    bool RenderSelection();
    bool PlaceRallyFlag(const kaRenderableUnit& unit);
    void RefreshShownUnit();
    void DrawSelectionRect();
    void AddUnitBars();
    void AddCompass();
    void DrawOccludedUnits(wkIGraphicsDevice& device);
    void DrawWorldBatches(wkIGraphicsDevice& device);

    // Fog of war (clClientHandlerFog.cpp).
    void ChangeDisc(unsigned radius, UnitCell cell, bool add);
    uint32_t Divider() const;
    uint32_t GridRowLength() const;
    uint32_t GridRowCount() const;

    wkICore* Core;
    uint8_t LocalSlot = 0;
    std::array<std::unique_ptr<clPlayerInfo>, kPlayerSlots> Players;
    std::map<uint32_t, std::unique_ptr<kaRenderableUnit>> Units;
    kaArray<uint32_t> Selection;
    clSelectionRect SelectionRect;
    std::string MapName;
    // The loaded map of the running game as the program's world draws it; the core owns it. It files
    // the units (through its map) and holds the fog reveals. Null until the level is loaded.
    wkIWorld* Map = nullptr;
    std::vector<std::unique_ptr<kaRenderableUnit>> PresetUnits;
    // Kept by the device.
    wkIFont* MessageFont = nullptr;
    wkIFont* ClockFont = nullptr;
    wkIFont* CameraTextFont = nullptr;
    int32_t FollowUnitId = kNoUnit;
    // The camera follows the leading selected unit rather than a unit chosen by id.
    bool FollowSelection = false;
    float CameraTurnSpeed = 0; // rad/s
    float CameraTurnDelay = 0; // s
    kaArray<clObjective> Objectives;
    // The House of Wisdom's questions of this game, picked when the level loads.
    std::vector<clQuizEntry> QuizQuestions;
    std::vector<clBuildingLabel> BuildingLabels;
    // Textures are kept by the device.
    wkITexture* BuildingMarkTexture = nullptr;
    clFade Fade;
    std::unique_ptr<wkMusicPlayer> MusicPlayer;
    std::unique_ptr<clVoiceClient> VoiceClient;
    kaArray<clControlGroup> ControlGroups;
    kaArray<clCorpse> Corpses;
    wkITexture* UnitAttributesTexture = nullptr;
    uint32_t MapWidth = 0;  // cells
    uint32_t MapHeight = 0; // cells
    std::unique_ptr<uint16_t[]> FogGrid;
    // The value of cl_fow_divider, read at every use.
    const uint32_t& FogDivider;
    bool FogEnabled;
    bool FogRefresh = false;
    std::deque<int32_t> MapReveals;
    wkITexture* CompassTexture = nullptr;
    kaArray<clMoveCluster> MoveClusters;
    uint16_t OrderNumber = 1;
    kaArray<clPointReveal> PointReveals;
    // Newest first.
    kaArray<clScreenMessage> ScreenMessages;
    uint32_t MessageAreaTop = 0; // pixels
    int32_t HighlightedUnitId = kNoUnit;
    int32_t OutlinedBuildingId = kNoUnit;
    wkOwned<wkIEntity> RallyFlagMesh;
    wkOwned<wkIEntity> MoveMarkerMesh;
    float MoveMarkerTimeLeft = 0; // s
    bool MoveMarkerShown = false;
    NetPoint LastOrderCell = NetPoint::None();
    std::map<int, wkOwned<wkISound>> SoundChannels;
    std::array<kaArray<uint32_t>, KindListCount> KindLists;
    uint32_t GroupVoiceCounter = 0;
    std::unique_ptr<wkGeometryBuffer<wkVertex_DT4, unsigned short>> ScreenBatches;
    std::unique_ptr<wkGeometryBuffer<wkVertex_DT3X2, unsigned short>> WorldBatches;
    clBuildingSelector BuildingSelector;
    // Not owned; null for the connection manager's.
    clClientNet* NetworkClient = nullptr;
    bool BuildingOutlines = false;
    NetPoint LastEventCell = NetPoint::None();
    bool HealthBars = true;
    bool SpiritBars = false;
    std::map<int, clPlayerTimer> PlayerTimers;
    uint32_t SharedVisionMask = 0;
    bool AllBuildingLabels = false;
    bool DrawCameraPosition = false;
    bool DeviceWasReset = false;
    clGameStatistics Statistics;
};
