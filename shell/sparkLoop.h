#pragma once

// Sparks over a room near a coil: while the coil is on, a tick at a fixed interval either hides
// the spark picture or shows one of the room's ten spark pictures, drawn at random. A loop makes
// no sound, writes nothing to the save store and ends with the room's exit.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/audio.h"
#include "engine/core/display.h"
#include "engine/core/ref.h"

namespace qv {

// A room's line of data: the coil key it reads (once, at create; 1 runs the loop), the stem of
// its ten pictures (stem + k + ".png", k 1 to 10, full screen) and the time between ticks.
struct SparkSet {
    const char* coilKey = nullptr;
    const char* stem = nullptr;
    double interval = 100;
};
inline constexpr int kSparkPictures = 10;

// Picture k of a set.
std::string sparkPicture(const char* stem, int k);

// Where the loop's draws come from: a whole number from lo to hi, both included. The engine's
// generator unless one is put here (a test's fixed draws); an empty one gives the engine's back.
using SparkRandom = std::function<int(int lo, int hi)>;
void useSparkRandom(SparkRandom r);
// One tick's draw: 0 hides the spark (one chance in two), k shows picture k (1 in 20 each).
int sparkDraw();

// The cave's motor loop while it plays; empty otherwise. Every spark room's exit stops it.
extern std::optional<Channel> motorSound2;

// One room's loop, bound to its view. The room arms the next tick through `arm` (a one-shot
// timer of the room, held in the shared slot `animationTimer`).
class SparkLoop {
public:
    using Arm = std::function<void(double ms, std::function<void()> tick)>;
    SparkLoop(SparkSet set, Group& view, Arm arm);

    // The end of create: picture 1 of the set, hidden, on top of the view; then, while the coil
    // key reads 1, the first tick at once. Returns whether the loop runs.
    bool start();
    // Hide the spark or show a freshly drawn one on top (the spark half of a tick), without
    // arming the next: a room whose own tick carries the sparks calls this.
    void flicker();
    // One tick: flicker, then arm the next.
    void tick();
    // The room's exit: the shared slots `animationTimer` and `animationTimer2` cancelled and
    // emptied, the motor loop on `motorSound2` stopped.
    static void endSlots();

    const Ref<Picture>& spark() const { return spark_; }
    bool running() const { return running_; }

private:
    void make(int k, bool shown);

    SparkSet set_;
    Group& view_;
    Arm arm_;
    Ref<Picture> spark_;
    bool running_ = false;
};

}  // namespace qv
