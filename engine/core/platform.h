#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// An exclusive lock on a folder, held through a lock file in it for as long as this lives, so
// that two programs never share the folder. Within one process a second lock on the same
// folder shares the first (runs in one process follow one another, or a test holds two).
class FolderLock {
public:
    enum class State : std::uint8_t {
        Held,      // this process holds the folder
        InUse,     // another process holds it
        Unlocked,  // the lock file cannot be had or locked here (a read-only folder): no lock
    };

    FolderLock() = default;
    // Takes the lock on `dir` through the file `lockFileName` in it (made when missing); what
    // went wrong, when something did, is in problem().
    FolderLock(const std::filesystem::path& dir, const std::string& lockFileName);

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }

private:
    struct Held;
    std::shared_ptr<Held> held_;
    State state_ = State::Unlocked;
    std::string problem_;
};

// What the system tells the game about its life.
enum class SystemEvent : std::uint8_t { Suspend, Resume, Exit };

// Facts about the machine, as a phone would report them.
struct DeviceFacts {
    std::string model;
    std::string platformName;
    std::string platformVersion;
    std::string architecture;
    std::int64_t textureMemoryUsed = 0;  // bytes
    int maxTextureSize = 0;              // pixels along one side
    std::string environment = "device";  // the desktop is a real device, never a simulator
    std::string targetStore;
    double contentScale = 1;  // screen pixels per content point
};

// A store page: the game's id in each store ("apple", "google", "amazon", "nook", "samsung")
// and the stores the build supports, in order of preference.
struct StorePage {
    std::map<std::string, std::string> ids;
    std::vector<std::string> stores;
};

// A mail for the composer.
struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

// The game service stand-in: sign-in and achievements. The desktop has no such service, so
// sign-in fails unless a test or a replay opens the seam.
class GameService {
public:
    explicit GameService(std::vector<std::string>& log) : log_(log) {}

    // Ask to sign in; the answer comes at once.
    void signIn(const std::function<void(bool signedIn)>& answer);
    bool signedIn() const { return signedIn_; }
    // Let sign-in succeed (tests and replays).
    void allowSignIn(bool allowed) { allowSignIn_ = allowed; }
    // Report an achievement as earned.
    void reportAchievement(const std::string& id);
    // Whether an achievement was reported in this run.
    bool achieved(const std::string& id) const { return achieved_.count(id) != 0; }
    // Show the achievements board.
    void showAchievements();

private:
    std::vector<std::string>& log_;
    std::set<std::string> achieved_;
    bool signedIn_ = false;
    bool allowSignIn_ = false;
};

// The analytics stand-in: counts sessions and events here and sends nothing anywhere.
class Analytics {
public:
    // Events kept at most while there is nowhere to send them.
    static constexpr std::size_t kMaxStoredEvents = 500;

    explicit Analytics(std::vector<std::string>& log) : log_(log) {}

    // Turn on with well-formed keys (32 and 40 lower-case hex digits); otherwise stay off.
    // The keys are checked and forgotten, never stored or written out.
    bool start(const std::string& gameKey, const std::string& secretKey, const std::string& buildName);
    bool on() const { return on_; }
    // Begin a new session (the game resumed).
    void newSession();
    // Keep one event, dropping the oldest past the limit.
    void event(const std::string& name);
    std::uint64_t sessions() const { return sessions_; }
    const std::deque<std::string>& storedEvents() const { return events_; }
    const std::string& buildName() const { return buildName_; }

private:
    std::vector<std::string>& log_;
    std::deque<std::string> events_;
    std::string buildName_;
    std::uint64_t sessions_ = 0;
    bool on_ = false;
};

// The phone's services as this desktop stands in for them, one object per run. Every call is
// also written to log() for tests and replays to read.
class Platform {
public:
    using ListenerId = std::uint64_t;

    // The data folder is where mails are written; it need not exist yet.
    explicit Platform(std::filesystem::path dataDir);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // $XDG_DATA_HOME/<appFolder>, else $HOME/.local/share/<appFolder>; empty when neither is set.
    static std::filesystem::path defaultDataDir(const std::string& appFolder);
    // Make the folder (and its parents); false with a reason when it cannot be had.
    static bool prepareDataDir(const std::filesystem::path& dir, std::string& error);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Every call so far, one line each ("url https://...", "vibrate", "mail /path").
    const std::vector<std::string>& log() const { return log_; }

    // Open a web or mail address; false when it is refused or nothing could open it.
    bool openUrl(const std::string& url);
    // Open the store page of the build's store (or the first supported one with an id).
    bool openStorePage(const StorePage& page);
    // Open the store's rate-this-app page, chosen the same way.
    bool showRateApp(const StorePage& page);
    // Write the mail as a text file in the data folder and print where; empty path on failure.
    std::filesystem::path composeMail(const Mail& mail);
    void vibrate();
    // Whether the screen may dim and lock while the game runs.
    void setIdleTimer(bool enabled);
    bool idleTimerEnabled() const { return idleTimer_; }

    // The machine's facts, with what the renderer knows filled in.
    DeviceFacts device() const;
    // The store this build targets ("none" on the desktop).
    void setTargetStore(std::string store) { targetStore_ = std::move(store); }

    GameService& gameService() { return gameService_; }
    Analytics& analytics() { return analytics_; }

    // Listen for suspend, resume and exit; the handle removes the listener.
    ListenerId onSystemEvent(std::function<void(SystemEvent)> listener);
    void removeSystemListener(ListenerId id);
    // Deliver a system event to every listener (a resume also starts a new analytics session).
    void raise(SystemEvent event);

    // Filled in by the window; empty in headless runs.
    std::function<bool(const std::string& url)> urlOpener;
    std::function<void(bool enabled)> screenSaver;
    std::function<void(DeviceFacts&)> rendererFacts;

private:
    struct Listener {
        ListenerId id;
        std::function<void(SystemEvent)> fn;
        bool removed = false;
    };
    bool openStore(const char* kind, const StorePage& page, bool rate);

    std::filesystem::path dataDir_;
    std::vector<std::string> log_;
    GameService gameService_{log_};
    Analytics analytics_{log_};
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;
    int raising_ = 0;
    std::string targetStore_ = "none";
    bool idleTimer_ = true;
};

}  // namespace qv
