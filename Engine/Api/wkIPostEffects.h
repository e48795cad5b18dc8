// The post-effect pass of the window device: what the frame draws between Begin and End (the world,
// its overlays, the particle effects) goes through the effects that are on; what it draws after End
// (the interface's windows, the mouse pointer) lies over the result untouched.
//
// The effects have the names of kPostEffectNames (wkIGraphicsDevice.h); any of them may be on at once,
// and the setting cl_skip_heavy_effects leaves "bloom" and "motion_blur" out while it is set.
#pragma once

#include <string>

class wkIPostEffects {
public:
    // Starts the pass; false outside a frame of the calling thread or while the pass runs.
    virtual bool Begin() = 0;
    // Applies the effects that are on to what the pass drew. Nothing without a Begin in this frame.
    virtual void End() = 0;

    // Turns an effect on or off; false for a name that the device does not know.
    virtual bool SetEffect(const std::string& name, bool on) = 0;
    virtual bool IsEffectOn(const std::string& name) const = 0;
    // Turns every effect off.
    virtual void SwitchOff() = 0;

protected:
    virtual ~wkIPostEffects() = default;
};
