/*
 * Wraps an SQLite connection and its prepared statements, and routes the file work through a layer
 * that reports each change to file_events. A Statement shares ownership of a cell holding the
 * SQLite handle, while the Database keeps weak pointers to the same cells so that close() can
 * finalize them all first. exec() and rows() both go through prepareFirst(), bind values if given,
 * and step to the end. Failures come back as false or an empty result, with the reason in the
 * statement's error or in lastError_.
 */
#include "engine/core/sqlite.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/core/file_events.h"

namespace qv {

namespace detail {

// Owns one SQLite statement, which ends either when the last Statement lets go of the cell or when
// the Database closes, whichever comes first.
struct StatementCell {
    sqlite3_stmt* stmt = nullptr;

    explicit StatementCell(sqlite3_stmt* s) : stmt(s) {}
    ~StatementCell() { finalize(); }
    StatementCell(const StatementCell&) = delete;
    StatementCell& operator=(const StatementCell&) = delete;

    void finalize() {
        if (stmt) sqlite3_finalize(stmt);
        // Nulled so that the destructor does nothing after close() has finalized the statement,
        // and so that handle() reports it gone.
        stmt = nullptr;
    }
};

}  // namespace detail

namespace {

// SQLITE_TRANSIENT without its C cast: SQLite copies the bytes before bind returns.
const sqlite3_destructor_type copyBytes = reinterpret_cast<sqlite3_destructor_type>(static_cast<std::intptr_t>(-1));

// Skips blanks, semicolons and comments; what remains is another statement.
std::string_view skipFiller(std::string_view s) {
    for (;;) {
        const std::size_t start = s.find_first_not_of(" \t\r\n\f\v;");
        if (start == std::string_view::npos) return {};
        s.remove_prefix(start);
        if (s.starts_with("--")) {
            const std::size_t end = s.find('\n');
            if (end == std::string_view::npos) return {};
            s.remove_prefix(end + 1);
        } else if (s.starts_with("/*")) {
            const std::size_t end = s.find("*/", 2);
            if (end == std::string_view::npos) return {};
            s.remove_prefix(end + 2);
        } else {
            return s;
        }
    }
}

// Result codes that mean the file itself is bad, not that it could not be read now.
bool damageCode(int rc) {
    // Extended codes carry the primary one in the low byte: SQLITE_CORRUPT_VTAB, 267, gives 11,
    // which is SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    // Appends to the name itself with no separator, so "game.db" and "-wal" give "game.db-wal";
    // the / operator would make a path inside a folder.
    out += std::string(suffix);
    return out;
}

// Takes the length from the caller, so zero bytes inside the data are kept. Null or an empty size
// gives an empty string.
std::string bytesOf(const void* data, int size) {
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// ---------------------------------------------------------------- the counting layer

// A layer over the system's file layer that counts every write, truncation, flush and removal as
// a durable file event (and skips flushes while they are off), so a test can look at the files
// before each one. Reads and locks pass straight through.
constexpr const char* kCountingLayer = "quorvane-counting";

// Set once by countingLayer() before the layer is registered, so the open and delete functions
// below can rely on it.
sqlite3_vfs* systemLayer = nullptr;

// SQLite knows this only as a sqlite3_file pointer, so base must stay the first member for the
// casts to hold.
struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real;  // the system layer's file, right after this struct
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->real; }
const sqlite3_io_methods& realMethods(sqlite3_file* f) { return *realOf(f)->pMethods; }

int countedClose(sqlite3_file* f) { return realMethods(f).xClose(realOf(f)); }
int countedRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return realMethods(f).xRead(realOf(f), out, n, at); }
// The result code for an event failed as a full or read-only disk fails it.
int failedAs(int error, int otherwise) { return error == ENOSPC ? SQLITE_FULL : otherwise; }

int countedWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    // Asked before the write reaches the system layer, so a failed event leaves the file as it
    // was.
    if (const int failed = file_events::before()) return failedAs(failed, SQLITE_IOERR_WRITE);
    return realMethods(f).xWrite(realOf(f), in, n, at);
}
int countedTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int failed = file_events::before()) return failedAs(failed, SQLITE_IOERR_TRUNCATE);
    return realMethods(f).xTruncate(realOf(f), size);
}
int countedSync(sqlite3_file* f, int flags) {
    if (const int failed = file_events::before()) return failedAs(failed, SQLITE_IOERR_FSYNC);
    // The event is counted even while flushes are off; SQLite is then told that the flush
    // succeeded.
    return file_events::flushes() ? realMethods(f).xSync(realOf(f), flags) : SQLITE_OK;
}
int countedFileSize(sqlite3_file* f, sqlite3_int64* size) { return realMethods(f).xFileSize(realOf(f), size); }
int countedLock(sqlite3_file* f, int level) { return realMethods(f).xLock(realOf(f), level); }
int countedUnlock(sqlite3_file* f, int level) { return realMethods(f).xUnlock(realOf(f), level); }
int countedCheckLock(sqlite3_file* f, int* out) { return realMethods(f).xCheckReservedLock(realOf(f), out); }
int countedControl(sqlite3_file* f, int op, void* arg) { return realMethods(f).xFileControl(realOf(f), op, arg); }
int countedSectorSize(sqlite3_file* f) { return realMethods(f).xSectorSize(realOf(f)); }
int countedDevice(sqlite3_file* f) { return realMethods(f).xDeviceCharacteristics(realOf(f)); }
int countedShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // The shared memory calls exist only from version 2 of the method table. This layer announces
    // version 3 whatever lies beneath, so it has to check before passing a call on.
    return realMethods(f).iVersion >= 2 ? realMethods(f).xShmMap(realOf(f), page, size, extend, out) : SQLITE_IOERR;
}
int countedShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realMethods(f).iVersion >= 2 ? realMethods(f).xShmLock(realOf(f), offset, n, flags) : SQLITE_IOERR;
}
void countedShmBarrier(sqlite3_file* f) {
    if (realMethods(f).iVersion >= 2) realMethods(f).xShmBarrier(realOf(f));
}
int countedShmUnmap(sqlite3_file* f, int remove) {
    // Succeeds without the lower call, since with an older table nothing was ever mapped.
    return realMethods(f).iVersion >= 2 ? realMethods(f).xShmUnmap(realOf(f), remove) : SQLITE_OK;
}
int countedFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    // A null pointer with SQLITE_OK tells SQLite that no mapping is available, and it reads
    // through xRead instead.
    if (realMethods(f).iVersion >= 3) return realMethods(f).xFetch(realOf(f), at, n, out);
    *out = nullptr;
    return SQLITE_OK;
}
int countedUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return realMethods(f).iVersion >= 3 ? realMethods(f).xUnfetch(realOf(f), at, p) : SQLITE_OK;
}

// Filled by position, so the order must be that of sqlite3_io_methods, starting with the version.
const sqlite3_io_methods countedMethods = {
    3,           countedClose,     countedRead,      countedWrite,    countedTruncate,   countedSync,
    countedFileSize, countedLock,  countedUnlock,    countedCheckLock, countedControl,   countedSectorSize,
    countedDevice, countedShmMap,  countedShmLock,   countedShmBarrier, countedShmUnmap, countedFetch,
    countedUnfetch,
};

int countedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(f);
    // SQLite allocates szOsFile bytes for each file, and countingLayer() made that large enough
    // for this struct and the system's one behind it.
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    counted->base.pMethods = nullptr;
    const int rc = systemLayer->xOpen(systemLayer, name, counted->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, even after a failed open. Following the
    // system layer's own pointer makes the close reach it exactly when it expects one.
    if (counted->real->pMethods) counted->base.pMethods = &countedMethods;
    return rc;
}

int countedDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (const int failed = file_events::before()) return failedAs(failed, SQLITE_IOERR_DELETE);
    // With flushes off the folder is not synced either, though the removal itself still happens.
    return systemLayer->xDelete(systemLayer, name, file_events::flushes() ? syncDir : 0);
}

// The layer's name once it is registered (not as the default), "" if it cannot be.
const char* countingLayer() {
    // Static because SQLite keeps the pointer after registration. The initializer of the flag
    // below runs once, so later opens reuse the same layer.
    static sqlite3_vfs layer;
    static const bool registered = [] {
        systemLayer = sqlite3_vfs_find(nullptr);
        if (!systemLayer) return false;
        // Starting from a copy keeps the system's own functions for everything that is not
        // replaced below.
        layer = *systemLayer;
        layer.pNext = nullptr;
        layer.zName = kCountingLayer;
        layer.szOsFile = static_cast<int>(sizeof(CountedFile)) + systemLayer->szOsFile;
        layer.xOpen = countedOpen;
        layer.xDelete = countedDelete;
        return sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    }();
    // A null name makes sqlite3_open_v2 take the default layer, so a database still opens when
    // registration failed, only without counting.
    return registered ? kCountingLayer : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(std::string error) : error_(std::move(error)) {}

Statement::Statement(std::shared_ptr<detail::StatementCell> cell) : cell_(std::move(cell)) {}

Statement::~Statement() = default;
Statement::Statement(Statement&& other) noexcept = default;
Statement& Statement::operator=(Statement&& other) noexcept = default;

// Null in two cases: the statement was never prepared, or its database has closed since.
sqlite3_stmt* Statement::handle() const { return cell_ ? cell_->stmt : nullptr; }

bool Statement::valid() const { return handle() != nullptr; }

bool Statement::failed(std::string message) {
    error_ = std::move(message);
    return false;
}

bool Statement::unusable() {
    // A cell without a handle means that close() ran. Without a cell the preparation failed, and
    // its own reason is kept.
    if (cell_) return failed("database closed");
    return failed(error_.empty() ? "statement not prepared" : error_);
}

// Indexes start at 1. Values stay bound across step() and reset(), so a statement can be run again
// with only some of them changed.
bool Statement::bind(int index, const Value& v) {
    sqlite3_stmt* st = handle();
    if (!st) return unusable();
    // Binding is refused on a statement mid-run.
    if (sqlite3_stmt_busy(st)) sqlite3_reset(st);
    int rc = SQLITE_OK;
    switch (v.type()) {
        case Value::Type::None: rc = sqlite3_bind_null(st, index); break;
        case Value::Type::Whole: rc = sqlite3_bind_int64(st, index, *v.whole()); break;
        case Value::Type::Fraction: rc = sqlite3_bind_double(st, index, *v.number()); break;
        case Value::Type::Text: {
            const std::string& t = v.text();
            // The length is passed on, so text with zero bytes inside is bound whole.
            rc = sqlite3_bind_text64(st, index, t.data(), t.size(), copyBytes, SQLITE_UTF8);
            break;
        }
    }
    if (rc != SQLITE_OK) return failed("bind " + std::to_string(index) + ": " + sqlite3_errstr(rc));
    error_.clear();
    return true;
}

// True only while a row is there to read. False means either the end or a failure, and an empty
// error tells the first from the second. Another call after false runs the statement from the
// start.
bool Statement::step() {
    sqlite3_stmt* st = handle();
    if (!st) return unusable();
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        error_.clear();
        return true;
    }
    // Reset at once, so a finished or failed statement holds no lock.
    if (rc == SQLITE_DONE) {
        error_.clear();
    } else {
        // Copied before the reset, as the message belongs to SQLite and a later call may change
        // it.
        error_ = sqlite3_errmsg(sqlite3_db_handle(st));
    }
    sqlite3_reset(st);
    return false;
}

int Statement::columns() const {
    sqlite3_stmt* st = handle();
    return st ? sqlite3_column_count(st) : 0;
}

std::string Statement::columnName(int i) const {
    sqlite3_stmt* st = handle();
    if (!st || i < 0 || i >= sqlite3_column_count(st)) return {};
    const char* name = sqlite3_column_name(st, i);
    return name ? name : "";
}

Value Statement::column(int i) const {
    sqlite3_stmt* st = handle();
    // sqlite3_data_count is 0 when no row is current, so reading before the first step or after
    // the last gives no value. columnName() uses the column count instead and works without a row.
    if (!st || i < 0 || i >= sqlite3_data_count(st)) return {};
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_column_text(st, i);  // before the size, as SQLite asks
            return Value(bytesOf(text, sqlite3_column_bytes(st, i)));
        }
        // Comes back as a text value holding the raw bytes, so a caller cannot tell a blob from
        // text by its kind.
        case SQLITE_BLOB: {
            const void* blob = sqlite3_column_blob(st, i);
            return Value(bytesOf(blob, sqlite3_column_bytes(st, i)));
        }
        default: return {};
    }
}

// Compares names exactly, case included, and takes the first match. If a join gives two columns
// called "id", the left one is read here.
Value Statement::column(std::string_view name) const {
    sqlite3_stmt* st = handle();
    if (!st) return {};
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        const char* c = sqlite3_column_name(st, i);
        if (c && name == c) return column(i);
    }
    return {};
}

void Statement::reset() {
    if (sqlite3_stmt* st = handle()) {
        // Stops the run but keeps the bound values, so the next step() starts over with the same
        // ones.
        sqlite3_reset(st);
        error_.clear();
    }
}

// ---------------------------------------------------------------- Database

Database::~Database() { close(); }

bool Database::fail(std::string message) {
    lastError_ = std::move(message);
    return false;
}

// Closes whatever was open first, which also ends its statements. db_ and file_ change only once
// the new file has opened.
bool Database::open(const std::filesystem::path& file) {
    close();
    lastError_.clear();
    sqlite3* db = nullptr;
    const char* layer = countingLayer();
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, layer);
    if (rc != SQLITE_OK) {
        // There is no connection to ask when SQLite could not allocate one, so the text then comes
        // from the code alone.
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // A failed open can still leave a connection that has to be closed; the message was copied
        // beforehand.
        sqlite3_close(db);
        return fail("open " + file.string() + ": " + message);
    }
    db_ = db;
    file_ = file;
    return true;
}

// Tells damage from mere failure to look: a busy or unreadable file is Unchecked, and only a
// damage code or actual findings give Damaged. A caller can thus avoid giving up a good file over
// a passing error.
Integrity Database::checkIntegrity() {
    using Verdict = Integrity::Verdict;
    lastError_.clear();
    if (!db_) return {Verdict::Unchecked, "database not open"};
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &st, nullptr);
    // The first read of the file happens here: a file that is no database fails to prepare.
    if (rc != SQLITE_OK) {
        Integrity found{damageCode(rc) ? Verdict::Damaged : Verdict::Unchecked, sqlite3_errmsg(db_)};
        sqlite3_finalize(st);
        return found;
    }
    // A sound file gives one row, "ok"; a damaged one its findings, one a row.
    std::string findings;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string row = text ? text : "";
        if (row == "ok") continue;
        if (!findings.empty()) findings += "; ";
        findings += row;
    }
    Integrity found{Verdict::Sound, ""};
    // An error that ended the loop decides before the findings do, since the check did not run to
    // its end.
    if (rc != SQLITE_DONE)
        found = {damageCode(rc) ? Verdict::Damaged : Verdict::Unchecked, sqlite3_errmsg(db_)};
    else if (!findings.empty())
        found = {Verdict::Damaged, findings};
    sqlite3_finalize(st);
    return found;
}

bool Database::moveAside(const std::filesystem::path& aside) {
    const std::filesystem::path file = file_;
    close();
    lastError_.clear();
    // Companions first: a journal or log left beside a fresh file would be played into it.
    std::string moveError;
    // Records the reason in moveError and not in lastError_, which the open() below clears.
    const auto move = [&moveError](const std::filesystem::path& from, const std::filesystem::path& to) {
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        if (ec) moveError = "cannot move " + from.string() + " to " + to.string() + ": " + ec.message();
        return !ec;
    };
    bool moved = true;
    for (std::string_view suffix : kDatabaseCompanions) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling link counts as present. A
        // companion that does not exist is no failure.
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
        // One companion that cannot move ends the loop and keeps the main file in place too, so it
        // is not parted from its journal.
        if (!(moved = move(companion, withSuffix(aside, suffix)))) break;
    }
    if (moved) move(file, aside);
    // Open again either way, so the game goes on with a database (a fresh one when moved).
    if (!open(file)) return false;
    // False with the database open means that the move failed; false from the line above means
    // that there is no open database at all.
    return moveError.empty() || fail(moveError);
}

// SQLite switches autocommit off between BEGIN and the COMMIT or ROLLBACK that ends it.
bool Database::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Database::close() {
    // sqlite3_close refuses while statements are open, so they go first. Statement objects still
    // held elsewhere stay usable as objects and answer "database closed".
    for (auto& weak : live_)
        if (auto cell = weak.lock()) cell->finalize();
    live_.clear();
    if (!db_) return;
    if (sqlite3_close(db_) != SQLITE_OK) {
        // Nothing of ours is left open; let SQLite finish whatever else once it can.
        lastError_ = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
}

// Compiles the first statement and moves sql past it. An invalid result with lastError_ empty
// means that there was only filler. It does not clear lastError_ itself, so callers must do so
// first.
Statement Database::prepareFirst(std::string_view& sql) {
    if (!db_) {
        fail("database not open");
        return Statement(lastError_);
    }
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
        fail("SQL too long");
        return Statement(lastError_);
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The length is given, so the view needs no terminating zero; it is an int, hence the size
    // check above.
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(sqlite3_errmsg(db_));
        return Statement(lastError_);
    }
    sql.remove_prefix(static_cast<std::size_t>(tail - sql.data()));
    if (!stmt) return Statement(std::string());  // only blanks or comments

    // Cleared of dead entries at each preparation, so that live_ does not grow with every
    // statement ever made.
    std::erase_if(live_, [](const std::weak_ptr<detail::StatementCell>& w) { return w.expired(); });
    auto cell = std::make_shared<detail::StatementCell>(stmt);
    live_.push_back(cell);
    return Statement(std::move(cell));
}

// Accepts exactly one statement: "SELECT 1; -- done" passes, "SELECT 1; SELECT 2" is refused
// before anything has run.
Statement Database::prepare(std::string_view sql) {
    lastError_.clear();
    Statement st = prepareFirst(sql);
    if (!st.valid()) {
        if (lastError_.empty()) fail("no statement in SQL");
        return Statement(lastError_);
    }
    if (!skipFiller(sql).empty()) {
        fail("more than one statement in SQL");
        return Statement(lastError_);
    }
    return st;
}

bool Database::bindAll(Statement& st, std::initializer_list<Value> params) {
    // SQLite would treat an unbound parameter as NULL without complaint, so a wrong count is
    // refused here: "VALUES (?, ?, ?)" with two values fails.
    const int wanted = sqlite3_bind_parameter_count(st.handle());
    if (wanted != static_cast<int>(params.size()))
        return fail("SQL takes " + std::to_string(wanted) + " parameters, given " + std::to_string(params.size()));
    int index = 1;
    for (const Value& v : params)
        if (!st.bind(index++, v)) return fail(st.error());
    return true;
}

bool Database::runToEnd(Statement& st) {
    // Rows are thrown away; stepping on to the end is what makes the statement do all its work.
    while (st.step()) {
    }
    return st.error().empty() || fail(st.error());
}

bool Database::exec(std::string_view sql, std::initializer_list<Value> params) {
    lastError_.clear();
    if (params.size() > 0) {
        // With values given the SQL must be a single statement, as there is no telling which
        // statement of a script they belong to.
        Statement st = prepare(sql);
        return st.valid() && bindAll(st, params) && runToEnd(st);
    }
    // A script: each statement is prepared only once the ones before it have run.
    bool ranAny = false;
    // The first failure stops the script. Statements that ran before it keep their effect unless
    // the script opened a transaction.
    while (!(sql = skipFiller(sql)).empty()) {
        const std::size_t before = sql.size();
        Statement st = prepareFirst(sql);
        if (!st.valid() && !lastError_.empty()) return false;  // SQLite's own reason
        // Nothing was consumed, so going on would loop for ever on the same text.
        if (sql.size() == before) return fail("cannot parse SQL");
        if (!st.valid()) {
            if (!lastError_.empty()) return false;
            continue;
        }
        if (!runToEnd(st)) return false;
        ranAny = true;
    }
    // A script of nothing but blanks and comments counts as a failure.
    return ranAny || fail("no statement in SQL");
}

// An empty result means either no rows or a failure; lastError_ is empty in the first case.
std::vector<std::map<std::string, Value, std::less<>>> Database::rows(std::string_view sql,
                                                                      std::initializer_list<Value> params) {
    lastError_.clear();
    std::vector<std::map<std::string, Value, std::less<>>> out;
    Statement st = prepare(sql);
    if (!st.valid() || !bindAll(st, params)) return out;
    const int n = st.columns();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) names.push_back(st.columnName(i));
    while (st.step()) {
        auto& row = out.emplace_back();
        // When two columns share a name the later one wins, unlike Statement::column by name,
        // which reads the first.
        for (int i = 0; i < n; ++i) row.insert_or_assign(names[static_cast<std::size_t>(i)], st.column(i));
    }
    if (!st.error().empty()) {
        fail(st.error());
        // Rows read before the failure are dropped, so a caller never takes a partial result for a
        // whole one.
        out.clear();
    }
    return out;
}

}  // namespace qv
