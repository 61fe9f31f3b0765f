#pragma once

namespace qv {

// When the window's next frame may start, and how much game time it steps. Frames keep to a
// grid of one display refresh: after a present the loop sleeps to the next deadline, so no more
// than one frame is shown a refresh whether or not the display waits for its vsync. A frame that
// ends late starts the next one at once, on the same grid; one that ends more than a whole
// refresh late (a stall: a dragged window, a slow disk) starts the grid afresh, so the lost
// frames are not drawn as a burst. Game time is the real time between frame starts, to the
// fraction of a millisecond, with a long stall counted as `kLongestStepMs` only.
class FramePacer {
public:
    static constexpr double kLongestStepMs = 250;

    // A refresh of `periodMs` (1000 / 60 where the display does not say).
    explicit FramePacer(double periodMs);
    // The display refresh rate in Hz as the platform reports it (0 or less when unknown) as a period.
    static double periodFor(int refreshHz);

    // The start of a frame at `nowMs` (any clock that only goes forward): the game time to step.
    double frameStarts(double nowMs);
    // The end of a frame (presented) at `nowMs`: how long to sleep before the next one starts.
    double frameEnds(double nowMs);

    double periodMs() const { return period_; }

private:
    double period_;
    bool started_ = false;
    double lastStart_ = 0;
    double deadline_ = 0;  // the next frame's start
};

}  // namespace qv
