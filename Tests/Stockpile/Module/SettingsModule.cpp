// A library loaded at run time, as the server library is: it reaches a setting that the program defines by
// name and type, and defines one of its own.
#include "Platform/Export.h"
#include "Stockpile/CfgVar.h"

namespace {

Cfg::Var<unsigned> module_tick_ms("module_tick_ms", 100, "Tick of the loaded library, ms");

} // namespace

extern "C" SC_EXPORT bool ReadProgramFlag(bool* value) {
    const auto* flag = Cfg::FindVar<bool>("program_flag");
    if (!flag)
        return false;
    *value = flag->Value();
    return true;
}

extern "C" SC_EXPORT bool SetProgramFlag(bool value) {
    auto* flag = Cfg::FindVar<bool>("program_flag");
    return flag && flag->Set(value);
}

extern "C" SC_EXPORT bool FindProgramFlagAsFloat() {
    return Cfg::FindVar<float>("program_flag") != nullptr;
}
