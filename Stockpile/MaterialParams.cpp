/*
 * Interns parameter names as consecutive numbers in one table for the process, kept both ways: a
 * sorted map from name to id and a vector from id to name. Entries are never removed or
 * renumbered, so an id stays good once given out.
 */
#include "Stockpile/MaterialParams.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Render::MaterialSystem {
namespace {

// Built on first use: ids are asked for during static initialisation.
class ParamNames {
public:
    static ParamNames& Get() {
        static ParamNames* const names = std::make_unique<ParamNames>().release();
        return *names;
    }

    uint32_t Id(std::string_view name) {
        std::lock_guard lock(mutex);
        if (const auto found = ids.find(name); found != ids.end())
            return found->second;
        byId.emplace_back(name);
        // The size after the append is the id: the first name gets 1 and sits at index 0, which is
        // why Name() subtracts one.
        const auto id = static_cast<uint32_t>(byId.size());
        ids.emplace(byId.back(), id);
        return id;
    }

    std::string Name(uint32_t id) {
        std::lock_guard lock(mutex);
        return id >= 1 && id <= byId.size() ? byId[id - 1] : std::string();
    }

private:
    std::mutex mutex;
    std::map<std::string, uint32_t, std::less<>> ids;
    std::vector<std::string> byId;
};

} // namespace

uint32_t ParamIDFromName(std::string_view name) {
    return ParamNames::Get().Id(name);
}

std::string ParamNameFromID(uint32_t id) {
    return ParamNames::Get().Name(id);
}

} // namespace Render::MaterialSystem
