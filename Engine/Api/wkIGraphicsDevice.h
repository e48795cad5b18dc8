// The graphics device: the scene's entities, and with a window the drawing.
#pragma once

class wkIEntityFactory;

class wkIGraphicsDevice {
public:
    // Makes scene entities from model names; works without a window.
    virtual wkIEntityFactory* GetEntityFactory() = 0;

protected:
    virtual ~wkIGraphicsDevice() = default;
};
