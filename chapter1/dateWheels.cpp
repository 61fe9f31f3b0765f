/*
 * Keeps eight saved digits and the pictures that show them in step. A tap stores the next digit,
 * drops that wheel's picture and lets the redraw fill the gap. The redraws read the digits back
 * from the saved keys, while shows_ only remembers what was last drawn. addSpots has to run before
 * anything draws, since it supplies the group that the pictures go into.
 */
#include "chapter1/dateWheels.h"

#include "shell/game.h"
#include "shell/names.h"

namespace qv {
namespace {

namespace rules = timemachine;

struct Wheel {
    const char* name;
    const char* prefix;
    double width, height;
    double x, y;  // the picture's centre
    Area spot;
};
// Four year digits, two month digits, two day digits, left to right.
constexpr std::array<Wheel, rules::kWheels> kWheels{{
    {"wheel 1", "images/closeUps/machine/bMachineSlot 1_", 32, 50, 116, 149, {100, 125, 25, 70}},
    {"wheel 2", "images/closeUps/machine/bMachineSlot 2_", 32, 50, 141, 147, {125, 125, 25, 70}},
    {"wheel 3", "images/closeUps/machine/bMachineSlot 3_", 32, 50, 163, 153, {150, 127, 23, 70}},
    {"wheel 4", "images/closeUps/machine/bMachineSlot 4_", 32, 50, 188, 152, {173, 130, 34, 70}},
    {"wheel 5", "images/closeUps/machine/MachineSlot 5_", 32, 40, 226, 160, {207, 134, 29, 70}},
    {"wheel 6", "images/closeUps/machine/MachineSlot 6_", 32, 40, 250, 162, {236, 136, 36, 70}},
    {"wheel 7", "images/closeUps/machine/MachineSlot 7_", 32, 40, 292, 166, {273, 135, 29, 75}},
    {"wheel 8", "images/closeUps/machine/MachineSlot 8_", 32, 40, 318, 168, {303, 135, 40, 78}},
}};
constexpr double kWheelTurn = 10;

}  // namespace

DateWheels::DateWheels(const Date& d)
    : slide_(Game::current().audio.loadSound("audio/sounds/woodSlide.wav")),
      digits_{{{key::C1R17b_digit[0], d[0]}, {key::C1R17b_digit[1], d[1]}, {key::C1R17b_digit[2], d[2]},
               {key::C1R17b_digit[3], d[3]}, {key::C1R17b_digit[4], d[4]}, {key::C1R17b_digit[5], d[5]},
               {key::C1R17b_digit[6], d[6]}, {key::C1R17b_digit[7], d[7]}}} {}

std::array<rules::Stored, rules::kWheels> DateWheels::storedDate() const {
    std::array<rules::Stored, rules::kWheels> date;
    for (std::size_t i = 0; i < date.size(); ++i) date[i] = digits_[i].value().number();
    return date;
}

// Keeps a plain pointer to the group, and the tap handlers capture this, so both have to stay
// alive while taps or redraws can come.
void DateWheels::addSpots(Group& view) {
    view_ = &view;
    for (std::size_t i = 0; i < kWheels.size(); ++i) {
        const Area& a = kWheels[i].spot;
        Ref<Rect> s = view.hotspot(a.left, a.top, a.width, a.height, kWheels[i].name);
        s->rotation = kWheelTurn;
        // The hand is not looked at: a selected item stays selected.
        s->onTap = [this, i](const Tap&) {
            turn(i);
            return true;
        };
    }
}

// A wheel that already has a picture is skipped even if its key has changed; showKeysAsTheyStand
// covers that case.
void DateWheels::functionSetDigits() {
    Game::current().audio.play(slide_);
    const auto date = storedDate();
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (!pictures_[i]) draw(i, date[i]);
}

// Compares shown digits, not raw values: a stored 12 on wheel 2 shows 9, so a picture already at 9
// stays.
void DateWheels::showKeysAsTheyStand() {
    const auto date = storedDate();
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (shows_[i] != rules::shownDigit(static_cast<int>(i) + 1, date[i])) draw(i, date[i]);
}

void DateWheels::turn(std::size_t i) {
    // Stored before the redraw, which reads the key again. Indexes here start at 0, the rules'
    // wheel numbers at 1.
    digits_[i] = rules::turned(static_cast<int>(i) + 1, storedDate()[i]);
    if (pictures_[i]) pictures_[i]->removeSelf();
    // The emptied slot is what makes functionSetDigits draw this wheel.
    pictures_[i] = {};
    functionSetDigits();
}

void DateWheels::draw(std::size_t i, rules::Stored stored) {
    if (pictures_[i]) pictures_[i]->removeSelf();
    shows_[i] = rules::shownDigit(static_cast<int>(i) + 1, stored);
    const Wheel& w = kWheels[i];
    pictures_[i] = view_->picture(w.prefix + std::to_string(shows_[i]) + ".png", w.width, w.height, w.x, w.y);
}

}  // namespace qv
