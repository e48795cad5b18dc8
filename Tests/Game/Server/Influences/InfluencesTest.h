// The units test with the influence catalogue at hand: influences cloned from the shipped templates, or
// from templates that a test defines for itself, put on units as the game puts them, and what the
// clients hear of them.
#pragma once

#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tests {

class InfluencesTest : public UnitsTest {
protected:
    ~InfluencesTest() override;

    // A clone of the template of that name: the test's own when it defined one, else the shipped one.
    std::unique_ptr<kaInfluenceItem> Clone(const std::string& name) const;
    // Templates of the test's own, as "influence" elements.
    void Define(const std::string& influences);
    // Clones the influence and gives it to the unit; false when the unit did not take it.
    bool Put(kaServerUnit& unit, const std::string& name, bool permanent = false);

    // The values of one attribute that the good player was told of the unit, in order.
    std::vector<float> Told(const kaServerUnit& unit, UnitAttribute kind) const;
    // The influence displays (kind, on) that the good player was told of the unit, in order.
    std::vector<std::pair<uint32_t, bool>> Shown(const kaServerUnit& unit) const;
    // Seconds of game time since the game began.
    double Now() const { return server->GetGameTimer().GetTotal(); }

    // The shipped catalogue, as the server has read it.
    const kaInfluenceTemplateManager& Shipped() const { return *server->GetInfluenceTemplates(); }

private:
    std::unique_ptr<kaInfluenceTemplateManager> own;
};

// The record of an influence as the saved game writes it.
std::vector<uint8_t> Record(kaInfluenceItem& influence);

} // namespace Tests
