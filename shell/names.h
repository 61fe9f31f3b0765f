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
// Chapters two and three: the house entrance.
inline constexpr const char* C2R1_frontPorch = "sceneC2R1_frontPorch";
inline constexpr const char* C3R1_frontPorch = "sceneC3R1_frontPorch";
inline constexpr const char* C2R1b_frontDoor = "sceneC2R1b_frontDoor";
inline constexpr const char* C3R1b_frontDoor = "sceneC3R1b_frontDoor";
inline constexpr const char* C2R1c_sideDoor = "sceneC2R1c_sideDoor";
inline constexpr const char* C3R1c_sideDoor = "sceneC3R1c_sideDoor";
// Chapters two and three: the ground floor, the back porch and the cellar.
inline constexpr const char* C2R7_livingRoom = "sceneC2R7_livingRoom";
inline constexpr const char* C3R7_livingRoom = "sceneC3R7_livingRoom";
inline constexpr const char* C2R3_kitchen = "sceneC2R3_kitchen";
inline constexpr const char* C3R3_kitchen = "sceneC3R3_kitchen";
inline constexpr const char* C2R2_diningRoom = "sceneC2R2_diningRoom";
inline constexpr const char* C3R2_diningRoom = "sceneC3R2_diningRoom";
inline constexpr const char* C2R6_hallway = "sceneC2R6_hallway";
inline constexpr const char* C3R6_hallway = "sceneC3R6_hallway";
inline constexpr const char* C2R4_backPorch = "sceneC2R4_backPorch";
inline constexpr const char* C3R4_backPorch = "sceneC3R4_backPorch";
inline constexpr const char* C2R5_cellar = "sceneC2R5_cellar";
inline constexpr const char* C2R5b_iceBlock = "sceneC2R5b_iceBlock";
// Chapters two and three: the path from the porch.
inline constexpr const char* C2R11_pathFork1 = "sceneC2R11_pathFork1";
inline constexpr const char* C3R11_pathFork1 = "sceneC3R11_pathFork1";
// Chapters two and three: the bathroom upstairs and its close-ups (chapter two), the dining
// room's candle projector (chapter two).
inline constexpr const char* C2R9_bathroom = "sceneC2R9_bathroom";
inline constexpr const char* C3R9_bathroom = "sceneC3R9_bathroom";
inline constexpr const char* C2R9b_bathroomSink = "sceneC2R9b_bathroomSink";
inline constexpr const char* C2R9c_bathroomPipes = "sceneC2R9c_bathroomPipes";
inline constexpr const char* C2R2b_candleProjector = "sceneC2R2b_candleProjector";
// Chapters two and three: upstairs.
inline constexpr const char* C2R6b_brokenLock = "sceneC2R6b_brokenLock";
inline constexpr const char* C2R8_bedroom1 = "sceneC2R8_bedroom1";
inline constexpr const char* C3R8_bedroom1 = "sceneC3R8_bedroom1";
inline constexpr const char* C2R8b_musicBox = "sceneC2R8b_musicBox";
inline constexpr const char* C2R10_bedroom2 = "sceneC2R10_bedroom2";
inline constexpr const char* C3R10_bedroom2 = "sceneC3R10_bedroom2";
// The pedestal unit the chapter-three back porch leads to (the others come with their rooms).
inline constexpr const char* pedestalOrange = "scene_pedestalOrange";
// Chapters two and three: the paths to the workshop and to town, and where they lead.
inline constexpr const char* C2R12_pathToWarehouse1 = "sceneC2R12_pathToWarehouse1";
inline constexpr const char* C3R12_pathToWarehouse1 = "sceneC3R12_pathToWarehouse1";
inline constexpr const char* C2R12b_can = "sceneC2R12b_can";
inline constexpr const char* C2R14_warehouseDoor = "sceneC2R14_warehouseDoor";
inline constexpr const char* C3R14_warehouseDoor = "sceneC3R14_warehouseDoor";
inline constexpr const char* C2R20_pathFork2 = "sceneC2R20_pathFork2";
inline constexpr const char* C3R20_pathFork2 = "sceneC3R20_pathFork2";
inline constexpr const char* C2R21_pathToTown1 = "sceneC2R21_pathToTown1";
inline constexpr const char* C3R21_pathToTown1 = "sceneC3R21_pathToTown1";
inline constexpr const char* C2R22_pathToTown2 = "sceneC2R22_pathToTown2";
inline constexpr const char* C3R22_pathToTown2 = "sceneC3R22_pathToTown2";
inline constexpr const char* C2R23_pathToTown3 = "sceneC2R23_pathToTown3";
inline constexpr const char* C3R23_pathToTown3 = "sceneC3R23_pathToTown3";
inline constexpr const char* C2R24_town1 = "sceneC2R24_town1";
inline constexpr const char* C3R24_town1 = "sceneC3R24_town1";
inline constexpr const char* C2R38_pathToCave1 = "sceneC2R38_pathToCave1";
inline constexpr const char* C3R38_pathToCave1 = "sceneC3R38_pathToCave1";
// The unit the chapter-three path to town leads to.
inline constexpr const char* pedestalPurple = "scene_pedestalPurple";
// The town: the streets the tool shop, the general store and the saloon open on, those three
// shops, the general store's shelf box, the player piano and the yard behind the saloon.
inline constexpr const char* C2R25_town2 = "sceneC2R25_town2";
inline constexpr const char* C3R25_town2 = "sceneC3R25_town2";
inline constexpr const char* C2R26_town3 = "sceneC2R26_town3";
inline constexpr const char* C3R26_town3 = "sceneC3R26_town3";
inline constexpr const char* C2R34_toolShop = "sceneC2R34_toolShop";
inline constexpr const char* C3R34_toolShop = "sceneC3R34_toolShop";
inline constexpr const char* C2R35_generalStore = "sceneC2R35_generalStore";
inline constexpr const char* C3R35_generalStore = "sceneC3R35_generalStore";
inline constexpr const char* C2R35b_generalStoreBox = "sceneC2R35b_generalStoreBox";
inline constexpr const char* C2R36_saloon = "sceneC2R36_saloon";
inline constexpr const char* C3R36_saloon = "sceneC3R36_saloon";
inline constexpr const char* C2R36b_piano = "sceneC2R36b_piano";
inline constexpr const char* C3R37_behindSaloon = "sceneC3R37_behindSaloon";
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
// The town: the metal shop, the meat market, the undertaker and his book, and the door
// close-ups and the street they lead back to.
inline constexpr const char* C2R31_metalShop = "sceneC2R31_metalShop";
inline constexpr const char* C3R31_metalShop = "sceneC3R31_metalShop";
inline constexpr const char* C2R32_meatMarket = "sceneC2R32_meatMarket";
inline constexpr const char* C3R32_meatMarket = "sceneC3R32_meatMarket";
inline constexpr const char* C2R33_undertaker = "sceneC2R33_undertaker";
inline constexpr const char* C3R33_undertaker = "sceneC3R33_undertaker";
inline constexpr const char* C2R33b_book = "sceneC2R33b_book";
inline constexpr const char* C2R24c_metalShopDoor = "sceneC2R24c_metalShopDoor";
inline constexpr const char* C3R24c_metalShopDoor = "sceneC3R24c_metalShopDoor";
inline constexpr const char* C2R25c_MeatMarketDoor = "sceneC2R25c_MeatMarketDoor";
inline constexpr const char* C3R25c_MeatMarketDoor = "sceneC3R25c_MeatMarketDoor";
// The pedestal unit the chapter-three meat market leads to.
inline constexpr const char* pedestalBlue = "scene_pedestalBlue";
// Bedroom two upstairs, its dresser's drawer and the book on its night stand.
inline constexpr const char* C2R10b_scrollDrawer = "sceneC2R10b_scrollDrawer";
inline constexpr const char* C2R10c_book = "sceneC2R10c_book";
// Chapters two and three: the town's streets, the shop doors, the locks and shops behind them,
// and the ways in and out (the last stretch of the path to town, the field walk).
inline constexpr const char* C2R27_fieldTower1 = "sceneC2R27_fieldTower1";
inline constexpr const char* C3R27_fieldTower1 = "sceneC3R27_fieldTower1";
inline constexpr const char* C2R24b_saloonDoor = "sceneC2R24b_saloonDoor";
inline constexpr const char* C3R24b_saloonDoor = "sceneC3R24b_saloonDoor";
inline constexpr const char* C2R25b_GeneralStoreDoor = "sceneC2R25b_GeneralStoreDoor";
inline constexpr const char* C3R25b_GeneralStoreDoor = "sceneC3R25b_GeneralStoreDoor";
inline constexpr const char* C2R26b_toolShopDoor = "sceneC2R26b_toolShopDoor";
inline constexpr const char* C3R26b_toolShopDoor = "sceneC3R26b_toolShopDoor";
inline constexpr const char* C2R26c_undertakerDoor = "sceneC2R26c_undertakerDoor";
inline constexpr const char* C3R26c_undertakerDoor = "sceneC3R26c_undertakerDoor";
inline constexpr const char* C2R25b_GeneralStorePuzzle = "sceneC2R25b_GeneralStorePuzzle";
inline constexpr const char* C3R25b_GeneralStorePuzzle = "sceneC3R25b_GeneralStorePuzzle";
inline constexpr const char* C2R25c_MeatMarketPuzzle = "sceneC2R25c_MeatMarketPuzzle";
inline constexpr const char* C3R25c_MeatMarketPuzzle = "sceneC3R25c_MeatMarketPuzzle";
inline constexpr const char* C2R26b_toolShopPuzzle = "sceneC2R26b_toolShopPuzzle";
inline constexpr const char* C3R26b_toolShopPuzzle = "sceneC3R26b_toolShopPuzzle";
// The workshop's rooms behind its halls: room 1 (the yellow unit in chapter three), room 2 with
// the binary lock's box, and the work area with the file cabinet, the chalkboard and the coil's
// switch; the halls they open from.
inline constexpr const char* C2R15_warehouseJustIn = "sceneC2R15_warehouseJustIn";
inline constexpr const char* C3R15_warehouseJustIn = "sceneC3R15_warehouseJustIn";
inline constexpr const char* C2R16_warehouse2Doors = "sceneC2R16_warehouse2Doors";
inline constexpr const char* C3R16_warehouse2Doors = "sceneC3R16_warehouse2Doors";
inline constexpr const char* C2R17_warehouseRm1 = "sceneC2R17_warehouseRm1";
inline constexpr const char* C3R17_warehouseRm1 = "sceneC3R17_warehouseRm1";
inline constexpr const char* C2R18_warehouseRm2 = "sceneC2R18_warehouseRm2";
inline constexpr const char* C3R18_warehouseRm2 = "sceneC3R18_warehouseRm2";
inline constexpr const char* C2R18b_binaryMachine = "sceneC2R18b_binaryMachine";
// Chapters two and three: the workshop's work area, its file cabinet and its chalkboard.
inline constexpr const char* C2R19_warehouseWorkArea = "sceneC2R19_warehouseWorkArea";
inline constexpr const char* C3R19_warehouseWorkArea = "sceneC3R19_warehouseWorkArea";
inline constexpr const char* C2R19b_fileCab = "sceneC2R19b_fileCab";
inline constexpr const char* C3R19b_fileCab = "sceneC3R19b_fileCab";
inline constexpr const char* C2R19c_chalkBoard = "sceneC2R19c_chalkBoard";
inline constexpr const char* C3R19c_chalkBoard = "sceneC3R19c_chalkBoard";
inline constexpr const char* C3R19d_switch = "sceneC3R19d_switch";
inline constexpr const char* pedestalYellow = "scene_pedestalYellow";
// The workshop door and its halls: the two hall doors' locks and the unit left of the door.
inline constexpr const char* C2R16b_transistor = "sceneC2R16b_transistor";
inline constexpr const char* C2R16c_orbDoor = "sceneC2R16c_orbDoor";
inline constexpr const char* C3R16c_orbDoor = "sceneC3R16c_orbDoor";
inline constexpr const char* pedestalGreen = "scene_pedestalGreen";
// The saloon's player piano, close: its scroll with the button under it, its crank, its drawer.
inline constexpr const char* C2R36c_pianoScroll = "sceneC2R36c_pianoScroll";
inline constexpr const char* C2R36d_pianoCrank = "sceneC2R36d_pianoCrank";
inline constexpr const char* C2R36e_pianoDrawer = "sceneC2R36e_pianoDrawer";
// The still's pot, close, in the yard behind the chapter-three saloon.
inline constexpr const char* C3R37b_potLid = "sceneC3R37b_potLid";
}  // namespace scene

// Every scene name above, in the same order: the scenes an exit or a button may lead to (the
// shell's own scenes are named in their headers). A new name goes into both.
inline constexpr const char* kGameScenes[] = {
    scene::C1R1_driveway, scene::C1R2_frontPorch, scene::C1R2b_note, scene::C1R3_sidePath, scene::C1R3b_trunk,
    scene::C1R4_coopDoor, scene::C1R4b_insideCoop, scene::C1R4c_coopNest, scene::C1R5_barnDoor, scene::C1R6_foyer,
    scene::C1R6b_keypad, scene::C1R6c_clock, scene::C1R7_kitchen, scene::C1R7b_breadbox, scene::C1R7c_bathDoor,
    scene::C1R8_hallway, scene::C1R9_diningRoom, scene::C1R9b_notepad, scene::C1R10_office, scene::C1R12_bedroom1,
    scene::C1R13_library, scene::C1R14_bedroom2, scene::C1R15_barnLoft, scene::C1R16_bathroom, scene::C1R10b_machine,
    scene::C1R10c_safe, scene::C1R10d_closetKnob, scene::C1R10e_closet, scene::C1R12b_zorvekPic,
    scene::C1R13b_bookShelf, scene::C1R13c_doorPuzzle, scene::C1R13d_chinesePuzzle, scene::C1R15b_woodCrate,
    scene::C1R16b_tiles, scene::C1R17_secretRoom, scene::C1R17b_machine, scene::C2R13_study, scene::C2R13b_machine,
    scene::C2R13b_machineBroke, scene::C3R13_study, scene::C3R13b_machine, scene::C2R1_frontPorch,
    scene::C3R1_frontPorch, scene::C2R1b_frontDoor, scene::C3R1b_frontDoor, scene::C2R1c_sideDoor,
    scene::C3R1c_sideDoor, scene::C2R7_livingRoom, scene::C3R7_livingRoom, scene::C2R3_kitchen, scene::C3R3_kitchen,
    scene::C2R2_diningRoom, scene::C3R2_diningRoom, scene::C2R6_hallway, scene::C3R6_hallway, scene::C2R4_backPorch,
    scene::C3R4_backPorch, scene::C2R5_cellar, scene::C2R5b_iceBlock, scene::C2R11_pathFork1, scene::C3R11_pathFork1,
    scene::pedestalOrange, scene::C2R12_pathToWarehouse1, scene::C3R12_pathToWarehouse1, scene::C2R12b_can,
    scene::C2R14_warehouseDoor, scene::C3R14_warehouseDoor, scene::C2R20_pathFork2, scene::C3R20_pathFork2,
    scene::C2R21_pathToTown1, scene::C3R21_pathToTown1, scene::C2R22_pathToTown2, scene::C3R22_pathToTown2,
    scene::C2R23_pathToTown3, scene::C3R23_pathToTown3, scene::C2R24_town1, scene::C3R24_town1,
    scene::C2R38_pathToCave1, scene::C3R38_pathToCave1, scene::pedestalPurple, scene::Map1, scene::Map2, scene::Map3,
    scene::Hint1, scene::Hint2, scene::Hint3, scene::C2R25_town2, scene::C3R25_town2, scene::C2R26_town3,
    scene::C3R26_town3, scene::C2R34_toolShop, scene::C3R34_toolShop, scene::C2R35_generalStore,
    scene::C3R35_generalStore, scene::C2R35b_generalStoreBox, scene::C2R36_saloon, scene::C3R36_saloon,
    scene::C2R36b_piano, scene::C3R37_behindSaloon, scene::Options, scene::SelectLanguage, scene::ResetGame,
    scene::Credits, scene::OtherGames, scene::RateUs, scene::StoryElement1, scene::CreditsMusic, scene::CreditsFX,
    scene::CodeChange, scene::Plumtide, scene::PlumtideNoAnimation, scene::TapAnywherToBegin, scene::StoryElement1b,
    scene::StoryElement1c, scene::StoryElement2, scene::StoryElement2a, scene::StoryElement2b, scene::StoryElement2c,
    scene::StoryElement2d, scene::StoryElement3, scene::StoryElement3a, scene::StoryElement3b, scene::StoryElement3c,
    scene::StoryWakeUp2, scene::StoryWakeUp3, scene::C2R31_metalShop, scene::C3R31_metalShop, scene::C2R32_meatMarket,
    scene::C3R32_meatMarket, scene::C2R33_undertaker, scene::C3R33_undertaker, scene::C2R33b_book,
    scene::C2R24c_metalShopDoor, scene::C3R24c_metalShopDoor, scene::C2R25c_MeatMarketDoor,
    scene::C3R25c_MeatMarketDoor, scene::pedestalBlue, scene::C2R10_bedroom2, scene::C3R10_bedroom2,
    scene::C2R10b_scrollDrawer, scene::C2R10c_book, scene::C2R27_fieldTower1, scene::C3R27_fieldTower1,
    scene::C2R24b_saloonDoor, scene::C3R24b_saloonDoor, scene::C2R25b_GeneralStoreDoor, scene::C3R25b_GeneralStoreDoor,
    scene::C2R26b_toolShopDoor, scene::C3R26b_toolShopDoor, scene::C2R26c_undertakerDoor, scene::C3R26c_undertakerDoor,
    scene::C2R25b_GeneralStorePuzzle, scene::C3R25b_GeneralStorePuzzle, scene::C2R25c_MeatMarketPuzzle,
    scene::C3R25c_MeatMarketPuzzle, scene::C2R26b_toolShopPuzzle, scene::C3R26b_toolShopPuzzle, scene::C2R9_bathroom,
    scene::C3R9_bathroom, scene::C2R9b_bathroomSink, scene::C2R9c_bathroomPipes, scene::C2R2b_candleProjector,
    scene::C2R6b_brokenLock, scene::C2R8_bedroom1, scene::C3R8_bedroom1, scene::C2R8b_musicBox,
    scene::C2R15_warehouseJustIn, scene::C3R15_warehouseJustIn, scene::C2R16_warehouse2Doors,
    scene::C3R16_warehouse2Doors, scene::C2R17_warehouseRm1, scene::C3R17_warehouseRm1, scene::C2R18_warehouseRm2,
    scene::C3R18_warehouseRm2, scene::C2R18b_binaryMachine, scene::C2R19_warehouseWorkArea,
    scene::C3R19_warehouseWorkArea, scene::C2R19b_fileCab, scene::C3R19b_fileCab, scene::C2R19c_chalkBoard,
    scene::C3R19c_chalkBoard, scene::C3R19d_switch, scene::pedestalYellow, scene::C2R16b_transistor,
    scene::C2R16c_orbDoor, scene::C3R16c_orbDoor, scene::pedestalGreen, scene::C2R36c_pianoScroll,
    scene::C2R36d_pianoCrank, scene::C2R36e_pianoDrawer, scene::C3R37b_potLid,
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
// Chapters two and three.
inline constexpr const char* longSilverKey = "long silver key";      // opens the chapter-two front door
inline constexpr const char* longSkeletonKey = "long skeleton key";  // opens the cellar's pad lock
inline constexpr const char* matches = "matches";
inline constexpr const char* pryBar = "pry bar";
inline constexpr const char* axe = "axe";
inline constexpr const char* crankHandle = "crank handle";
inline constexpr const char* oddLittleKey = "odd little key";
// From the town's tool shop; takes the drain pipe off under the bathroom sink.
inline constexpr const char* pipeWrench = "pipe wrench";
// The six tubes the broken time machine takes, one of each colour.
inline constexpr const char* blueTube = "blue vacuum tube";
inline constexpr const char* redTube = "red vacuum tube";
inline constexpr const char* yellowTube = "yellow vacuum tube";
inline constexpr const char* greenTube = "green vacuum tube";
inline constexpr const char* purpleTube = "purple vacuum tube";
inline constexpr const char* orangeTube = "orange vacuum tube";
// The town's tool shop (chapter two, then three) and what the still behind the saloon takes.
inline constexpr const char* wrench = "wrench";
inline constexpr const char* corn = "corn";
inline constexpr const char* moonshineJug = "moonshine jug";
// From the town's metal shop and meat market.
inline constexpr const char* boltCutters = "bolt cutters";
inline constexpr const char* cattleProd = "cattle prod";
// From bedroom two's drawer; the player piano in town takes it.
inline constexpr const char* musicScroll = "music scroll";
// From the workshop's file cabinet: the mallet (chapter two) strikes the tool shop's xylophone
// lock, which keeps it; the spark plug (chapter three) goes into the generator.
inline constexpr const char* woodenMallet = "wooden mallet";
inline constexpr const char* sparkPlug = "spark plug";
// From the meat market in town; shorts the broken lock of bedroom two's door.

// From the workshop's file cabinet; strikes the tool-shop door's xylophone and is never used up.
// The still behind the saloon: the wood from the path to the cave feeds its fire, and the jug
// it fills is the moonshine that fuels the cave's generator.
inline constexpr const char* choppedWood = "chopped wood";
inline constexpr const char* moonshine = "moonshine";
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
// The broken time machine's six tubes: 1 while the burnt one is still in, 0 once replaced; the
// chapter-two study reads them to choose the machine.
inline constexpr const char* C2R13b_burnt[6] = {"C2R13b_burntBlue",  "C2R13b_burntRed",    "C2R13b_burntYellow",
                                                 "C2R13b_burntGreen", "C2R13b_burntPurple", "C2R13b_burntOrange"};
// 1 once the living room's coat of arms gave its page; the undertaker's book in town reads it.
inline constexpr const char* C2R7_gotClue = "C2R7_gotClue";
// 1 while the long skeleton key lies in the bathroom sink's drain.
inline constexpr const char* C2R9_keyInSink = "C2R9_keyInSink";
// The dining room's candle projector: its door, its candle, and its page given.
inline constexpr const char* C2R2_candleDoorOpen = "C2R2_candleDoorOpen";
inline constexpr const char* C2R2_candleLit = "C2R2_candleLit";
inline constexpr const char* C2R2_gotClue = "C2R2_gotClue";
// The unit the chapter-three back porch leads to: 1 once solved.
inline constexpr const char* Orange_turnedOn = "Orange_turnedOn";
// 1 while the pry bar lies in the barrel on the path to the workshop.
inline constexpr const char* C1R10_prybarInCan = "C1R10_prybarInCan";
// The unit the chapter-three path to town leads to: 1 once solved.
inline constexpr const char* Purple_turnedOn = "Purple_turnedOn";
// The player piano's progress, which the chapter-two saloon shows in its two insets: the music
// scroll placed, the drawer opened, the red tube still inside it.
inline constexpr const char* C2R36b_scrollOn = "C2R36b_scrollOn";
inline constexpr const char* C2R36d_DrawerOpen = "C2R36d_DrawerOpen";
inline constexpr const char* C2R36d_TubeInDrawer = "C2R36d_TubeInDrawer";
// The player piano's crank handle fitted, and the piano wound (it stays wound once it is).
inline constexpr const char* C2R36b_crankOn = "C2R36b_crankOn";
inline constexpr const char* C2R36b_woundUp = "C2R36b_woundUp";
// The unit the chapter-three meat market leads to: 1 once solved.
inline constexpr const char* Blue_turnedOn = "Blue_turnedOn";
// 1 once the cattle prod shorted the lock of bedroom two's door: the hallway owns it, the
// broken lock writes it.
inline constexpr const char* C2R6_doorBedroom2Open = "C2R6_doorBedroom2Open";
// The unit workshop room 1 leads to in chapter three: 1 once solved.
inline constexpr const char* Yellow_turnedOn = "Yellow_turnedOn";
// The workshop coil: 1 while its switch is on; the rooms near it show sparks.
inline constexpr const char* C3R19_coilOn = "C3R19_coilOn";
// The binary lock's box in workshop room 2: the drawer open with the purple tube in it, the tube
// taken, and a flag that nothing sets (the box leads to the lock while it is 0).
inline constexpr const char* C2R18_tubeVisible = "C2R18_tubeVisible";
inline constexpr const char* C2R18_codeSolved = "C2R18_codeSolved";
inline constexpr const char* C2R18_gotTube = "C2R18_gotTube";
// The unit left of the chapter-three workshop door: 1 once solved; the door's pictures turn green.
inline constexpr const char* Green_turnedOn = "Green_turnedOn";
// The still behind the saloon (chapter three, under chapter two's prefix): the corn in its pot,
// which the yard and the pot's close-up both read, and the yard's visited flag, which both set.
inline constexpr const char* C2R37_CornInPot = "C2R37_CornInPot";
inline constexpr const char* mapC3R37_behindSaloon = "mapC3R37_behindSaloon";
}  // namespace key

namespace clue {
inline constexpr const char* code2256 = "clue 2256";
inline constexpr const char* teletype = "clue teletype";
inline constexpr const char* date = "clue date";
inline constexpr const char* lamp = "clue lamp";
inline constexpr const char* flowers = "clue flowers";
inline constexpr const char* coatOfArms = "clue coat of arms";
// The undertaker's book in town puts it in place of the first page.
inline constexpr const char* coatOfArms2 = "clue coat of arms 2";
// From the book in bedroom two; the binary lock's pattern.
inline constexpr const char* binary = "clue binary";
// The dining room's, once the projector's candle burns; its digits are the tool shop's tune.
inline constexpr const char* candleProjector = "clue candle projector";
// The hallway statue's sketch; the hint for the orb lock.
inline constexpr const char* statue = "clue statue";
// The workshop chalkboards' pages: chapter two's date, chapter three's board.
inline constexpr const char* chalkboardDate = "clue chalkboard date";
inline constexpr const char* chalkboard = "clue chalkboard";
}  // namespace clue

}  // namespace qv
