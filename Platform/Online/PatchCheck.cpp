/*
 * Looks a version up in a local notice file, reports the patch address through a callback, and can
 * hand such an address to another program. IsWebAddress is the common gate: a notice line counts
 * only if its address passes, and OpenWebAddress tests again before it starts anything.
 */
#include "Platform/Online/PatchCheck.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace Platform::Online {
namespace {

// The patch address for the version in the notice; empty when it names none.
std::string FindPatch(const std::string& versionText, const std::filesystem::path& notice) {
    std::ifstream in(notice, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string version, url, rest;
        // A usable line has exactly two words; blank lines, comments and lines with a third word
        // are passed over.
        if (!(words >> version) || version[0] == '#' || !(words >> url) || (words >> rest))
            continue;
        // The first match with an acceptable address wins; a matching line with a bad address does
        // not end the search.
        if (version == versionText && IsWebAddress(url))
            return url;
    }
    return {};
}

} // namespace

bool CheckForPatch(const std::string& versionText, const std::filesystem::path& notice,
                   const PatchCallback& done) {
    if (versionText.empty())
        return false;
    const std::string url = notice.empty() ? std::string() : FindPatch(versionText, notice);
    if (done)
        done(url.empty() ? PatchNone : PatchFound, url);
    return true;
}

bool IsWebAddress(const std::string& url) {
    const std::string_view text(url);
    size_t scheme = 0;
    if (text.starts_with("http://"))
        scheme = 7;
    else if (text.starts_with("https://"))
        scheme = 8;
    if (scheme == 0 || text.size() == scheme)
        return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // refused as control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool OpenWebAddress(const std::string& url, const std::string& opener) {
    if (!IsWebAddress(url) || opener.empty())
        return false;
    // The argument vector needs writable strings, so it points into local copies.
    std::string program = opener, argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener ends on its own; its exit is collected without keeping the caller waiting.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace Platform::Online
