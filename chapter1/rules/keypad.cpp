/*
 * Feeds each key into two separate records, the typed code and the 9, 1, 1 progress.
 */
#include "chapter1/rules/keypad.h"

namespace qv::keypad {

Result press(Entry& entry, char key, bool notepadTaken) {
    Result result;
    if (key == '#') {
        // "#" leaves the 9, 1, 1 hunt where it was.
        result.answer = entry.typed == kOfficeCode && notepadTaken ? Answer::Accepted : Answer::Refused;
        // Cleared after a refusal too.
        entry.typed.clear();
        return result;
    }
    entry.typed += key;
    if (key == '9') {
        entry.tracker = "9";
    } else if (key == '1') {
        // Other digits leave the tracker alone, so 9, 5, 1, 1 still counts.
        if (entry.tracker == "9") entry.tracker = "91";
        else if (entry.tracker == "91") result.found911 = true;
    }
    return result;
}

}  // namespace qv::keypad
