#include "Game/Client/Net/clPatchInfo.h"

#include "Platform/Online/Availability.h"
#include "Platform/Online/PatchCheck.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"
#include "Stockpile/Version.h"

#include <boost/format.hpp>

// The version notice that the patch check reads: a file of "version address" lines. Empty: no notice,
// so no patch is ever found.
Cfg::Var<std::string> cl_patch_notice("cl_patch_notice", std::string(),
                                      "File that names the patches for versions");

namespace {

constexpr const char* kGameName = "sablecrest";
constexpr uint32_t kAvailabilityPollMs = 5;

} // namespace

clPatchInfo::~clPatchInfo() {
    Stop();
}

bool clPatchInfo::Start() {
    versionId = GetLocalVersionID();
    Resume();
    return true;
}

int clPatchInfo::Run() {
    Platform::Online::AvailabilityCheck availability;
    availability.Start(kGameName);
    while (availability.Poll() == Platform::Online::Availability::Waiting)
        Platform::Sleep(kAvailabilityPollMs);
    const std::string versionText = (boost::format("demo_%d") % versionId).str();
    const std::filesystem::path notice = cl_patch_notice.Value();
    const bool asked =
        Platform::Online::CheckForPatch(versionText, notice, [this](int result, const std::string& location) {
            OnPatchResult(result, location);
        });
    if (!asked) {
        SC_LOG(app, Error) << "OnlinePatchInfo failed.";
        done.store(true, std::memory_order_release);
    }
    return 0;
}

void clPatchInfo::OnPatchResult(int result, const std::string& location) {
    // Only a web address is a patch: anything else would be opened as a program or a local file.
    found = result == Platform::Online::PatchFound && Platform::Online::IsWebAddress(location);
    if (found)
        url = location;
    done.store(true, std::memory_order_release);
}
