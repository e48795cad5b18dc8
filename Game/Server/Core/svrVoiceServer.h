// The voice chat's place in the server. There is no voice service to host, so its initialisation
// always fails and its thread is never started; the server keeps the object until it goes.
#pragma once

#include "Game/Common/Util/wkThread.h"

#include <cstdint>
#include <map>

class svrVoiceServer : public wkThread {
public:
    ~svrVoiceServer() override;

    // Always false: nothing to serve.
    bool Init() { return false; }

protected:
    int Run() override { return 0; }

private:
    std::map<uint32_t, uint32_t> channels;
};
