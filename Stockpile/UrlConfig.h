// The web links that the game opens in the browser, by link class ("clue_info_3"), from the data file
// "weblinks.xml" in the program's Data folder.
#pragma once

#include "Platform/Export.h"

#include <cstdint>
#include <filesystem>
#include <string>

struct urlConfigInfo {
    enum Type : int32_t {
        // The URL is opened in the browser.
        OpenInBrowser = 0,
    };
    int32_t type = OpenInBrowser;
    std::string url;
};

// Reads the link table unless it was read already; true when it is available, which a table without a
// single link is not.
SC_EXPORT bool UrlConfigReceive();

// Reads the link table from that file in place of the one read so far; true when it holds a link.
SC_EXPORT bool UrlConfigReceiveFrom(const std::filesystem::path& file);

// The link of a class. An entry of the exact class wins; otherwise the longest pattern entry "prefix*"
// that the class begins with, its "%1%" replaced by the rest of the class. False when none matches or the
// table is not available.
SC_EXPORT bool UrlConfigGet(const std::string& urlClass, urlConfigInfo& info);
