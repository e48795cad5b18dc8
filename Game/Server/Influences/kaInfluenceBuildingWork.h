// The influences that lie on a building and do its work every "duration" seconds of game time: income,
// food, healing, training and repair. The first round comes one period after Apply. The owner who pays
// or is paid is looked up at each round, so a building that changes hands works for its new owner.
#pragma once

#include "Game/Server/Influences/kaInfluenceItem.h"

#include <array>
#include <cstdint>
#include <vector>

class svrPlayer;

class kaInfluenceBuildingWork : public kaInfluenceItem {
public:
    bool Apply(kaServerUnit* building, bool isPermanent) override;
    bool Update() override;

protected:
    // Three values chosen by a degree.
    using ByDegree = std::array<float, 3>;

    kaInfluenceBuildingWork(svrServer* server, const Xml::Element& element);
    // A clone's period starts at Apply.
    kaInfluenceBuildingWork(const kaInfluenceBuildingWork& prototype);

    // One round of work; false ends the influence.
    virtual bool Work(kaServerUnit& building) = 0;

    // The player who owns the building now, or null.
    svrPlayer* FindOwner(const kaServerUnit& building) const;
    // The units inside that are still in the game, in order.
    std::vector<kaServerUnit*> FindUnitsInside(const kaServerUnit& building) const;
    // The value for degree `first`, `first` + 1 or `first` + 2; `otherwise` for any other degree.
    static float Pick(const ByDegree& values, int32_t degree, int32_t first, float otherwise = 0);
    // Reads "<prefix>1" to "<prefix>3".
    static ByDegree ReadByDegree(const Xml::Element& element, const char* prefix);
    static void SerializeByDegree(wkIStream& stream, ByDegree& values);
    // Duration, then the time left.
    void SerializeTimes(wkIStream& stream);

    float duration = 0; // seconds
    float remaining = 0;
};
