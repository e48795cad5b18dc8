// The icon catalogue "UI/icons.xml": icon names and numbers by group, read once on first use.
#pragma once

#include "Engine/Api/wkIIconManager.h"

#include <map>
#include <mutex>
#include <string>

class wkIFileSystem;

class wkIconCatalogue final : public wkIIconManager {
public:
    static constexpr const char* kFile = "UI/icons.xml";

    // The file system must outlive the catalogue.
    explicit wkIconCatalogue(const wkIFileSystem& files) : files(files) {}

    int32_t IconFromXml(const std::string& name) const override;

private:
    void Load() const;

    const wkIFileSystem& files;
    mutable std::once_flag loaded;
    // Folded name -> icon number.
    mutable std::map<std::string, int32_t> numbers;
};
