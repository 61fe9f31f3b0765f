/*
 * Turns two constant tables of rooms into the tiles of one chapter's map, and does the geometry
 * that places them, the marker and the view. tilesFor picks a table and resolve keeps the
 * chapter's rows, writing the chapter number into the saved-flag and scene names. The map screen
 * then matches the resume scene against those names to find the marker's point, and firstView
 * turns that point into a starting scroll. Tile and marker points are measured on the background,
 * while a view is the background's corner on the screen, so a screen position is the sum of the
 * two. Nothing here keeps state between calls.
 */
#include "help/map_tiles.h"

#include <algorithm>
#include <array>

namespace qv::help {

namespace {

// A row of a tile table. Names starting with "R" belong to the chapter: the flag is "mapC<n>"
// and a scene "sceneC<n>" in front of them; any other scene name stands as it is.
struct TileRow {
    // Names the tile's picture file and is the room number the hint texts quote. It is not an
    // index: chapter three has no tile 6, so tile 7 is element 5 of its list.
    int number;
    int chapters;  // bit n: the tile exists in chapter n
    // The map flag's name without its prefix. Unlike the group's names it is not tested for an
    // "R": resolve puts the chapter prefix in front of whatever stands here.
    const char* room;
    // Grid cell counted from 0 at the sheet's origin, columns to the right and rows downwards. For
    // a tall tile this is the upper cell, and the tables leave the cell below it free.
    int column, row;
    bool tall;
    // The scenes that count as being in this room, close-ups included. Unused places are null, and
    // the saloon's row fills all five, so a longer group needs a larger array.
    std::array<const char*, 5> group;
};

// The shift equals the chapter number, so the values are 2, 4 and 8 and bit 0 stays unused. kBoth
// is 4 | 8 = 12: chapters two and three, not one.
constexpr int kOne = 1 << 1, kTwo = 1 << 2, kThree = 1 << 3, kBoth = kTwo | kThree;

// Tile numbers and the numbers in room names run separately: tile 7 is R15_barnLoft. Saved flags
// and scene names are built from the room names, so renaming one here breaks the match with both.
constexpr TileRow kChapterOne[] = {
    {1, kOne, "R1_driveway", 3, 6, false, {"R1_driveway"}},
    {2, kOne, "R2_frontPorch", 3, 4, true, {"R2_frontPorch", "R2b_note"}},
    {3, kOne, "R3_sidePath", 4, 5, false, {"R3_sidePath", "R3b_trunk"}},
    {4, kOne, "R4_coopDoor", 5, 4, false, {"R4_coopDoor"}},
    {5, kOne, "R5_barnDoor", 5, 6, false, {"R5_barnDoor"}},
    {6, kOne, "R4b_insideCoop", 6, 4, false, {"R4b_insideCoop", "R4c_coopNest"}},
    {7, kOne, "R15_barnLoft", 6, 6, false, {"R15_barnLoft", "R15b_woodCrate"}},
    {8, kOne, "R6_foyer", 3, 2, true, {"R6_foyer", "R6b_keypad", "R6c_clock"}},
    {9, kOne, "R8_hallway", 2, 3, false, {"R8_hallway"}},
    {10, kOne, "R7_kitchen", 3, 1, false, {"R7_kitchen"}},
    {11, kOne, "R10_office", 4, 3, false, {"R10_office", "R10b_machine", "R10c_safe", "R10e_closet"}},
    {12, kOne, "R12_bedroom1", 1, 3, false, {"R12_bedroom1", "R12b_zorvekPic"}},
    {13, kOne, "R13_library", 1, 2, false, {"R13_library", "R13b_bookShelf", "R13c_doorPuzzle", "R13d_chinesePuzzle"}},
    {14, kOne, "R14_bedroom2", 2, 2, false, {"R14_bedroom2"}},
    {15, kOne, "R16_bathroom", 2, 0, false, {"R16_bathroom"}},
    {16, kOne, "R9_diningRoom", 4, 1, false, {"R9_diningRoom"}},
    {17, kOne, "R17_secretRoom", 0, 1, false, {"R17_secretRoom"}},
};

// One table serves both chapters, which differ in two rows: tile 6 is chapter two's alone and tile
// 26 chapter three's alone, so each gets 40 of the 41. Names such as "scene_pedestalRed" are the
// same in both chapters. Tile 26 spells out its "sceneC3" names, which start with "s" and so pass
// through unchanged, but its room still gets the "mapC3" prefix.
constexpr TileRow kChaptersTwoAndThree[] = {
    {1, kBoth, "R13_study", 2, 10, false, {"R13_study", "R13b_machine", "R13b_machineBroke"}},
    {2, kBoth, "R1_frontPorch", 3, 9, false, {"R1_frontPorch", "R1b_frontDoor", "R1c_sideDoor"}},
    {3, kBoth, "R7_livingRoom", 2, 8, true, {"R7_livingRoom"}},
    {4, kBoth, "R3_kitchen", 1, 9, false, {"R3_kitchen"}},
    {5, kBoth, "R4_backPorch", 1, 10, false, {"R4_backPorch", "scene_pedestalOrange"}},
    {6, kTwo, "R5_cellar", 0, 10, false, {"R5_cellar", "R5b_iceBlock"}},
    {7, kBoth, "R2_diningRoom", 1, 8, false, {"R2_diningRoom", "R2b_candleProjector"}},
    {8, kBoth, "R6_hallway", 2, 7, false, {"R6_hallway", "R6b_brokenLock"}},
    {9, kBoth, "R8_bedroom1", 1, 7, false, {"R8_bedroom1", "R8b_musicBox"}},
    {10, kBoth, "R9_bathroom", 1, 6, false, {"R9_bathroom", "R9b_bathroomSink", "R9c_bathroomPipes"}},
    {11, kBoth, "R10_bedroom2", 2, 6, false, {"R10_bedroom2", "R10b_scrollDrawer", "R10c_book"}},
    {12, kBoth, "R11_pathFork1", 4, 7, true, {"R11_pathFork1"}},
    {13, kBoth, "R12_pathToWarehouse1", 4, 6, false, {"R12_pathToWarehouse1", "R12b_can"}},
    {14, kBoth, "R14_warehouseDoor", 3, 5, false, {"R14_warehouseDoor", "scene_pedestalGreen"}},
    {15, kBoth, "R15_warehouseJustIn", 2, 4, false, {"R15_warehouseJustIn"}},
    {16, kBoth, "R19_warehouseWorkArea", 2, 3, false, {"R19_warehouseWorkArea", "R19b_fileCab"}},
    {17, kBoth, "R16_warehouse2Doors", 1, 3, false, {"R16_warehouse2Doors", "R16b_transistor", "R16c_orbDoor"}},
    {18, kBoth, "R17_warehouseRm1", 0, 3, false, {"R17_warehouseRm1", "scene_pedestalYellow"}},
    {19, kBoth, "R18_warehouseRm2", 0, 2, false, {"R18_warehouseRm2", "R18b_binaryMachine"}},
    {20, kBoth, "R20_pathFork2", 5, 8, false, {"R20_pathFork2"}},
    {21, kBoth, "R21_pathToTown1", 6, 7, false, {"R21_pathToTown1"}},
    {22, kBoth, "R22_pathToTown2", 6, 6, false, {"R22_pathToTown2", "scene_pedestalPurple"}},
    {23, kBoth, "R23_pathToTown3", 6, 5, false, {"R23_pathToTown3"}},
    {24, kBoth, "R24_town1", 6, 4, false, {"R24_town1", "R24b_saloonDoor", "R24c_metalShopDoor"}},
    {25, kBoth, "R36_saloon", 5, 4, false,
     {"R36_saloon", "R36b_piano", "R36c_pianoScroll", "R36d_pianoCrank", "R36e_pianoDrawer"}},
    {26, kThree, "R37_behindSaloon", 4, 4, false, {"sceneC3R37_behindSaloon", "sceneC3R37b_potLid"}},
    {27, kBoth, "R31_metalShop", 7, 4, false, {"R31_metalShop"}},
    {28, kBoth, "R25_town2", 6, 3, false,
     {"R25_town2", "R25b_GeneralStoreDoor", "R25b_GeneralStorePuzzle", "R25c_MeatMarketDoor",
      "R25c_MeatMarketPuzzle"}},
    {29, kBoth, "R35_generalStore", 5, 3, false, {"R35_generalStore", "R35b_generalStoreBox"}},
    {30, kBoth, "R32_meatMarket", 7, 3, false, {"R32_meatMarket", "scene_pedestalBlue"}},
    {31, kBoth, "R26_town3", 6, 2, false,
     {"R26_town3", "R26b_toolShopDoor", "R26b_toolShopPuzzle", "R26c_undertakerDoor"}},
    {32, kBoth, "R34_toolShop", 5, 2, false, {"R34_toolShop"}},
    {33, kBoth, "R33_undertaker", 7, 2, false, {"R33_undertaker", "R33b_book"}},
    {34, kBoth, "R27_fieldTower1", 6, 1, false, {"R27_fieldTower1"}},
    {35, kBoth, "R28_fieldTower2", 5, 0, false, {"R28_fieldTower2"}},
    {36, kBoth, "R29_fieldTowerDoor", 4, 0, false, {"R29_fieldTowerDoor"}},
    {37, kBoth, "R30_UnderTower", 3, 0, false, {"R30_UnderTower", "R30b_box"}},
    {38, kBoth, "R38_pathToCave1", 5, 9, false, {"R38_pathToCave1"}},
    {39, kBoth, "R39_pathToCave2", 6, 10, false, {"R39_pathToCave2", "scene_pedestalRed"}},
    {40, kBoth, "R40_caveEntrance", 7, 10, false, {"R40_caveEntrance"}},
    {41, kBoth, "R41_inCave", 7, 9, false, {"R41_inCave"}},
};

std::string chapterName(const char* prefix, int chapter, const char* rest) {
    return std::string(prefix) + std::to_string(chapter) + rest;
}

// Taking the array by reference lets N follow the table, so rows can be added without keeping a
// count. The result keeps the table's order.
template <std::size_t N>
std::vector<MapTile> resolve(const TileRow (&rows)[N], int chapter) {
    std::vector<MapTile> tiles;
    for (const TileRow& r : rows) {
        // For chapter 3 the mask is 8: kBoth (12) & 8 is 8 and the row stays, kTwo (4) & 8 is 0
        // and it is skipped.
        if ((r.chapters & (1 << chapter)) == 0) continue;
        MapTile t{r.number, chapterName("mapC", chapter, r.room), r.column, r.row, r.tall, {}};
        // In chapter 2 "R13_study" becomes "sceneC2R13_study", while "scene_pedestalGreen" is
        // copied as it is. The null test must come before name[0] is read, as short groups end in
        // nulls.
        for (const char* name : r.group)
            if (name) t.group.push_back(name[0] == 'R' ? chapterName("sceneC", chapter, name) : std::string(name));
        tiles.push_back(std::move(t));
    }
    return tiles;
}

}  // namespace

// The last two numbers agree with the tables' cells: columns 0 to 6 and rows 0 to 6 for chapter
// one, columns 0 to 7 and rows 0 to 10 for the others. A tile put outside them needs a new sheet
// size here.
MapSheet sheetFor(int chapter) {
    if (chapter == 1) return {1056, 768, {96, 64}, 7, 7};
    return {1024, 1024, {32, 28}, 8, 11};
}

// An unknown chapter gets no tiles, though sheetFor still gives it the larger sheet; the marker
// then falls back to the home point.
std::vector<MapTile> tilesFor(int chapter) {
    if (chapter == 1) return resolve(kChapterOne, 1);
    if (chapter == 2 || chapter == 3) return resolve(kChaptersTwoAndThree, chapter);
    return {};
}

std::string tileFolder(int chapter) { return chapter == 1 ? "images/map/" : "images" + std::to_string(chapter) + "/map/"; }

// Frames count from 1, so a caller looping from 0 passes k + 1.
std::string markerPicture(int frame) { return "images/map/dot/Marker Animation2_" + std::to_string(frame) + ".png"; }

Point tilePosition(const MapSheet& sheet, const MapTile& tile) {
    return {sheet.origin.x + kCellStepX * tile.column, sheet.origin.y + kCellStepY * tile.row};
}

double tileHeight(const MapTile& tile) { return tile.tall ? kTallTileHeight : kTileHeight; }

// Centres the marker across the tile. On a tall tile it sits half a normal tile's height above the
// bottom edge, in the lower part and not at the middle.
Point markerPoint(const MapSheet& sheet, const MapTile& tile) {
    const Point at = tilePosition(sheet, tile);
    return {at.x + kTileWidth / 2, at.y + (tile.tall ? kTallTileHeight - kTileHeight / 2 : kTileHeight / 2)};
}

// Where the marker goes when no tile owns the resume scene: (360, 280) on chapter one's sheet of
// 1056 by 768, (344, 408) on the 1024 by 1024 one.
Point homeMarkerPoint(const MapSheet& sheet) { return {sheet.width / 2 - 168, sheet.height / 2 - 104}; }

// The number 1 alone counts as visited; any other number, or a value that is not a number, leaves
// the tile hidden.
bool visited(const Value& flag) { return flag.isNumber() && flag == Value(1); }

// The first tile listing the scene wins, by exact name with the chapter prefix included. The
// pointer refers into the caller's vector, so it is good only while that vector lives unchanged;
// null means no tile has the scene.
const MapTile* currentTile(const std::vector<MapTile>& tiles, std::string_view resumeScene) {
    for (const MapTile& t : tiles)
        if (std::find(t.group.begin(), t.group.end(), resumeScene) != t.group.end()) return &t;
    return nullptr;
}

// The tile's visited flag plays no part, so the marker can stand where the tile itself is hidden.
Point markerFor(const MapSheet& sheet, const std::vector<MapTile>& tiles, std::string_view resumeScene) {
    const MapTile* tile = currentTile(tiles, resumeScene);
    return tile ? markerPoint(sheet, *tile) : homeMarkerPoint(sheet);
}

// Keeps the background covering the screen: 0 is its left or top edge against the screen's, and
// the negative bound its far edge. With a sheet 100 points wider than the content, x stays between
// -100 and 0. The sheet must be at least as large as the content both ways, since std::clamp needs
// its low bound no greater than its high one.
Point clampView(const MapSheet& sheet, Point view) {
    return {std::clamp(view.x, kContentWidth - sheet.width, 0.0), std::clamp(view.y, kContentHeight - sheet.height, 0.0)};
}

// The marker shows on the screen at view + marker, so centre minus marker puts it in the middle.
// Near an edge of the sheet the clamp wins and the marker stands off centre.
Point firstView(const MapSheet& sheet, Point marker) {
    return clampView(sheet, {kContentWidth / 2 - marker.x, kContentHeight / 2 - marker.y});
}

}  // namespace qv::help
