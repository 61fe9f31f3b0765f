#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

namespace detail {
// A prepared statement shared with its database, so that closing the database can finalize it.
struct StatementCell;
}  // namespace detail

// A prepared statement; finalized when destroyed or when its database closes. Errors never throw.
class Statement {
public:
    // An invalid statement that only reports its error.
    explicit Statement(std::string error = "statement not prepared");
    // Wraps a statement the database prepared.
    explicit Statement(std::shared_ptr<detail::StatementCell> cell);
    // Finalizes the statement.
    ~Statement();
    // Takes the statement over; the source is left invalid.
    Statement(Statement&& other) noexcept;
    // Takes the statement over, finalizing the one held before.
    Statement& operator=(Statement&& other) noexcept;
    // One owner only: a copy would finalize twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Whether it can run (prepared, and its database still open).
    bool valid() const;
    // Binds a value to a 1-based parameter; no value binds NULL, texts keep every byte.
    bool bind(int index, const Value& v);
    // True while a row is ready; false when done or on error (see error()), and then it is reset.
    bool step();
    // How many columns a row has.
    int columns() const;
    // The name of a column, "" when out of range.
    std::string columnName(int i) const;
    // A column of the current row: INTEGER, REAL, TEXT or BLOB as the matching value, NULL as none.
    Value column(int i) const;
    // A column by name; no value if there is no such column.
    Value column(std::string_view name) const;
    // Ready to step again from the first row; bindings are kept.
    void reset();
    // The last error, "" after success.
    const std::string& error() const { return error_; }

private:
    friend class Database;
    sqlite3_stmt* handle() const;
    bool failed(std::string message);
    bool unusable();

    std::shared_ptr<detail::StatementCell> cell_;
    std::string error_;
};

// What a check of a database file found.
struct Integrity {
    enum class Verdict {
        Sound,      // SQLite reads it and finds nothing wrong
        Damaged,    // not a SQLite database, or SQLite finds it corrupt
        Unchecked,  // the check itself could not run (locked, unreadable): nothing is known
    };
    Verdict verdict = Verdict::Unchecked;
    std::string reason;  // SQLite's words, "" when sound
};

// The files SQLite keeps beside a database while it writes ("data.db-journal" ...).
inline constexpr std::string_view kDatabaseCompanions[] = {"-journal", "-wal", "-shm"};

// A SQLite database file. Every statement is reset or finalized after use, so a later
// DROP TABLE is never locked and close() is never busy.
class Database {
public:
    // Not open yet.
    Database() = default;
    // Closes.
    ~Database();
    // One owner of the connection: a copy would close it twice.
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) a database file; closes any open one first.
    bool open(const std::filesystem::path& file);
    // Finalizes every statement still alive and closes; safe to call twice.
    void close();
    // Whether a database is open.
    bool isOpen() const { return db_ != nullptr; }
    // Whether a transaction is open (BEGIN ran and no COMMIT or ROLLBACK ended it yet).
    bool inTransaction() const;
    // The file last opened.
    const std::filesystem::path& file() const { return file_; }

    // A quick check of the whole file (PRAGMA quick_check), reading every page.
    Integrity checkIntegrity();
    // Closes, moves the file and its companions to `aside` (each keeping its suffix), and opens
    // a fresh database at the old place. false (see lastError()) when a move or the reopen fails.
    bool moveAside(const std::filesystem::path& aside);

    // Prepares one statement; invalid (with its error) on failure.
    Statement prepare(std::string_view sql);
    // Runs SQL to the end, result ignored. Without parameters it may hold several statements.
    bool exec(std::string_view sql, std::initializer_list<Value> params = {});
    // Every row of one statement, by column name; empty on error (see lastError()).
    std::vector<std::map<std::string, Value, std::less<>>> rows(std::string_view sql,
                                                                std::initializer_list<Value> params = {});
    // The error of the last call that failed, "" when the last call succeeded.
    const std::string& lastError() const { return lastError_; }

private:
    bool fail(std::string message);
    Statement prepareFirst(std::string_view& sql);
    bool bindAll(Statement& st, std::initializer_list<Value> params);
    bool runToEnd(Statement& st);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::vector<std::weak_ptr<detail::StatementCell>> live_;
    std::string lastError_;
};

}  // namespace qv
