#pragma once

namespace qv {

class Engine;
class Assets;
class Audio;
class Platform;
class Record;
class Database;

// What one run of the game stands on: the engine, the asset tree, the sound, the platform's
// stand-ins, the save record and the game database. The app owns them; the game borrows them.
struct Services {
    Engine& engine;
    Assets& assets;
    Audio& audio;
    Platform& platform;
    Record& record;
    Database& database;
};

}  // namespace qv
