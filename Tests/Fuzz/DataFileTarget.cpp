// A map or a catalogue file as the game reads it: the first byte picks the file, the rest is its text or
// its bytes. Catalogues are read by their loaders from memory; map files take the shipped file's place
// and the map is loaded by both its readers, the server's and the program's. The buildings table and the
// influence templates, which only a server reads, take the shipped file's place under a game on the test
// map that runs a few ticks.
#include "Engine/Api/wkIMap.h"
#include "FuzzServer.h"
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "Game/Client/Abilities/wkClientAbilitiesManager.h"
#include "Game/Client/Catalogues/kaMapDescriptions.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Common/Catalogues/kaHistoriesManager.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Abilities/wkServerAbilitiesManager.h"
#include "Game/Server/Players/svrPlayerRules.h"

#include <string>
#include <string_view>

namespace Fuzz {
namespace {

using Reader = void (*)(World& world, std::string_view text);

void Units(World& world, std::string_view text) {
    kaUnitTemplateManager(&world.Core()).LoadFromText(text, kaUnitTemplateManager::kFileName);
}

void Items(World& world, std::string_view text) {
    kaItemTemplateManager(&world.Core()).LoadFromText(text, "game\\items.xml", nullptr);
}

// Both sides read the abilities, each into prototypes of its own.
void Abilities(World& world, std::string_view text) {
    const std::string file(text);
    wkServerAbilitiesManager(&world.Core()).LoadFromText(file, wkCommonAbilitiesManager::kFileName);
    wkClientAbilitiesManager(&world.Core()).LoadFromText(file, wkCommonAbilitiesManager::kFileName);
}

void Histories(World&, std::string_view text) {
    kaHistoriesManager().LoadFromText(text, kaHistoriesManager::kFileName);
}

void Messages(World& world, std::string_view text) {
    kaMessagesManager(world.Core()).LoadText(text);
}

void MissionsFlow(World& world, std::string_view text) {
    kaMessagesManager messages(world.Core());
    kaMissionsFlowManager(world.Core(), [&] { return &messages; }).LoadText(text);
}

void MapDescription(World&, std::string_view text) {
    kaMapDescriptions::Read(text, 0);
}

// The game rules come through the file system only.
void Rules(World& world, std::string_view text) {
    const ReplacedDataFile file(world, "game/common.xml", reinterpret_cast<const uint8_t*>(text.data()),
                                text.size());
    svrPlayerRules().Load(*world.Core().GetFileSystem());
}

// A game on the test map with the file in place, whose buildings and units use what it gave.
void ServerGameWith(World& world, const char* replaced, std::string_view text) {
    constexpr int kTicksAfter = 10;
    const ReplacedDataFile file(world, replaced, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    ServerGame game("test.xml");
    if (game.IsUp() && game.Reach(Stage::InGame))
        game.Tick(kTicksAfter);
}

void Buildings(World& world, std::string_view text) {
    ServerGameWith(world, "game/buildings.xml", text);
}

void Influences(World& world, std::string_view text) {
    ServerGameWith(world, "game/influence.xml", text);
}

void LoadTestMap(World& world, const char* replaced, std::string_view bytes) {
    const ReplacedDataFile file(world, replaced, reinterpret_cast<const uint8_t*>(bytes.data()),
                                bytes.size());
    world.Core().LoadMap("maps/test.xml");
    // The program's map takes the place of the last game's, whose session goes first, as it does
    // before every game.
    world.NewSession();
    world.Core().LoadClientMap("maps/test.xml");
}

void MapLayout(World& world, std::string_view bytes) {
    LoadTestMap(world, "maps/test.xml", bytes);
}
void MapCells(World& world, std::string_view bytes) {
    LoadTestMap(world, "maps/test.cm", bytes);
}
void MapGrid(World& world, std::string_view bytes) {
    LoadTestMap(world, "maps/test.gm", bytes);
}
void MapHeights(World& world, std::string_view bytes) {
    LoadTestMap(world, "maps/test.hm", bytes);
}

constexpr Reader kReaders[] = {Units,        Items,          Abilities, Histories, Messages,
                               MissionsFlow, MapDescription, Rules,     MapLayout, MapCells,
                               MapGrid,      MapHeights,     Buildings, Influences};

} // namespace

int DataFile(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const Reader read = kReaders[data[0] % std::size(kReaders)];
    read(World::Get(), std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}

} // namespace Fuzz
