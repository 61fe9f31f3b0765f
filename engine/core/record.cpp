#include "engine/core/record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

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

Record::Record(fs::path file) : file_(std::move(file)) { load(); }

void Record::load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) return;

    std::ifstream in(file_, std::ios::binary);
    if (!in) return moveAside("cannot open it");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return moveAside("cannot read it");
    in.close();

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
    if (!skipped.empty()) keepCopy("values of another kind at " + printable(skipped));
}

fs::path Record::asideName() const {
    fs::path aside = withSuffix(file_, ".corrupt");
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = withSuffix(file_, ".corrupt-" + std::to_string(n));
    return aside;
}

void Record::moveAside(const std::string& why) {
    values_.clear();
    const fs::path aside = asideName();
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        console("record: cannot read " + file_.string() + " (" + why + ") and cannot move it to " +
                aside.string() + ": " + ec.message());
        return;
    }
    console("record: cannot read " + file_.string() + " (" + why + "); moved it to " + aside.string());
}

void Record::keepCopy(const std::string& why) {
    const fs::path aside = asideName();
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
    const fs::path tmp = withSuffix(file_, ".tmp");
    auto fail = [&](const std::string& what) {
        console("record: cannot save " + file_.string() + ": " + what);
        ::unlink(tmp.c_str());
        return false;
    };
    try {
        const std::string text = serialize(values_);

        // A stale temporary (even a symlink) is removed rather than written through.
        if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail("remove " + tmp.string() + ": " + errnoText());
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return fail("create " + tmp.string() + ": " + errnoText());
        const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
        const std::string writeError = written ? std::string() : errnoText();
        if (::close(fd) != 0 && written) return fail("close " + tmp.string() + ": " + errnoText());
        if (!written) return fail("write " + tmp.string() + ": " + writeError);

        if (::rename(tmp.c_str(), file_.c_str()) != 0) return fail("rename " + tmp.string() + ": " + errnoText());
        ++fileWrites_;
        dirty_ = false;

        // Without this the rename itself may not survive a power cut.
        const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool synced = dir >= 0 && ::fsync(dir) == 0;
        const std::string syncError = synced ? std::string() : errnoText();
        if (dir >= 0) ::close(dir);
        if (!synced) {
            console("record: wrote " + file_.string() + " but cannot sync its folder: " + syncError);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

void Record::wipe() {
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    fs::remove(file_, ec);
    if (ec) console("record: cannot delete " + file_.string() + ": " + ec.message());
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
