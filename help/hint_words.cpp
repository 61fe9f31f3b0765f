// The words of the hint books, one table per book in page order. Each text is English and also
// the key of its phrase-table entry. A chapter-three topic that repeats a chapter-two one has
// no words of its own here: it shows the chapter-two topic's (hint_topics.cpp says which). A
// video topic has only its title: its spoiler is the line with its video's address.
#include "help/hint_topics.h"

namespace qv::help {

// All three tables are built on the first call, whichever chapter it asks for, and live until the
// program ends, so the returned reference and the char pointers behind it can be kept without a
// copy. Rows carry no number: topic n is element n - 1, so topic 24 is element 23. Adding,
// removing or moving a row renumbers the ones after it, and whatever refers to a topic by number,
// such as TopicForm::repeats, must follow. Adjacent literals join into one text: a comma dropped
// after a title still compiles, but gives one long title and a null spoiler.
const std::vector<HintWords>& hintWords(int chapter) {
    // Chapter one has 16 topics. The number after "scene" is the tile number on this chapter's map
    // (map_tiles.cpp), not the number inside the room's name: the dining room is scene 16 here and
    // tile 16 there, though its room is R9_diningRoom. A topic's form lists the rooms its texts
    // name, in order and at most three per text, so the metal chest's spoiler goes with 11, then
    // 3. Changing, adding or reordering a room in a text therefore touches the form too. Not every
    // number in brackets is a room: the safe's 3, 4, 1, 6 are dice values.
    static const std::vector<HintWords> one = {
        {"How do I get into the house?",
         "Open the mailbox at the driveway (scene 1) and take the front door key. It opens the front door on the "
         "front porch (scene 2)."},
        {"How do I get the notepad?",
         "The notepad and a pencil lie on the dining table (scene 16). Rub the pencil on the notepad until a clue "
         "appears, then take the notepad."},
        {"How do I get into the office?",
         "The office door in the foyer (scene 8) has a keypad. Rub the pencil on the notepad in the dining "
         "room (scene 16): the code is 2256, then press #."},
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
         "The safe hides behind the painting in the office (scene 11). Put the dice from the puzzle box in "
         "the library (scene 13) into its holes, turn them, left to right, to the teletype's III, IV, I, VI "
         "(3, 4, 1, 6), then pull the handle."},
        {"How do I open the grandfather clock?",
         "The fancy key from the safe in the office (scene 11) opens the glass of the clock in the foyer (scene 8). "
         "As the flower tiles show, set the three pendulums to spots 2, 5 and 3, and a secret drawer opens."},
        {"Where does the book go?",
         "Take the book from the clock's secret drawer in the foyer (scene 8) and put it in the gap on the "
         "bookshelf in the library (scene 13). Turn all seven pieces of the door puzzle upright to open the secret "
         "room."},
        {"How do I use the time machine?",
         "The note on Ostric's portrait in bedroom 1 (scene 12) gives the date: set the year 1899, then the "
         "month 10, then the day 10 on the wheels, and throw the switch."},
    };
    // Chapter two has 43 topics, and rooms are given as a bare tile number in brackets, in titles
    // as well as spoilers. Chapter three borrows topics 4, 5, 20, 21, 24 and 25 by position, so a
    // row added above them would make that book show the wrong words. Some topics depend on each
    // other: topic 16 gives the tune as 4 1 2 3 5 7 6 and topic 25 gives it as colours, green,
    // red, orange, yellow, blue, white, purple. Read together, bar 4 is green, bar 1 red and bar 7
    // white, so a change to one order needs the same change in the other.
    static const std::vector<HintWords> two = {
        {"Where is the pry bar?",
         "Look in the metal barrel by the lamp post on the path to the workshop (13)."},
        {"Where is the green vacuum tube?",
         "It lies inside the cave (41). Take it to the time machine in the study (1) and put it in."},
        {"How do I open the boarded-up door (36)?",
         "Use the pry bar on the boards of the field tower door (36) to pry them off."},
        {"Where are the bolt cutters?",
         "Pick them up inside the metal shop in town (27)."},
        {"How do I open the workshop doors?",
         "Cut the padlock on the door of Zorvek's workshop (14) with the bolt cutters."},
        {"Where are the transistors?",
         "They are in the box in the room under the field tower (37)."},
        {"Where is the wooden mallet?",
         "Open the third drawer of the file cabinet in the workshop's work area (16) and look inside."},
        {"The door lock with missing transistors",
         "Use the transistors on the lock of the left door in the workshop hall (17), then drag each of "
         "the ten pieces onto its place on the board."},
        {"Where is the long silver key?",
         "It lies on the table in workshop room 1 (18)."},
        {"Where is the orange vacuum tube?",
         "Tap the drawing high on the left wall of workshop room 1 (18): a secret compartment behind it "
         "holds the tube."},
        {"How do I open the front door of the house?",
         "Use the long silver key on the front door of Zorvek's house, at the front porch (2)."},
        {"The coat of arms clue, part 1",
         "Touch the coat of arms in the living room (3): the first half of the clue goes into your "
         "notepad."},
        {"The coat of arms clue, part 2",
         "Read the book on the counter at the undertaker's (33). It completes the coat of arms page in "
         "your notepad."},
        {"Where are the matches?",
         "They are on the kitchen table (4)."},
        {"How do I get the clue from the candle projector?",
         "Open the projector's door in the dining room (7), light the candle with the matches, shut the "
         "door and enter the room again."},
        {"How do I read the candle projector's clue?",
         "Its seven digits, 4 1 2 3 5 7 6, are a tune for the xylophone on the tool shop's door: strike the "
         "bars in that order, bar 1 being the shortest."},
        {"Where is the statue clue?",
         "Look at the statue in the upstairs hallway (8). Its sketch goes into your notepad."},
        {"The door with the smashed keypad",
         "The electric lock of bedroom two's door in the hallway (8) is broken. Use the electric cattle "
         "prod on it to short it out."},
        {"Where is the electric cattle prod?",
         "Pick it up inside the meat market (30)."},
        {"The meat market's door puzzle (28)",
         "At the meat market's door on town street 2 (28), press the reset button to start. Then pick the "
         "symbol that finishes each row: white triangle, black diamond, white upside-down triangle, black "
         "triangle."},
        {"The general store's door puzzle (28)",
         "Press the reset button to start. A green light asks you to press that button; when four buttons "
         "light up red, press the one left dark. Follow the whole sequence to open the door."},
        {"Where is the axe?",
         "Pick it up inside the general store (29). Keep it: you will need it again."},
        {"Where is the blue vacuum tube?",
         "Open the box on the shelf in the general store (29) and take the tube. Put it in the time "
         "machine in the study (1)."},
        {"The xylophone on the tool shop's door (31)",
         "The tool shop's door on town street 3 (31) is locked by a xylophone. Hold the wooden mallet in "
         "your hand to strike its bars."},
        {"Which notes do I play on the xylophone?",
         "The candle projector's clue gives the tune. Strike the bars by their colours in this order: "
         "green, red, orange, yellow, blue, white, purple."},
        {"Where is the pipe wrench?",
         "Pick it up inside the tool shop (32)."},
        {"The door with the blue and green spheres (17)",
         "This is the orb lock on the right door of the workshop hall. As the statue clue in your notepad "
         "shows, hold both spheres down at the same time."},
        {"The box with a row of green lights (19)",
         "This is the binary lock in workshop room 2. Set its lights as the binary clue page shows: "
         "10101110, left to right (1 on, 0 off)."},
        {"Where is the binary clue?",
         "Read the book on the night stand in bedroom two (11)."},
        {"Where is the purple vacuum tube?",
         "Solve the box with the green lights in workshop room 2 (19); its drawer holds the tube. Put it "
         "in the time machine in the study (1)."},
        {"Where is the music scroll?",
         "Open the top drawer of the dresser in bedroom two (11)."},
        {"The bathroom sink and the pipes below it",
         "A key lies in the drain of the bathroom sink (10). Look at the pipes under the sink and use the "
         "pipe wrench on them."},
        {"Where is the long skeleton key?",
         "Take the drain pipe under the bathroom sink (10) off with the pipe wrench, and the key falls "
         "out."},
        {"The storm cellar door behind the kitchen",
         "Use the long skeleton key on the padlock of the cellar door on the back porch (5)."},
        {"How do I get the cryptex out of the ice?",
         "Chop the block of ice in the cellar (6) with the axe, then take the cryptex."},
        {"How do I solve the cryptex?",
         "Select the cryptex in your backpack. The completed coat of arms page in your notepad gives the "
         "five letters to set on its rings."},
        {"Where is the piano crank handle?",
         "It is frozen in the block of ice in the cellar (6) too. Chop the ice with the axe and take it."},
        {"How do I play the player piano?",
         "In the saloon (25), put the music scroll on the piano, fit the crank handle and wind it, then "
         "press the button under the scroll."},
        {"Where is the red vacuum tube?",
         "Once the player piano in the saloon (25) has played, its secret drawer opens with the tube. Put "
         "it in the time machine in the study (1)."},
        {"Where is the odd little key?",
         "It is inside the cryptex. Open the cryptex and take the key."},
        {"The music box and its secret drawer",
         "Use the odd little key on the music box in bedroom one (9). The ballerina dances and a hidden "
         "drawer opens."},
        {"Where is the yellow vacuum tube?",
         "It lies in the hidden drawer of the music box in bedroom one (9). Put it in the time machine in "
         "the study (1)."},
        {"How do I start the time machine?",
         "Put all six vacuum tubes in, set the wheels to the date on the workshop's chalkboard, 1899 08 "
         "15, and throw the switch."},
    };
    // An empty row leaves both pointers null, and a video row leaves its spoiler null, so code
    // must test a pointer before making a string of it. The empty rows still hold their places:
    // without them the topics below would move up. Pedestal topics come in three runs of six in
    // the order of the Pedestal values, so Blue (1) is topic 25, 31 and 37, and Purple (6) is
    // topic 30, 36 and 42. The rooms in the "open" spoilers are those of the coils' switches: blue
    // 37, red 41, yellow 16, hence green fog's 37, 16.
    static const std::vector<HintWords> three = {
        {},  // 1: chapter two's topic 5
        {},  // 2: chapter two's topic 4
        {"The fallen tree on the path to the cave (38)",
         "The axe you kept from chapter two chops the tree out of the way."},
        {"Where is the moonshine?",
         "There is none to find: you have to make it at the moonshine still behind the saloon (26)."},
        {"How do I make moonshine?",
         "Put the chopped wood under the pot, light it with the matches, put the corn in the pot, then "
         "fill the jug at the barrel's tap."},
        {"Where is the corn?",
         "Pick it up inside the general store (29)."},
        {},  // 7: chapter two's topic 21
        {"Where is the old whiskey jug?",
         "It stands on the counter in the saloon (25)."},
        {"Where do I find wood for the fire?",
         "Chop the fallen tree on the path to the cave (38) with the axe and take the chopped wood."},
        {},  // 10: chapter two's topic 20
        {"Where is the red coil and its switch?",
         "The red coil is in the cave (41). Its switch is on the generator, and works only while the "
         "generator runs."},
        {"Where is the yellow coil and its switch?",
         "The yellow coil and its big switch are in the work area of Zorvek's workshop (16)."},
        {"Where is the blue coil and its switch?",
         "The blue coil stands at the field tower; its switch is in the room under the tower (37)."},
        {"How do I turn on the coil in the cave?",
         "First get the generator in the cave running. Then its red switch turns the Zorvek coil on and "
         "off."},
        {"How do I start the generator?",
         "Fill the tank with moonshine, put the gas cap back, fasten the loose wire with a wing nut, put "
         "in a spark plug, tighten it with a wrench, then pull the cord."},
        {"How do I fill the generator's fuel tank?",
         "Take the gas cap off, pour in the moonshine, then put the gas cap back on."},
        {"How do I fix the generator's loose wire?",
         "Use the wing nut on the loose wire low on the generator."},
        {"Where is a spark plug?",
         "Open the third drawer of the file cabinet in the workshop's work area (16) and look inside."},
        {"How do I tighten the spark plug?",
         "Put the spark plug in its socket on the generator, then use the wrench on it."},
        {"Where is the wrench?",
         "Pick it up inside the tool shop (32)."},
        {},  // 21: chapter two's topic 24
        {},  // 22: chapter two's topic 25
        {"Where is the moonshine?",
         "Make it at the moonshine still in the yard behind the saloon (26): go through the saloon's back "
         "door."},
        {"Where is the wing nut?",
         "It is in the metal box in the room under the field tower (37)."},
        {"Where is the blue pedestal unit?",
         "It is the absorption device in the meat market (30)."},
        {"Where is the red pedestal unit?",
         "It is the absorption device on the second path to the cave (39)."},
        {"Where is the yellow pedestal unit?",
         "It is the absorption device in workshop room 1 (18)."},
        {"Where is the green pedestal unit?",
         "It is the absorption device beside the door of Zorvek's workshop (14)."},
        {"Where is the orange pedestal unit?",
         "It is the absorption device on the back porch of the house (5)."},
        {"Where is the purple pedestal unit?",
         "It is the absorption device on the second path to town (22)."},
        {"How do I open the blue pedestal unit?",
         "It opens only in blue fog: turn on only the blue coil, whose switch is under the tower (37)."},
        {"How do I open the red pedestal unit?",
         "It opens only in red fog: turn on only the red coil in the cave (41)."},
        {"How do I open the yellow pedestal unit?",
         "It opens only in yellow fog: turn on only the yellow coil in the workshop (16)."},
        {"How do I open the green pedestal unit?",
         "It opens only in green fog: turn on only the blue and the yellow coils (37, 16)."},
        {"How do I open the orange pedestal unit?",
         "It opens only in orange fog: turn on only the red and the yellow coils (41, 16)."},
        {"How do I open the purple pedestal unit?",
         "It opens only in purple fog: turn on only the blue and the red coils (37, 41)."},
        {"How do I solve the blue pedestal unit?"},  // the video line
        {"How do I solve the red pedestal unit?"},  // the video line
        {"How do I solve the yellow pedestal unit?"},  // the video line
        {"How do I solve the green pedestal unit?"},  // the video line
        {"How do I solve the orange pedestal unit?"},  // the video line
        {"How do I solve the purple pedestal unit?"},  // the video line
        {"How do I win the game?",
         "Turn on all six pedestal units: open each one in its own colour of fog and solve its puzzle."},
    };
    // Any chapter other than 2 or 3 falls through to the first table, so 0, -1 and 4 all give the
    // 16 rows of chapter one, and there is no error result to test for. A new chapter needs its
    // own arm here as well as its own table, or it would quietly show chapter one's words. The
    // tables differ in length, 16 rows against 43 for the other two, so a topic number that is
    // valid in one book can lie past the end of another; bound it by the size of the table
    // returned.
    return chapter == 2 ? two : chapter == 3 ? three : one;
}

}  // namespace qv::help
