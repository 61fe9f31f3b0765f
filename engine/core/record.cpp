#include "engine/core/record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/aside.h"
#include "engine/core/file_events.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace qv {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string errnoText() { return std::strerror(errno); }

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// A save's temporary is "<file>.tmp-" and this many letters or digits.
constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempTagLength = 6;
constexpr std::string_view kTagLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string randomTag() {
    static std::mt19937 pick{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    std::uniform_int_distribution<std::size_t> letter(0, kTagLetters.size() - 1);
    std::string tag(kTempTagLength, ' ');
    for (char& c : tag) c = kTagLetters[letter(pick)];
    return tag;
}

// A name of ours: the fixed "<file>.tmp" of earlier builds, or "<file>.tmp-" and a tag.
bool isOurTemporary(const std::string& name, const std::string& fileName) {
    if (name == fileName + ".tmp") return true;
    const std::string prefix = fileName + std::string(kTempInfix);
    return name.size() == prefix.size() + kTempTagLength && name.starts_with(prefix) &&
           name.find_first_not_of(kTagLetters, prefix.size()) == std::string::npos;
}

// Makes a fresh temporary beside the file, exclusively and not through a link, so a stale
// file, folder or link of that name never blocks a save or is written through.
int createTemporary(const fs::path& file, fs::path& tmp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = withSuffix(file, std::string(kTempInfix) + randomTag());
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Runs one step of reading or writing, unless an injected fault fails it first (errno set).
template <class Call>
bool attempt(int injectedErrno, Call&& call) {
    if (injectedErrno != 0) {
        errno = injectedErrno;
        return false;
    }
    return call();
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string serialize(const std::map<std::string, Value, std::less<>>& values) {
    json obj = json::object();
    for (const auto& [key, v] : values) {
        switch (v.type()) {
            case Value::Type::Whole: obj[key] = *v.whole(); break;
            case Value::Type::Fraction: obj[key] = *v.number(); break;
            case Value::Type::Text: obj[key] = v.text(); break;
            case Value::Type::None: break;
        }
    }
    // Bad UTF-8 becomes U+FFFD rather than failing the whole save.
    std::string text = obj.dump(1, '\t', false, json::error_handler_t::replace);
    text += '\n';
    return text;
}

// The value a JSON item stands for, or no value when the record cannot hold it.
Value fromJson(const json& j) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return {};
        return Value(static_cast<long long>(u));
    }
    if (j.is_number_integer()) return Value(static_cast<long long>(j.get<std::int64_t>()));
    if (j.is_number_float()) {
        const double d = j.get<double>();
        return std::isfinite(d) ? Value(d) : Value();
    }
    if (j.is_string()) return Value(j.get<std::string>());
    return {};
}

}  // namespace

Record::Record(fs::path file, FaultInjector faults) : file_(std::move(file)), faults_(std::move(faults)) {
    if (file_.empty()) return;
    removeStaleTemporaries();
    try {
        load();
    } catch (const std::exception& e) {
        moveAside(e.what());
    }
}

void Record::removeStaleTemporaries() const {
    const std::string fileName = file_.filename().string();
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folderOf(file_), ec), end; !ec && it != end; it.increment(ec)) {
        // Only files and links: a folder of that name is not ours to empty, and blocks nothing.
        if (!isOurTemporary(it->path().filename().string(), fileName) || it->is_directory(ec)) continue;
        file_events::before();
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        console("record: removed " + std::to_string(removed) + " temporary file(s) of an unfinished save of " +
                file_.string());
}

std::string Record::readFile(std::string& text) const {
    // Looked at before it is opened: opening a pipe would wait and a device may never end.
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) return errno == ENOENT ? "it is a link to nothing" : "cannot look at it: " + errnoText();
    if (!S_ISREG(st.st_mode)) return std::string("it is ") + kindOf(st.st_mode);
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return tooLarge;

    // Non-blocking, in case it was swapped for a pipe since; checked again once open.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return "cannot open it: " + errnoText();
    std::string problem;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) problem = "it changed while being opened";
    text.clear();
    char buffer[1 << 16];
    while (problem.empty()) {
        ssize_t n = 0;
        if (!attempt(fault(FileStep::Read), [&] { return (n = ::read(fd, buffer, sizeof buffer)) >= 0; })) {
            if (errno == EINTR) continue;
            problem = "cannot read it: " + errnoText();
        }
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxFileBytes) problem = tooLarge;  // it grew after the look
    }
    ::close(fd);
    return problem;
}

void Record::load() {
    struct stat st {};
    if (::lstat(file_.c_str(), &st) != 0 && errno == ENOENT) return;  // a first launch

    std::string text;
    const std::string problem = readFile(text);
    if (!problem.empty()) return moveAside(problem);

    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return moveAside("not JSON");
    if (!doc.is_object()) return moveAside("not a JSON object");

    // A value of a kind the record cannot hold loses only its own key; the file as it was is
    // kept beside the record, so nothing is lost when the next save rewrites it.
    std::map<std::string, Value, std::less<>> loaded;
    std::string skipped;
    for (const auto& [key, item] : doc.items()) {
        Value v = fromJson(item);
        if (v.none()) {
            skipped += (skipped.empty() ? "\"" : ", \"") + key + "\"";
            continue;
        }
        loaded.emplace(key, std::move(v));
    }
    values_ = std::move(loaded);
    fileBytes_ = std::move(text);
    if (!skipped.empty()) keepCopy("values of another kind at " + printable(skipped));
}

void Record::moveAside(const std::string& why) {
    values_.clear();
    const fs::path aside = qv::asideName(file_);
    std::error_code ec;
    file_events::before();
    fs::rename(file_, aside, ec);
    if (ec) {
        console("record: cannot read " + file_.string() + " (" + why + ") and cannot move it to " +
                aside.string() + ": " + ec.message());
        return;
    }
    console("record: cannot read " + file_.string() + " (" + why + "); moved it to " + aside.string());
}

void Record::keepCopy(const std::string& why) {
    const fs::path aside = qv::asideName(file_);
    std::error_code ec;
    fs::copy_file(file_, aside, ec);
    console("record: " + file_.string() + " holds " + why + "; left those out" +
            (ec ? " (and cannot copy the file to " + aside.string() + ": " + ec.message() + ")"
                : "; the file as it was is kept as " + aside.string()));
}

bool Record::accepts(const std::string& key, const Value& v) const {
    if (v.type() == Value::Type::Fraction && !std::isfinite(*v.number())) {
        console("record: refused a non-finite fraction for key \"" + printable(key) + "\" in " + file_.string());
        return false;
    }
    if (!validUtf8(key) || !validUtf8(v.text()))
        console("record: key \"" + printable(key) + "\" or its text is not valid UTF-8; the file will hold U+FFFD instead");
    return true;
}

const Value& Record::get(std::string_view key) const {
    static const Value nothing;
    auto it = values_.find(key);
    return it == values_.end() ? nothing : it->second;
}

void Record::set(std::string key, Value v) {
    if (v.none()) {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
        return;
    }
    if (!accepts(key, v)) return;
    values_.insert_or_assign(std::move(key), std::move(v));
}

bool Record::setDefault(std::string key, Value v) {
    if (v.none() || has(key) || !accepts(key, v)) return false;
    values_.emplace(std::move(key), std::move(v));
    return true;
}

bool Record::has(std::string_view key) const { return values_.find(key) != values_.end(); }

bool Record::save() {
    if (holds_ > 0) {
        dirty_ = true;
        return true;
    }
    return write();
}

void Record::holdSaves() { ++holds_; }

bool Record::releaseSaves() {
    if (holds_ == 0) {
        console("record: releaseSaves() without holdSaves() for " + file_.string());
        return true;
    }
    if (--holds_ > 0 || !dirty_) return true;
    return write();
}

bool Record::write() {
    dirty_ = false;  // tried now; a failure waits for the next save, not the next callback
    std::string cause;
    try {
        std::string text = file_.empty() ? std::string() : serialize(values_);
        if (fileHolds(text)) return true;
        fileBytes_.reset();  // until this write is known to have reached the disk whole
        cause = writeFile(text);
        if (cause.empty()) fileBytes_ = std::move(text);
    } catch (const std::exception& e) {
        cause = e.what();
    }
    if (cause.empty()) {
        if (!saveFailure_.empty()) console("record: saved " + file_.string() + " again");
        saveFailure_.clear();
        saidFailures_.clear();
        return true;
    }
    if (saidFailures_.insert(cause).second)
        console("record: cannot save " + file_.string() + " (" + cause + "); the game goes on, the next save tries again");
    saveFailure_ = cause;
    return false;
}

bool Record::fileHolds(const std::string& text) const {
    if (!fileBytes_ || *fileBytes_ != text) return false;
    // Read back, so a file that another program changed, replaced or moved away since is
    // written again: a read costs far less than the syncs of a write.
    std::string now;
    return readFile(now).empty() && now == text;
}

std::string Record::writeFile(const std::string& text) {
    if (file_.empty()) return "it has no file";
    // A file that the next start would keep aside unread must not replace the last good one.
    if (text.size() > kMaxFileBytes)
        return "it would be larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB, more than a start reads";
    fs::path tmp;
    int fd = -1;
    // Each step is a durable file event; a flush is skipped only where flushes are off.
    auto step = [&](FileStep s, auto&& call) {
        const int failed = file_events::before();
        return attempt(failed ? failed : fault(s), call);
    };
    auto flush = [](int f) { return !file_events::flushes() || ::fsync(f) == 0; };
    if (!step(FileStep::Create, [&] { return (fd = createTemporary(file_, tmp)) >= 0; }))
        return "cannot make a temporary file beside it: " + errnoText();

    std::string cause;
    if (!step(FileStep::Write, [&] { return writeAll(fd, text); })) cause = "write: " + errnoText();
    else if (!step(FileStep::Sync, [&] { return flush(fd); })) cause = "flush to disk: " + errnoText();
    if (::close(fd) != 0 && cause.empty()) cause = "close: " + errnoText();
    if (cause.empty() && !step(FileStep::Rename, [&] { return ::rename(tmp.c_str(), file_.c_str()) == 0; }))
        cause = "rename the temporary over it: " + errnoText();
    if (!cause.empty()) {
        file_events::before();
        ::unlink(tmp.c_str());
        return cause;
    }
    ++fileWrites_;

    // Without this the rename itself may not survive a power cut.
    const int dir = ::open(folderOf(file_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && step(FileStep::SyncFolder, [&] { return flush(dir); });
    const std::string syncError = synced ? std::string() : errnoText();
    if (dir >= 0) ::close(dir);
    return synced ? std::string() : "written, but its folder cannot be flushed to disk: " + syncError;
}

void Record::wipe() {
    values_.clear();
    fileBytes_.reset();
    dirty_ = false;
    std::error_code ec;
    file_events::before();
    fs::remove(file_, ec);
    if (ec) console("record: cannot delete " + file_.string() + ": " + ec.message());
}

std::string Record::fileDigest() const {
    if (file_.empty()) return {};
    struct stat st {};
    if (::lstat(file_.c_str(), &st) != 0) return {};
    std::string text;
    if (const std::string problem = readFile(text); !problem.empty()) return "unreadable";
    // FNV-1a over the bytes, with their length: a fingerprint, not a defence against anyone.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char out[40];
    std::snprintf(out, sizeof out, "%zu:%016llx", text.size(), static_cast<unsigned long long>(hash));
    return out;
}

std::string Record::allPairs() const {
    std::string out;
    for (const auto& [key, v] : values_) {
        out += key;
        out += " = ";
        out += v.literal();
        out += '\n';
    }
    return out;
}

}  // namespace qv
