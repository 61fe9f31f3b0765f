#include "engine/core/frame_pacer.h"

#include <algorithm>

namespace qv {

FramePacer::FramePacer(double periodMs) : period_(periodMs > 0 ? periodMs : 1000.0 / 60.0) {}

double FramePacer::periodFor(int refreshHz) { return refreshHz > 0 ? 1000.0 / refreshHz : 1000.0 / 60.0; }

double FramePacer::frameStarts(double nowMs) {
    if (!started_) {
        started_ = true;
        lastStart_ = nowMs;
        deadline_ = nowMs + period_;
        return 0;
    }
    const double elapsed = std::max(0.0, nowMs - lastStart_);
    lastStart_ = nowMs;
    if (nowMs - deadline_ >= period_) deadline_ = nowMs;  // a stall since the last frame ended
    deadline_ += period_;
    return std::min(elapsed, kLongestStepMs);
}

double FramePacer::frameEnds(double nowMs) {
    if (!started_) return 0;
    if (nowMs < deadline_) return deadline_ - nowMs;
    // Late: the next frame starts now. Within a refresh it stays on the grid; beyond, the grid
    // starts afresh from now instead of running the missed frames back to back.
    if (nowMs - deadline_ >= period_) deadline_ = nowMs;
    return 0;
}

}  // namespace qv
