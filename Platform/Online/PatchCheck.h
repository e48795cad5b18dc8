// Whether a newer version of the game exists. The answer comes from a version notice, a text file that
// the game names (a setting; none by default). Each line of the notice names a version text and the web
// address of the patch for it, separated by white space; lines that start with '#' are comments:
//
//     # version    patch
//     demo_100     https://example.org/sablecrest/patch-0.1.1.tar.gz
//
// A version counts as patched only with an address that begins "http://" or "https://".
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Platform::Online {

enum PatchResult : int { PatchNone = 0, PatchFound = 1 };

using PatchCallback = std::function<void(int result, const std::string& url)>;

// Refuses an empty version text (false, no call). Otherwise calls back once, before it returns:
// PatchFound with the address, or PatchNone with an empty text when no notice is named, it cannot be
// read or it names no patch for this version.
bool CheckForPatch(const std::string& versionText, const std::filesystem::path& notice,
                   const PatchCallback& done);

// A web address that the browser may open: "http://" or "https://", then at least one character, and no
// control characters or spaces.
bool IsWebAddress(const std::string& url);

// Hands a web address to the desktop's opener ("xdg-open" unless `opener` names another program) as its
// one argument, without a shell. False for anything that is not a web address or when the opener cannot
// be started; the opener's own result is not waited for.
bool OpenWebAddress(const std::string& url, const std::string& opener = "xdg-open");

} // namespace Platform::Online
