// The icons of the interface by name and number. Names and numbers come from the icon catalogue
// "UI/icons.xml" (Docs/data.md), so the program and the server give a name the same number. The look-up
// needs no window and may run on the server's thread.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <optional>
#include <string>

class wkIIconManager {
public:
    // The number of the icon of that name (case-blind), or 0 when the catalogue has none.
    virtual int32_t IconFromXml(const std::string& name) const = 0;

    // The picture of the icon of that number; nullopt for 0 and for a number the catalogue lacks.
    virtual std::optional<WK_UI::TextureRenderData> GetIconRenderData(int32_t icon) const = 0;
    // A button shows the icon in every state; an unknown icon leaves it without a picture.
    virtual void SetButtonIcon(WK_UI::IWindow* window, int32_t icon) const = 0;
    // The icon replaces only the button's normal picture, so the layout's hover, pressed and disabled
    // pictures (the frames of item and ability buttons) stay.
    virtual void SetButtonIconAlt(WK_UI::IWindow* window, int32_t icon) const = 0;
    // A plain window's picture.
    virtual void SetWindowImage(WK_UI::IWindow* window, int32_t icon) const = 0;
    // Decodes the pictures of a group (case-blind) ahead of their first drawing, when there is a window
    // to draw on; the number of icons in the group, 0 for an unknown one. The callers pass `flag` 1 for a
    // side's own groups; every group is decoded alike.
    virtual int32_t PreloadGroup(const std::string& group, int32_t flag) = 0;

protected:
    virtual ~wkIIconManager() = default;
};
