#pragma once

// Names that several scenes share: scene names (the targets of exits), items, and save keys
// read by more than one scene. A name used by one scene only stays in that scene's file.

namespace qv {

namespace scene {
// Chapter one: the grounds.
inline constexpr const char* C1R1_driveway = "sceneC1R1_driveway";
inline constexpr const char* C1R2_frontPorch = "sceneC1R2_frontPorch";
inline constexpr const char* C1R2b_note = "sceneC1R2b_note";
inline constexpr const char* C1R3_sidePath = "sceneC1R3_sidePath";
inline constexpr const char* C1R3b_trunk = "sceneC1R3b_trunk";
inline constexpr const char* C1R4_coopDoor = "sceneC1R4_coopDoor";
inline constexpr const char* C1R4b_insideCoop = "sceneC1R4b_insideCoop";
inline constexpr const char* C1R4c_coopNest = "sceneC1R4c_coopNest";
inline constexpr const char* C1R5_barnDoor = "sceneC1R5_barnDoor";
// Chapter one: the farmhouse.
inline constexpr const char* C1R6_foyer = "sceneC1R6_foyer";
inline constexpr const char* C1R6b_keypad = "sceneC1R6b_keypad";
inline constexpr const char* C1R6c_clock = "sceneC1R6c_clock";
inline constexpr const char* C1R7_kitchen = "sceneC1R7_kitchen";
inline constexpr const char* C1R7b_breadbox = "sceneC1R7b_breadbox";
inline constexpr const char* C1R7c_bathDoor = "sceneC1R7c_bathDoor";
inline constexpr const char* C1R8_hallway = "sceneC1R8_hallway";
inline constexpr const char* C1R9_diningRoom = "sceneC1R9_diningRoom";
inline constexpr const char* C1R9b_notepad = "sceneC1R9b_notepad";
inline constexpr const char* C1R10_office = "sceneC1R10_office";
inline constexpr const char* C1R12_bedroom1 = "sceneC1R12_bedroom1";
inline constexpr const char* C1R13_library = "sceneC1R13_library";
inline constexpr const char* C1R14_bedroom2 = "sceneC1R14_bedroom2";
inline constexpr const char* C1R15_barnLoft = "sceneC1R15_barnLoft";
inline constexpr const char* C1R16_bathroom = "sceneC1R16_bathroom";
inline constexpr const char* C1R10b_machine = "sceneC1R10b_machine";
inline constexpr const char* C1R10c_safe = "sceneC1R10c_safe";
inline constexpr const char* C1R10d_closetKnob = "sceneC1R10d_closetKnob";
inline constexpr const char* C1R10e_closet = "sceneC1R10e_closet";
inline constexpr const char* C1R12b_zorvekPic = "sceneC1R12b_zorvekPic";
inline constexpr const char* C1R13b_bookShelf = "sceneC1R13b_bookShelf";
inline constexpr const char* C1R13c_doorPuzzle = "sceneC1R13c_doorPuzzle";
inline constexpr const char* C1R13d_chinesePuzzle = "sceneC1R13d_chinesePuzzle";
inline constexpr const char* C1R15b_woodCrate = "sceneC1R15b_woodCrate";
inline constexpr const char* C1R16b_tiles = "sceneC1R16b_tiles";
inline constexpr const char* C1R17_secretRoom = "sceneC1R17_secretRoom";
inline constexpr const char* C1R17b_machine = "sceneC1R17b_machine";
// Chapters two and three: the study and its time machines.
inline constexpr const char* C2R13_study = "sceneC2R13_study";
inline constexpr const char* C2R13b_machine = "sceneC2R13b_machine";
inline constexpr const char* C2R13b_machineBroke = "sceneC2R13b_machineBroke";
inline constexpr const char* C3R13_study = "sceneC3R13_study";
inline constexpr const char* C3R13b_machine = "sceneC3R13b_machine";
// Maps and hint books, one per chapter.
inline constexpr const char* Map1 = "map";
inline constexpr const char* Map2 = "map2";
inline constexpr const char* Map3 = "map3";
inline constexpr const char* Hint1 = "hint";
inline constexpr const char* Hint2 = "hint2";
inline constexpr const char* Hint3 = "hint3";
// The front end (the main menu and the resume card are the shell's kSceneMainMenu and kSceneResume).
inline constexpr const char* Options = "sceneOptions";
inline constexpr const char* SelectLanguage = "sceneSelectLanguage";
inline constexpr const char* ResetGame = "sceneResetGame";
inline constexpr const char* Credits = "sceneCredits";
inline constexpr const char* OtherGames = "sceneOtherGames";
inline constexpr const char* RateUs = "sceneRateUs";
inline constexpr const char* StoryElement1 = "sceneStoryElement1";
inline constexpr const char* CreditsMusic = "sceneCreditsMusic";
inline constexpr const char* CreditsFX = "sceneCreditsFX";
inline constexpr const char* CodeChange = "sceneCodeChange";
inline constexpr const char* Plumtide = "scenePlumtide";
inline constexpr const char* PlumtideNoAnimation = "scenePlumtideNoAnimation";
inline constexpr const char* TapAnywherToBegin = "sceneTapAnywherToBegin";
inline constexpr const char* StoryElement1b = "sceneStoryElement1b";
inline constexpr const char* StoryElement1c = "sceneStoryElement1c";
inline constexpr const char* StoryElement2 = "sceneStoryElement2";
inline constexpr const char* StoryElement2a = "sceneStoryElement2a";
inline constexpr const char* StoryElement2b = "sceneStoryElement2b";
inline constexpr const char* StoryElement2c = "sceneStoryElement2c";
inline constexpr const char* StoryElement2d = "sceneStoryElement2d";
inline constexpr const char* StoryElement3 = "sceneStoryElement3";
inline constexpr const char* StoryElement3a = "sceneStoryElement3a";
inline constexpr const char* StoryElement3b = "sceneStoryElement3b";
inline constexpr const char* StoryElement3c = "sceneStoryElement3c";
inline constexpr const char* StoryWakeUp2 = "sceneStoryWakeUp2";
inline constexpr const char* StoryWakeUp3 = "sceneStoryWakeUp3";
}  // namespace scene

// Every scene name above, in the same order: the scenes an exit or a button may lead to (the
// shell's own scenes are named in their headers). A new name goes into both.
inline constexpr const char* kGameScenes[] = {
    scene::C1R1_driveway, scene::C1R2_frontPorch, scene::C1R2b_note, scene::C1R3_sidePath, scene::C1R3b_trunk,
    scene::C1R4_coopDoor, scene::C1R4b_insideCoop, scene::C1R4c_coopNest, scene::C1R5_barnDoor, scene::C1R6_foyer,
    scene::C1R6b_keypad, scene::C1R6c_clock, scene::C1R7_kitchen, scene::C1R7b_breadbox, scene::C1R7c_bathDoor,
    scene::C1R8_hallway, scene::C1R9_diningRoom, scene::C1R9b_notepad, scene::C1R10_office, scene::C1R12_bedroom1,
    scene::C1R13_library, scene::C1R14_bedroom2, scene::C1R15_barnLoft, scene::C1R16_bathroom,
    scene::C1R10b_machine, scene::C1R10c_safe, scene::C1R10d_closetKnob, scene::C1R10e_closet,
    scene::C1R12b_zorvekPic, scene::C1R13b_bookShelf, scene::C1R13c_doorPuzzle, scene::C1R13d_chinesePuzzle,
    scene::C1R15b_woodCrate, scene::C1R16b_tiles, scene::C1R17_secretRoom, scene::C1R17b_machine,
    scene::C2R13_study, scene::C2R13b_machine, scene::C2R13b_machineBroke, scene::C3R13_study,
    scene::C3R13b_machine, scene::Map1, scene::Map2, scene::Map3, scene::Hint1, scene::Hint2, scene::Hint3,
    scene::Options, scene::SelectLanguage, scene::ResetGame, scene::Credits, scene::OtherGames, scene::RateUs,
    scene::StoryElement1, scene::CreditsMusic, scene::CreditsFX, scene::CodeChange, scene::Plumtide,
    scene::PlumtideNoAnimation, scene::TapAnywherToBegin, scene::StoryElement1b, scene::StoryElement1c,
    scene::StoryElement2, scene::StoryElement2a, scene::StoryElement2b, scene::StoryElement2c,
    scene::StoryElement2d, scene::StoryElement3, scene::StoryElement3a, scene::StoryElement3b,
    scene::StoryElement3c, scene::StoryWakeUp2, scene::StoryWakeUp3,
};

namespace item {
inline constexpr const char* frontDoorKey = "front door key";
inline constexpr const char* littleIronKey = "little iron key";
inline constexpr const char* rope = "rope";
inline constexpr const char* oldBrassKey = "old brass key";
inline constexpr const char* lightBulb = "light bulb";
inline constexpr const char* brassKey = "brass key";
inline constexpr const char* nail = "nail";
inline constexpr const char* lampShade = "lamp shade";
inline constexpr const char* pencil = "pencil";
inline constexpr const char* notepad = "notepad";
inline constexpr const char* smallRollOfPaper = "small roll of paper";
inline constexpr const char* pliers = "pliers";
// From the puzzle box; the dice safe takes them.
inline constexpr const char* dice = "dice";
// Opens the grandfather clock; the dice safe holds it.
inline constexpr const char* fancyKey = "fancy key";
// From the clock's drawer; the library's bookshelf takes it.
inline constexpr const char* book = "book";
}  // namespace item

namespace key {
// 1 while the notepad lies on the dining table; the notepad gate of several scenes reads it.
inline constexpr const char* C1R9_notepadOnTable = "C1R9_notepadOnTable";
inline constexpr const char* C1R9_pencilOnTable = "C1R9_pencilOnTable";
inline constexpr const char* C1R7c_bathroomDoorOpen = "C1R7c_bathroomDoorOpen";
inline constexpr const char* C1R4_lightbulbInNest = "C1R4_lightbulbInNest";
inline constexpr const char* C1R6_officeOpen = "C1R6_officeOpen";
// The painting moved aside, so the safe shows; the safe open (the dice safe writes it, the
// office shows it).
inline constexpr const char* C1R10_SafeVisible = "C1R10_SafeVisible";
inline constexpr const char* C1R10_SafeOpen = "C1R10_SafeOpen";
// The pliers turned the broken key; the teletype printed its clue.
inline constexpr const char* C1R10_closetOpen = "C1R10_closetOpen";
inline constexpr const char* C1R10_machineHasPaper = "C1R10_machineHasPaper";
// 1 from the book's placing on the bookshelf until the library's bookcase has slid away.
inline constexpr const char* C1R13_BookCaseMoving = "C1R13_BookCaseMoving";
// 1 from the door puzzle's solution until the library's panel has slid away.
inline constexpr const char* C1R13_DoorPuzzleMoving = "C1R13_DoorPuzzleMoving";
// The eight date wheels, shared by every time machine and the broken one of chapter two.
inline constexpr const char* C1R17b_digit[8] = {"C1R17b_digit1", "C1R17b_digit2", "C1R17b_digit3", "C1R17b_digit4",
                                                 "C1R17b_digit5", "C1R17b_digit6", "C1R17b_digit7", "C1R17b_digit8"};
}  // namespace key

namespace clue {
inline constexpr const char* code2256 = "clue 2256";
inline constexpr const char* teletype = "clue teletype";
inline constexpr const char* date = "clue date";
inline constexpr const char* lamp = "clue lamp";
inline constexpr const char* flowers = "clue flowers";
}  // namespace clue

}  // namespace qv
