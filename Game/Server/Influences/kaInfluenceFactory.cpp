/*
 * Finds the row whose word equals the type and calls its maker, which constructs that kind from
 * the element. The constructor of kaInfluenceItem calls back into this lookup for nested
 * influences, so one call can build a whole tree. The table is constant, and the lookup keeps no
 * state between calls.
 */
#include "Game/Server/Influences/kaInfluenceFactory.h"

#include "Game/Server/Influences/kaInfluenceArmor.h"
#include "Game/Server/Influences/kaInfluenceBank.h"
#include "Game/Server/Influences/kaInfluenceBurningTouch.h"
#include "Game/Server/Influences/kaInfluenceCook.h"
#include "Game/Server/Influences/kaInfluenceDisease.h"
#include "Game/Server/Influences/kaInfluenceHeal.h"
#include "Game/Server/Influences/kaInfluenceHitPoints.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceListen.h"
#include "Game/Server/Influences/kaInfluencePoison.h"
#include "Game/Server/Influences/kaInfluenceRepair.h"
#include "Game/Server/Influences/kaInfluenceRiot.h"
#include "Game/Server/Influences/kaInfluenceSpeed.h"
#include "Game/Server/Influences/kaInfluenceSpeedUp.h"
#include "Game/Server/Influences/kaInfluenceSpirit.h"
#include "Game/Server/Influences/kaInfluenceStrength.h"
#include "Game/Server/Influences/kaInfluenceUniversalTC.h"

#include <new>

namespace {

using Maker = std::unique_ptr<kaInfluenceItem> (*)(svrServer*, const Xml::Element&);

// Wraps the constructor of a kind in one common signature, so that its address fits the table.
// Kind must not be abstract and needs a constructor reachable from here that takes the server and
// the element.
template <typename Kind>
std::unique_ptr<kaInfluenceItem> Make(svrServer* server, const Xml::Element& element) {
    return std::make_unique<Kind>(server, element);
}

struct InfluenceType {
    const char* word;
    Maker make;
};

// One row per kind; a kind's header is included above.
const InfluenceType kInfluenceTypes[] = {
    {"dummy", Make<kaInfluenceItem>},
    {"strength", Make<kaInfluenceStrength>},
    {"hp", Make<kaInfluenceHitPoints>},
    {"speed", Make<kaInfluenceSpeed>},
    {"spirit", Make<kaInfluenceSpirit>},
    {"listen", Make<kaInfluenceListen>},
    {"burningtouch", Make<kaInfluenceBurningTouch>},
    {"poison", Make<kaInfluencePoison>},
    {"disease", Make<kaInfluenceDisease>},
    {"armor", Make<kaInfluenceArmor>},
    {"speedup", Make<kaInfluenceSpeedUp>},
    {"riot", Make<kaInfluenceRiot>},
    {"cook", Make<kaInfluenceCook>},
    {"bank", Make<kaInfluenceBank>},
    {"heal", Make<kaInfluenceHeal>},
    {"UniversalTC", Make<kaInfluenceUniversalTC>},
    {"repair", Make<kaInfluenceRepair>},
};

} // namespace

std::unique_ptr<kaInfluenceItem> CreateInfluenceByType(svrServer* server, const std::string& type,
                                                       const Xml::Element& element) {
    for (const InfluenceType& kind : kInfluenceTypes) {
        if (type != kind.word)
            continue;
        // Only a lack of memory becomes null; another exception from a constructor goes on to the
        // caller. For nested influences the catch works at the child's own level, so a child that
        // fails here is left out and its parent can still be built.
        try {
            return kind.make(server, element);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return nullptr;
}
