/*
 * Times the owner thread's frames and hands out the timing wrapper in place of the real device.
 */
#include "TimedCore.h"

double TimedDevice::TakeDrawSeconds() {
    const double seconds = drawSeconds;
    drawSeconds = 0;
    return seconds;
}

int32_t TimedDevice::BeginFrame(uint32_t flags) {
    if (std::this_thread::get_id() == owner)
        begun = Clock::now();
    return device.BeginFrame(flags);
}

// The clock is read after the real call returns, so time spent inside it counts as drawing.
void TimedDevice::EndFrame() {
    device.EndFrame();
    if (std::this_thread::get_id() == owner)
        drawSeconds += std::chrono::duration<double>(Clock::now() - begun).count();
}

wkIGraphicsDevice* TimedCore::GetGraphicsDevice() {
    wkIGraphicsDevice* device = core.GetGraphicsDevice();
    return timed && device == &timed->Inner() ? timed.get() : device;
}

wkIGraphicsDevice* TimedCore::CreateGraphicsDevice(const wkDeviceSettings& settings, std::string& error) {
    wkIGraphicsDevice* device = core.CreateGraphicsDevice(settings, error);
    if (!device)
        return nullptr;
    // Keeping the wrapper while the device is unchanged preserves pointers already handed out and
    // the running sum.
    if (!timed || &timed->Inner() != device)
        timed = std::make_unique<TimedDevice>(*device);
    return timed.get();
}
