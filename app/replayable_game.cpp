/*
 * Inserts an item or a clue straight into its table, then brings the running game in line by
 * rebuilding an open backpack or recounting the clues; a refused insert returns the reason, a
 * successful one an empty string.
 */
#include "app/replayable_game.h"

#include "shell/bag.h"
#include "shell/database.h"
#include "shell/notepad.h"

namespace qv {

namespace {
constexpr const char* kInsertItem = "INSERT INTO pockets (item) VALUES (?);";
constexpr const char* kInsertClue = "INSERT INTO clues (clue) VALUES (?);";
}  // namespace

std::string ReplayableGame::giveItem(const std::string& item) {
    if (!db.exec(kInsertItem, {Value(item)})) return "the backpack table refused it";
    if (bag.backpackOpen == 1) {
        destroyBackpack();
        makeBackpack();
    }
    return {};
}

std::string ReplayableGame::giveClue(const std::string& clue) {
    if (!db.exec(kInsertClue, {Value(clue)})) return "the notepad table refused it";
    countClues();
    return {};
}

}  // namespace qv
