/*
 * Finds the web link for a link class in a table read from an XML file. UrlConfigGet loads the
 * table on demand, tries the exact entries, then the prefix patterns, and fills in a copy of the
 * match. One table serves the process, and its public methods each take the mutex for themselves.
 * A read that fails or yields no link leaves the table unloaded, so the next request tries the
 * default file again.
 */
#include "Stockpile/UrlConfig.h"

#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace {

constexpr const char* kFileName = "weblinks.xml";
constexpr char kPatternMark = '*';
constexpr std::string_view kPlaceholder = "%1%";

class LinkTable {
public:
    static LinkTable& Get() {
        static LinkTable table;
        return table;
    }

    bool Receive() {
        std::lock_guard lock(mutex);
        // While `loaded` is false both maps are empty, since Load adds entries only after a
        // successful parse; a retry therefore never mixes two files.
        if (!loaded)
            loaded = Load(Folders::DataFolder() / kFileName) && HasLinks();
        return loaded;
    }

    bool ReceiveFrom(const std::filesystem::path& file) {
        std::lock_guard lock(mutex);
        // Cleared first because emplace keeps an existing key, so old entries would win over new
        // ones. If the new file fails, the old links are gone all the same.
        links.clear();
        patterns.clear();
        loaded = Load(file) && HasLinks();
        return loaded;
    }

    std::optional<urlConfigInfo> Find(const std::string& urlClass) {
        std::lock_guard lock(mutex);
        if (const auto exact = links.find(urlClass); exact != links.end())
            return exact->second;
        const std::map<std::string, urlConfigInfo>::value_type* best = nullptr;
        // With patterns "clue_" and "clue_info_", the class "clue_info_3" takes the second, and
        // "%1%" becomes "3".
        for (const auto& entry : patterns)
            if (urlClass.starts_with(entry.first) && (!best || entry.first.size() > best->first.size()))
                best = &entry;
        if (!best)
            return std::nullopt;
        // A copy, so that the stored pattern keeps its placeholder for the next class. Only the
        // first placeholder is replaced; a URL without one is used as it stands.
        urlConfigInfo info = best->second;
        if (const size_t at = info.url.find(kPlaceholder); at != std::string::npos)
            info.url.replace(at, kPlaceholder.size(), urlClass.substr(best->first.size()));
        return info;
    }

private:
    bool HasLinks() const { return !links.empty() || !patterns.empty(); }

    bool Load(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        if (!file) {
            SC_LOG(app, Error) << "Cannot read the web links '" << path.string() << "'";
            return false;
        }
        const auto document = Xml::Document::Parse(text.str(), path.string());
        if (!document) {
            SC_LOG(app, Error) << document.Error();
            return false;
        }
        for (Xml::Element link : document.Root().Children("link"))
            Add(link);
        return true;
    }

    void Add(Xml::Element link) {
        std::string urlClass = link.Attr<std::string>("class");
        urlConfigInfo info{link.Attr<int32_t>("type", urlConfigInfo::OpenInBrowser),
                           link.Attr<std::string>("url")};
        if (urlClass.empty() || info.url.empty()) {
            SC_LOG(app, Warning) << kFileName << ", line " << link.Line()
                                 << ": a link needs a class and a url";
            return;
        }
        // The key is stored without the mark: "shop_*" becomes the prefix "shop_", and a lone "*"
        // becomes the empty prefix, which matches every class but loses to any longer one. Of two
        // equal keys the first in the file stays.
        if (urlClass.back() == kPatternMark) {
            urlClass.pop_back();
            patterns.emplace(std::move(urlClass), std::move(info));
        } else {
            links.emplace(std::move(urlClass), std::move(info));
        }
    }

    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, urlConfigInfo> links;
    std::map<std::string, urlConfigInfo> patterns;
};

} // namespace

bool UrlConfigReceive() {
    return LinkTable::Get().Receive();
}

bool UrlConfigReceiveFrom(const std::filesystem::path& file) {
    return LinkTable::Get().ReceiveFrom(file);
}

bool UrlConfigGet(const std::string& urlClass, urlConfigInfo& info) {
    // Receive() has released the mutex by the time Find() takes it; the mutex is not recursive, so
    // neither may call the other.
    if (!LinkTable::Get().Receive())
        return false;
    const auto found = LinkTable::Get().Find(urlClass);
    if (!found)
        return false;
    info = *found;
    return true;
}
