#pragma once

#include "engine/core/display.h"
#include "engine/core/ref.h"

namespace qv {

class Game;

// The page the notepad shows.
inline constexpr const char* kKeyNotepadPage = "notepad_notepadPage";

// The notepad overlay and its pencil layer.
struct NotepadState {
    Ref<Group> groupNotepad;
    Ref<Group> groupDraw;
    int clueCount = 0;  // pages as last counted
};

// Start-up: the notepad's defaults, its hidden layers and the first count of pages.
void loadNotepad(Game& game);

}  // namespace qv
