/*
 * Two flags decide both the tap's answer and whether the drawer is drawn open.
 */
#include "chapters23/house/rules/dresser.h"

namespace qv::dresser {

Answer answer(State s) {
    if (!s.drawerOpen) return Answer::OpenDrawer;
    return s.scrollInDrawer ? Answer::LookInside : Answer::Searched;
}

bool showsOpen(State s) { return s.drawerOpen && s.scrollInDrawer; }

}  // namespace qv::dresser
