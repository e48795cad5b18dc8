// Makes model instances from the model files under Data/Models/, found by their stem ("RallyFlag.x" is
// Models/RallyFlag.glb). Each model's box is read once and kept until Forget, and so is the failure of
// one that is missing or damaged. Safe on two threads.
#pragma once

#include "Engine/Api/wkIEntity.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

class wkPathResolver;

class wkModelEntityFactory final : public wkIEntityFactory {
public:
    static constexpr const char* kModelFolder = "Models";

    // The resolver of the data folder; it must outlive the factory.
    explicit wkModelEntityFactory(const wkPathResolver& data) : data(data) {}

    // Null when there is no such model or it cannot be read; the first time with a log record that names
    // the model.
    wkIEntity* CreateEntity(const std::string& model) override;
    // Without a window nothing is drawn, so a mesh is a model instance like any other.
    wkIEntity* LoadMesh(const std::string& model) override { return CreateEntity(model); }
    std::optional<wkBox> GetModelBox(const std::string& model) override;

    // Drops the boxes read so far; the next instance of a model reads its file again.
    void Forget();

private:
    std::optional<wkBox> BoundsOf(const std::string& model, const std::string& meshName);
    std::optional<wkBox> ReadBounds(const std::string& model, const std::string& meshName) const;

    const wkPathResolver& data;
    std::mutex mutex;
    // Folded model name -> its box, or none for a model that is missing or damaged, so that it is
    // reported once.
    std::map<std::string, std::optional<wkBox>> boxes;
};
