// The voice chat's place in the session: made after a login over the network and deleted with the
// session. It carries no voice of its own; the console's "gsvcEnable" and "gsvcDisable" switch it.
#pragma once

#include "Game/Common/Util/kaArray.h"
#include "Game/Common/Util/wkThread.h"

#include <atomic>
#include <cstdint>

class clVoiceClient : public wkThread {
public:
    ~clVoiceClient() override;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }

protected:
    // Never started: there is no voice service to talk to.
    int Run() override { return 0; }

private:
    kaArray<uint8_t> buffer;
    std::atomic<bool> enabled = false;
};
