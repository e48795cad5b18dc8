// A base unit to test with: the program's constructor, a template read from a "unit" element, and
// access to the item slots that the server unit fills in the game.
#pragma once

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaBaseUnit.h"
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tests {

class TestUnit : public kaBaseUnit {
public:
    using kaBaseUnit::kaBaseUnit;
    bool IsMoving() const override { return state == StateWalking || state == StateRunning; }
    void GiveItem(uint32_t slot, std::unique_ptr<kaBaseItem> item) { items[slot] = std::move(item); }
    float StepDistanceLeft() const { return stepDistanceLeft; }
    float PathDistanceLeft() const { return pathDistanceLeft; }
    float TargetSpeed() const { return targetSpeed; }
    const kaArray<uint32_t>& Path() const { return path; }
};

// A template from the text of one "unit" element.
inline std::unique_ptr<kaUnitTemplate> MakeTemplate(const std::string& unitXml) {
    const auto document = Xml::Document::Parse(unitXml, "test unit");
    auto result = std::make_unique<kaUnitTemplate>();
    EXPECT_TRUE(document && result->Parse(document.Root())) << document.Error();
    return result;
}

inline const char* const kWalker = R"(<unit name="Walker" id="7">
    <speed><walk value="12"/><run value="30"/></speed>
    <stats><hp value="80"/><spirit value="40"/></stats>
    <canprod><prod name="Potion"/><prod name="Scroll"/><prod name="Bread"/></canprod>
</unit>)";

} // namespace Tests
