// The graphics device of a core without a window: it makes scene entities, with their bounding boxes,
// for the server and for tools.
#pragma once

#include "Engine/Api/wkIGraphicsDevice.h"

#include "wkModelEntityFactory.h"

class wkHeadlessDevice final : public wkIGraphicsDevice {
public:
    // The resolver of the data folder; it must outlive the device.
    explicit wkHeadlessDevice(const wkPathResolver& data) : factory(data) {}

    wkIEntityFactory* GetEntityFactory() override { return &factory; }

    // Ends a game: the models read for it are read again when next asked for.
    void Reset() { factory.Forget(); }

private:
    wkModelEntityFactory factory;
};
