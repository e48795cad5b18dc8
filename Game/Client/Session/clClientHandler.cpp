// The session's life: construction with its overlay resources and settings, the device-lost hooks and
// the player slots.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkITexture.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Overlay/wkGeometryBuffer.h"
#include "Game/Client/Overlay/wkGeometryVertex.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

namespace {

// Read at every use: the grid's block side in map cells.
Cfg::Var<unsigned>
    cl_fow_divider(FOWVisitedAreas::kDividerName, 4,
                   "Defines factor of FOW grid relative to map dimentions. I.e. if value is 4, "
                   "then RT area will have resolution of: map_width/4, map_height/4",
                   Cfg::NotMirrored | Cfg::ReadOnly);
// Copied when a session is made: a game keeps the fog it started with.
Cfg::Var<bool> g_fow_enabled("g_fow_enabled", true, "Fog of war hides what the player's units cannot see");

constexpr const char* kBuildingMarkTexture = "BuildingMark.png";
constexpr const char* kUnitAttributesTexture = "unit_attributes.dds";
constexpr const char* kCompassTexture = "unit_compass.dds";
constexpr const char* kUnnamedPlayer = "Unnamed Player";
constexpr const char* kRallyFlagMesh = "RallyFlag.x";
// The flag model is made small; the marker stands at this scale over a cell.
constexpr wkPoint3 kRallyFlagScale{4.0f, 3.0f, 3.0f};
constexpr const char* kMoveMarkerMesh = "RallyArrows.x";

// Both markers stand outside the fog, show behind buildings, cast shadows and start hidden.
wkOwned<wkIEntity> LoadMarkerMesh(wkIWorld* world, const char* name) {
    // A null world and a failed load end alike, in an empty owner, so callers test the mesh before
    // they use it.
    wkOwned<wkIEntity> mesh(world ? world->CreateModelInstance(name) : nullptr);
    if (!mesh)
        return mesh;
    mesh->SetProperty(kEntityFogged, 0);
    for (uint32_t property : {kEntityOwnUnit, kEntityHidden, kEntityCastsShadow})
        mesh->SetProperty(property, 1);
    return mesh;
}

// This and the two helpers below pass null along from core to device to manager, so that the
// constructor's initialisers can ask for them without checks of their own.
wkIGraphicsDevice* DeviceOf(wkICore* core) {
    return core ? core->GetGraphicsDevice() : nullptr;
}

wkIEntityFactory* EntityFactoryOf(wkICore* core) {
    wkIGraphicsDevice* device = DeviceOf(core);
    return device ? device->GetEntityFactory() : nullptr;
}

wkIMaterialManager* MaterialsOf(wkICore* core) {
    wkIGraphicsDevice* device = DeviceOf(core);
    return device ? device->GetMaterialManager() : nullptr;
}

} // namespace

// Registers for device news through its base, copies the settings and loads the overlay resources.
// A null core still gives a session, only without timers, music and textures. When the device
// supplies a factory and a material manager, a missing selector material throws out of this
// constructor.
clClientHandler::clClientHandler(wkICore* core)
    : DeviceLostHandler(kDeviceLostPriority), Core(core), FogDivider(cl_fow_divider.Value()),
      FogEnabled(g_fow_enabled.Value()), BuildingSelector(EntityFactoryOf(core), MaterialsOf(core)) {
    // The timer is dereferenced here, so without one Fade.timer stays empty; the music player is
    // left out under the same condition.
    if (core && core->GetTimer())
        Fade.timer = std::make_unique<kaScaledTimer>(*core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0);
    if (core && core->GetTimer())
        MusicPlayer = std::make_unique<wkMusicPlayer>(core);
    if (wkIGraphicsDevice* device = DeviceOf(core)) {
        if (wkITextureManager* textures = device->GetTextureManager()) {
            BuildingMarkTexture = textures->GetTexture(kBuildingMarkTexture);
            UnitAttributesTexture = textures->GetTexture(kUnitAttributesTexture);
            CompassTexture = textures->GetTexture(kCompassTexture);
        }
    }
    RegisterSessionCommands();
    ClearPlayers();
}

// Units go before the player records that point at them; the meshes and sounds release themselves.
clClientHandler::~clClientHandler() {
    // The destructor's body runs before any member is destroyed, so the player records still exist
    // here, in whatever order the members are declared.
    Units.clear();
    PresetUnits.clear();
    Corpses.Clear();
}

// Map must be set before this call: with a null Map both markers end up empty. The scale is
// applied to the flag alone.
void clClientHandler::LoadMarkerMeshes() {
    RallyFlagMesh = LoadMarkerMesh(Map, kRallyFlagMesh);
    if (RallyFlagMesh)
        RallyFlagMesh->SetScale(kRallyFlagScale);
    MoveMarkerMesh = LoadMarkerMesh(Map, kMoveMarkerMesh);
}

void clClientHandler::ClearStatistics() {
    Statistics = {};
}

// Nothing is released here. The result still matters, since one false makes NotifyDeviceLost
// return false for all handlers.
bool clClientHandler::OnDeviceLost() {
    return true;
}

bool clClientHandler::OnDeviceReset() {
    // Only a note is left; nothing is rebuilt inside the notification.
    DeviceWasReset = true;
    return true;
}

// A slot out of range is ignored without a message. An occupied slot gets a new record and the old
// one is destroyed, so pointers that FindPlayer gave for it are no longer valid. The lobby is told
// once the record is in place.
void clClientHandler::AddPlayer(uint8_t slot, uint8_t side, const std::string& name, uint8_t flags) {
    if (slot >= kPlayerSlots)
        return;
    Players[slot] = std::make_unique<clPlayerInfo>(slot, side, flags, name);
    TellLobbyPlayer(*Players[slot]);
}

// The lobby hears of the leaving even when the slot was already empty.
void clClientHandler::RemovePlayer(uint8_t slot) {
    if (slot >= kPlayerSlots)
        return;
    Players[slot].reset();
    TellLobbyPlayerLeft(slot);
}

// Unlike RemovePlayer, this empties the slots without telling the lobby.
void clClientHandler::ClearPlayers() {
    for (auto& player : Players)
        player.reset();
    GroupVoiceCounter = 0;
}

// Counts the filled slots, which may have gaps: players in slots 0 and 3 give 2, so the result is
// no upper bound for slot numbers.
int clClientHandler::GetPlayerCount() const {
    int count = 0;
    for (const auto& player : Players)
        count += player ? 1 : 0;
    return count;
}

std::string clClientHandler::GetPlayerName(unsigned slot) const {
    const clPlayerInfo* player = slot < kPlayerSlots ? Players[slot].get() : nullptr;
    return player ? player->name : std::string();
}

// Searches by the slotId stored in the record, not by array position. A record with an empty name
// is passed over, so the caller gets the placeholder, where GetPlayerName returns an empty string.
std::string clClientHandler::GetPlayerNameBySlotId(uint8_t id) const {
    for (const auto& player : Players)
        if (player && player->slotId == id && !player->name.empty())
            return player->name;
    return kUnnamedPlayer;
}

// The pointer is borrowed: it lasts until the slot is filled again, removed or cleared. Null means
// an empty slot or one out of range.
clPlayerInfo* clClientHandler::FindPlayer(uint8_t slot) const {
    return slot < kPlayerSlots ? Players[slot].get() : nullptr;
}

// Units keeps ownership; the pointer must not be held past the unit's removal from the map.
kaRenderableUnit* clClientHandler::FindUnit(uint32_t id) const {
    const auto found = Units.find(id);
    return found == Units.end() ? nullptr : found->second.get();
}

// An empty result means that there is no player, which keeps it apart from a colour whose value is
// 0.
std::optional<uint32_t> clClientHandler::GetPlayerColour(uint8_t slot) const {
    const clPlayerInfo* player = FindPlayer(slot);
    if (!player)
        return std::nullopt;
    return player->colour;
}
