// The plan's XML: what the game reads of it directly. Streets, blocks and buildings are the
// generator's; their results come from the generated files.
#include "Engine/Api/wkIFileData.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/World/wkMapFormat.h"
#include "Stockpile/Xml.h"

#include <cmath>
#include <limits>

namespace {

std::string At(const Xml::Element& element) {
    return "<" + element.Name() + "> at line " + std::to_string(element.Line());
}

// Turns an empty result of Get into an exception, so that callers work with a plain value.
// Attributes that may be absent are read through Attr instead.
template <typename T>
T Required(const Xml::Element& element, const char* attribute) {
    const std::optional<T> value = element.Get<T>(attribute);
    if (!value)
        throw wkMapFileError(At(element) + " has no valid '" + attribute + "'");
    return *value;
}

// `limit` is exclusive: a side of 64 admits 0 to 63. The negative test has to precede the cast to
// unsigned. The narrowing loses nothing, because the callers pass the map's sides and those are at
// most 32768.
int16_t RequiredCoordinate(const Xml::Element& element, const char* attribute, uint32_t limit) {
    const int value = Required<int>(element, attribute);
    if (value < 0 || static_cast<uint32_t>(value) >= limit)
        throw wkMapFileError(At(element) + " has '" + attribute + "' off the map");
    return static_cast<int16_t>(value);
}

void ReadZones(const Xml::Element& root, wkMapData& map) {
    for (const Xml::Element zone : root.Children("zone")) {
        wkMapObject object;
        object.type = zone.Attr<int>("type", kMapObjectZone);
        object.name = zone.Attr<std::string>("name");
        object.a = {RequiredCoordinate(zone, "x1", map.width), RequiredCoordinate(zone, "y1", map.height)};
        object.b = {RequiredCoordinate(zone, "x2", map.width), RequiredCoordinate(zone, "y2", map.height)};
        // Equal corners pass, so a zone may be a single cell. Later code can rely on `a` not
        // exceeding `b` on either axis.
        if (object.a.x > object.b.x || object.a.y > object.b.y)
            throw wkMapFileError(At(zone) + " has its corners the wrong way round");
        for (const Xml::Element property : zone.Children("property"))
            object.properties.emplace_back(Required<std::string>(property, "name"),
                                           Required<std::string>(property, "value"));
        map.objects.push_back(std::move(object));
    }
}

// The network is kept as a name only; whether it exists can be told once the graph file is read,
// which CheckSpawnNetworks does.
void ReadSpawns(const Xml::Element& root, wkMapData& map) {
    for (const Xml::Element spawn : root.Children("spawn")) {
        const int maxCount = spawn.Attr<int>("max", 0);
        // Refused before the cast below, which would turn -1 into 4294967295.
        if (maxCount < 0)
            throw wkMapFileError(At(spawn) + " has a negative 'max'");
        map.spawns.push_back({Required<std::string>(spawn, "template"),
                              Required<std::string>(spawn, "network"), spawn.Attr<std::string>("selector"),
                              spawn.Attr<int>("value", 0), static_cast<uint32_t>(maxCount)});
    }
}

void ReadEvents(const Xml::Element& root, wkMapData& map) {
    for (const Xml::Element element : root.Children("event")) {
        wkMapEvent event;
        event.name = Required<std::string>(element, "name");
        for (const Xml::Element phase : element.Children("phase")) {
            const float seconds = Required<float>(phase, "seconds");
            // Written as a negated comparison because every comparison with NaN is false, so NaN
            // is refused here along with zero and negative lengths; the second test catches
            // infinity.
            if (!(seconds > 0) || !std::isfinite(seconds))
                throw wkMapFileError(At(phase) + " must last a positive number of seconds");
            event.phases.push_back({seconds, Required<int>(phase, "value")});
        }
        // GetEventValue divides its clock by the summed length of the phases, so an event without
        // phases would have a cycle of zero and no value to give.
        if (event.phases.empty())
            throw wkMapFileError(At(element) + " has no <phase>");
        map.events.push_back(std::move(event));
    }
}

} // namespace

// Each byte is XORed in and then multiplied, with the product wrapping at 32 bits. The cast to
// uint8_t matters where char is signed: a byte such as 0xE9 would otherwise be sign-extended and
// alter the upper bits too.
uint32_t MapPlanFingerprint(const char* data, uint32_t size) {
    uint32_t value = 0x811C9DC5u;
    for (uint32_t i = 0; i < size; ++i)
        value = (value ^ static_cast<uint8_t>(data[i])) * 0x01000193u;
    return value;
}

wkMapHeader ReadMapPlan(const wkIFileData& file, const std::string& path, wkMapData& map) {
    const Xml::Document document = Xml::Document::Parse({file.GetText(), file.GetSize()}, path);
    if (!document)
        throw wkMapFileError(document.Error());
    const Xml::Element root = document.Root();
    if (!root || root.Name() != "map")
        throw wkMapFileError("the root element is not <map>");
    const int width = Required<int>(root, "width");
    const int height = Required<int>(root, "height");
    // Cells are 16-bit coordinates.
    constexpr int kLargestSide = std::numeric_limits<int16_t>::max() + 1;
    // Both sides must be whole numbers of sectors. The largest side, 32768, puts the last cell at
    // 32767, the highest value that int16_t holds.
    if (width <= 0 || height <= 0 || width % kSectorCells || height % kSectorCells || width > kLargestSide ||
        height > kLargestSide)
        throw wkMapFileError("the sides must be positive multiples of " + std::to_string(kSectorCells) +
                             " cells");
    map.width = static_cast<uint32_t>(width);
    map.height = static_cast<uint32_t>(height);
    map.scriptName = root.Attr<std::string>("script");
    // ReadZones checks corners against map.width and map.height, so the sides must be stored by
    // now.
    ReadZones(root, map);
    ReadSpawns(root, map);
    ReadEvents(root, map);
    // The fingerprint covers the raw bytes, so even a changed space or comment in the plan makes
    // it differ from the one stored in the generated files.
    return {MapPlanFingerprint(file.GetText(), file.GetSize()), map.width, map.height};
}
