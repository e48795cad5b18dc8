// Adds "amount" to the spirit of its unit for a time ("spirit"), within 0..100. Only units whose
// template has spirit feel it: on any other unit it changes nothing and ends at its first update.
// Unlike the other timed changes it is given back when the unit removes it before its time.
#pragma once

#include "Game/Server/Influences/kaInfluenceTimedChange.h"

class kaInfluenceSpirit final : public kaInfluenceTimedChange {
public:
    kaInfluenceSpirit(svrServer* server, const Xml::Element& element)
        : kaInfluenceTimedChange(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceSpirit(const kaInfluenceSpirit& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    bool Update() override;
    // Gives the change back while the unit goes on.
    void Withdraw() override;

private:
    void Change(kaServerUnit& target) override;
    void ChangeBack(kaServerUnit& target) override;
    static bool HasSpirit(const kaServerUnit& target);
};
