#include "Game/Server/Influences/kaInfluenceFactory.h"

#include "Game/Server/Influences/kaInfluenceItem.h"

#include <new>

namespace {

using Maker = std::unique_ptr<kaInfluenceItem> (*)(svrServer*, const Xml::Element&);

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
};

} // namespace

std::unique_ptr<kaInfluenceItem> CreateInfluenceByType(svrServer* server, const std::string& type,
                                                       const Xml::Element& element) {
    for (const InfluenceType& kind : kInfluenceTypes) {
        if (type != kind.word)
            continue;
        try {
            return kind.make(server, element);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return nullptr;
}
