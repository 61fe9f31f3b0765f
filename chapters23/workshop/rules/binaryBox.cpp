/*
 * Two stateless rules over the lock's saved flags; a taken tube outranks a drawer still marked
 * open.
 */
#include "chapters23/workshop/rules/binaryBox.h"

namespace qv::binary_box {

Inset inset(bool codeSolved, bool tubeVisible) {
    if (codeSolved) return Inset::Empty;
    return tubeVisible ? Inset::Tube : Inset::None;
}

bool leadsToLock(bool flagIsZero, bool codeSolved) { return flagIsZero || !codeSolved; }

}  // namespace qv::binary_box
