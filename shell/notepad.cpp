#include "shell/notepad.h"

#include "engine/core/engine.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"

namespace qv {

void loadNotepad(Game& game) {
    NotepadState& s = game.notepad;
    myData.setDefault(kKeyNotepadPage, 1);
    myData.save();
    myData.setDefault(kKeyCurrentChapter, 0);
    myData.save();
    s.groupNotepad = game.engine.stage().group();
    s.groupNotepad->name = "groupNotepad";
    s.groupNotepad->visible = false;
    s.groupDraw = game.engine.stage().group();
    s.groupDraw->name = "groupDraw";
    s.groupDraw->visible = false;
    const auto rows = db.rows("SELECT COUNT(clue) AS n FROM clues;");
    s.clueCount = rows.empty() ? 0 : static_cast<int>(rows[0].at("n").whole().value_or(0));
}

}  // namespace qv
