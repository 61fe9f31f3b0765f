/*
 * Rules for winding the box and for the play that follows. The caller counts the ticks and passes
 * each number to tick(), which works out sound and frames from that number alone, so a play can be
 * restarted by counting from 1 again. The pictures are then looked up by frame number.
 */
#include "chapters23/house/rules/musicBox.h"

#include <algorithm>
#include <string>

namespace qv::music_box {

Box box(Keys k) {
    if (!k.open) return Box::NotPlayed;
    return k.tubeInDrawer ? Box::Full : Box::Empty;
}

KeyHole keyHole(bool keyIn, bool playing, Hand hand) {
    // Comes before the hand is looked at, so a second tap during the tune cannot start another
    // play.
    if (keyIn || playing) return KeyHole::Nothing;
    switch (hand) {
    case Hand::OddLittleKey: return KeyHole::Play;
    case Hand::Other: return KeyHole::Refuse;
    case Hand::Empty: break;
    }
    return KeyHole::Hint;
}

bool takesTube(Box b) { return b == Box::Full; }

// With the present constants the key turns in ticks 1 to 16, the ballerina dances in 17 to 52 and
// the drawer opens in 53 to 56.
Tick tick(int t) {
    Tick k;
    if (t == 1) k.sound = Sound::Crank;
    else if (t == kFirstDance) k.sound = Sound::Music;
    else if (t == kFirstDrawer) k.sound = Sound::Open;
    if (t >= 1 && t < kFirstDance) k.keyFrame = (t - 1) % kKeyFrames + 1;
    // Counting from the phase's start makes the remainder begin at 0: t = 17 gives frame 1, t = 28
    // gives 12, and t = 29 starts the second turn at 1.
    if (t >= kFirstDance && t < kFirstDrawer) k.ballerinaFrame = (t - kFirstDance) % kBallerinaFrames + 1;
    if (t >= kFirstDrawer && t <= kLastTick) k.drawerFrame = t - kFirstDrawer + 1;
    k.last = t >= kLastTick;
    return k;
}

namespace {

// A numbered picture of an overlay: stem + number + ".jpg", the number held to 1 to count.
std::string numbered(const char* stem, int count, int frame) {
    return std::string(stem) + std::to_string(std::clamp(frame, 1, count)) + ".jpg";
}

}  // namespace

const char* closeUpPicture() { return "images2/closeUps/musicBox/C2R8b_musicBox.jpg"; }
std::string keyPicture(int frame) { return numbered("images2/closeUps/musicBox/C2R8b_key", kKeyFrames, frame); }
std::string ballerinaPicture(int frame) {
    return numbered("images2/closeUps/musicBox/C2R8b_Balerina", kBallerinaFrames, frame);
}
std::string drawerPicture(int frame) {
    return numbered("images2/closeUps/musicBox/C2R8b_drawer", kDrawerFrames, frame);
}
const char* emptyDrawerPicture() { return "images2/closeUps/musicBox/C2R8b_drawerEmpty.jpg"; }

const char* bedroomInset(Box b) {
    switch (b) {
    case Box::Full: return "images2/rooms/C2R8_bedroom2c.jpg";
    case Box::Empty: return "images2/rooms/C2R8_bedroom2b.jpg";
    case Box::NotPlayed: break;
    }
    // A null pointer means there is no inset to draw, so callers must check for it.
    return nullptr;
}

}  // namespace qv::music_box
