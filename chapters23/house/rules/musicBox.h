#pragma once

// The music box in bedroom one: the odd little key winds it, the ballerina dances, and a hidden
// drawer slides open with the yellow vacuum tube. Pure: the scene saves, plays and draws around it.

#include <cstdint>
#include <string>

namespace qv::music_box {

// The box as its keys leave it.
enum class Box : std::uint8_t { NotPlayed, Full, Empty };

// The keys as read: the box open (it has played) and the tube still in its drawer.
struct Keys {
    bool open = false;
    bool tubeInDrawer = true;
};
Box box(Keys k);

// What the hand holds, as far as the key hole cares.
enum class Hand : std::uint8_t { Empty, OddLittleKey, Other };

// The answer to a tap on the key hole.
enum class KeyHole : std::uint8_t {
    Play,     // the key winds the box
    Refuse,   // another item
    Hint,     // an empty hand: where the key goes
    Nothing,  // the key is in already, or the box plays
};
KeyHole keyHole(bool keyIn, bool playing, Hand hand);
// Whether a tap on the drawer takes the tube.
bool takesTube(Box b);

// The play: ticks counted from 1, the first at the tap, the next 200 ms apart.
inline constexpr int kKeyFrames = 4;
inline constexpr int kBallerinaFrames = 12;
inline constexpr int kDrawerFrames = 4;
inline constexpr int kKeyTurns = 4;        // ticks 1 to 16
inline constexpr int kBallerinaTurns = 3;  // ticks 17 to 52
inline constexpr int kFirstDance = kKeyFrames * kKeyTurns + 1;
inline constexpr int kFirstDrawer = kFirstDance + kBallerinaFrames * kBallerinaTurns;
inline constexpr int kLastTick = kFirstDrawer + kDrawerFrames - 1;
inline constexpr double kTickMs = 200;

// A sound that starts at a tick.
enum class Sound : std::uint8_t { None, Crank, Music, Open };

// What one tick shows and plays; a frame of 0 leaves that overlay as it is.
struct Tick {
    Sound sound = Sound::None;
    int keyFrame = 0;
    int ballerinaFrame = 0;
    int drawerFrame = 0;
    bool last = false;  // the box is open: the keys are written and the odd little key goes
};
Tick tick(int t);

// The pictures: the close-up, the overlays by frame (a number past either end shows that end),
// the empty drawer, and the bedroom's inset of the box (none while it is shut).
const char* closeUpPicture();
std::string keyPicture(int frame);
std::string ballerinaPicture(int frame);
std::string drawerPicture(int frame);
const char* emptyDrawerPicture();
const char* bedroomInset(Box b);

}  // namespace qv::music_box
