#include "Game/Client/Session/DeviceLostHandler.h"

#include <algorithm>
#include <vector>

namespace {

// The living handlers, kept in order of priority; handlers of one priority in order of registration.
std::vector<DeviceLostHandler*>& Handlers() {
    static std::vector<DeviceLostHandler*> handlers;
    return handlers;
}

template <typename Call>
bool TellAll(Call call) {
    // A copy: a handler may go while the others hear the news.
    const std::vector<DeviceLostHandler*> handlers = Handlers();
    bool all = true;
    for (DeviceLostHandler* handler : handlers)
        all = call(*handler) && all;
    return all;
}

} // namespace

DeviceLostHandler::DeviceLostHandler(int priority) : priority(priority) {
    auto& handlers = Handlers();
    const auto place =
        std::upper_bound(handlers.begin(), handlers.end(), priority,
                         [](int wanted, const DeviceLostHandler* h) { return wanted < h->priority; });
    handlers.insert(place, this);
}

DeviceLostHandler::~DeviceLostHandler() {
    auto& handlers = Handlers();
    handlers.erase(std::remove(handlers.begin(), handlers.end(), this), handlers.end());
}

bool DeviceLostHandler::NotifyDeviceLost() {
    return TellAll([](DeviceLostHandler& handler) { return handler.OnDeviceLost(); });
}

bool DeviceLostHandler::NotifyDeviceReset() {
    return TellAll([](DeviceLostHandler& handler) { return handler.OnDeviceReset(); });
}
