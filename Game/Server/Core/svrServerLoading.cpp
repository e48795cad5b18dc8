// The map's data beside the map itself: the buildings table, the mission scripts and the map checksum.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <boost/format.hpp>

namespace {

// Reads the table that maps a building's mesh name to its type, then starts the script manager,
// and names the files that belong to a map so that a checksum can be taken over them.
// LoadBuildings has to succeed before the two lookups can answer from a full table. The checksum
// path runs from the current map file name and script name through MapFiles to the file system.
constexpr const char* kBuildingsFile = "game\\buildings.xml";
// The extension with its dot that a map file name ends in.
constexpr size_t kExtensionLength = 4;
constexpr const char* kMapFileForms[] = {"maps/%1%.xml", "maps/%1%.cm", "maps/%1%.gm", "maps/%1%.hm"};
constexpr const char* kScriptFileForm = "scripts/%1%";

} // namespace

bool svrServer::LoadBuildings() {
    wkOwned<wkIFileData> file = core->GetFileSystem()->OpenFile(kBuildingsFile);
    if (!file)
        return false;
    const Xml::Document document = Xml::Document::Parse(file->GetText(), kBuildingsFile);
    file.reset();
    if (!document) {
        SC_LOG(srv, Error) << "Failed to open or load XML document: '" << kBuildingsFile << "'.";
        return false;
    }
    if (!document.Root()) {
        SC_LOG(srv, Error) << "Failed to get XML root element in '" << kBuildingsFile << "'.";
        return false;
    }
    for (Xml::Element building : document.Root().Children("building")) {
        if (!building.Has("mesh"))
            continue;
        const std::string mesh = building.Attr<std::string>("mesh");
        // The mesh is the key, so a second entry with the same mesh ends the load with false;
        // entries read before it stay in the table.
        if (!buildings.emplace(mesh, building.Attr<std::string>("type")).second) {
            SC_LOG(srv, Error) << "Duplicated building name found: '" << mesh << "'.";
            return false;
        }
    }
    // Scripts come last, once the table is filled, and LoadLocal runs only if Initialize
    // succeeded.
    return g_scriptManager.Initialize(this) && g_scriptManager.LoadLocal();
}

bool svrServer::IsKnownBuilding(const std::string& mesh) const {
    return buildings.contains(mesh);
}

bool svrServer::FindBuildingType(const std::string& mesh, std::string& type) const {
    const auto found = buildings.find(mesh);
    if (found == buildings.end())
        return false;
    type = found->second;
    return true;
}

std::string svrServer::GetScriptName() const {
    return map ? map->GetScriptName() : std::string();
}

std::vector<std::string> svrServer::MapFiles(const std::string& mapFileName, const std::string& scriptName) {
    // "arena.map" gives the base "arena" and so "maps/arena.xml", "maps/arena.cm" and so on. A
    // name of four characters or fewer is kept whole.
    const std::string base = mapFileName.size() > kExtensionLength
                                 ? mapFileName.substr(0, mapFileName.size() - kExtensionLength)
                                 : mapFileName;
    std::vector<std::string> files;
    for (const char* form : kMapFileForms)
        files.push_back((boost::format(form) % base).str());
    // The script name goes in unchanged, with its extension.
    files.push_back((boost::format(kScriptFileForm) % scriptName).str());
    return files;
}

int32_t svrServer::GetMapChecksum() const {
    const std::vector<std::string> files = MapFiles(GetMapFileName(), GetScriptName());
    return static_cast<int32_t>(core->GetFileSystem()->Checksum(files));
}
