// The program's end of the wire protocol for one connection to a game server.
//
// Once per frame Update reads what the connection received, cuts it into frames and dispatches each by
// the connection state and the packet type. Handshake, clock rounds, login, lobby and level start are
// handled at once; in a running game the server's world packets are kept until the PackTick that closes
// the server step and then applied to the session together, in the order they came:
//
//     clClientNet net(session, core);
//     if (!net.Connect("127.0.0.1")) ...           // sends the hello
//     net.Update();                                 // every frame
//     net.SendUnitMoveRequest(id, 1, 1, cell, 0, group);
//
// Requests are sent synchronously and never wait for an answer. Main thread only.
#pragma once

#include "Engine/Api/wkIWriteFileStream.h"
#include "Engine/Api/wkOwned.h"
#include "Game/Client/Net/ClientNetState.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Net/kaNetReceiveBuffer.h"
#include "Game/Common/Net/svrIClientConnection.h"
#include "Game/Common/Net/svrIServerConnection.h"
#include "Game/Common/Util/kaArray.h"
#include "Game/Common/Util/kaScaledTimer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class clIGameSession;
class kaMessagesManager;
class svrReplayClientConnection;
class wkICore;

// One replay record after its delay: u16 total length, u16 type and the payload, as the frame came.
void WritePacketRecord(wkIStream& stream, const kaNetPacket& packet);

class clClientNet {
public:
    // Rounds of clock synchronisation before the login.
    static constexpr int32_t kClockRounds = 10;
    // In a running game the connection is read at most this often, in ms of the unscaled clock.
    static constexpr uint32_t kReadIntervalMs = 5;
    // Bytes taken from the connection by one read.
    static constexpr int kReadBytes = 0x4000;
    // The highest player slot id; a login answer above it is refused.
    static constexpr uint8_t kHighestSlot = 32;
    static constexpr uint32_t kPausesPerPlayer = 3;
    // The catalogue text shown for a pause beyond the player's share.
    static constexpr uint32_t kNoMorePausesText = 19;
    // Catalogue texts of the disconnect reasons: kDisconnectTexts + reason; a replay has one of its own.
    static constexpr int kDisconnectTexts = 60000;
    static constexpr int kReplayEndedText = 60050;

    // `session` and `core` are not owned and outlive the client.
    clClientNet(clIGameSession& session, wkICore& core);
    virtual ~clClientNet();
    clClientNet(const clClientNet&) = delete;
    clClientNet& operator=(const clClientNet&) = delete;

    // A TCP connection to the host on the game's port; the hello goes out at once.
    bool Connect(const char* host);
    // An in-process pipe whose other end the listener hands to the server.
    bool ConnectLocal(svrIServerConnection& server);
    // Plays a replay file instead of a connection: nothing is sent and nothing recorded, and the
    // recording's login answer comes first. False when the file is missing or not a replay.
    bool OpenReplay(const char* file);

    // Records every packet received from the login on into the file, with the time since the previous
    // one (clClientNetReplay.cpp). Null ends the recording; so does a write that fails.
    void OpenReplayRecord(const char* path);
    bool IsRecording() const { return RecordStream != nullptr; }
    // The replay being played; null for a connection to a server.
    svrReplayClientConnection* GetReplay() const { return Replay; }

    // The receive loop, once per frame. False when there is no connection, a receive failed or a
    // packet was read beyond its end; callers look at the connection instead.
    bool Update();
    // True = handled (also ignored or queued); false = not acceptable in this state.
    virtual bool ProcessPacket(kaNetPacket& packet);

    // Closes the connection, recording the reason, while it is still connected; otherwise keeps the
    // first reason.
    void Disconnect(clDisconnectReason reason);
    void DisconnectWithMessage(clDisconnectReason reason, std::string message);
    // The text that tells the player why the connection ended; `out` stays as it is for a reason
    // without a text or when there is no catalogue.
    void GetDisconnectMessage(const kaMessagesManager* messages, std::string& out) const;
    void SetJoinPassword(std::string password) { JoinPassword = std::move(password); }
    // A client connected over the network (not in this process) also starts the voice chat's client.
    void SetOverTcp(bool tcp) { overTcp = tcp; }

    ClientNetState GetState() const { return State; }
    // The cheat that wins at once leaves the running game as a game over does.
    void SetState(ClientNetState state) { State = state; }
    clDisconnectReason GetDisconnectReason() const { return DisconnectReason; }
    svrIClientConnection* GetConnection() const { return Connection.get(); }
    bool IsReplayMode() const { return ReplayMode; }
    bool AreClientEventsRequested() const { return ClientEventsRequested; }
    uint8_t GetLocalPlayerId() const { return LocalPlayerId; }
    uint8_t GetLocalSide() const { return LocalSide; }
    const std::string& GetMapFileName() const { return MapFileName; }
    const std::string& GetScriptFileName() const { return ScriptFileName; }
    int32_t GetLagMs() const { return LagMs; }
    int32_t GetClockOffsetMs() const { return ClockOffsetMs; }
    // World packets waiting for the tick.
    uint32_t GetQueuedCount() const { return GameQueue.GetCount(); }

    // Requests (clClientNetRequests.cpp). Each sends one packet and returns whether it went out: false
    // without a connection, for a packet that did not fit, or when the transport failed.
    bool SendHello();
    bool SendLobbyPlayer(uint8_t playerId, uint8_t side, uint8_t flags, const std::string& name);
    bool SendStartGameRequest();
    bool SendUnitMoveRequest(uint32_t id, uint8_t replace, uint8_t flag, NetPoint cell, uint8_t attackMove,
                             uint16_t group);
    bool SendUnitPatrolRequest(uint32_t id, NetPoint cell, uint16_t group);
    bool SendUnitStopRequest(uint32_t id);
    // `replace` 1 clears the unit's commands first, 0 queues the order.
    bool SendUnitAttackRequest(uint32_t id, uint32_t targetId, uint8_t replace);
    bool SendUnitEnterRequest(uint32_t id, uint8_t playerId, uint32_t targetId, uint8_t replace,
                              uint8_t value);
    bool SendUnitLeaveRequest(uint32_t id, uint8_t playerId, uint32_t leaveValue);
    bool SendUseItemRequest(uint32_t id, uint32_t target);
    bool SendUnitChangeRequest(uint32_t id, uint32_t code);
    bool SendUnitUpgradeRequest(uint32_t id, uint32_t upgradeIndex);
    // `entry` -1 cancels the current one.
    bool SendUnitCancelRequest(uint32_t id, uint32_t entry, uint8_t flag);
    bool SendAbandonRequest(uint32_t buildingId);
    bool SendUseAbility(uint32_t id, const std::string& name, uint8_t flag);
    bool SendUseAbilityOnUnit(uint32_t id, const std::string& name, uint8_t flag, uint32_t targetId);
    bool SendUseAbilityAtPoint(uint32_t id, const std::string& name, uint8_t flag, NetPoint cell);
    bool SendRepairRequest(uint32_t buildingId);
    bool SendTrainUnitRequest(uint32_t buildingId, uint32_t listIndex);
    bool SendBuyItemRequest(uint32_t buildingId, uint32_t listIndex);
    // Channel 1 allies, 2 everybody.
    bool SendChat(uint8_t senderId, uint8_t channel, const std::string& text);
    bool SendUnitFollowRequest(uint32_t id, uint32_t targetId, uint8_t replace);
    bool SendUseItemAtPointRequest(uint32_t itemSlot, NetPoint cell);
    // Client events, sent only while the server asked for them. Kind 0 edge scrolling, 1 rotation,
    // 2 movement.
    bool SendCameraEvent(int kind);
    bool SendUnitSelectedEvent(uint32_t id);
    bool SendUnitClickedEvent(uint32_t id);
    // Digits 0 to 9.
    bool SendNumpadEvent(int digit);
    bool SendClientEvent(uint8_t code, uint32_t value = 0);
    // Kind 0 money, 1 food, 2 spirit, 3 cap.
    bool SendCheatResources(uint32_t kind, uint8_t increase);
    bool SendGameSpeedRequest(float speed);
    // In a running multiplayer game a player may pause only kPausesPerPlayer times: a further request
    // shows a message instead and counts as done.
    bool SendPauseRequest(uint8_t flag);
    // Saves with the camera and the player's selection and control groups, which the server hands back
    // when the game is loaded.
    bool SendSaveGameRequest(const std::string& name);
    bool SendUnitAutoAbilities(uint32_t id, uint8_t flag);
    // `targetId` -1 for none.
    bool SendUnitRallyRequest(uint32_t buildingId, uint32_t targetId, NetPoint cell);
    bool SendUnitAggressive(uint32_t id, uint8_t flag);
    bool SendActiveHints(const std::vector<uint32_t>& hintIds);

private:
    using PacketHandler = bool (clClientNet::*)(kaNetPacket&);
    struct Route;
    // What a state does with the types that its table does not name.
    enum class Others { Refuse, Ignore, Queue };

    // Receive loop (clClientNet.cpp).
    bool ReadDue();
    void ProcessReceived();
    void DropConnection(std::string_view why);
    bool Dispatch(const Route* routes, size_t count, kaNetPacket& packet, Others others);
    bool Queue(kaNetPacket& packet);
    bool Ignore(kaNetPacket&) { return true; }
    void UseConnection(svrIClientConnection* opened);
    void CloseTransport();

    // Handshake, login and lobby (clClientNetLogin.cpp).
    bool ProcessPackDisconnect(kaNetPacket& packet);
    bool ProcessPackHello(kaNetPacket& packet);
    bool ProcessPackClockSyncReply(kaNetPacket& packet);
    bool ClockSyncReply(kaNetPacket& packet);
    bool ProcessPackJoinReply(kaNetPacket& packet);
    bool MapMatches() const;
    bool ProcessPackLobbyPlayer(kaNetPacket& packet);
    bool ProcessPackStartLevel(kaNetPacket& packet);
    bool ProcessPackChat(kaNetPacket& packet);
    bool ProcessPackPlayerLeft(kaNetPacket& packet);
    bool ProcessPackGameStart(kaNetPacket& packet);
    bool ProcessPackPing(kaNetPacket& packet);
    bool ProcessPackSaveStarted(kaNetPacket& packet);
    bool ProcessPackSaveFinished(kaNetPacket& packet);
    uint32_t ChatColour(uint8_t senderId) const;

    // The running game (clClientNetGame.cpp).
    bool ProcessPackTick(kaNetPacket& packet);
    bool ProcessGamePacket(kaNetPacket& packet);
    bool ProcessPackLevelLoaded(kaNetPacket& packet);
    bool ProcessPackRequestClientEvents(kaNetPacket& packet);
    bool ProcessPackGameSpeed(kaNetPacket& packet);
    bool ProcessPackGameOverText(kaNetPacket& packet);
    bool ApplyWorldPacket(kaNetPacket& packet);

    // Requests.
    bool Send(const kaNetPacket& packet);
    bool SendClockSync(uint32_t nowMs);
    bool SendJoinRequest();
    bool SendPingReply();
    bool SendLevelLoaded();

    uint32_t NowMs() const;

    // Replay recording (clClientNetReplay.cpp).
    void RecordPacket(const kaNetPacket& packet);

    clIGameSession& session;
    wkICore& core;
    bool ReplayMode = false;
    kaScaledTimer ThrottleTimer;
    bool ClientEventsRequested = false;
    ClientNetState State = ClientNetState::AwaitingVersion;
    wkOwned<svrIClientConnection> Connection;
    clDisconnectReason DisconnectReason = clDisconnectReason::None;
    std::string ServerMessage;
    kaArray<kaNetPacket> GameQueue;
    kaNetReceiveBuffer ReceiveBuffer;
    uint8_t LocalSide = 0;
    std::string MapFileName;
    std::string ScriptFileName;
    uint32_t MapChecksum = 0;
    uint8_t LocalPlayerId = 0;
    std::string JoinPassword;
    bool overTcp = false;
    uint32_t LastReadMs = 0;
    std::array<int32_t, kClockRounds> SyncSamples{};
    int32_t LagMs = 0;
    int32_t ClockOffsetMs = 0;
    int32_t SyncNowMs = 0;
    int32_t SyncSentMs = 0;
    int32_t SyncRound = 0;
    std::string RecordPath;
    wkOwned<wkIWriteFileStream> RecordStream;
    // Unscaled seconds between recorded packets, whatever the game speed.
    kaScaledTimer RecordTimer;
    // Owned by Connection while a replay plays.
    svrReplayClientConnection* Replay = nullptr;
};
