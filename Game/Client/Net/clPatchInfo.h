// The check for a newer version, on a worker thread of its own: it asks the version notice named by
// the setting cl_patch_notice whether a patch exists for this build. The owner starts it and waits until
// IsDone; only then are IsFound and GetUrl meaningful. A patch counts as found only with a web address.
//
//     clPatchInfo check;
//     if (check.Start())
//         while (!check.IsDone()) Platform::Sleep(1);
#pragma once

#include "Game/Common/Util/wkThread.h"

#include <atomic>
#include <cstdint>
#include <string>

class clPatchInfo : public wkThread {
public:
    ~clPatchInfo() override;

    bool Start();

    bool IsDone() const { return done.load(std::memory_order_acquire); }
    bool IsFound() const { return found; }
    const std::string& GetUrl() const { return url; }
    uint32_t GetVersionId() const { return versionId; }

    // The kit's answer, on the worker thread.
    void OnPatchResult(int result, const std::string& location);

protected:
    int Run() override;

private:
    // Set last, after found and the address: the waiting thread reads them only once it sees it.
    std::atomic<bool> done = false;
    bool found = false;
    uint32_t versionId = 0;
    std::string url;
};
