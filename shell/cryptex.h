#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/audio.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "shell/screen.h"

namespace qv {

inline constexpr const char* kSceneCryptex = "cryptex";

// Ring positions 1 to 6, left to right: where a new game starts and the code that opens it.
using CryptexRings = std::array<int, 5>;
inline constexpr CryptexRings kCryptexStart = {5, 4, 4, 2, 3};
inline constexpr CryptexRings kCryptexCode = {4, 2, 4, 4, 4};
// One turn of a ring: 6 goes round to 1.
inline constexpr int nextRingPosition(int p) { return p >= 6 ? 1 : p + 1; }

// The five-ring puzzle tube, opened from the backpack; solved, it gives the odd little key.
class Cryptex : public Screen {
public:
    Cryptex();  // the load step: the ring defaults

private:
    void build(Group& view) override;
    void onExit() override;

    // Turning: rings and close button live; Opening: the animation runs; KeyWaiting: only the
    // key spot is live; Leaving: the key is taken.
    enum class Phase : std::uint8_t { Turning, Opening, KeyWaiting, Leaving };

    bool turnRing(int ring);
    bool solved() const;
    void openingStep(int step);
    bool takeKey();
    // Remove the old picture and put the new one on top of the scene.
    void replace(Ref<Picture>& old, const std::string& path);

    Phase phase = Phase::Turning;
    Sound woodSlide, movePainting, click;
    Ref<Picture> background, letters;
    std::array<Ref<Picture>, 5> rings;
    std::array<Ref<Rect>, 5> ringSpots;
    Ref<Picture> closeButton;
    Ref<Rect> keySpot;
};

}  // namespace qv
