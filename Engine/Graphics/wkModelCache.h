// The models read so far, by stem: each file is read once, and a model that is missing or damaged is
// reported once and then answered with null. Safe on several threads.
#pragma once

#include "wkModel.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class wkPathResolver;

class wkModelCache {
public:
    static constexpr const char* kFolder = "Models";

    // The resolver of the data folder; it must outlive the cache.
    explicit wkModelCache(const wkPathResolver& data) : data(data) {}

    // "RallyFlag.x", "models\\soldier", "soldier.glb": the model of that stem, or null.
    std::shared_ptr<wkModel> Find(const std::string& name);
    // Frees the GPU copies; the caller holds the context. Then forgets every model.
    void Clear();

private:
    std::shared_ptr<wkModel> Read(const std::string& name) const;

    const wkPathResolver& data;
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<wkModel>> models;
};
