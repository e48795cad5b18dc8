// Native commands published in the main Lua state, which the key bindings of "input.cfg" and the
// console call by name.
#pragma once

#include "Engine/Api/wkIKeyboard.h"

#include <string>

// Stores the callback as light user data under the name among the globals, replacing any global of
// that name.
void RegisterLuaCommand(const std::string& name, wkKeyBindingAction callback);
