// Sets the speed factor of its unit to "amount" for a time and then back to 1 ("speedup").
#pragma once

#include "Game/Server/Influences/kaInfluenceTimedChange.h"

class kaInfluenceSpeedUp final : public kaInfluenceTimedChange {
public:
    kaInfluenceSpeedUp(svrServer* server, const Xml::Element& element)
        : kaInfluenceTimedChange(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceSpeedUp(const kaInfluenceSpeedUp& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;

private:
    void Change(kaServerUnit& target) override;
    void ChangeBack(kaServerUnit& target) override;
};
