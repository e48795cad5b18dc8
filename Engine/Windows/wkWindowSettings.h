// The settings that switch parts of the window system off. The tooltip switch is the window system's
// own; the interface's switch is the program's, read by name while the program has registered it.
#pragma once

class wkWindowSettings {
public:
    // g_tooltips_enabled: the tooltip window shows beside the pointer.
    static bool TooltipsEnabled();
    // cl_ui_enabled: the windows are drawn and take the player's input; on when the program has no
    // such setting.
    static bool InterfaceEnabled();
};
