/*
 * Turns stored values into bounded volume settings, and drag travel into single slider steps.
 */
#include "shell/volume.h"

#include <algorithm>
#include <cmath>

namespace qv {

int volumeSetting(const Value& stored) {
    const auto n = stored.number();
    if (!n || std::isnan(*n)) return kVolumeMin;
    // Clamping before rounding keeps huge values within lround's range: 7.5 gives 8, 12 gives 10.
    return static_cast<int>(std::lround(std::clamp(*n, double{kVolumeMin}, double{kVolumeMax})));
}

double channelVolume(const Value& stored) { return volumeSetting(stored) / double{kVolumeMax}; }

int sliderStep(double travel, int setting) {
    if (travel >= kSliderHitStep && setting < kVolumeMax) return 1;
    if (travel <= -kSliderHitStep && setting > kVolumeMin) return -1;
    return 0;
}

}  // namespace qv
