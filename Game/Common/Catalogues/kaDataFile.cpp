/*
 * Turns a data file into text and text into a checked XML document, as two separate steps, so that
 * text from elsewhere can be parsed too.
 */
#include "Game/Common/Catalogues/kaDataFile.h"

#include "Engine/Api/wkICore.h"
#include "Stockpile/Log.h"

namespace kaDataFile {

std::optional<std::string> Read(wkICore* core, const std::string& fileName) {
    wkOwned<wkIFileData> data = core ? core->GetFileSystem()->OpenFile(fileName) : nullptr;
    if (!data)
        return std::nullopt;
    // The text is copied by its size, because the file data is released on return.
    return std::string(data->GetText(), data->GetSize());
}

std::optional<Xml::Document> Parse(std::string_view text, std::string_view fileName) {
    Xml::Document document = Xml::Document::Parse(text, fileName);
    if (!document) {
        SC_LOG(app, Error) << document.Error();
        return std::nullopt;
    }
    if (document.Root().Name() != "root") {
        SC_LOG(app, Error) << fileName << ": the top element is not \"root\"";
        return std::nullopt;
    }
    return document;
}

} // namespace kaDataFile
