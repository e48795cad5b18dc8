#include "Engine/Windows/wkWindowSettings.h"

#include "Stockpile/CfgVar.h"

namespace {

Cfg::Var<bool> g_tooltips_enabled("g_tooltips_enabled", true, "Tooltips show beside the pointer");

constexpr const char* kInterfaceSwitch = "cl_ui_enabled";

// Looked up at every use without FindVar's record of a missing name: the engine runs without the
// program in its tests and tools, and the program's variable may come and go with it.
bool SwitchOn(const char* name, bool absent) {
    const auto& vars = Cfg::Private::GetGlobalVars();
    const auto found = vars.find(name);
    if (found == vars.end() || found->second->Type() != Cfg::kValueType<bool>)
        return absent;
    return static_cast<const Cfg::Var<bool>*>(found->second)->Value();
}

} // namespace

bool wkWindowSettings::TooltipsEnabled() {
    return g_tooltips_enabled.Value();
}

bool wkWindowSettings::InterfaceEnabled() {
    return SwitchOn(kInterfaceSwitch, true);
}
