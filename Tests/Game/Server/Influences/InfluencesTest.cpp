/*
 * Implements the helpers that the influence tests share: choosing a template, putting a clone on a
 * unit, and reading the good player's received packets back into plain values.
 */
#include "Tests/Game/Server/Influences/InfluencesTest.h"

#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Common/Units/MemoryStream.h"

#include <cstring>

namespace Tests {

InfluencesTest::~InfluencesTest() = default;

std::unique_ptr<kaInfluenceItem> InfluencesTest::Clone(const std::string& name) const {
    // The choice is made for each name, so a test with templates of its own can still use shipped
    // ones.
    if (own && own->FindTemplate(name))
        return own->CloneInfluence(name);
    return Shipped().CloneInfluence(name);
}

void InfluencesTest::Define(const std::string& influences) {
    // A second call replaces the earlier templates instead of adding to them.
    own = std::make_unique<kaInfluenceTemplateManager>(server);
    ASSERT_TRUE(own->LoadFromText("<root>" + influences + "</root>", "test influences"));
}

bool InfluencesTest::Put(kaServerUnit& unit, const std::string& name, bool permanent) {
    std::unique_ptr<kaInfluenceItem> influence = Clone(name);
    EXPECT_TRUE(influence) << name;
    // False also covers a name without a template, which has already been reported as a failure
    // above.
    return influence && unit.AddInfluence(std::move(influence), permanent);
}

std::vector<float> InfluencesTest::Told(const kaServerUnit& unit, UnitAttribute kind) const {
    std::vector<float> values;
    for (const kaNetPacket& packet : good->Of(PackUnitAttribute)) {
        const uint8_t* payload = packet.GetPayload();
        uint32_t id = 0;
        // The payload holds the unit id in bytes 0 to 3, the attribute in byte 4 and a float from
        // byte 5; memcpy reads them without needing alignment.
        std::memcpy(&id, payload, sizeof id);
        if (id != unit.GetId() || payload[4] != static_cast<uint8_t>(kind))
            continue;
        float value = 0;
        std::memcpy(&value, payload + 5, sizeof value);
        values.push_back(value);
    }
    return values;
}

std::vector<std::pair<uint32_t, bool>> InfluencesTest::Shown(const kaServerUnit& unit) const {
    std::vector<std::pair<uint32_t, bool>> states;
    for (const kaNetPacket& packet : good->Of(PackInfluenceState)) {
        const uint8_t* payload = packet.GetPayload();
        uint32_t id = 0;
        std::memcpy(&id, payload, sizeof id);
        if (id == unit.GetId())
            states.emplace_back(payload[4], payload[5] != 0);
    }
    return states;
}

std::vector<uint8_t> Record(kaInfluenceItem& influence) {
    // A stream made empty has Serialize write; one made from bytes has it read.
    MemoryStream stream;
    influence.Serialize(stream);
    return stream.Bytes();
}

} // namespace Tests
