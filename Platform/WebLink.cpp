/*
 * Checks that an address begins with a web scheme, then starts the desktop's opener on it as a
 * child process. The ids of the children stay in a list behind a lock. Each later call with a web
 * address reaps those that have ended, so that they do not pile up as zombies.
 */
#include "Platform/WebLink.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace Platform {

namespace {

constexpr std::string_view kSchemes[] = {"http://", "https://"};

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The openers started so far that have not been waited for; each call collects those that ended.
std::mutex openersLock;
std::vector<pid_t> openers;

void CollectEndedOpeners() {
    // waitpid gives 0 only while the child still runs; its id or -1 drops the entry. The caller
    // holds openersLock.
    std::erase_if(openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

bool IsWebAddress(const std::string& url) {
    return std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::string_view scheme) {
        return StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size();
    });
}

bool OpenWebLink(const std::string& url) {
    if (!IsWebAddress(url))
        return false;
    std::string program = kWebOpener;
    std::string address = url;
    char* arguments[] = {program.data(), address.data(), nullptr};
    std::lock_guard lock(openersLock);
    CollectEndedOpeners();
    pid_t pid = 0;
    if (posix_spawnp(&pid, kWebOpener, nullptr, nullptr, arguments, environ) != 0)
        return false;
    openers.push_back(pid);
    return true;
}

} // namespace Platform
