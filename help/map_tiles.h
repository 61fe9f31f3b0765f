#pragma once

// The chapter maps' data and their pure rules: which tile lies where on which background, which
// visited flag shows it, which resume scenes put the you-are-here marker on it, and where the
// first view stands. No SDL, no game state: the map scene feeds it the saved values.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/value.h"

namespace qv::help {

// A map's background and grid, in points.
struct MapSheet {
    double width = 0, height = 0;
    Point origin;  // top-left corner of the cell in column 0, row 0
    int columns = 0, rows = 0;
};

inline constexpr double kCellStepX = 120, kCellStepY = 88;
inline constexpr double kTileWidth = 144, kTileHeight = 112, kTallTileHeight = 200;
inline constexpr double kMarkerSize = 40;
inline constexpr int kMarkerFrames = 14;
inline constexpr double kMarkerStepMs = 100;

// One tile as a chapter has it: names already formed with the chapter's digit.
struct MapTile {
    int number = 0;
    std::string flag;  // the visited flag that shows it
    int column = 0, row = 0;
    bool tall = false;  // covers its cell and the one below
    std::vector<std::string> group;  // resume scenes that mark this tile
};

// The sheet of chapter 1, 2 or 3 (chapters 2 and 3 share one).
MapSheet sheetFor(int chapter);
// The tiles of chapter 1, 2 or 3, in ascending number; none for another chapter.
std::vector<MapTile> tilesFor(int chapter);
// The folder of a chapter's tile pictures: "images/map/", "images2/map/", "images3/map/".
std::string tileFolder(int chapter);
// The marker pictures, frame 1 to 14.
std::string markerPicture(int frame);

// Where a tile's top-left corner lies on its sheet.
Point tilePosition(const MapSheet& sheet, const MapTile& tile);
double tileHeight(const MapTile& tile);
// The marker point of a tile: its centre, or the centre of a tall tile's lower cell.
Point markerPoint(const MapSheet& sheet, const MapTile& tile);
// The marker point when no group holds the resume scene: no tile's centre.
Point homeMarkerPoint(const MapSheet& sheet);

// A tile shows exactly while its flag reads the number 1 (a text "1" does not).
bool visited(const Value& flag);
// The first tile, in ascending number, whose group holds the scene; null for none.
const MapTile* currentTile(const std::vector<MapTile>& tiles, std::string_view resumeScene);
// The marker point of the resume scene on a sheet.
Point markerFor(const MapSheet& sheet, const std::vector<MapTile>& tiles, std::string_view resumeScene);

// The background's top-left corner kept so that it covers the whole 480 x 320 screen.
Point clampView(const MapSheet& sheet, Point view);
// The first view: the marker at the screen centre, clamped.
Point firstView(const MapSheet& sheet, Point marker);

}  // namespace qv::help
