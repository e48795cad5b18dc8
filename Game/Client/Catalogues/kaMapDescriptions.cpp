/*
 * Turns description files into kaMapInfo entries for one map kind. Append narrows the core's file
 * list by extension, gets a match's text through ReadFile and hands it to Read, which parses it,
 * checks the root, the map's file and its type, and then collects the player starts. Failures come
 * back as empty optionals, so a bad file costs only its own entry and the loop goes on. No state
 * is kept between calls.
 */
#include "kaMapDescriptions.h"

#include "Engine/Api/wkICore.h"
#include "Stockpile/Strings.h"
#include "Stockpile/Xml.h"

#include <boost/lexical_cast.hpp>

#include <limits>

namespace kaMapDescriptions {
namespace {

constexpr std::string_view kExtension = ".smd";
// The core's file list names "Data/..."; its file reader opens the path below "Data/".
constexpr size_t kDataPrefixLength = 5;

enum Side : int32_t { SideGood = 1, SideEvil = 2, SideEither = 3 };

std::string Verbatim(const Xml::Element& element, const char* attribute) {
    const char* raw = element.Raw(attribute);
    return raw ? raw : "";
}

// Null marks a kind that has no description files. Append and Read both test for it, and Read must
// do so before it compares the word with the map's type.
const char* WantedType(int32_t kind) {
    switch (kind) {
    case MapKindSinglePlayer:
        return "singleplayer";
    case MapKindMultiplayer:
        return "multiplayer";
    default:
        return nullptr;
    }
}

// Case matters here, unlike in the map's type: "Good" gives SideEither, and so does a missing
// side.
int32_t SideOf(const std::string& word) {
    if (word == "good")
        return SideGood;
    if (word == "evil")
        return SideEvil;
    return SideEither;
}

// A start is taken when its id reads as an unsigned number other than the one a written -1 gives.
std::optional<kaMapPlayerStart> ReadStart(const Xml::Element& player) {
    if (!player.Has("id") && !player.Has("zone"))
        return std::nullopt;
    unsigned id = 0;
    // A start with a zone but no id fails here too, as the empty text does not convert. An id of
    // "-2" does convert, to 4294967294, and the cast below stores it as -2.
    if (!boost::conversion::try_lexical_convert(Verbatim(player, "id"), id) ||
        id == std::numeric_limits<unsigned>::max())
        return std::nullopt;
    return kaMapPlayerStart{static_cast<int32_t>(id), SideOf(Verbatim(player, "side")),
                            Verbatim(player, "zone")};
}

bool IsDescriptionPath(std::string_view path) {
    // The size test comes first, since a path shorter than the extension would make the
    // subtraction wrap around.
    return path.size() >= kExtension.size() &&
           Strings::ToCi(path.substr(path.size() - kExtension.size())) == Strings::ToCi(kExtension);
}

// The whole file through the core's reader, followed by a zero byte.
std::optional<std::string> ReadFile(wkICore& core, const std::string& path) {
    wkOwned<wkIFile> file = core.GetFile();
    if (!file || file->Open(path, wkIFile::ModeRead) != wkIFile::Opened)
        return std::nullopt;
    std::string text(file->GetSize() + 1, '\0');
    // Cuts the buffer to the count that Read returns, so a short read leaves no padding for the
    // parser.
    text.resize(file->Read(text.data(), file->GetSize()));
    file->Close();
    return text;
}

} // namespace

std::optional<kaMapInfo> Read(std::string_view text, int32_t kind) {
    const char* wanted = WantedType(kind);
    const Xml::Document document = Xml::Document::Parse(text, "map description");
    if (!wanted || !document)
        return std::nullopt;
    const Xml::Element root = document.Root();
    const Xml::Element map = root && root.Name() == "root" ? root.Child("map") : Xml::Element();
    if (!map || !map.Has("file") || Strings::ToCi(Verbatim(map, "type")) != Strings::ToCi(wanted))
        return std::nullopt;
    // The values go in by position and must follow the field order of kaMapInfo; the 0 is the
    // icon.
    kaMapInfo info{Verbatim(map, "file"),  Verbatim(map, "name"),     Verbatim(map, "description"), kind, 0,
                   Verbatim(map, "image"), Verbatim(map, "win_text"), Verbatim(map, "lose_text"),   {}};
    for (const Xml::Element player : map.Children("player"))
        if (const auto start = ReadStart(player))
            info.players.push_back(*start);
    return info;
}

void Append(wkICore& core, int32_t kind, std::vector<kaMapInfo>& out) {
    if (!WantedType(kind))
        return;
    for (const std::string& listed : core.GetFileSystem()->ListFiles(kFolder)) {
        if (listed.size() < kDataPrefixLength)
            continue;
        // "Data/Maps/a.smd" becomes "Maps/a.smd". The size test above keeps substr from throwing
        // on a shorter name.
        const std::string path = listed.substr(kDataPrefixLength);
        if (!IsDescriptionPath(path))
            continue;
        const auto text = ReadFile(core, path);
        if (!text)
            continue;
        if (auto info = Read(*text, kind))
            out.push_back(std::move(*info));
    }
}

} // namespace kaMapDescriptions
