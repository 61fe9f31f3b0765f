#pragma once

// The volume settings and the geometry of the options screen's sliders: pure rules, no SDL.

#include "engine/core/value.h"

namespace qv {

// A volume is stored as a whole setting from 0 to 10.
inline constexpr int kVolumeMin = 0, kVolumeMax = 10;

// The setting a stored value stands for: the nearest whole number, held to 0..10. A value that
// is no number (a text, a missing key) is silence. Old saves and the diagnostic screen may hold
// anything, and no slider may leave its track for it.
int volumeSetting(const Value& stored);
// The channel volume, 0 to 1, of a stored value.
double channelVolume(const Value& stored);

// What one move of a drag does to a slider at `setting`, `travel` points from its anchor:
// +1 a step up, -1 a step down, 0 nothing. At most one step per move.
int sliderStep(double travel, int setting);

// Points a slider's parts move per step: its hit rectangle, its fill and its knob differ.
inline constexpr double kSliderHitStep = 18.5, kSliderFillStep = 19, kSliderKnobStep = 18.4;
// Where a slider's parts stand for a setting.
inline constexpr double sliderHitLeft(int setting) { return 220 + kSliderHitStep * setting; }
inline constexpr double sliderFillX(int setting) { return 50 + kSliderFillStep * setting; }
inline constexpr double sliderKnobX(int setting) { return 100 + kSliderKnobStep * setting; }

}  // namespace qv
