/*
 * Looks models up by the folded stem of their name, reading from disk when the stem is new and
 * keeping the answer, null included. Find checks the map under the mutex, reads with it free, then
 * locks again to store. After Clear the same names are read afresh.
 */
#include "wkModelCache.h"

#include "Engine/Files/wkCodePage.h"
#include "Engine/Files/wkPathResolver.h"
#include "Stockpile/Log.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 2> kModelExtensions = {".glb", ".gltf"};

// The last dot after the last slash ends the stem: "a/b.c.glb" gives "b.c", while ".glb" stays
// whole.
std::string StemOf(const std::string& name) {
    const auto slash = name.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto dot = stem.rfind('.');
    return dot == std::string::npos || dot == 0 ? stem : stem.substr(0, dot);
}

} // namespace

std::shared_ptr<wkModel> wkModelCache::Find(const std::string& name) {
    // Every model lives in one folder, so its stem names it: "Models\\Soldier.x" is "soldier".
    const std::string key = wkCodePage::Fold1252(StemOf(name));
    {
        std::lock_guard lock(mutex);
        if (const auto known = models.find(key); known != models.end())
            return known->second;
    }
    auto model = Read(name);
    // Two threads may have read the same stem meanwhile; emplace keeps the entry stored first, and
    // both return that one.
    std::lock_guard lock(mutex);
    return models.emplace(key, std::move(model)).first->second;
}

std::shared_ptr<wkModel> wkModelCache::Read(const std::string& name) const {
    auto file = data.FindAsset(name, kModelExtensions);
    if (!file)
        file = data.FindAsset(std::string(kFolder) + "/" + StemOf(name), kModelExtensions);
    if (!file) {
        SC_LOG(app, Error) << "wkModelCache: no model '" << name << "' in Data/" << kFolder << ".";
        return nullptr;
    }
    std::string error;
    auto model = wkModel::Read(*file, error);
    if (!model) {
        SC_LOG(app, Error) << "wkModelCache: cannot read the model '" << name << "': " << error;
    }
    return model;
}

void wkModelCache::Clear() {
    std::lock_guard lock(mutex);
    // Callers may still share a model, so emptying the map need not destroy it; its GPU copy is
    // freed here first.
    for (auto& [name, model] : models)
        if (model)
            model->ReleaseGpu();
    models.clear();
}
