/*
 * Counts scaled game time between server ticks and runs the children at the tick that completes an
 * interval. The constructor ties the timer to the server's game timer, LowLevelInit reads the
 * parameters and restarts it, and Execute and Serialize bring it up to date through Follow before
 * they use its total. Follow uses the timer without a test, so its callers check it first.
 */
#include "Game/Server/Script/svrScriptConditionEvery.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Stockpile/Log.h"

#include <cstdlib>

svrScriptConditionEvery::svrScriptConditionEvery() {
    DeclareParam("second", "1");
    DeclareParam("delay_mode", "0");
    DeclareParam("skips", "0");
    if (svrServer* server = g_scriptManager.GetServer())
        timer.emplace(server->GetGameTimer(), 1.0);
}

bool svrScriptConditionEvery::LowLevelInit(const svrScriptValues& values) {
    second = static_cast<float>(std::atof(values[1].c_str()));
    delayMode = std::atol(values[2].c_str()) != 0;
    skips = std::atoi(values[3].c_str());
    g_scriptManager.EnableCondition(ScriptEventTick);
    if (timer)
        timer->Reset();
    return true;
}

void svrScriptConditionEvery::Follow() {
    timer->SetSpeed(g_scriptManager.GetServer()->GetGameTimer().GetSpeed());
    timer->Tick();
}

bool svrScriptConditionEvery::Execute() {
    if (g_scriptManager.GetEventId() != ScriptEventTick || !timer)
        return false;
    Follow();
    // The seconds counted since the interval began: the timer's total, not the raw reading of its
    // source, which is the game time since the start.
    SC_LOG(srv, Debug) << "every(" << second << ") Timer value: " << static_cast<float>(timer->GetTotal())
                       << "\n";
    // Follow has just run, so this drops the time since the load and leaves a total of 0: with
    // second 4 this test fails and the interval counts from here.
    if (delayMode) {
        timer->Reset();
        delayMode = false;
    }
    if (second > static_cast<float>(timer->GetTotal()))
        return false;
    // Reset before the skips are looked at, so that a skipped interval starts the next one too:
    // second 5 with skips 2 first holds after about 15 s.
    timer->Reset();
    if (skips > 0) {
        --skips;
        return false;
    }
    return svrScriptCondition::Execute();
}

void svrScriptConditionEvery::Serialize(wkIStream& stream) {
    svrScriptCondition::Serialize(stream);
    // Keeps the stored total current to this moment rather than to the last test.
    if (timer)
        Follow();
    kaStream::Serialize(stream, delayMode);
    kaStream::Serialize(stream, skips);
    if (timer) {
        timer->Serialize(stream);
        return;
    }
    // Without a server there is no timer to follow; the record keeps its width.
    double total = 0.0;
    double speed = 1.0;
    kaStream::Serialize(stream, total);
    kaStream::Serialize(stream, speed);
}
