/*
 * Starts and stops the run, and carries the music, the volumes and the way back between scenes.
 * startGame brings the modules up in a numbered order, ending with the main menu and analytics;
 * stopGame takes down listeners, timers, objects and shared variables. The music hangs on
 * MusicNowPlaying: musicTransition sets it, and musicStart reads it when the wait is over. The
 * functions that act on the game reach it as a parameter or through Game::current(), which stops
 * the run when there is no game.
 */
#include "shell/main.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "shell/bag.h"
#include "shell/captions.h"
#include "shell/config.h"
#include "shell/database.h"
#include "shell/fog.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/loading.h"
#include "shell/notepad.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "shell/volume.h"

namespace qv {

GlobalsTable Globals;
// The track wanted, which during the wait in musicTransition is not yet the one playing. As it
// begins as "menu", musicTransition("menu") returns at once after start-up; the first music needs
// a direct musicStart.
std::string MusicNowPlaying = "menu";

namespace {

constexpr double kMusicFadeMs = 1000;
// Counted from the same moment as the fade and 500 ms longer, so the old track has faded out
// before the next one starts on the same channel.
constexpr double kMusicStartMs = 1500;
// Effect volumes go to these channels.
constexpr int kFirstEffectChannel = 2, kLastEffectChannel = 15;

struct Track {
    const char* name;
    const char* file;
};
constexpr Track kTracks[] = {
    {"menu", "audio/music/MonsterFactory.mp3"},      {"chapter1", "audio/music/InfinityIsNeverEnough.mp3"},
    {"chapter2", "audio/music/ArabianThief.mp3"},    {"chapter3", "audio/music/TheVoid.mp3"},
    {"ending", "audio/music/LandOfWonder.mp3"},
};

// Ordered by transition code, which counts from 1: code 3 is index 2, upStairs.wav.
constexpr const char* kTransitionSounds[6] = {
    "audio/sounds/walk_snow_clip.wav", "audio/sounds/insideWalk.wav", "audio/sounds/upStairs.wav",
    "audio/sounds/downStairs.wav",     "audio/sounds/climbRope.wav",  "audio/sounds/lockedDoor.wav",
};

double storedVolume(const char* key) { return channelVolume(myData.get(key)); }

// Sends a suspended game to the resume scene, except in the simulator. Game::current() needs a
// running game, so stopGame has to remove this listener.
void onSystemEvent(SystemEvent e) {
    if (e != SystemEvent::Suspend) return;
    Game& game = Game::current();
    if (game.platform.device().environment == "simulator") return;
    game.engine.scenes().change(kSceneResume, Effect::CrossFade, Globals.transitionSpeed);
}

void startAnalytics(Game& game) {
    const auto& dataDir = game.platform.dataDir();
    const std::string gameKey = setting(dataDir, "analytics_game_key");
    const std::string secretKey = setting(dataDir, "analytics_secret_key");
    // One missing key is enough to keep the client off.
    if (gameKey.empty() || secretKey.empty()) {
        console("analytics: no keys set, the client stays off");
        return;
    }
    game.platform.analytics().start(gameKey, secretKey, Globals.GameName + " " + Globals.androidAppStore);
}

}  // namespace

std::string musicFile(const std::string& track) {
    for (const Track& t : kTracks)
        if (track == t.name) return t.file;
    // For an unknown track musicStart returns before it plays anything, so after a musicTransition
    // to such a name the music fades out and no new track follows.
    return {};
}

std::string transitionSoundFile(int code) { return code >= 1 && code <= 6 ? kTransitionSounds[code - 1] : ""; }

void musicStart() {
    Game& game = Game::current();
    const std::string file = musicFile(MusicNowPlaying);
    if (file.empty()) return;
    Sound music = game.audio.loadStream(file);
    // Done before play, so that the track starts at the stored level.
    setMyVolume();
    game.audio.play(music, {Audio::kMusicChannel, -1});
}

void musicTransition(const std::string& track) {
    if (track == MusicNowPlaying) return;
    Game& game = Game::current();
    // Set before the timer is made: musicStart takes no argument and finds the track here when it
    // fires.
    MusicNowPlaying = track;
    game.audio.fadeOut(Channel{Audio::kMusicChannel}, kMusicFadeMs);
    // Never cancelled: two changes within the wait give two starts, both of the latest track.
    game.engine.after(kMusicStartMs, musicStart);
}

// Copies the two stored volumes to the channels, one for music and one for the effect channels 2
// to 15. Nothing here watches the stored values, so a change to either is heard after the next
// call.
void setMyVolume() {
    Audio& audio = Game::current().audio;
    audio.setVolume(Channel{Audio::kMusicChannel}, storedVolume(kKeyVolumeMusic));
    const double fx = storedVolume(kKeyVolumeFX);
    for (int c = kFirstEffectChannel; c <= kLastEffectChannel; ++c) audio.setVolume(Channel{c}, fx);
}

void transitionsound(int code) {
    // Keeps the index within the six loaded sounds: code 0 or 7 plays nothing.
    if (code < 1 || code > 6) return;
    Game& game = Game::current();
    game.audio.play(game.main.transitionSounds[static_cast<std::size_t>(code - 1)]);
}

void logMeIntoGameCenter() {
    // The desktop's game service refuses unless a test opened it; the answer comes at once.
    Game::current().platform.gameService().signIn([](bool signedIn) { Globals.loggedIntoGC = signedIn; });
}

void SendNotificationHome(int chapter) { (void)chapter; }

void startGame(Game& game) {
    // Clears what an earlier game in the same process left, so it must come before the lines that
    // fill fields of Globals.
    Globals = GlobalsTable{};                                       // 1
    Globals.androidAppStore = game.platform.device().targetStore;
    Globals.iOSAppId = setting(game.platform.dataDir(), "ios_app_id");
    loadTimers();                                                   // 2
    game.audio.reserveChannels(1);                                  // 3
    loadDatabase(game);                                             // 4
    // The volume defaults go in before setMyVolume reads them in step 14, and the language default
    // before the main menu is asked for.
    myData.setDefault(kKeyVolumeMusic, 2);                          // 5
    myData.save();
    myData.setDefault(kKeyVolumeFX, 8);
    myData.save();
    myData.setDefault(kKeyLanguage, "english");
    myData.save();
    loadLanguage(game.assets.root());                               // 6
    // What the pictures show, for the placeholders of those that are missing.
    game.assets.setPlaceholderLooks(captionLooks(CaptionTable::load(game.assets.root())));
    loadForeground(game);                                           // 7
    loadNotepad(game);                                              // 8
    loadBag(game);                                                  // 9
    game.audio.reserveChannels(2);                                  // 10
    game.platform.setIdleTimer(false);                              // 11
    myData.setDefault("playedForFirstTime", 0);
    myData.save();
    loadFog(game);                                                  // 12
    loadTextWindow(game);                                           // 13
    setMyVolume();                                                  // 14
    // This variable is not part of Game and outlives it, so it may still name the last track of an
    // earlier game.
    MusicNowPlaying = "menu";                                       // 15
    for (int code = 1; code <= 6; ++code)
        game.main.transitionSounds[static_cast<std::size_t>(code - 1)] = game.audio.loadSound(transitionSoundFile(code));
    Globals.loggedIntoGC = false;                                   // 16
    // The desktop has no game service; a test run may let the stand-in sign in.
    if (setting(game.platform.dataDir(), "game_service_sign_in") == "allow")
        game.platform.gameService().allowSignIn(true);
    // The handle is kept because stopGame needs it to remove the listener.
    game.main.systemListener = game.platform.onSystemEvent(onSystemEvent);  // 17
    // Gives goBackToResumeScene and the resume scene a stored name to work with before the player
    // has reached a scene.
    myData.setDefault(kKeyCurrentScene, "sceneStoryElement1");      // 18
    myData.save();
    // Asked for after the HUD, notepad, bag, fog and info line are loaded, since scenes use them
    // without testing for them.
    game.engine.scenes().change(kSceneMainMenu);                    // 19
    startAnalytics(game);                                           // 20
}

void removePreviousScene() {
    SceneManager& scenes = Game::current().engine.scenes();
    const std::string previous = scenes.previous();
    // Without a previous scene the name is empty and there is nothing to remove.
    if (!previous.empty()) scenes.remove(previous);
}

bool goBackToResumeScene(Effect effect, double ms, const std::string& fallback) {
    SceneManager& scenes = Game::current().engine.scenes();
    const Value& stored = myData.get(kKeyCurrentScene);
    const std::string resume = stored.text();
    const std::string named = printableValue(stored);  // from the save file: escaped and cut
    const std::string here = scenes.current();  // a scene cannot go back to itself
    // Tries the stored scene, then the fallback, then the main menu, and stops at the first that
    // change() accepts. With "loading" stored and an empty fallback, the first two are skipped and
    // the main menu is tried; if that is also the current scene, the loop ends without a change.
    for (const std::string& target : {resume, fallback, std::string(kSceneMainMenu)}) {
        // The loading card only goes on to the map or book last asked for, which would lead
        // straight back here: it is no place to resume.
        if (target.empty() || target == here || target == kSceneLoading || !scenes.change(target, effect, ms))
            continue;
        // Reached after a successful change, so the line is written when the player lands
        // somewhere other than the stored scene.
        if (target != resume)
            console("way back: the resume scene " + named + " cannot be shown; going to \"" + target +
                    "\" instead");
        return true;
    }
    console("way back: no scene to go back to from \"" + here + "\" (resume scene " + named +
            "); staying, with the home button and the backpack shown");
    // The current scene stays up, so its controls are put back here. Loading::onEnter ignores the
    // result and relies on this.
    fingerPush("clear");
    makeHomeButton("yes");
    invisibleBackpack(false);
    return false;
}

// ~Game calls this before it clears the running game, so code reached from here can still use
// Game::current().
void stopGame(Game& game) {
    game.assets.setPlaceholderLooks(nullptr);  // they read this game's store
    game.platform.removeSystemListener(game.main.systemListener);
    game.platform.removeSystemListener(game.main.exitListener);
    // Nothing of the shell may run after the game it acts on: its timers and the atmosphere
    // tick stop, and its objects go, which ends their tweens silently.
    game.engine.releaseOwner(kRunWide);
    for (auto& outline : game.infoLine.outlines) outline.removeAndForget();
    game.infoLine.main.removeAndForget();
    game.foreground.hud.removeAndForget();
    game.foreground.bolts.removeAndForget();
    game.fog.flash.removeAndForget();
    game.fog.ghost.removeAndForget();
    game.fog.emitterLayer.removeAndForget();
    game.bag.groupBackpack.removeAndForget();
    game.notepad.groupNotepad.removeAndForget();
    game.notepad.groupDraw.removeAndForget();
    // Drops the pointer to the particle system, after which AttachFog and AttachSnow return
    // without effect.
    FXLibrary.Release();
    // From here on the variables lie outside Game and would not go with it; they are emptied so
    // that a later game does not find timers, callbacks or a sound of this one.
    transitionStash.clear();
    animationTimer = {};
    animationTimer2 = {};
    StepTimer = {};
    cluetimer = {};
    wronglighttimer = {};
    drawerAnimate = nullptr;
    pipeAnimation = nullptr;
    cornAnimation = nullptr;
    soundItemSelect.reset();
}

}  // namespace qv
