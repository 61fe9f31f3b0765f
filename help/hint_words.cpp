// The words of the hint books, one table per book in page order. Each text is English and also
// the key of its phrase-table entry. A chapter-three topic that repeats a chapter-two one has
// no words of its own here: it shows the chapter-two topic's (hint_topics.cpp says which).
#include "help/hint_topics.h"

namespace qv::help {

const std::vector<HintWords>& hintWords(int chapter) {
    static const std::vector<HintWords> one = {
        {"How do I get into the house?",
         "Open the mailbox at the driveway (scene 1) and take the front door key. It opens the front door on the "
         "front porch (scene 2)."},
        {"How do I get the notepad?",
         "The notepad and a pencil lie on the dining table (scene 16). Rub the pencil on the notepad until a clue "
         "appears, then take the notepad."},
        {"How do I get into the office?",
         "The office door in the foyer (scene 8) has a keypad. Its code appears when you rub the pencil on the "
         "notepad in the dining room (scene 16)."},
        {"How do I open the metal chest?",
         "Take the little iron key from the desk in the office (scene 11). It opens the trunk on the side path "
         "(scene 3)."},
        {"How do I get into the barn loft?",
         "Take the rope out of the trunk on the side path (scene 3). Throw it over the beam at the barn door and "
         "climb up into the barn loft (scene 7)."},
        {"How do I open the bathroom door?",
         "There is a nail in the wood crate in the barn loft (scene 7). Stick it in the hole on the bathroom "
         "doorknob in the kitchen (scene 10)."},
        {"How do I open the office closet?",
         "Pick up the pliers in the barn loft (scene 7). Use them on the closet door knob in the office (scene 11) "
         "to turn the broken key."},
        {"What does the teletype machine need?",
         "A small roll of paper lies in the office closet (scene 11). Feed it into the teletype machine in the "
         "office (scene 11)."},
        {"How do I open the chicken coop?",
         "The old brass key is in the office closet (scene 11). It opens the padlock on the coop door (scene 4)."},
        {"How do I turn on the lamp?",
         "The light bulb is in the nest inside the coop (scene 6), the lamp shade on the shelf in the dining room "
         "(scene 16). Put both on the lamp in bedroom 2 (scene 14)."},
        {"How do I get into the library?",
         "The brass key is in the breadbox in the kitchen (scene 10). It opens the library door in the upstairs "
         "hallway (scene 9)."},
        {"How do I open the puzzle box?",
         "The puzzle box is in the library (scene 13); the lamp in bedroom 2 (scene 14) shows its clue. With every "
         "piece pushed in, slide out piece 2, then piece 5, then piece 4 and last piece 6. The dice are inside."},
        {"How do I open the safe?",
         "The safe hides behind the painting in the office (scene 11). Put the dice from the puzzle box in the "
         "library (scene 13) into its holes, turn each die to the roman numeral the teletype printed, then pull "
         "the handle."},
        {"How do I open the grandfather clock?",
         "The fancy key from the safe in the office (scene 11) opens the glass of the clock in the foyer (scene 8). "
         "As the flower tiles show, set the three pendulums to spots 2, 5 and 3, and a secret drawer opens."},
        {"Where does the book go?",
         "Take the book from the clock's secret drawer in the foyer (scene 8) and put it in the gap on the "
         "bookshelf in the library (scene 13). Turn all seven pieces of the door puzzle upright to open the secret "
         "room."},
        {"How do I use the time machine?",
         "The date is on the note on Ostric's portrait in bedroom 1 (scene 12). Set the year, then the month, "
         "then the day on the wheels, and throw the switch."},
    };
    // Chapters two and three: their form is in hint_topics.cpp; their words are still to come.
    static const std::vector<HintWords> none;
    return chapter == 1 ? one : none;
}

}  // namespace qv::help
