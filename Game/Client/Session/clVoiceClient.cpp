#include "Game/Client/Session/clVoiceClient.h"

#include "Stockpile/CfgVar.h"

// Kept for the settings files that name them; nothing reads them.
Cfg::Var<unsigned> cl_gs_voice_codec("cl_gs_voice_codec", 2u, "Default voice codec");
Cfg::Var<bool> cl_gs_voice_enabled("cl_gs_voice_enabled", true, "Is voice enabled");
Cfg::Var<bool> cl_gs_voice_loopback("cl_gs_voice_loopback", true, "Enable voice loopback playback");

clVoiceClient::~clVoiceClient() {
    Stop();
}
