#pragma once

#include <array>
#include <string>

#include "engine/core/display.h"
#include "engine/core/ref.h"
#include "engine/core/tweens.h"

namespace qv {

class Game;

// The info line: eight black outline copies under one coloured main text.
struct InfoLineState {
    std::array<Ref<Text>, 8> outlines;
    Ref<Text> main;
    int pending = 0;  // shown lines whose drift has not ended
    std::array<TweenRef, 9> fades;  // the last fade, outlines then main
};

// Colour of the main text for a colour code: 0 yellow, 1 green, 2 cyan, any other violet.
Color infoTextColor(int code);
// The ten refusals that "wrong" stands for, by refusal number 1 to 10.
const std::string& refusalText(int number);

// Start-up: the nine text objects, empty and transparent.
void loadTextWindow(Game& game);
// Show a translated line (colour code 0 when left out); "wrong" shows a random refusal and
// empties the hand.
void setInfoText(const std::string& text, int colour = 0);
// The end of a line's drift: the line fades once no newer one is pending.
void cleanUpMyText();

}  // namespace qv
