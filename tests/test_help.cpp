// The chapter maps and the hint books: their tables against the tile and topic lists, the first
// view, panning, the marker, the sliding covers, the scrolling page, the saved place, the video
// lines and the way back to the room with the notepad open.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/sdl/fonts.h"
#include "help/hint_topics.h"
#include "help/map_tiles.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/language.h"
#include "shell/loading.h"
#include "shell/main.h"
#include "shell/notepad.h"
#include "tests/shell_fixture.h"

namespace {

using qv::Point;
using qv::Value;
using qv::help::MapTile;

// ---- tiles and marker groups -------------------------------------------------------------

// A tile as the tables list it: "<n>" in a name stands for the chapter's digit.
struct TileCase {
    // Numbers rise through a table but may skip: chapter two has no tile 26 and chapter three no
    // tile 6. The tile picture's file is named after this number.
    int number;
    // Key of the saved value that shows the tile. It also decides which chapter a fixed name
    // belongs to, see casesFor.
    const char* flag;
    // Top-left corner on the unscrolled background sheet. Columns lie 120 points apart and rows
    // 88, while a tile measures 144 by 112, so neighbours overlap by 24.
    double x, y;
    // A tall tile fills two rows of cells, hence a height of 88 + 112 = 200 instead of 112.
    bool tall;
    const char* group;  // the scene names, blank-separated
};

// Rows stand in tile-number order, which is not room order: tile 7 is room 15 and tile 10 is room
// 7. The tests compare by position, so a row put elsewhere fails even with the right contents.
const TileCase kChapterOne[] = {
    {1, "mapC1R1_driveway", 456, 592, false, "sceneC1R1_driveway"},
    {2, "mapC1R2_frontPorch", 456, 416, true, "sceneC1R2_frontPorch sceneC1R2b_note"},
    {3, "mapC1R3_sidePath", 576, 504, false, "sceneC1R3_sidePath sceneC1R3b_trunk"},
    {4, "mapC1R4_coopDoor", 696, 416, false, "sceneC1R4_coopDoor"},
    {5, "mapC1R5_barnDoor", 696, 592, false, "sceneC1R5_barnDoor"},
    {6, "mapC1R4b_insideCoop", 816, 416, false, "sceneC1R4b_insideCoop sceneC1R4c_coopNest"},
    {7, "mapC1R15_barnLoft", 816, 592, false, "sceneC1R15_barnLoft sceneC1R15b_woodCrate"},
    {8, "mapC1R6_foyer", 456, 240, true, "sceneC1R6_foyer sceneC1R6b_keypad sceneC1R6c_clock"},
    {9, "mapC1R8_hallway", 336, 328, false, "sceneC1R8_hallway"},
    {10, "mapC1R7_kitchen", 456, 152, false, "sceneC1R7_kitchen"},
    {11, "mapC1R10_office", 576, 328, false,
     "sceneC1R10_office sceneC1R10b_machine sceneC1R10c_safe sceneC1R10e_closet"},
    {12, "mapC1R12_bedroom1", 216, 328, false, "sceneC1R12_bedroom1 sceneC1R12b_zorvekPic"},
    {13, "mapC1R13_library", 216, 240, false,
     "sceneC1R13_library sceneC1R13b_bookShelf sceneC1R13c_doorPuzzle sceneC1R13d_chinesePuzzle"},
    {14, "mapC1R14_bedroom2", 336, 240, false, "sceneC1R14_bedroom2"},
    {15, "mapC1R16_bathroom", 336, 64, false, "sceneC1R16_bathroom"},
    {16, "mapC1R9_diningRoom", 576, 152, false, "sceneC1R9_diningRoom"},
    {17, "mapC1R17_secretRoom", 96, 152, false, "sceneC1R17_secretRoom"},
};

// One table serves chapters two and three. Of its 41 rows, tiles 6 and 26 carry a fixed digit and
// each belongs to one chapter, which leaves 40 tiles apiece.
const TileCase kLaterChapters[] = {
    {1, "mapC<n>R13_study", 272, 908, false, "sceneC<n>R13_study sceneC<n>R13b_machine sceneC<n>R13b_machineBroke"},
    {2, "mapC<n>R1_frontPorch", 392, 820, false, "sceneC<n>R1_frontPorch sceneC<n>R1b_frontDoor sceneC<n>R1c_sideDoor"},
    {3, "mapC<n>R7_livingRoom", 272, 732, true, "sceneC<n>R7_livingRoom"},
    {4, "mapC<n>R3_kitchen", 152, 820, false, "sceneC<n>R3_kitchen"},
    {5, "mapC<n>R4_backPorch", 152, 908, false, "sceneC<n>R4_backPorch scene_pedestalOrange"},
    {6, "mapC2R5_cellar", 32, 908, false, "sceneC2R5_cellar sceneC2R5b_iceBlock"},
    {7, "mapC<n>R2_diningRoom", 152, 732, false, "sceneC<n>R2_diningRoom sceneC<n>R2b_candleProjector"},
    {8, "mapC<n>R6_hallway", 272, 644, false, "sceneC<n>R6_hallway sceneC<n>R6b_brokenLock"},
    {9, "mapC<n>R8_bedroom1", 152, 644, false, "sceneC<n>R8_bedroom1 sceneC<n>R8b_musicBox"},
    {10, "mapC<n>R9_bathroom", 152, 556, false,
     "sceneC<n>R9_bathroom sceneC<n>R9b_bathroomSink sceneC<n>R9c_bathroomPipes"},
    {11, "mapC<n>R10_bedroom2", 272, 556, false,
     "sceneC<n>R10_bedroom2 sceneC<n>R10b_scrollDrawer sceneC<n>R10c_book"},
    {12, "mapC<n>R11_pathFork1", 512, 644, true, "sceneC<n>R11_pathFork1"},
    {13, "mapC<n>R12_pathToWarehouse1", 512, 556, false, "sceneC<n>R12_pathToWarehouse1 sceneC<n>R12b_can"},
    {14, "mapC<n>R14_warehouseDoor", 392, 468, false, "sceneC<n>R14_warehouseDoor scene_pedestalGreen"},
    {15, "mapC<n>R15_warehouseJustIn", 272, 380, false, "sceneC<n>R15_warehouseJustIn"},
    {16, "mapC<n>R19_warehouseWorkArea", 272, 292, false, "sceneC<n>R19_warehouseWorkArea sceneC<n>R19b_fileCab"},
    {17, "mapC<n>R16_warehouse2Doors", 152, 292, false,
     "sceneC<n>R16_warehouse2Doors sceneC<n>R16b_transistor sceneC<n>R16c_orbDoor"},
    {18, "mapC<n>R17_warehouseRm1", 32, 292, false, "sceneC<n>R17_warehouseRm1 scene_pedestalYellow"},
    {19, "mapC<n>R18_warehouseRm2", 32, 204, false, "sceneC<n>R18_warehouseRm2 sceneC<n>R18b_binaryMachine"},
    {20, "mapC<n>R20_pathFork2", 632, 732, false, "sceneC<n>R20_pathFork2"},
    {21, "mapC<n>R21_pathToTown1", 752, 644, false, "sceneC<n>R21_pathToTown1"},
    {22, "mapC<n>R22_pathToTown2", 752, 556, false, "sceneC<n>R22_pathToTown2 scene_pedestalPurple"},
    {23, "mapC<n>R23_pathToTown3", 752, 468, false, "sceneC<n>R23_pathToTown3"},
    {24, "mapC<n>R24_town1", 752, 380, false, "sceneC<n>R24_town1 sceneC<n>R24b_saloonDoor sceneC<n>R24c_metalShopDoor"},
    {25, "mapC<n>R36_saloon", 632, 380, false,
     "sceneC<n>R36_saloon sceneC<n>R36b_piano sceneC<n>R36c_pianoScroll sceneC<n>R36d_pianoCrank "
     "sceneC<n>R36e_pianoDrawer"},
    {26, "mapC3R37_behindSaloon", 512, 380, false, "sceneC3R37_behindSaloon sceneC3R37b_potLid"},
    {27, "mapC<n>R31_metalShop", 872, 380, false, "sceneC<n>R31_metalShop"},
    {28, "mapC<n>R25_town2", 752, 292, false,
     "sceneC<n>R25_town2 sceneC<n>R25b_GeneralStoreDoor sceneC<n>R25b_GeneralStorePuzzle "
     "sceneC<n>R25c_MeatMarketDoor sceneC<n>R25c_MeatMarketPuzzle"},
    {29, "mapC<n>R35_generalStore", 632, 292, false, "sceneC<n>R35_generalStore sceneC<n>R35b_generalStoreBox"},
    {30, "mapC<n>R32_meatMarket", 872, 292, false, "sceneC<n>R32_meatMarket scene_pedestalBlue"},
    {31, "mapC<n>R26_town3", 752, 204, false,
     "sceneC<n>R26_town3 sceneC<n>R26b_toolShopDoor sceneC<n>R26b_toolShopPuzzle sceneC<n>R26c_undertakerDoor"},
    {32, "mapC<n>R34_toolShop", 632, 204, false, "sceneC<n>R34_toolShop"},
    {33, "mapC<n>R33_undertaker", 872, 204, false, "sceneC<n>R33_undertaker sceneC<n>R33b_book"},
    {34, "mapC<n>R27_fieldTower1", 752, 116, false, "sceneC<n>R27_fieldTower1"},
    {35, "mapC<n>R28_fieldTower2", 632, 28, false, "sceneC<n>R28_fieldTower2"},
    {36, "mapC<n>R29_fieldTowerDoor", 512, 28, false, "sceneC<n>R29_fieldTowerDoor"},
    {37, "mapC<n>R30_UnderTower", 392, 28, false, "sceneC<n>R30_UnderTower sceneC<n>R30b_box"},
    {38, "mapC<n>R38_pathToCave1", 632, 820, false, "sceneC<n>R38_pathToCave1"},
    {39, "mapC<n>R39_pathToCave2", 752, 908, false, "sceneC<n>R39_pathToCave2 scene_pedestalRed"},
    {40, "mapC<n>R40_caveEntrance", 872, 908, false, "sceneC<n>R40_caveEntrance"},
    {41, "mapC<n>R41_inCave", 872, 820, false, "sceneC<n>R41_inCave"},
};

// Replaces every "<n>", searching from the start again after each replacement. This ends because a
// number never contains the pattern itself. With chapter 2, "mapC<n>R13_study" becomes
// "mapC2R13_study".
std::string withChapter(std::string s, int chapter) {
    for (std::size_t at; (at = s.find("<n>")) != std::string::npos;) s.replace(at, 3, std::to_string(chapter));
    return s;
}

// Splits on any run of blanks. Groups that are written as several adjacent literals need the blank
// at the end of a piece, or the two names at the join would melt into one word.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The cases a chapter has: a name fixed to another chapter's digit belongs to that chapter only.
std::vector<TileCase> casesFor(int chapter) {
    // Chapter one has a table of its own and needs no filter; its names already hold the digit.
    if (chapter == 1) return {std::begin(kChapterOne), std::end(kChapterOne)};
    std::vector<TileCase> out;
    for (const TileCase& c : kLaterChapters) {
        const std::string flag = c.flag;
        // Keeps a row with the "<n>" pattern, or one whose flag begins with this chapter's prefix.
        // For chapter 2 the prefix is "mapC2", so "mapC2R5_cellar" stays and
        // "mapC3R37_behindSaloon" is skipped.
        if (flag.find("<n>") == std::string::npos && flag.find("mapC" + std::to_string(chapter)) != 0) continue;
        out.push_back(c);
    }
    // The "<n>" patterns are still in place here; the caller fills them in with withChapter.
    return out;
}

TEST(MapTiles, EveryTileStandsWhereTheTableSaysWithItsFlagAndGroup) {
    for (int chapter : {1, 2, 3}) {
        const auto sheet = qv::help::sheetFor(chapter);
        const auto tiles = qv::help::tilesFor(chapter);
        const auto cases = casesFor(chapter);
        // Fatal on purpose: the loop below uses one index for both lists, and unequal lengths
        // would read past the end of the shorter.
        ASSERT_EQ(tiles.size(), cases.size()) << "chapter " << chapter;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const TileCase& c = cases[i];
            const MapTile& t = tiles[i];
            SCOPED_TRACE("chapter " + std::to_string(chapter) + " tile " + std::to_string(c.number));
            EXPECT_EQ(t.number, c.number);
            EXPECT_EQ(t.flag, withChapter(c.flag, chapter));
            // The tile itself holds a column and a row; its place in points comes out only
            // together with the sheet of its chapter.
            const Point at = qv::help::tilePosition(sheet, t);
            EXPECT_EQ(at.x, c.x);
            EXPECT_EQ(at.y, c.y);
            EXPECT_EQ(t.tall, c.tall);
            EXPECT_EQ(qv::help::tileHeight(t), c.tall ? 200 : 112);
            std::vector<std::string> group;
            for (const std::string& w : words(c.group)) group.push_back(withChapter(w, chapter));
            // Compares the order of the names as well as the names, since both sides are lists.
            EXPECT_EQ(t.group, group);
            // Each tile lies on its sheet.
            EXPECT_LE(at.x + 144, sheet.width);
            // The lowest tile of chapter one begins at 592 and ends at 592 + 112 = 704, which must
            // still lie on the sheet.
            EXPECT_LE(at.y + qv::help::tileHeight(t), sheet.height);
        }
    }
}

TEST(MapTiles, ChaptersHoldTheirOwnTilesCellsOnceAndNamesInOneGroup) {
    // Gathered over all three chapters, while the sets inside the loop start empty for each
    // chapter: the same cell or pedestal name may occur again in another chapter.
    std::set<std::string> flags;
    for (int chapter : {1, 2, 3}) {
        const auto tiles = qv::help::tilesFor(chapter);
        std::set<std::pair<int, int>> cells;
        std::set<std::string> names;
        for (const MapTile& t : tiles) {
            flags.insert(t.flag);
            // A tall tile claims its own row and the next one, so a tile placed under its lower
            // half is caught as a duplicate too.
            for (int row = t.row; row <= t.row + (t.tall ? 1 : 0); ++row)
                EXPECT_TRUE(cells.insert({t.column, row}).second) << "chapter " << chapter << " tile " << t.number;
            // A scene name in two groups would make the marker's tile depend on the search order;
            // insert reports the second occurrence.
            for (const std::string& n : t.group) EXPECT_TRUE(names.insert(n).second) << n;
        }
        std::vector<int> numbers;
        for (const MapTile& t : tiles) numbers.push_back(t.number);
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        // The count must be exactly one, so a doubled cellar would fail like a missing one.
        const bool hasCellar = std::count(numbers.begin(), numbers.end(), 6) == 1;
        const bool hasBehindSaloon = std::count(numbers.begin(), numbers.end(), 26) == 1;
        EXPECT_EQ(tiles.size(), chapter == 1 ? 17u : 40u);
        if (chapter > 1) {  // the cellar only in chapter two, behind the saloon only in three
            EXPECT_EQ(hasCellar, chapter == 2);
            EXPECT_EQ(hasBehindSaloon, chapter == 3);
        }
    }
    // 17 + 40 + 40 = 97: the total is reached only if no two tiles share a flag, within a chapter
    // or across chapters. A shared flag would show a room on one map because of a visit in
    // another.
    EXPECT_EQ(flags.size(), 97u);
    // A chapter without a map gives an empty list, not an error or the tiles of a neighbouring
    // chapter.
    EXPECT_TRUE(qv::help::tilesFor(0).empty());
    EXPECT_TRUE(qv::help::tilesFor(4).empty());
}

TEST(MapTiles, AFlagShowsItsTileOnlyWhileItReadsTheNumberOne) {
    // The type counts as well as the value: the number 1.0 equals 1 and shows the tile, while the
    // text "1" does not, and neither does another number such as 2.
    const std::pair<Value, bool> cases[] = {{Value(1), true},     {Value(1.0), true}, {Value("1"), false},
                                            {Value(0), false},    {Value(2), false},  {Value(0.5), false},
                                            {Value(), false},     {Value(""), false}};
    for (const auto& [flag, shown] : cases) EXPECT_EQ(qv::help::visited(flag), shown) << flag.literal();
}

TEST(MapTiles, APedestalUnitMarksTheRoomThatLeadsToIt) {
    // The unit names carry no chapter digit, so the same name must lead to the same tile number in
    // both later chapters. Orange, for example, belongs to the back porch, tile 5.
    const std::pair<const char*, int> cases[] = {{"scene_pedestalOrange", 5},  {"scene_pedestalGreen", 14},
                                                 {"scene_pedestalYellow", 18}, {"scene_pedestalPurple", 22},
                                                 {"scene_pedestalBlue", 30},   {"scene_pedestalRed", 39}};
    for (int chapter : {2, 3}) {
        const auto tiles = qv::help::tilesFor(chapter);
        for (const auto& [unit, tile] : cases) {
            const MapTile* t = qv::help::currentTile(tiles, unit);
            // currentTile gives null for a name in no group, and the next line reads through the
            // pointer, so the test has to stop here.
            ASSERT_NE(t, nullptr) << unit;
            EXPECT_EQ(t->number, tile) << unit;
        }
    }
}

// Keys of the visited-flag form that scenes write and no map reads: they mark and show nothing.
TEST(MapTiles, StrayVisitedKeysAreNoTilesFlag) {
    // These keys look like real flags but pair a room number with another room's name: town1 is
    // room 24 in the table and room 25 is town2. A tile that took such a key as its flag would
    // react to the wrong write.
    for (int chapter : {2, 3})
        for (const MapTile& t : qv::help::tilesFor(chapter))
            for (const char* stray : {"mapC2R25_town1", "mapC3R25_town1", "mapC2R25_town3", "mapC3R25_town3",
                                      "mapC2R26_fieldTower1"})
                EXPECT_NE(t.flag, stray);
}

TEST(MapView, TheFirstViewCentresTheMarkerAndKeepsTheScreenCovered) {
    struct Case {
        int chapter;
        // The saved scene name the map is opened with. A name that is in no group of the chapter
        // leads to that chapter's fallback marker.
        const char* resume;
        // marker is a point on the sheet, view is where the sheet's top-left corner lies on the
        // screen, and onScreen is the sum of the two.
        Point marker, view, onScreen;
    };
    // The marker stands at the centre of a tile, or of the lower cell of a tall one. Tile 1 at
    // (456, 592) gives (456 + 72, 592 + 56) = (528, 648). Centring it on (240, 160) asks for the
    // view (-288, -488); the sheet ends at -448, so the marker appears at y 200 instead of 160.
    // Tall tile 2 at (456, 416) gives y 416 + 144 = 560.
    const Case cases[] = {
        {1, "sceneC1R1_driveway", {528, 648}, {-288, -448}, {240, 200}},
        {1, "sceneC1R2b_note", {528, 560}, {-288, -400}, {240, 160}},
        {1, "sceneC1R16_bathroom", {408, 120}, {-168, 0}, {240, 120}},
        {1, "sceneC1R17_secretRoom", {168, 208}, {0, -48}, {168, 160}},
        {1, "", {360, 280}, {-120, -120}, {240, 160}},
        {1, "sceneC2R13_study", {360, 280}, {-120, -120}, {240, 160}},  // another chapter's room
        {1, "sceneC1R10d_closetKnob", {360, 280}, {-120, -120}, {240, 160}},  // records nothing: in no group
        {2, "sceneC2R13b_machineBroke", {344, 964}, {-104, -704}, {240, 260}},
        {3, "sceneC3R7_livingRoom", {344, 876}, {-104, -704}, {240, 172}},
        {2, "sceneC2R29_fieldTowerDoor", {584, 84}, {-344, 0}, {240, 84}},
        {3, "sceneC3R40_caveEntrance", {944, 964}, {-544, -704}, {400, 260}},
        {2, "nowhere", {344, 408}, {-104, -248}, {240, 160}},
        {2, "sceneC3R40_caveEntrance", {344, 408}, {-104, -248}, {240, 160}},
        {2, "sceneC3R37_behindSaloon", {344, 408}, {-104, -248}, {240, 160}},  // chapter three only
        {3, "sceneC3R37b_potLid", {584, 436}, {-344, -276}, {240, 160}},
        {3, "sceneC2R5_cellar", {344, 408}, {-104, -248}, {240, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + " " + c.resume);
        const auto sheet = qv::help::sheetFor(c.chapter);
        const Point marker = qv::help::markerFor(sheet, qv::help::tilesFor(c.chapter), c.resume);
        EXPECT_EQ(marker.x, c.marker.x);
        EXPECT_EQ(marker.y, c.marker.y);
        // The marker goes in unclamped and the view comes out clamped; near an edge the marker
        // therefore leaves the screen centre, but not its room.
        const Point view = qv::help::firstView(sheet, marker);
        EXPECT_EQ(view.x, c.view.x);
        EXPECT_EQ(view.y, c.view.y);
        EXPECT_EQ(view.x + marker.x, c.onScreen.x);
        EXPECT_EQ(view.y + marker.y, c.onScreen.y);
    }
}

// The view's coordinates are zero or negative. Zero is the sheet's left or top edge, and the lower
// bound is the screen size minus the sheet size.
TEST(MapView, ClampingKeepsTheBackgroundOverTheWholeScreen) {
    struct Case {
        int chapter;
        Point asked, kept;
    };
    // The axes are clamped separately: {3, {50, -704}} corrects x to 0 and leaves y alone. A value
    // in range comes back unrounded, as -100.5 shows, and the bounds themselves are allowed.
    const Case cases[] = {
        {1, {10, 10}, {0, 0}},         {1, {-600, -500}, {-576, -448}}, {1, {-100.5, -20}, {-100.5, -20}},
        {1, {-576, 0}, {-576, 0}},     {2, {-600, -800}, {-544, -704}}, {3, {50, -704}, {0, -704}},
        {3, {-544, 1}, {-544, 0}},
    };
    for (const Case& c : cases) {
        const Point kept = qv::help::clampView(qv::help::sheetFor(c.chapter), c.asked);
        EXPECT_EQ(kept.x, c.kept.x) << c.chapter;
        EXPECT_EQ(kept.y, c.kept.y) << c.chapter;
    }
}

// ---- hint book tables ----------------------------------------------------------------------

std::vector<int> roomsIn(const std::string& text, int chapter) {
    // Chapter one writes "(scene N)"; the later chapters a bare number or two in brackets.
    static const std::regex one(R"(\(scene (\d+)\))"), later(R"(\((\d+)(?:, (\d+))?\))");
    // Rooms are collected in reading order and repeats are kept, because the caller compares them
    // with the form's list place by place.
    std::vector<int> rooms;
    // The two notations need separate patterns: the later one would not match "(scene 12)", and
    // the first one would miss "(12)".
    const std::regex& re = chapter == 1 ? one : later;
    // The second number of the later pattern is optional. "(21, 24)" yields 21 and 24; for "(21)"
    // the second group is unmatched and skipped, since converting its empty text to a number would
    // throw.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        for (std::size_t g = 1; g < it->size(); ++g)
            if ((*it)[g].matched) rooms.push_back(std::stoi((*it)[g].str()));
    return rooms;
}

// A zero marks an unused place in the form's fixed array of three, so {21, 0, 0} becomes the
// one-element list {21}.
std::vector<int> listed(const std::array<int, 3>& rooms) {
    std::vector<int> out;
    for (int r : rooms)
        if (r) out.push_back(r);
    return out;
}

TEST(HintTopics, EachBookHasItsTopicsLimitAndSavedPlace) {
    struct Case {
        int chapter;
        std::size_t topics;
        // How far the page can scroll, as a positive distance; the offsets handed to rowLine are
        // negative.
        double limit;
        // Null means that the book keeps no place between openings.
        const char* placeKey;
        int copies;
    };
    // The limit follows from the row pitch of 120: at the far end the last row's line stands at
    // 110. For 16 topics that is 16 * 120 - 110 = 1810, and for 43 topics 43 * 120 - 110 = 5050.
    // Adding a topic moves the limit by 120.
    const Case cases[] = {{1, 16, 1810, nullptr, 4}, {2, 43, 5050, "hint2_place", 8}, {3, 43, 5050, "hint3_place", 8}};
    for (const Case& c : cases) {
        const auto& book = qv::help::hintBook(c.chapter);
        EXPECT_EQ(book.topics.size(), c.topics);
        EXPECT_EQ(qv::help::scrollLimit(book), c.limit);
        EXPECT_EQ(qv::help::rowLine(static_cast<int>(c.topics), -c.limit), 110);
        // Null is turned into an empty text on both sides first, because a std::string must not be
        // built from a null pointer.
        EXPECT_EQ(book.placeKey ? std::string(book.placeKey) : "", c.placeKey ? c.placeKey : "");
        EXPECT_EQ(book.backgroundCopies, c.copies);
        // The page's copies reach past the last row at the far end of the scroll.
        EXPECT_GE(c.copies * qv::help::kBackgroundHeight, c.limit + 320);
        // The header text doubles as the key of its translations, so its exact spelling matters,
        // down to the two blanks after the colon.
        EXPECT_NE(std::string(book.header).find("Chapter " + std::to_string(c.chapter) + " Hint Guide:  "),
                  std::string::npos);
    }
}

TEST(HintTopics, SpoilerSizesVideosAndRepeatsFollowTheBooks) {
    // For each chapter, the topics, counted from one, whose spoiler is set in size 12; the others
    // use 14.
    const std::map<int, std::set<int>> small = {{1, {12, 13, 14, 15}}, {2, {20, 21, 25, 39, 42}}, {3, {7, 10, 22}}};
    for (const auto& [chapter, twelve] : small) {
        const auto& topics = qv::help::hintBook(chapter).topics;
        for (std::size_t i = 0; i < topics.size(); ++i)
            EXPECT_EQ(topics[i].form.spoilerSize, twelve.count(static_cast<int>(i + 1)) ? 12 : 14)
                << chapter << " topic " << i + 1;
    }
    const auto& three = qv::help::hintBook(3).topics;
    // Pairs of a topic in book three and the topic in book two that it repeats, both counted from
    // one.
    const std::pair<int, int> repeats[] = {{1, 5}, {2, 4}, {7, 21}, {10, 20}, {21, 24}, {22, 25}};
    const auto& two = qv::help::hintBook(2).topics;
    for (std::size_t i = 0; i < three.size(); ++i) {
        const int n = static_cast<int>(i + 1);
        const bool isVideo = n >= 37 && n <= 42;
        EXPECT_EQ(three[i].form.video != qv::help::Pedestal::None, isVideo) << n;
        if (isVideo) {
            // Ties the order of the Pedestal values to the order of the topics: topic 37 must
            // carry value 1 and topic 42 value 6. Reordering the enumeration breaks this.
            EXPECT_EQ(static_cast<int>(three[i].form.video), n - 36);
        }
        const auto* r = std::find_if(std::begin(repeats), std::end(repeats), [n](auto p) { return p.first == n; });
        // Zero stands for a topic with words of its own.
        EXPECT_EQ(three[i].form.repeats, r != std::end(repeats) ? r->second : 0) << n;
        if (three[i].form.repeats) {
            // The stored number counts from one and the list from zero: topic 21 repeats topic 24,
            // which is found at index 23.
            const auto& same = two[static_cast<std::size_t>(three[i].form.repeats - 1)];
            // These are character pointers, so equality here means the very same text object, not
            // just equal spelling. A repeated topic has to share the words of book two and not
            // hold a copy.
            EXPECT_EQ(three[i].words.title, same.words.title) << n;
            EXPECT_EQ(three[i].words.spoiler, same.words.spoiler) << n;
            EXPECT_EQ(three[i].form.titleRooms, same.form.titleRooms) << n;
            EXPECT_EQ(three[i].form.spoilerRooms, same.form.spoilerRooms) << n;
        }
    }
    for (int chapter : {1, 2})
        for (const auto& t : qv::help::hintBook(chapter).topics) EXPECT_EQ(t.form.video, qv::help::Pedestal::None);
}

// The written words name exactly the rooms the topic's form lists, in order, and the titles of
// chapter one none.
TEST(HintTopics, WordsNameTheRoomsOfTheirForm) {
    for (int chapter : {1, 2, 3}) {
        const auto& topics = qv::help::hintBook(chapter).topics;
        for (std::size_t i = 0; i < topics.size(); ++i) {
            const auto& t = topics[i];
            // A missing title is passed over here because a null pointer cannot become a string;
            // the second loop below turns it into a failure.
            if (!t.words.title) continue;
            SCOPED_TRACE(std::to_string(chapter) + " topic " + std::to_string(i + 1));
            EXPECT_EQ(roomsIn(t.words.title, chapter), listed(t.form.titleRooms));
            // Video topics have no written spoiler, so there are no rooms to read from it.
            if (t.words.spoiler) {
                EXPECT_EQ(roomsIn(t.words.spoiler, chapter), listed(t.form.spoilerRooms));
            }
        }
    }
    for (int chapter : {1, 2, 3})
        for (const auto& t : qv::help::hintBook(chapter).topics) {
            ASSERT_TRUE(t.words.title) << "every topic has its title";
            // A video topic's spoiler is its video line.
            EXPECT_EQ(t.words.spoiler == nullptr, t.form.video != qv::help::Pedestal::None) << t.words.title;
        }
    for (const auto& t : qv::help::hintBook(1).topics) EXPECT_EQ(std::string(t.words.title).find("Zorvek"), std::string::npos);
    const auto& three = qv::help::hintBook(3).topics;
    // Topics 4 and 23 of book three share a title but not the answer. The comparison is by
    // spelling, and neither may be looked up by title alone.
    EXPECT_STREQ(three[3].words.title, three[22].words.title);
    EXPECT_STRNE(three[3].words.spoiler, three[22].words.spoiler);
    int ostric = 0;
    // Adds 0 or 1 per topic, so a spoiler that holds the name twice still counts once.
    for (const auto& t : qv::help::hintBook(1).topics) ostric += std::string(t.words.spoiler).find("Ostric") != std::string::npos;
    EXPECT_EQ(ostric, 1);
}

// Every text of a book has its entry in each language, and each fits its box there.
TEST(HintTopics, EveryTextIsTranslatedAndFitsItsBox) {
    // Reads the phrase tables and fonts from the source tree, so the test does not depend on the
    // directory it is started in.
    const std::filesystem::path root = std::filesystem::path(QUORVANE_SOURCE_DIR) / "assets";
    const qv::PhraseTables tables = qv::loadPhraseTables(root);
    qv::Assets assets(root);
    qv::FontLibrary fonts(assets);
    // The measured sizes hold for one font only; without it the limits below would be compared
    // with meaningless numbers.
    ASSERT_FALSE(fonts.fileFor("").empty()) << "DejaVu Sans is not installed";
    // One text with its font size and the space it may take. Titles have to stay on one line,
    // while headers and spoilers wrap at the given width.
    struct Box {
        const char* text;
        double size, width, height;
        bool oneLine;
    };
    for (int chapter : {1, 2, 3}) {
        const auto& book = qv::help::hintBook(chapter);
        std::vector<Box> boxes{{book.header, 14, 340, 80, false}};
        for (const auto& t : book.topics) {
            if (t.words.title) boxes.push_back({t.words.title, 14, 360, 80, true});
            // The spoiler is measured in its topic's own size, 12 or 14; a long translation may
            // fit in one and not in the other.
            if (t.words.spoiler) boxes.push_back({t.words.spoiler, static_cast<double>(t.form.spoilerSize), 360, 80, false});
        }
        for (const Box& b : boxes) {
            // The English text is the key into the tables, so a changed word in a book also needs
            // its phrase entry changed.
            ASSERT_TRUE(tables.index.count(b.text)) << "no phrase for: " << b.text;
            for (const char* language : {"english", "spanish", "french"}) {
                const std::string shown = qv::translate(tables, language, b.text);
                // A one-line text is measured with a wrap width of 0 and its natural width is
                // checked afterwards. Passing the box width instead could hide an overlong title
                // behind a line break.
                const Point size = fonts.measure(shown, "", b.size, b.oneLine ? 0 : b.width);
                if (b.oneLine) {
                    EXPECT_LE(size.x, b.width) << language << ": " << shown;
                }
                // Wrapped text is held to the height alone: a longer translation shows up as
                // additional lines.
                EXPECT_LE(size.y, b.height) << language << ": " << shown;
            }
        }
    }
}

// A saved number is the first layout's offset as it stands, also beyond the page (the first
// move of a drag brings it back); a text, nothing or no finite number opens at the top.
TEST(HintTopics, TheOpeningOffsetIsTheSavedNumber) {
    const double limit = 5050;
    // The limit is handed over, yet -99999 comes back unchanged, so the opening does not clamp.
    // Fractions survive as well, and a text that reads like a number is not converted.
    const std::pair<Value, double> cases[] = {
        {Value(), 0},           {Value(0), 0},           {Value(-2000), -2000}, {Value(-2000.5), -2000.5},
        {Value("-2000"), 0},    {Value(""), 0},          {Value(35), 35},       {Value(0.25), 0.25},
        {Value(2), 2},          {Value(-99999), -99999}, {Value(-5050), -5050}, {Value(std::nan("")), 0},
        {Value(-HUGE_VAL), 0},
    };
    for (const auto& [saved, offset] : cases) EXPECT_EQ(qv::help::openingOffset(saved, limit), offset) << saved.literal();
}

// ---- the screens ---------------------------------------------------------------------------

// A room beneath the notepad that counts every tap and touch, and is the only scene once shown.
class CountingRoom : public qv::test::CountingRoom {
public:
    // Dropping the scene that was left is what lets the tests see that a closed map or book is
    // really gone, through isLoaded or a reference that turns empty.
    void enter(qv::Group&) override { qv::removePreviousScene(); }
};

class HelpTest : public qv::test::ShellTest {
protected:
    void beforeStart() override {
        // Registered before the start because SetUp already goes to this scene.
        runtime->engine().registry().add<CountingRoom>("room");
        // One colour has an address and one has an empty entry. The video test looks for the blue
        // address in the platform's log.
        std::ofstream(dir.path / "settings.json")
            << R"({"walkthrough_video_blue": "https://videos.example/blue", "walkthrough_video_red": ""})";
    }
    void SetUp() override {
        ShellTest::SetUp();
        // The counters are static and outlive a test, so they must be set back before each one.
        CountingRoom::taps = CountingRoom::touches = 0;
        set(qv::kKeyCurrentScene, Value("room"));
        goTo("room");
    }
    // Stores and saves a value at once. A value that a scene reads while opening has to be set
    // before goTo.
    void set(const char* key, Value v) {
        qv::myData.set(key, std::move(v));
        qv::myData.save();
    }
    // As the notepad's buttons do, the overlay a close button opened hides on the way.
    void goTo(const std::string& scene) {
        game->notepad.groupNotepad->visible = false;
        act([&] { engine().scenes().change(scene); });
        step(0);
        // A fatal failure inside this helper ends the helper, not the calling test, which goes on
        // with its next line.
        ASSERT_EQ(engine().scenes().current(), scene);
    }
    // Looks up the current scene on every call, so helpers used after goTo see the new scene's
    // objects and not those of the one just left.
    qv::Group& view() { return engine().scenes().scene(engine().scenes().current())->view(); }
    // The scene's children whose picture path starts so, in stacking order.
    std::vector<qv::Picture*> pictures(const std::string& prefix) {
        // Collects direct children only, hidden ones included. The pointers are not owned and hold
        // no longer than the pictures themselves, so they should not be kept across a scene
        // change.
        std::vector<qv::Picture*> out;
        for (const auto& o : view().children())
            if (o->kind() == qv::DisplayObject::Kind::Picture) {
                auto* p = static_cast<qv::Picture*>(o.get());
                // Searching backwards from position 0 can match only at the beginning, which makes
                // this a starts-with test. The prefix "images" therefore also covers "images2" and
                // "images3".
                if (p->path.rfind(prefix, 0) == 0) out.push_back(p);
            }
        return out;
    }
    // Returns the first direct child of that name, or null if there is none; hidden objects are
    // found too.
    qv::DisplayObject* named(const std::string& name) {
        for (const auto& o : view().children())
            if (o->name == name) return o.get();
        return nullptr;
    }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        // A step of zero time lets the queued touch be handled without moving slides or timers on.
        step(0);
    }
    void tapOn(const std::string& name) {
        const qv::DisplayObject* o = named(name);
        ASSERT_NE(o, nullptr) << name;
        // Taps the middle of the object's present bounds on the screen, so it still hits after the
        // page has scrolled or while an arrow is sliding. Visibility is not checked: a tap on a
        // hidden object lands on whatever takes touches there.
        const qv::Box b = o->worldTransform().bounds(o->localBox());
        tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    // The whole distance is covered by a single move, and all three events are queued before the
    // step.
    void drag(double x1, double y1, double x2, double y2) {
        engine().input().press(x1, y1);
        engine().input().move(x2, y2);
        engine().input().release(x2, y2);
        step(0);
    }
    // Reads the tile number from the file name: "images/map/8.png" is cut after its last slash and
    // "8.png" converts to 8. Backgrounds and marker pictures have to be skipped first, as their
    // names lead to no tile number. The result is in stacking order.
    std::vector<int> shownTiles() {
        std::vector<int> shown;
        for (qv::Picture* p : pictures("images")) {
            const std::string& path = p->path;
            if (path.find("/map/") == std::string::npos || path.find("Background") != std::string::npos ||
                path.find("/dot/") != std::string::npos)
                continue;
            if (p->visible) shown.push_back(std::stoi(path.substr(path.rfind('/') + 1)));
        }
        return shown;
    }
    std::vector<qv::Picture*> markers() { return pictures("images/map/dot/"); }
    // Counts the marker pictures from one and returns 0 when none is visible. A second visible
    // picture fails the test at once.
    int markerFrameShown() {
        const auto m = markers();
        int shown = 0;
        for (std::size_t i = 0; i < m.size(); ++i)
            if (m[i]->visible) {
                EXPECT_EQ(shown, 0) << "one marker picture at a time";
                shown = static_cast<int>(i + 1);
            }
        return shown;
    }
    // Needs a map or book as the current scene, since it takes the first match without looking
    // whether there is one.
    qv::Picture* mapBackground() { return pictures("images/map/MapBackground")[0]; }
};

TEST_F(HelpTest, TheMapShowsTheTilesWhoseFlagReadsOneAndMarksTheResumeScene) {
    set("mapC1R1_driveway", Value(1));
    set("mapC1R6_foyer", Value(1.0));
    set("mapC1R7_kitchen", Value("1"));
    set("mapC1R9_diningRoom", Value(2));
    set(qv::kKeyCurrentScene, Value("sceneC1R6c_clock"));  // tile 8, tall: its lower cell
    goTo("map");
    // Tiles 10 and 16 stay hidden, because their flags hold a text and the number 2.
    EXPECT_EQ(shownTiles(), (std::vector<int>{1, 8}));
    EXPECT_EQ(pictures("images/map/1.png").size(), 1u);
    // An unvisited tile has its picture as well; it is merely invisible.
    EXPECT_EQ(pictures("images/map/17.png").size(), 1u);
    // The clock belongs to tall tile 8 at (456, 240), whose marker is at (528, 384). Centring
    // gives 240 - 528 = -288 and 160 - 384 = -224, both within the sheet's bounds.
    EXPECT_EQ(mapBackground()->x, -288);
    EXPECT_EQ(mapBackground()->y, -224);
    ASSERT_EQ(markers().size(), 14u);
    EXPECT_EQ(markers()[0]->x, 240);
    EXPECT_EQ(markers()[0]->y, 160);
    // The tile with its top-left corner at its place on the background.
    qv::Picture* foyer = pictures("images/map/8.png")[0];
    const qv::Box b = foyer->worldTransform().bounds(foyer->localBox());
    EXPECT_EQ(b.left, -288 + 456);
    EXPECT_EQ(b.top, -224 + 240);
    EXPECT_EQ(b.bottom - b.top, 200);
    // The bag and the home button are hidden while the map is open; the closing test checks that
    // they return.
    EXPECT_FALSE(game->bag.groupBackpack->visible);
    EXPECT_FALSE(game->foreground.homeButton->visible);
    EXPECT_EQ(qv::Globals.fogOn, 0);
}

TEST_F(HelpTest, MapsOfTheLaterChaptersFollowTheChapterPlayed) {
    struct Case {
        const char* scene;
        int chapter;
        const char* folder;
        bool cellar, behindSaloon;
    };
    // The chapter played decides when it is two or three, whichever of the two scenes was opened:
    // map2 in chapter 3 shows the third map. With chapter 0 or 1 the scene's own number decides,
    // so map3 in chapter 1 still shows the third map.
    const Case cases[] = {{"map2", 2, "images2/map/", true, false},  {"map3", 3, "images3/map/", false, true},
                          {"map2", 3, "images3/map/", false, true},  {"map3", 1, "images3/map/", false, true},
                          {"map2", 0, "images2/map/", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " in chapter " + std::to_string(c.chapter));
        set(qv::kKeyCurrentChapter, Value(c.chapter));
        goTo(c.scene);
        EXPECT_EQ(pictures(c.folder).size(), 40u);
        // The complete path is the prefix here, so "6.png" cannot be mistaken for "26.png" or
        // "36.png".
        EXPECT_EQ(pictures(std::string(c.folder) + "6.png").size(), c.cellar ? 1u : 0u);
        EXPECT_EQ(pictures(std::string(c.folder) + "26.png").size(), c.behindSaloon ? 1u : 0u);
        EXPECT_EQ(pictures("images/map/MapBackground2.jpg").size(), 1u);
        // Leaves the map between cases, so that the next one opens from the same starting point.
        goTo("room");
    }
}

TEST_F(HelpTest, TheMarkerStepsThroughItsFourteenPicturesEvery100ms) {
    goTo("map");
    EXPECT_EQ(markerFrameShown(), 1);
    step(100);
    EXPECT_EQ(markerFrameShown(), 2);
    // Twelve further pictures at 100 ms each lead from the second to the fourteenth; the step
    // after that wraps round to the first.
    step(1200);
    EXPECT_EQ(markerFrameShown(), 14);
    step(100);
    EXPECT_EQ(markerFrameShown(), 1);
}

TEST_F(HelpTest, PanningKeepsTheGrabOffsetAndStopsAtTheEdges) {
    set(qv::kKeyCurrentScene, Value("sceneC1R1_driveway"));  // the view starts at its lowest
    goTo("map");
    ASSERT_EQ(mapBackground()->y, -448);
    engine().input().press(240, 100);
    // The finger moves by (-40, +30), which takes the view from (-288, -448) to (-328, -418).
    engine().input().move(200, 130);
    step(0);
    EXPECT_EQ(mapBackground()->x, -328);
    EXPECT_EQ(mapBackground()->y, -418);
    EXPECT_EQ(markers()[0]->x, 200);  // the marker moves with the picture
    EXPECT_EQ(markers()[0]->y, 230);
    // Asks for -448 + (40 - 100) = -508, which is cut to the edge at -448.
    engine().input().move(200, 40);
    step(0);
    EXPECT_EQ(mapBackground()->y, -448);
    // The view is still worked out from the point of the press: at y 90 it would be -458, beyond
    // the edge, so nothing moves. If the offset were renewed at the edge, the picture would follow
    // at once.
    engine().input().move(200, 90);  // not yet back where the edge was reached
    step(0);
    EXPECT_EQ(mapBackground()->y, -448);
    // At y 110 the result is -448 + 10 = -438, inside the sheet again.
    engine().input().move(200, 110);
    step(0);
    EXPECT_EQ(mapBackground()->y, -438);
    engine().input().release(200, 110);
    step(0);
    // A drag that begins on the close button pans; the tile follows.
    drag(440, 40, 400, 60);
    // The touch moved away from where it began, so it counts as a pan and the close button does
    // not fire.
    EXPECT_EQ(engine().scenes().current(), "map");
    EXPECT_EQ(mapBackground()->x, -368);
    EXPECT_EQ(mapBackground()->y, -418);
}

TEST_F(HelpTest, ClosingTheMapGoesBackWithTheNotepadOpenAndStopsTheMarker) {
    goTo("map");
    // A snapshot of all saved values: looking at the map must not change any of them.
    const std::string keys = qv::myData.allPairs();
    tapOn("close");
    EXPECT_TRUE(game->notepad.groupNotepad->visible);
    EXPECT_TRUE(game->foreground.touchMarker->visible);
    // The marker pictures go at the tap itself, while the map is still the current scene and the
    // change has yet to finish.
    EXPECT_TRUE(markers().empty());
    const std::size_t timers = engine().liveTimers();
    step(50);
    EXPECT_TRUE(engine().scenes().changing());
    // No new timer may appear during the change; one left running for the marker would go on after
    // its pictures are gone.
    EXPECT_LE(engine().liveTimers(), timers);
    step(60);
    EXPECT_EQ(engine().scenes().current(), "room");
    EXPECT_FALSE(engine().scenes().isLoaded("map"));
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_TRUE(game->foreground.homeButton->visible);
    EXPECT_EQ(qv::myData.allPairs(), keys);
    // Opening again starts afresh.
    goTo("map");
    EXPECT_EQ(markerFrameShown(), 1);
}

TEST_F(HelpTest, AResumeSceneThatCannotBeShownLeavesTheMapForTheMainMenu) {
    // The menu's name is given to a counting room, so that arriving there can be checked without
    // the real menu.
    runtime->engine().registry().add<CountingRoom>(qv::kSceneMainMenu);
    set(qv::kKeyCurrentScene, Value(7));
    goTo("map");
    // A number is no scene name, so the fallback marker (360, 280) is used; with the view at
    // (-120, -120) it appears at (240, 160).
    EXPECT_EQ(markers()[0]->x, 240);  // the marker's own place, at the screen centre
    EXPECT_EQ(markers()[0]->y, 160);
    tapOn("close");
    step(200);
    EXPECT_EQ(engine().scenes().current(), qv::kSceneMainMenu);
}

// The loading card goes on to the book it was sent to: as a resume scene it would lead straight
// back into the map, and the map's close button would never leave it.
TEST_F(HelpTest, TheLoadingCardIsNoResumeSceneToGoBackTo) {
    runtime->engine().registry().add<CountingRoom>(qv::kSceneMainMenu);
    // makeClues opens the notepad, whose button at (40, 40) leads over the loading card to the
    // map. The resume scene is changed only after the map stands open, so that it matters for the
    // close button alone.
    act([] { qv::makeClues(); });
    tap(40, 40);
    step(1100);
    ASSERT_EQ(engine().scenes().current(), "map");
    set(qv::kKeyCurrentScene, Value(qv::kSceneLoading));
    tapOn("close");
    step(1200);
    EXPECT_EQ(engine().scenes().current(), qv::kSceneMainMenu);
}

// The touch that ends on a notepad button starts the change; its tap must not reach the room.
TEST_F(HelpTest, TheTapOfANotepadButtonNeverReachesTheRoomBeneath) {
    for (auto [x, y, book] : {std::tuple{40.0, 40.0, "map"}, std::tuple{40.0, 280.0, "hint"}}) {
        act([] { qv::makeClues(); });
        tap(x, y);
        step(0);
        // Checked straight after the tap, before the scene changes, because this is when a tap let
        // through would reach the room.
        EXPECT_EQ(CountingRoom::taps, 0) << book;
        EXPECT_FALSE(game->notepad.groupNotepad->visible);
        step(1100);
        EXPECT_EQ(engine().scenes().current(), book);
        tapOn("close");
        step(200);
        EXPECT_EQ(engine().scenes().current(), "room");
        EXPECT_TRUE(game->notepad.groupNotepad->visible);
    }
    // The counters were never set back in between, so this also covers the tap on the close button
    // and the return to the room.
    EXPECT_EQ(CountingRoom::taps, 0);
}

class HintBookTest : public HelpTest {
protected:
    // Finds a cover by its position among the covers. This relies on one cover per topic, in topic
    // order; topics count from one.
    qv::Picture* cover(int topic) { return pictures("images/extraStuff/hintHider01.png")[static_cast<std::size_t>(topic - 1)]; }
    // The arrow that uncovers a topic, named "reveal N"; its counterpart, named "cover N", slides
    // the cover back.
    qv::DisplayObject* right(int topic) { return named("reveal " + std::to_string(topic)); }
    qv::DisplayObject* left(int topic) { return named("cover " + std::to_string(topic)); }
    // The cover's upper edge serves as the row line, so it reports the scroll offset as well:
    // offset = rowLine(n) - 120 * n.
    double rowLine(int topic) { return cover(topic)->y; }
};

TEST_F(HintBookTest, RowsStand120PointsApartUnderTheHeader) {
    goTo("hint");
    EXPECT_EQ(pictures("images/map/MapBackground.jpg").size(), 4u);
    EXPECT_EQ(pictures("images/extraStuff/hintHider01.png").size(), 16u);
    for (int topic : {1, 2, 16}) {
        EXPECT_EQ(rowLine(topic), 120.0 * topic);
        EXPECT_EQ(cover(topic)->x, 20);
        EXPECT_TRUE(right(topic)->visible);
        EXPECT_FALSE(left(topic)->visible);
    }
    // The header lies on top of everything, the close button just beneath it.
    const auto& kids = view().children();
    const auto* header = static_cast<const qv::Text*>(kids.back().get());
    ASSERT_EQ(header->kind(), qv::DisplayObject::Kind::Text);
    EXPECT_NE(header->text().find("Chapter 1 Hint Guide"), std::string::npos);
    EXPECT_EQ(kids[kids.size() - 2]->name, "close");
    // Row by row: title, spoiler, cover, right arrow, left arrow.
    const auto at = [&](const qv::DisplayObject* o) {
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == o) return i;
        // The number of children stands for not found; the assertion on cover1 catches that before
        // any neighbour is looked up.
        return kids.size();
    };
    const std::size_t cover1 = at(cover(1));
    ASSERT_LT(cover1 + 2, kids.size());
    EXPECT_EQ(kids[cover1 - 2]->kind(), qv::DisplayObject::Kind::Text);
    EXPECT_EQ(kids[cover1 - 1]->kind(), qv::DisplayObject::Kind::Text);
    EXPECT_EQ(kids[cover1 + 1].get(), right(1));
    EXPECT_EQ(kids[cover1 + 2].get(), left(1));
    // A row adds five objects, so the next cover comes five places later.
    EXPECT_EQ(at(cover(2)), cover1 + 5);
    const qv::Box box = header->worldTransform().bounds(header->localBox());
    EXPECT_EQ(box.left, 60);
    EXPECT_EQ(box.top, 20);
}

TEST_F(HintBookTest, ASecondTapTurnsTheSlidesRoundInFlight) {
    goTo("hint");
    tapOn("reveal 1");
    // The arrows change places at the tap, not at the end of the slide, so the opposite one can be
    // tapped while both are moving.
    EXPECT_FALSE(right(1)->visible);
    EXPECT_TRUE(left(1)->visible);
    // Short of the full slide: the cover is between its closed place at 20 and its open place at
    // 430.
    step(200);
    const double midway = cover(1)->x;
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 430);
    tapOn("cover 1");
    EXPECT_TRUE(right(1)->visible);
    EXPECT_FALSE(left(1)->visible);
    step(250);
    EXPECT_LT(cover(1)->x, midway);  // on its way back from where it stood
    step(300);
    EXPECT_EQ(cover(1)->x, 20);
    // Both arrows travel with the cover, the hidden one included; otherwise the one shown next
    // would appear in the wrong place.
    EXPECT_EQ(right(1)->x, 0);
    EXPECT_EQ(left(1)->x, 0);
    tapOn("reveal 1");
    step(600);
    EXPECT_EQ(cover(1)->x, 430);
    EXPECT_EQ(left(1)->x, 417);
    EXPECT_EQ(right(1)->x, 417);
}

TEST_F(HintBookTest, ClosingCancelsTheSlidesAndReturnsWithTheNotepadOpen) {
    goTo("hint");
    tapOn("reveal 1");
    step(50);
    // These references turn empty when their objects are destroyed. Plain pointers could not be
    // asked after the scene is gone, and cover(1) would search the new scene.
    const qv::Ref<qv::DisplayObject> sliding = cover(1)->ref(), arrow = left(1)->ref();
    tapOn("close");
    // Read after the tap, because the slide has to stop where the close button found it.
    const double stopped = sliding->x;
    const double arrowStopped = arrow->x;
    step(60);  // the book still fades out
    ASSERT_TRUE(sliding && arrow);
    EXPECT_EQ(sliding->x, stopped);
    EXPECT_EQ(arrow->x, arrowStopped);
    step(100);
    EXPECT_FALSE(sliding);
    EXPECT_EQ(engine().scenes().current(), "room");
    EXPECT_TRUE(game->notepad.groupNotepad->visible);
    // The first book has no place key, so scrolling and closing leave no saved value behind.
    EXPECT_EQ(qv::myData.get("hint_place"), Value());
    goTo("hint");
    EXPECT_EQ(rowLine(1), 120);  // always at the top
    EXPECT_EQ(cover(1)->x, 20);
}

TEST_F(HintBookTest, ThePageScrollsToItsLimitsOnly) {
    goTo("hint");
    drag(240, 300, 240, 100);
    EXPECT_EQ(rowLine(1), -80);
    // Asks for 210 points down from an offset of -200, which would be +10; the page stops at 0 and
    // row 1 is back at 120.
    drag(240, 100, 240, 310);  // past the top
    EXPECT_EQ(rowLine(1), 120);
    // Twelve drags of 300 points ask for 3600, well beyond the limit of 1810.
    for (int k = 0; k < 12; ++k) drag(240, 310, 240, 10);
    EXPECT_EQ(rowLine(16), 110);
    EXPECT_EQ(pictures("images/map/MapBackground.jpg")[0]->y, -1810);
    // A drag that begins on an arrow or the close button scrolls too.
    drag(40, 110 + 48, 40, 210);
    EXPECT_EQ(rowLine(16), 162);
    drag(440, 40, 440, 20);
    EXPECT_EQ(rowLine(16), 142);
    EXPECT_EQ(engine().scenes().current(), "hint");
}

TEST_F(HintBookTest, TheLaterBooksKeepTheirPlaceOnlyThroughTheCloseButton) {
    for (auto [scene, key] : {std::pair{"hint2", "hint2_place"}, std::pair{"hint3", "hint3_place"}}) {
        SCOPED_TRACE(scene);
        goTo(scene);
        // Opening a later book for the first time already stores a place of 0.
        EXPECT_EQ(qv::myData.get(key), Value(0));
        EXPECT_TRUE(saidOnConsole("number of hints = 43"));
        drag(240, 300, 240, 100);
        // Another 199.5 points after the first 200, which makes the saved offset -399.5, a
        // fraction kept as it is.
        drag(240, 300, 240, 100.5);
        tapOn("close");
        step(200);
        EXPECT_EQ(qv::myData.get(key), Value(-399.5));
        goTo(scene);
        EXPECT_EQ(rowLine(1), 120 - 399.5);
        // The place is kept, but the covers are closed again at every opening.
        EXPECT_EQ(cover(1)->x, 20);
        drag(240, 300, 240, 0.5);  // a whole offset stays a whole number
        EXPECT_EQ(rowLine(1), 120 - 699);
        tapOn("close");
        step(200);
        // The text form is compared to make sure that -699 is written without a decimal part,
        // although a half was added on the way.
        EXPECT_EQ(qv::myData.get(key).literal(), "-699");
        // Left by a suspend, the book saves nothing.
        goTo(scene);
        drag(240, 300, 240, 100);
        act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
        step(1000);
        EXPECT_EQ(qv::myData.get(key).literal(), "-699");
        goTo("room");
    }
}

// A saved place beyond the page lays the page out there; the first move of a drag clamps it.
TEST_F(HintBookTest, ASavedPlaceIsUsedAsItStandsUntilTheFirstDragMove) {
    struct Case {
        Value saved;
        double line, lineAfterDrag;  // topic 1's row line at the opening, and after a drag of 10 points down
    };
    // The drag adds 10 to the saved offset and then clamps. 250 opens at 370, and 260 is cut to 0,
    // which gives 120. -1e9 is cut to -5050, which gives 120 - 5050 = 110 - 42 * 120 = -4930.
    // -10.25 is within the page and simply becomes -0.25.
    const Case cases[] = {{Value("top"), 120, 120},
                          {Value(), 120, 120},
                          {Value(250), 370, 120},
                          {Value(2), 122, 120},
                          {Value(-1e9), 120 - 1e9, 110 - 42 * 120.0},
                          {Value(-10.25), 109.75, 119.75}};
    for (const Case& c : cases) {
        set("hint2_place", c.saved);
        goTo("hint2");
        EXPECT_EQ(rowLine(1), c.line) << c.saved.literal();
        drag(240, 150, 240, 160);
        EXPECT_EQ(rowLine(1), c.lineAfterDrag) << c.saved.literal();
        goTo("room");
    }
}

TEST_F(HintBookTest, AVideoLineShowsAndOpensItsAddressOnlyWhileRevealed) {
    set("hint3_place", Value(-4300));  // topic 37's row line at 140
    goTo("hint3");
    // Row 37 lies at 37 * 120 = 4440, and 4440 - 4300 = 140.
    ASSERT_EQ(rowLine(37), 140);
    qv::DisplayObject* line = named("video 37");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->visible);
    // Counts over the whole log, so the expected number stays at 1 after the first opening instead
    // of returning to 0.
    const auto urls = [&] {
        return std::count_if(runtime->platform().log().begin(), runtime->platform().log().end(),
                             [](const std::string& l) { return l == "url https://videos.example/blue"; });
    };
    drag(200, 150, 200, 160);  // covered: the touch scrolls and opens nothing
    EXPECT_EQ(urls(), 0);
    EXPECT_EQ(rowLine(37), 150);
    tapOn("reveal 37");
    // The line appears at the tap, before the cover has moved away.
    EXPECT_TRUE(line->visible);
    EXPECT_NE(static_cast<qv::Text*>(line)->text().find("Click here to go to the video \n https://videos.example/blue"),
              std::string::npos);
    step(600);
    // A touch that begins on the uncovered line belongs to it: moving 40 points opens the address
    // once and does not scroll.
    engine().input().press(200, 160);
    engine().input().move(200, 200);
    engine().input().release(200, 200);
    step(0);
    EXPECT_EQ(urls(), 1);
    EXPECT_EQ(rowLine(37), 150);  // the touch was the line's
    // A drag that began on the page passes over the line without opening it.
    drag(200, 250, 200, 160);
    EXPECT_EQ(rowLine(37), 60);
    EXPECT_EQ(urls(), 1);
    tapOn("cover 37");
    EXPECT_FALSE(line->visible);  // at once, before the cover is back
    // A video without an address says so and opens nothing.
    tapOn("reveal 38");
    // The place is taken from the line's present bounds because the page has scrolled since the
    // opening.
    engine().input().tap(200, named("video 38")->worldTransform().bounds(named("video 38")->localBox()).top + 5);
    step(0);
    EXPECT_TRUE(saidOnConsole("no address for video 38"));
    EXPECT_EQ(urls(), 1);
}

}  // namespace
