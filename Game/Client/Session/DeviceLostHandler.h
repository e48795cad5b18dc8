// An object that holds resources of the graphics device and must hear when the device is lost and when
// it comes back. Handlers register themselves while they live; the device's owner tells them all, in
// order of priority (lower first), through NotifyDeviceLost and NotifyDeviceReset.
//
//     class Overlay : public DeviceLostHandler {
//         Overlay() : DeviceLostHandler(200) {}
//         bool OnDeviceLost() override { ... }   // let go of what the device held
//         bool OnDeviceReset() override { ... }  // make it again
//     };
//
// Main thread only.
#pragma once

class DeviceLostHandler {
public:
    explicit DeviceLostHandler(int priority);
    virtual ~DeviceLostHandler();
    DeviceLostHandler(const DeviceLostHandler&) = delete;
    DeviceLostHandler& operator=(const DeviceLostHandler&) = delete;

    virtual bool OnDeviceLost() = 0;
    virtual bool OnDeviceReset() = 0;

    // Every registered handler hears the news, also after one failed; true when all succeeded.
    static bool NotifyDeviceLost();
    static bool NotifyDeviceReset();

    int GetPriority() const { return priority; }

private:
    int priority;
};
