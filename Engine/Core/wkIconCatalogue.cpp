/*
 * Answers icon queries by name, number or group from tables that one XML file fills. The lookups
 * run Load through a shared once flag; after that the tables are only read, so they take no
 * further lock. The setters get their picture from GetIconRenderData and pass on an empty one for
 * an unknown icon. Names are folded on storing and on looking up, and both sides must use the same
 * fold.
 */
#include "wkIconCatalogue.h"

#include "Engine/Api/wkIFileSystem.h"
#include "Engine/Files/wkCodePage.h"
#include "Engine/Windows/wkWindow.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

int32_t wkIconCatalogue::IconFromXml(const std::string& name) const {
    // Load returns normally when the file is missing or does not parse, so the flag is set all the
    // same and the file is not tried again. Each name then gives 0.
    std::call_once(loaded, [this] { Load(); });
    const auto found = numbers.find(wkCodePage::Fold1252(name));
    return found == numbers.end() ? 0 : found->second;
}

void wkIconCatalogue::Load() const {
    const wkOwned<wkIFileData> data = files.OpenFile(kFile);
    if (!data) {
        SC_LOG(app, Warning) << "wkIconCatalogue: no icon catalogue '" << kFile
                             << "'; icons have no numbers.";
        return;
    }
    const Xml::Document document = Xml::Document::Parse({data->GetText(), data->GetSize()}, kFile);
    if (!document) {
        SC_LOG(app, Error) << "wkIconCatalogue: " << document.Error();
        return;
    }
    for (Xml::Element group : document.Root().Children("group")) {
        for (Xml::Element icon : group.Children("icon")) {
            const auto name = icon.Get<std::string>("name");
            const int32_t number = icon.Attr<int32_t>("id", 0);
            if (!name || number <= 0) {
                SC_LOG(app, Warning) << "wkIconCatalogue: " << kFile << ", line " << icon.Line()
                                     << ": an icon needs a name and an id above 0.";
                continue;
            }
            // The name decides whether an entry counts: a repeated one adds neither a picture nor
            // a group member. Two different names may share a number.
            if (!numbers.emplace(wkCodePage::Fold1252(*name), number).second) {
                SC_LOG(app, Warning) << "wkIconCatalogue: " << kFile << ", line " << icon.Line()
                                     << ": the icon name '" << *name << "' is taken; the first one holds.";
                continue;
            }
            // When names share a number, the first picture stays. An icon without an image keeps
            // its number and its place in the group, but GetIconRenderData finds nothing for it.
            if (const auto image = icon.Get<std::string>("image"))
                images.emplace(number, *image);
            groups[wkCodePage::Fold1252(group.Attr<std::string>("name"))].push_back(number);
        }
    }
}

std::optional<WK_UI::TextureRenderData> wkIconCatalogue::GetIconRenderData(int32_t icon) const {
    std::call_once(loaded, [this] { Load(); });
    const auto found = images.find(icon);
    if (found == images.end())
        return std::nullopt;
    return WK_UI::TextureRenderData{found->second, {}};
}

void wkIconCatalogue::SetButtonIcon(WK_UI::IWindow* window, int32_t icon) const {
    if (!window)
        return;
    const WK_UI::TextureRenderData picture = GetIconRenderData(icon).value_or(WK_UI::TextureRenderData{});
    window->SetIcon(picture);
    for (int32_t state = kIconNormal; state < kIconStateCount; ++state)
        window->SetStateIcon(state, picture);
}

// Unlike SetButtonIcon, this leaves the pictures of the states other than normal as they were.
void wkIconCatalogue::SetButtonIconAlt(WK_UI::IWindow* window, int32_t icon) const {
    if (!window)
        return;
    const WK_UI::TextureRenderData picture = GetIconRenderData(icon).value_or(WK_UI::TextureRenderData{});
    window->SetIcon(picture);
    window->SetStateIcon(kIconNormal, picture);
}

void wkIconCatalogue::SetWindowImage(WK_UI::IWindow* window, int32_t icon) const {
    if (!window)
        return;
    // An icon without a picture clears the window's image, so an earlier one does not stay behind.
    if (const auto picture = GetIconRenderData(icon))
        window->SetRenderData(*picture);
    else
        window->SetRenderData(std::any());
}

int32_t wkIconCatalogue::PreloadGroup(const std::string& group, int32_t) {
    std::call_once(loaded, [this] { Load(); });
    const auto found = groups.find(wkCodePage::Fold1252(group));
    if (found == groups.end())
        return 0;
    if (preload)
        for (const int32_t icon : found->second)
            if (const auto image = images.find(icon); image != images.end())
                preload(image->second);
    // Counts the group's entries, with or without a picture, and gives the same number when no
    // preloader is set.
    return static_cast<int32_t>(found->second.size());
}
