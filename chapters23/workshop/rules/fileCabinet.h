#pragma once

// The workshop's file cabinet: four drawers, three locked for good. The third pulls open once,
// and a tap on it then looks inside, where the chapter's item lies. Tapping every drawer within
// the one visit in which the third is pulled open finds the four-drawers achievement; what an
// earlier visit tapped does not count, so the visit's taps are kept here and never saved.

namespace qv::filecab {

enum class Drawer { Top, Second, Third, Bottom };

// What the cabinet shows: drawers shut, the third pulled out, or the inside of the third.
enum class View { Shut, PulledOut, Inside };

// The saved state as the view is built: the third drawer opened, looked into. Once looked
// into, the inside view always shows.
constexpr View viewOf(bool drawerOpen, bool zoomedIn) {
    if (zoomedIn) return View::Inside;
    return drawerOpen ? View::PulledOut : View::Shut;
}

// What a tap on a drawer does.
enum class Answer {
    Rattle,      // a locked drawer: its sound and its line
    OpenThird,   // the third drawer pulls open (saved)
    LookInside,  // into the open third drawer (saved); the drawers stop
    Nothing,     // the inside view shows: no drawer takes taps
};

constexpr Answer answer(Drawer d, View v) {
    if (v == View::Inside) return Answer::Nothing;
    if (d != Drawer::Third) return Answer::Rattle;
    return v == View::Shut ? Answer::OpenThird : Answer::LookInside;
}

// The drawers tapped in this visit; all false when the view is built.
struct Visit {
    bool top = false, second = false, thirdOpened = false, bottom = false;

    // After the tap's answer: a rattled drawer counts, and the third counts only for the tap
    // that pulls it open.
    constexpr void count(Drawer d, Answer a) {
        if (a == Answer::OpenThird) thirdOpened = true;
        if (a != Answer::Rattle) return;
        if (d == Drawer::Top) top = true;
        if (d == Drawer::Second) second = true;
        if (d == Drawer::Bottom) bottom = true;
    }
    constexpr int sum() const { return int(top) + int(second) + int(thirdOpened) + int(bottom); }
};

// Whether a tap with this answer reports the achievement: the counting taps test the sum once
// they are counted (the look inside does not test).
constexpr bool reports(Answer a, const Visit& after) {
    return (a == Answer::Rattle || a == Answer::OpenThird) && after.sum() == 4;
}

}  // namespace qv::filecab
