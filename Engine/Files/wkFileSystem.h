// The data files below one root folder (Data/ beside the program), found by wkPathResolver.
#pragma once

#include "Engine/Api/wkIFileSystem.h"

#include "wkPathResolver.h"

class wkFileSystem final : public wkIFileSystem {
public:
    explicit wkFileSystem(std::filesystem::path dataRoot);

    wkOwned<wkIFileData> OpenFile(const std::string& path) const override;
    uint32_t Checksum(const std::vector<std::string>& paths) const override;
    std::vector<std::string> ListFiles(const std::string& folder) const override;

    const wkPathResolver& Resolver() const { return resolver; }

private:
    wkPathResolver resolver;
};
