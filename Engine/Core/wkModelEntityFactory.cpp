/*
 * Turns a model name into an entity that carries the model's bounding box. CreateEntity asks
 * BoundsOf, which answers from the cache or has ReadBounds find and read the file; GetModelBox
 * takes the same path through a short-lived entity. Failures are cached like boxes, so a missing
 * file is not searched for on each call.
 */
#include "wkModelEntityFactory.h"

#include "Engine/Api/wkOwned.h"
#include "Engine/Files/wkCodePage.h"
#include "Engine/Files/wkPathResolver.h"
#include "Engine/World/wkPlainEntity.h"
#include "Stockpile/Log.h"
#include "wkModelBounds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 2> kModelExtensions = {".glb", ".gltf"};

// "models\\Soldier.x" -> "Soldier".
std::string MeshNameOf(const std::string& model) {
    const auto slash = model.find_last_of("/\\");
    std::string name = slash == std::string::npos ? model : model.substr(slash + 1);
    // Only the last extension goes: "a.b.x" gives "a.b". A name whose only dot comes first, such
    // as ".x", stays whole.
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

wkIEntity* wkModelEntityFactory::CreateEntity(const std::string& model) {
    const std::string meshName = MeshNameOf(model);
    const auto box = BoundsOf(model, meshName);
    if (!box)
        return nullptr;
    // The entity belongs to the caller; GetModelBox hands it to a wkOwned for that reason.
    return new wkPlainEntity(wkPlainEntity::Owner::Caller, kEntityKindModel, meshName, {}, *box);
}

std::optional<wkBox> wkModelEntityFactory::GetModelBox(const std::string& model) {
    const wkOwned<wkIEntity> entity(CreateEntity(model));
    if (!entity)
        return std::nullopt;
    return entity->GetBoundingBox();
}

std::optional<wkBox> wkModelEntityFactory::BoundsOf(const std::string& model, const std::string& meshName) {
    // The key is the whole name, not the stem: "Models\\A.x" and "Models/A.x" share an entry,
    // while "A.x" has its own.
    std::string key = wkCodePage::Fold1252(model);
    std::replace(key.begin(), key.end(), '\\', '/');
    {
        // The lock is not held while a file is read, so a slow read does not block other models.
        // Two threads may then read the same model; emplace keeps the first result.
        std::lock_guard lock(mutex);
        if (const auto known = boxes.find(key); known != boxes.end())
            return known->second;
    }
    const auto box = ReadBounds(model, meshName);
    std::lock_guard lock(mutex);
    boxes.emplace(key, box);
    return box;
}

std::optional<wkBox> wkModelEntityFactory::ReadBounds(const std::string& model,
                                                      const std::string& meshName) const {
    // The path as given comes first, then the bare stem in the model folder: "units/Soldier.x"
    // falls back to "Models/Soldier".
    auto file = data.FindAsset(model, kModelExtensions);
    if (!file)
        file = data.FindAsset(std::string(kModelFolder) + "/" + meshName, kModelExtensions);
    if (!file) {
        SC_LOG(app, Error) << "wkModelEntityFactory: no model '" << model << "' in Data/" << kModelFolder
                           << ".";
        return std::nullopt;
    }
    std::string error;
    const auto box = ReadModelBounds(*file, error);
    if (!box) {
        SC_LOG(app, Error) << "wkModelEntityFactory: cannot read the model '" << model << "' from '"
                           << file->string() << "': " << error;
    }
    return box;
}

void wkModelEntityFactory::Forget() {
    std::lock_guard lock(mutex);
    boxes.clear();
}
