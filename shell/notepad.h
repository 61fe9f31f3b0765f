#pragma once

#include <string>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/display.h"
#include "engine/core/ref.h"
#include "engine/core/timers.h"
#include "engine/core/value.h"

namespace qv {

class Game;

// The page the notepad shows when it opens.
inline constexpr const char* kKeyNotepadPage = "notepad_notepadPage";

// How long after a page is added its pencil animation starts.
inline constexpr double kPencilDelayMs = 500;

// Clue pages as last counted; 1 before the first count.
extern int numberOfPages;

// The notepad overlay and its pencil layer.
struct NotepadState {
    Ref<Group> groupNotepad;
    Ref<Group> groupDraw;
    Ref<Picture> mapButton, hintButton;
    Ref<Picture> clueUp, clueUpPressed, clueDown, clueDownPressed;
    std::vector<Ref<Picture>> cluePage;        // page k at index k - 1, this opening's
    std::vector<Ref<Picture>> scrollFrames;    // the three frames of a page turn
    std::string mapTarget, hintTarget;         // chosen when a button's touch began
    Ref<Picture> pad, padBlank, pencil;        // the pencil layer
    int scribbleStep = 1;
    TimerRef drawtimer;
    Sound turnPage, scribble;
};

// The picture of a clue page; a name that is not a plain file name gets the placeholder's path.
std::string cluePicturePath(const std::string& clue);
// The map ("map", "map2", "map3") or hint book ("hint", ...) by "currentChapter" as the buttons
// test it: 1 or less the first, 2 the second, 3 the third; for any other value none ("").
std::string mapSceneFor(const Value& chapter);
std::string hintSceneFor(const Value& chapter);

// Start-up: the notepad's defaults, its hidden overlay and pencil layer, the first count.
void loadNotepad(Game& game);
// Open the notepad on the stored page.
void makeClues();
// Add a clue page, make it the page of the next opening and play the pencil animation. false
// when the row could not be added: then the stored page stays and no pencil moves.
bool drawClueInNotepad(const std::string& clue);
// The two halves of drawClueInNotepad, for a page that must be held before its animation ends:
// the page alone (false when the row could not be added), then the pencil animation.
bool addClueToNotepad(const std::string& clue);
void drawPencil();
// The halves of addClueToNotepad, for an action that changes more (commitAction): the row alone
// (false when the table refused it; the action says so), made the page of the next opening
// unless `turnTo` is false; then, once committed, the count and an open notepad's pages.
bool storeClue(const std::string& clue, bool turnTo = true);
void showClues();
// The row half of eraseClueFromNotepad, for such an action: every page of a clue removed (false
// when the table refused it); the count and the pages follow with showClues once committed.
bool unstoreClue(const std::string& clue);
// Remove every page of a clue; the next page added takes the stored page number.
void eraseClueFromNotepad(const std::string& clue);
// Count the clue rows into numberOfPages.
void countClues();
// After rows were added or removed: an open notepad shows the pages held now.
void showChangedPages();
// Make the map and hint button pictures again in the current language.
void notepadUpdateLanguage();
// Every clue name followed by a line feed, in page order.
std::string getStringOfClues();
// Show the page arrows that lead somewhere from the stored page.
void notepadArrowsAlpha();
// Turn to the previous / the next page; true.
bool movePadUp();
bool movePadDown();
// The steps of the pencil animation, in order.
void moveNotepadOnScreen();
void transitionBlankNotepad();
void movePencilAround();
void moveNotepadOffScreen();
void makeDrawGroupInvisible();

}  // namespace qv
