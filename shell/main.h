#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/audio.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"

namespace qv {

class Game;

// Run-wide settings and flags; made afresh at every start-up and never saved.
struct GlobalsTable {
    std::string GameName = "Quorvane 1.1.5";  // title and version
    std::string androidAppStore;              // the store this build targets
    std::string iOSAppId;                     // the game's App Store id (a setting)
    std::string nookAppEAN;                   // the game's Nook id (unset in this build)
    double transitionSpeed = 500;             // ms of the usual cross-fade
    int fogOn = 0;                            // atmosphere level 0 to 9
    int GhostsOn = 0;                         // 1 lets ghosts appear
    int parallaxOn = 1;                       // 1: the main menu plays its long intro
    double sparkleX = 240, sparkleY = 160;    // centre of the achievement sparkle
    bool loggedIntoGC = false;                // signed in to the game service
    std::string loadNext;                     // where the loading screen goes on to
    std::string particleImagesPath;           // folder of the fog and snow pictures
};

// The run-wide table.
extern GlobalsTable Globals;
// The music track playing: "menu", "chapter1", "chapter2", "chapter3" or "ending".
extern std::string MusicNowPlaying;

// Scene names the shell itself goes to.
inline constexpr const char* kSceneMainMenu = "sceneMainMenuParallax";
inline constexpr const char* kSceneResume = "sceneResumeFromSuspend";

// Save keys of the options, kept through a reset.
inline constexpr const char* kKeyVolumeMusic = "options_volumeMusic";
inline constexpr const char* kKeyVolumeFX = "options_volumeFX";
inline constexpr const char* kKeyLanguage = "options_setLanguage";
// The scene Continue and the close buttons go back to.
inline constexpr const char* kKeyCurrentScene = "main_currentScene";
// 0 before the game began, then the chapter being played.
inline constexpr const char* kKeyCurrentChapter = "currentChapter";

// The music file of a track name, or "" for a name that is none.
std::string musicFile(const std::string& track);
// The transition sound file of a code 1 to 6, or "".
std::string transitionSoundFile(int code);

// Start the track named by MusicNowPlaying on channel 1, looping, at the music volume.
void musicStart();
// Fade the music out over 1000 ms and start `track` 1500 ms after the call; nothing if it plays.
void musicTransition(const std::string& track);
// Apply the stored volumes: music to channel 1, effects to channels 2 to 15.
void setMyVolume();
// Play the walking sound of a code (1 snow, 2 indoors, 3 up, 4 down, 5 rope, 6 locked door).
void transitionsound(int code);
// Try the game-service sign-in; the answer sets Globals.loggedIntoGC.
void logMeIntoGameCenter();
// Told when a chapter ends; does nothing.
void SendNotificationHome(int chapter);

// The first step of every enter hook: remove the scene that was left, if there is one.
void removePreviousScene();

// The one way back to the resume scene ("main_currentScene"), for every screen that returns
// there (the cryptex, the loading card, the maps, the hint books, Continue). A resume scene that
// is empty, unknown, refused or the scene showing gives way to `fallback`, else to the main
// menu, and the console says so. When none of them can be shown the player stays where they
// are with the home button and the backpack shown again, so no screen is left without a way
// out. True when a change was accepted.
bool goBackToResumeScene(Effect effect, double ms, const std::string& fallback = {});

// What start-up keeps for the run.
struct MainState {
    std::array<Sound, 6> transitionSounds;  // codes 1 to 6
    Platform::ListenerId systemListener = 0;  // suspend to the resume card
    Platform::ListenerId exitListener = 0;    // exit closes the database
};

// The start-up sequence, in its fixed order.
void startGame(Game& game);
// Undo what start-up registered outside the game (listeners), at the end of the run.
void stopGame(Game& game);

}  // namespace qv
