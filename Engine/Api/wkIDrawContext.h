// The window device's one OpenGL context. Whoever draws holds it from the start of a frame to its end:
// the thread that opened the window holds it first, and hands it to another thread, such as the
// loading screen's, by releasing it there and acquiring it on the other.
#pragma once

class wkIDrawContext {
public:
    // Takes the context on the calling thread; true when that thread holds it now, false while another
    // thread does.
    virtual bool Acquire() = 0;
    // Gives the context up, when the calling thread holds it.
    virtual void Release() = 0;
    // Whether the calling thread holds the context.
    virtual bool IsHeld() const = 0;

protected:
    virtual ~wkIDrawContext() = default;
};
