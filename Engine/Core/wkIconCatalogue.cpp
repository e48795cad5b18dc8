#include "wkIconCatalogue.h"

#include "Engine/Api/wkIFileSystem.h"
#include "Engine/Files/wkCodePage.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

int32_t wkIconCatalogue::IconFromXml(const std::string& name) const {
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
            if (!numbers.emplace(wkCodePage::Fold1252(*name), number).second) {
                SC_LOG(app, Warning) << "wkIconCatalogue: " << kFile << ", line " << icon.Line()
                                     << ": the icon name '" << *name << "' is taken; the first one holds.";
            }
        }
    }
}
