/*
 * Calls Stop on destruction, while the part that overrides Run still exists.
 */
#include "Game/Server/Core/svrVoiceServer.h"

svrVoiceServer::~svrVoiceServer() {
    Stop();
}
