// The icons of the interface by name and number. Names and numbers come from the icon catalogue
// "UI/icons.xml" (Docs/data.md), so the program and the server give a name the same number. The look-up
// needs no window and may run on the server's thread.
#pragma once

#include <cstdint>
#include <string>

class wkIIconManager {
public:
    // The number of the icon of that name (case-blind), or 0 when the catalogue has none.
    virtual int32_t IconFromXml(const std::string& name) const = 0;

protected:
    virtual ~wkIIconManager() = default;
};
