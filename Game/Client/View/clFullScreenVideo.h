// The full-screen video picture that the main menu's background and the cinematics share: the frame
// kept to the video's shape with black bars, drawn with the material "Draw_VideoFullscreen", and the
// drawing paced to four times the video's frame rate.
#pragma once

class kaScaledTimer;
class wkIMaterial;
class wkIVideoStream;

// The quad's scale on the screen: 1 on one axis, below 1 on the axis that gets the bars.
struct clVideoQuadScale {
    float x = 1.0f;
    float y = 1.0f;
};

clVideoQuadScale FullScreenVideoScale(float screenAspect, float videoAspect);

// Seconds between two drawings of a video of that frame rate.
double FramePacingPeriod(double framesPerSecond);

// The material of the window device, or null.
wkIMaterial* FindVideoMaterial();

// Black over the whole screen, and the stream's frame when there are a stream and a material; then
// sleeps out the rest of the pacing period since the last drawing. Without a material the screen is
// only black and nothing waits.
void DrawFullScreenVideo(wkIVideoStream* stream, wkIMaterial* material, kaScaledTimer& pacing);
