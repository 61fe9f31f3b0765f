/*
 * Serves the game's requests to the machine: a data folder, a folder lock, web and store
 * addresses, mail, device facts and system events. Little of this reaches the system directly:
 * many calls just leave a short line in log_, mail becomes a numbered text file, and links, the
 * screen saver and renderer facts go through callbacks that may be unset. raise() passes an event
 * to the listeners and opens a new analytics session on resume. FolderLock works apart from the
 * rest, sharing one table of held locks across the whole process.
 */
#include "engine/core/platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

#include "engine/core/log.h"

namespace qv {

namespace {

// The names SDL_GetPlatform gives, so headless runs report what a window run would.
const char* buildPlatformName() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "Mac OS X";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__FreeBSD__)
    return "FreeBSD";
#else
    return "Unknown";
#endif
}

std::string systemVersion() {
#if defined(__unix__) || defined(__APPLE__)
    utsname u{};
    if (uname(&u) == 0) return u.release;
#endif
    return "unknown";
}

bool isLowerHex(const std::string& s, std::size_t length) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Only addresses a browser or mail program handles; no file paths, no controls, no blanks.
bool acceptableUrl(const std::string& url) {
    const bool scheme = startsWith(url, "https://") || startsWith(url, "http://") || startsWith(url, "mailto:");
    return scheme && std::none_of(url.begin(), url.end(), [](char c) {
               // Without the cast a signed char of 0x80 or more would be negative and count as a
               // control; this way UTF-8 bytes pass.
               const auto u = static_cast<unsigned char>(c);
               return u <= 0x20 || u == 0x7F;
           });
}

// An id goes into an address as data, whatever it holds.
std::string percentEncoded(const std::string& s) {
    // "a b/c" becomes "a%20b%2Fc", so no character of an id can end the path or begin a query.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                           u == '.' || u == '_' || u == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// The page address of the game in one store; empty for a store we know no address for.
std::string storeAddress(const std::string& store, const std::string& id, bool rate) {
    // Only the "apple" address changes with `rate`; elsewhere rating opens the plain page.
    const std::string e = percentEncoded(id);
    if (store == "apple") return "https://apps.apple.com/app/id" + e + (rate ? "?action=write-review" : "");
    if (store == "google") return "https://play.google.com/store/apps/details?id=" + e;
    if (store == "amazon") return "https://www.amazon.com/gp/mas/dl/android?p=" + e;
    if (store == "samsung") return "https://galaxystore.samsung.com/detail/" + e;
    if (store == "nook") return "https://www.barnesandnoble.com/s/" + e;
    return {};
}

// A header line stays one line.
std::string oneLine(std::string s) {
    // A line break in a subject would otherwise begin another header line, or end the header
    // early.
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

const char* eventName(SystemEvent e) {
    switch (e) {
        case SystemEvent::Suspend: return "suspend";
        case SystemEvent::Resume: return "resume";
        case SystemEvent::Exit: return "exit";
    }
    return "?";
}

}  // namespace

// ---------------------------------------------------------------- FolderLock

// One open, locked lock file; closing it releases the lock. Every lock of this process on the
// same file shares one, since a second flock on a new descriptor would refuse us ourselves.
struct FolderLock::Held {
    using Key = std::pair<dev_t, ino_t>;
    int fd;
    // Device and inode number identify the file itself, so two paths to one file find the same
    // lock.
    Key key;

    Held(int f, Key k) : fd(f), key(k) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        // The mutex is not recursive: code that already holds it must not let go of the last
        // reference to a Held. It stays locked until the descriptor is closed, so the table and
        // the lock change together.
        const std::lock_guard<std::mutex> guard(mutex());
        const auto it = ours().find(key);
        if (it != ours().end() && it->second.expired()) ours().erase(it);
        ::close(fd);
    }
    static std::map<Key, std::weak_ptr<Held>>& ours() {
        // Weak, so that the table does not keep a lock held after its last user is gone.
        static std::map<Key, std::weak_ptr<Held>> held;
        return held;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
};

FolderLock::FolderLock(const std::filesystem::path& dir, const std::string& lockFileName) {
    const std::filesystem::path file = dir / lockFileName;
    // O_NOFOLLOW refuses a symbolic link as the lock file. O_CLOEXEC keeps the descriptor out of
    // programs started from here, which would otherwise go on holding the lock after this process
    // closed it.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A read-only folder that has its lock file can still be locked through it.
    if (fd < 0) {
        const int makeError = errno;
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) errno = makeError;  // the file is missing because it could not be made
    }
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        problem_ = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return;
    }
    const Held::Key key{st.st_dev, st.st_ino};
    // Held from the look-up to the new entry, so two threads locking the same file cannot both
    // find no entry and try flock.
    const std::lock_guard<std::mutex> guard(Held::mutex());
    // If the file is already held here, the descriptor just opened served only to find the key.
    // Closing it leaves the lock alone, since a flock belongs to the open that took it.
    if (auto shared = Held::ours()[key].lock()) {
        ::close(fd);
        held_ = std::move(shared);
        state_ = State::Held;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept because close() may change errno. Only EWOULDBLOCK means that someone else holds
        // the file; other errors, such as a file system without locks, give Unlocked.
        const int error = errno;
        ::close(fd);
        state_ = error == EWOULDBLOCK ? State::InUse : State::Unlocked;
        problem_ = error == EWOULDBLOCK ? "another program holds " + file.string()
                                        : "cannot lock " + file.string() + ": " + std::strerror(error);
        return;
    }
    held_ = std::make_shared<Held>(fd, key);
    Held::ours()[key] = held_;
    state_ = State::Held;
}

// ---------------------------------------------------------------- GameService

void GameService::signIn(const std::function<void(bool signedIn)>& answer) {
    signedIn_ = allowSignIn_;
    log_.push_back(signedIn_ ? "sign-in yes" : "sign-in no");
    if (answer) answer(signedIn_);
}

void GameService::reportAchievement(const std::string& id) {
    achieved_.insert(id);
    log_.push_back("achievement " + id);
    console("achievement reported: " + id);
}

void GameService::showAchievements() { log_.push_back("achievements board"); }

// ---------------------------------------------------------------- Analytics

bool Analytics::start(const std::string& gameKey, const std::string& secretKey, const std::string& buildName) {
    // A later call changes nothing, even with other keys or another build name.
    if (on_) return true;  // once per run
    // Needs 32 and 40 lowercase hex digits; a single capital letter already keeps analytics off.
    // The refusal is logged without the keys.
    if (!isLowerHex(gameKey, 32) || !isLowerHex(secretKey, 40)) {
        log_.push_back("analytics off");
        console("analytics off");
        return false;
    }
    on_ = true;
    // The first session is the start itself, so the first resume makes it 2.
    sessions_ = 1;
    buildName_ = buildName;
    log_.push_back("analytics started for " + buildName);
    console("analytics started for " + buildName);
    return true;
}

void Analytics::newSession() {
    if (!on_) return;
    ++sessions_;
    log_.push_back("analytics session " + std::to_string(sessions_));
}

void Analytics::event(const std::string& name) {
    if (!on_) return;
    events_.push_back(name);
    while (events_.size() > kMaxStoredEvents) events_.pop_front();
}

// ---------------------------------------------------------------- Platform

Platform::Platform(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path Platform::defaultDataDir(const std::string& appFolder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / appFolder;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / appFolder;
    return {};
}

bool Platform::prepareDataDir(const std::filesystem::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "no data folder: neither XDG_DATA_HOME nor HOME is set";
        return false;
    }
    std::error_code ec;
    // The return value is false for a folder that already exists, so the error code is tested
    // instead.
    std::filesystem::create_directories(dir, ec);
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    error = "cannot make the data folder " + dir.string() + (ec ? ": " + ec.message() : ": not a folder");
    return false;
}

bool Platform::openUrl(const std::string& url) {
    if (!acceptableUrl(url)) {
        // The address is left out of the log, as it may hold line breaks or other controls.
        log_.push_back("url refused");
        return false;
    }
    log_.push_back("url " + url);
    return urlOpener && urlOpener(url);
}

bool Platform::openStore(const char* kind, const StorePage& page, bool rate) {
    auto address = [&](const std::string& store) {
        // Empty for a store not listed, an empty id or a store without a known address, so the
        // search below goes on. A build for "amazon" whose page has only a "google" id opens the
        // "google" page.
        auto it = page.ids.find(store);
        return it == page.ids.end() || it->second.empty() ? std::string() : storeAddress(store, it->second, rate);
    };
    // The build's own store first, then the supported ones, then any store the game is in.
    std::string url = address(targetStore_);
    for (std::size_t i = 0; url.empty() && i < page.stores.size(); ++i) url = address(page.stores[i]);
    for (const char* store : {"apple", "google", "amazon", "samsung", "nook"}) {
        if (url.empty()) url = address(store);
    }
    if (url.empty()) {
        log_.push_back(std::string(kind) + " none");
        return false;
    }
    log_.push_back(std::string(kind) + " " + url);
    return urlOpener && urlOpener(url);
}

bool Platform::openStorePage(const StorePage& page) { return openStore("store", page, false); }

bool Platform::showRateApp(const StorePage& page) { return openStore("rate", page, true); }

std::filesystem::path Platform::composeMail(const Mail& mail) {
    std::string why;
    if (!prepareDataDir(dataDir_, why)) {
        log_.push_back("mail failed");
        console("the mail could not be written: " + why);
        return {};
    }
    const std::string text =
        "To: " + oneLine(mail.to) + "\nSubject: " + oneLine(mail.subject) + "\n\n" + mail.body + "\n";
    // Numbered names: the subject never picks the path, and earlier mails are never overwritten.
    for (int n = 1; n <= 9999; ++n) {
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), "mail-%04d.txt", n);
        const std::filesystem::path path = dataDir_ / name.data();
        // The "x" makes fopen fail on an existing file, so testing the name and taking it are one
        // step.
        std::FILE* f = std::fopen(path.c_str(), "wx");
        if (!f) {
            // A taken number leads to the next; another failure, such as a folder that cannot be
            // written, would likely meet the next number too, so the loop ends.
            if (std::filesystem::exists(path)) continue;
            break;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // Buffered text may be written out only on closing, so a full disk can show up here; the
        // file is closed even after a short write.
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            break;
        }
        log_.push_back("mail " + path.string());
        console("mail written to " + path.string());
        return path;
    }
    log_.push_back("mail failed");
    console("the mail could not be written in " + dataDir_.string());
    return {};
}

void Platform::vibrate() { log_.push_back("vibrate"); }

void Platform::setIdleTimer(bool enabled) {
    idleTimer_ = enabled;
    log_.push_back(enabled ? "idle timer on" : "idle timer off");
    if (screenSaver) screenSaver(enabled);
}

DeviceFacts Platform::device() const {
    DeviceFacts facts;
    facts.model = "Desktop";
    facts.platformName = buildPlatformName();
    facts.platformVersion = systemVersion();
#if defined(__x86_64__) || defined(_M_X64)
    facts.architecture = "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    facts.architecture = "arm64";
#elif defined(__i386__) || defined(_M_IX86)
    facts.architecture = "x86";
#elif defined(__arm__)
    facts.architecture = "arm";
#else
    facts.architecture = "unknown";
#endif
    facts.targetStore = targetStore_;
    if (rendererFacts) rendererFacts(facts);
    // Set after the callback, so it holds whatever the callback did.
    facts.environment = "device";
    return facts;
}

Platform::ListenerId Platform::onSystemEvent(std::function<void(SystemEvent)> listener) {
    // Ids are counted up and not handed out again, so an old id cannot remove a newer listener.
    const ListenerId id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Platform::removeSystemListener(ListenerId id) {
    for (Listener& l : listeners_)
        if (l.id == id) l.removed = true;
    // While an event is being raised the entry is only marked: erasing it would shift the
    // positions raise() is walking through.
    if (raising_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
}

void Platform::raise(SystemEvent event) {
    log_.push_back(std::string("event ") + eventName(event));
    if (event == SystemEvent::Resume) analytics_.newSession();
    // A listener may raise another event. Only the outermost call brings the count back to 0 and
    // erases the marked entries.
    ++raising_;
    // Listeners added now hear the next event; removed ones are skipped at once.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (listeners_[i].removed || !listeners_[i].fn) continue;
        const auto fn = listeners_[i].fn;  // the list may grow while it runs
        fn(event);
    }
    if (--raising_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
}

}  // namespace qv
