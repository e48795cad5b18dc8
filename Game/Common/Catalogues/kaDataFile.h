// Reading a catalogue: the file comes through the engine's file system and is parsed from memory; its
// entries are the children of the "root" element.
#pragma once

#include "Stockpile/Xml.h"

#include <optional>
#include <string>
#include <string_view>

class wkICore;

namespace kaDataFile {

// The whole text of the data file, or nothing when there is no core or the file cannot be opened. It
// writes no log record: the caller knows what a missing file means.
std::optional<std::string> Read(wkICore* core, const std::string& fileName);

// The parsed document, or nothing when it does not parse or its root element is not named "root"; the
// fault is written to the `app` log, naming the file.
std::optional<Xml::Document> Parse(std::string_view text, std::string_view fileName);

} // namespace kaDataFile
