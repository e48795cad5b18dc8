// The icon catalogue "UI/icons.xml": icon names and numbers by group, read once on first use.
#pragma once

#include "Engine/Api/wkIIconManager.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class wkIFileSystem;

class wkIconCatalogue final : public wkIIconManager {
public:
    static constexpr const char* kFile = "UI/icons.xml";

    // The file system must outlive the catalogue.
    explicit wkIconCatalogue(const wkIFileSystem& files) : files(files) {}

    int32_t IconFromXml(const std::string& name) const override;
    std::optional<WK_UI::TextureRenderData> GetIconRenderData(int32_t icon) const override;
    void SetButtonIcon(WK_UI::IWindow* window, int32_t icon) const override;
    void SetButtonIconAlt(WK_UI::IWindow* window, int32_t icon) const override;
    void SetWindowImage(WK_UI::IWindow* window, int32_t icon) const override;
    int32_t PreloadGroup(const std::string& group, int32_t flag) override;

    // What decodes a picture by its data path; none until a window draws.
    void SetPreloader(std::function<void(const std::string& image)> preloader) {
        preload = std::move(preloader);
    }

private:
    void Load() const;

    const wkIFileSystem& files;
    mutable std::once_flag loaded;
    // Folded name -> icon number.
    mutable std::map<std::string, int32_t> numbers;
    // Icon number -> its picture's data path; folded group name -> its icons.
    mutable std::map<int32_t, std::string> images;
    mutable std::map<std::string, std::vector<int32_t>> groups;
    std::function<void(const std::string& image)> preload;
};
