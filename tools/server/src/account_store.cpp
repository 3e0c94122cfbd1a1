/*
 * Keeps player accounts, replies already given and a journal of deliveries in one SQLite database.
 * Open has to succeed first: it brings an older file up to date and creates the tables that the
 * other methods query through the shared connection. Accounts are read through FindBy and written
 * by Create and Save, while replies are kept per message, or per run and message, and trimmed
 * after each write by row age. Each call prepares its own statement, and database failures come
 * back as false or an empty optional.
 */
#include "account_store.h"

#include <sqlite3.h>

#include <random>

namespace srv {

namespace {

// Owns one prepared statement and finalizes it on leaving scope. If preparing fails the pointer
// stays null, so Ok has to be asked before binding or stepping. Copies are forbidden because two
// owners would finalize the same statement twice.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return stmt_ != nullptr; }
    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary such as the result of
        // dump() may be bound. Parameters count from 1, while the result columns below count from
        // 0.
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        // A NULL column reads as an empty string, which is how an account without a device or
        // social link looks to callers.
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    int Int(int column) const { return sqlite3_column_int(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The prefix and 16 random hex digits make 18 characters. Nothing here checks that the uid is
// unused; the primary key does that, and Create tries again on a clash.
std::string NewUid() {
    static std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string uid = "gm";
    for (int i = 0; i < 16; ++i)
        uid += digits[device() % 16];
    return uid;
}

} // namespace

AccountStore::~AccountStore() {
    // A failed sqlite3_open can still leave a handle that has to be closed, so this covers that
    // case too.
    if (db_) sqlite3_close(db_);
}

bool AccountStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool AccountStore::Open(const std::string& path, std::string& error) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "no memory");
        return false;
    }
    // Waits up to two seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    // The order matters: each step that changes an older table follows the one that makes sure its
    // target exists. CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a column
    // missing from an older file needs a step of its own. The answer tables must keep their
    // implicit rowid, because the pruning depends on it.
    bool ok = Exec("PRAGMA journal_mode=WAL;") && Migrate() &&
              Exec("CREATE TABLE IF NOT EXISTS deliveries ("
                   " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   " tv_uid TEXT NOT NULL,"
                   " message_idx INTEGER NOT NULL,"
                   " uri TEXT NOT NULL,"
                   " received_at INTEGER NOT NULL DEFAULT (strftime('%s','now')),"
                   " request TEXT NOT NULL DEFAULT '');") &&
              JournalHasRequests() &&
              Exec("CREATE TABLE IF NOT EXISTS kept_answers ("
                   " tv_uid TEXT NOT NULL,"
                   " message_idx INTEGER NOT NULL,"
                   " request TEXT NOT NULL,"
                   " reply TEXT NOT NULL,"
                   " fresh INTEGER NOT NULL,"
                   " PRIMARY KEY (tv_uid, message_idx));") &&
              Exec("CREATE INDEX IF NOT EXISTS kept_answers_age ON kept_answers (tv_uid);") &&
              CarryOverLastAnswers() &&
              Exec("CREATE TABLE IF NOT EXISTS run_answers ("
                   " tv_uid TEXT NOT NULL,"
                   " run_id TEXT NOT NULL,"
                   " message_idx INTEGER NOT NULL,"
                   " reply TEXT NOT NULL,"
                   " PRIMARY KEY (tv_uid, run_id, message_idx));") &&
              Exec("CREATE INDEX IF NOT EXISTS run_answers_age ON run_answers (tv_uid);");
    if (!ok) error = std::string("cannot set up the database: ") + sqlite3_errmsg(db_);
    return ok;
}

// The journal keeps the request itself, so that a delivery can be told from a new message that
// reuses its index; a journal from before that gets the column, empty for its old rows.
bool AccountStore::JournalHasRequests() {
    // Preparing fails when the column is missing, and that failure is the whole test; the query is
    // not stepped. The default lets the NOT NULL column be added to a table that already has rows.
    if (Statement(db_, "SELECT request FROM deliveries LIMIT 0;").Ok()) return true;
    return Exec("ALTER TABLE deliveries ADD COLUMN request TEXT NOT NULL DEFAULT '';");
}

// Files from before kept only each account's last answer, in a table of its own.
bool AccountStore::CarryOverLastAnswers() {
    // Preparing fails when there is no such table, which means there is nothing to carry over.
    if (!Statement(db_, "SELECT 1 FROM answers LIMIT 0;").Ok()) return true;
    // Rows already in kept_answers win, so if an earlier attempt copied the rows but did not drop
    // the old table, running this again does no harm. Carried answers are marked as not fresh.
    return Exec("INSERT OR IGNORE INTO kept_answers SELECT tv_uid, message_idx, request, reply, 0 FROM "
                "answers;") &&
           Exec("DROP TABLE answers;");
}

// Version 1: an account's device may be none (another device took it) and the
// social link has a column of its own. Older files are carried over.
bool AccountStore::Migrate() {
    // A new database file has user_version 0, so it takes the same path as an old one, with
    // nothing to copy.
    int version = 0;
    {
        Statement stmt(db_, "PRAGMA user_version;");
        if (!stmt.Ok() || stmt.Step() != SQLITE_ROW) return false;
        version = stmt.Int(0);
    }
    if (version >= 1) return true;
    bool old = false;
    {
        // The block finalizes the query before the tables change, since SQLite refuses to drop a
        // table while a statement on the connection is still reading.
        Statement stmt(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'accounts';");
        old = stmt.Ok() && stmt.Step() == SQLITE_ROW;
    }
    if (!Exec("BEGIN IMMEDIATE;")) return false;
    // The new table is filled under another name and then takes the old one's place, since ALTER
    // TABLE cannot loosen a column's constraints. An empty fb_uid becomes NULL, so unlinked
    // accounts have no social id in common. The version is set inside the transaction, so after a
    // rollback the next Open tries the whole step again.
    bool ok = Exec("CREATE TABLE accounts_v1 ("
                   " tv_uid TEXT PRIMARY KEY,"
                   " device_id TEXT UNIQUE,"
                   " is_new_pending INTEGER NOT NULL,"
                   " state TEXT NOT NULL,"
                   " social_id TEXT);") &&
              (!old || (Exec("INSERT INTO accounts_v1 SELECT tv_uid, device_id, is_new_pending, state,"
                             " NULLIF(json_extract(state, '$.fb_uid'), '') FROM accounts;") &&
                        Exec("DROP TABLE accounts;"))) &&
              Exec("ALTER TABLE accounts_v1 RENAME TO accounts;") &&
              Exec("CREATE INDEX accounts_social ON accounts (social_id);") &&
              Exec("PRAGMA user_version = 1;");
    if (!ok || !Exec("COMMIT;")) {
        Exec("ROLLBACK;");
        return false;
    }
    return true;
}

// The column name is pasted into the SQL, so it must remain a fixed string as in the callers
// below; the key is bound as a parameter.
std::optional<Account> AccountStore::FindBy(const char* where, const std::string& key) {
    const std::string sql =
        std::string("SELECT tv_uid, device_id, is_new_pending, state, social_id FROM accounts WHERE ") +
        where + " = ?1 LIMIT 1;";
    Statement stmt(db_, sql.c_str());
    if (!stmt.Ok()) return std::nullopt;
    stmt.Bind(1, key);
    if (stmt.Step() != SQLITE_ROW) return std::nullopt;
    Account account;
    account.tvUid = stmt.Text(0);
    account.deviceId = stmt.Text(1);
    account.isNewPending = stmt.Int(2) != 0;
    // Parsing without exceptions gives a discarded value for bad text. Such a row, or one whose
    // state is not an object, is answered below as if no account had been found.
    account.state = Json::parse(stmt.Text(3), nullptr, false);
    account.socialId = stmt.Text(4);
    if (account.state.is_discarded() || !account.state.is_object()) return std::nullopt;
    return account;
}

std::optional<Account> AccountStore::FindByUid(const std::string& tvUid) { return FindBy("tv_uid", tvUid); }

std::optional<Account> AccountStore::FindByDevice(const std::string& deviceId) {
    return FindBy("device_id", deviceId);
}

std::optional<Account> AccountStore::FindBySocial(const std::string& socialId) {
    // Accounts without a link store NULL, which an equality test does not match, so an empty id
    // has no row to find.
    if (socialId.empty()) return std::nullopt;
    return FindBy("social_id", socialId);
}

// Each attempt starts from the given state and writes its own new uid into it, so the uid inside
// the JSON agrees with the row's key. The social id is left NULL.
std::optional<Account> AccountStore::Create(const std::string& deviceId, Json state) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        Account account{NewUid(), deviceId, true, state, {}};
        account.state["user"]["myInfo"]["tv_uid"] = account.tvUid;
        Statement stmt(db_, "INSERT INTO accounts (tv_uid, device_id, is_new_pending, state)"
                            " VALUES (?1, ?2, 1, ?3);");
        if (!stmt.Ok()) return std::nullopt;
        stmt.Bind(1, account.tvUid);
        stmt.Bind(2, deviceId);
        stmt.Bind(3, account.state.dump());
        if (stmt.Step() == SQLITE_DONE) return account;
        // The insert fails on a uid clash or on a device that is already taken. Only the first is
        // helped by another uid, so the second ends the attempts.
        if (FindByDevice(deviceId)) return std::nullopt; // the device has one already
    }
    return std::nullopt;
}

bool AccountStore::Save(const Account& account) {
    // The device column is unique, so another account holding this device has to give it up before
    // the update below. If A holds the device and B is saved with it, A's becomes NULL and then B
    // takes it.
    if (!account.deviceId.empty()) {
        Statement release(db_, "UPDATE accounts SET device_id = NULL WHERE device_id = ?1 AND tv_uid <> ?2;");
        if (!release.Ok()) return false;
        release.Bind(1, account.deviceId);
        release.Bind(2, account.tvUid);
        if (release.Step() != SQLITE_DONE) return false;
    }
    // Empty ids are stored as NULL: a unique column accepts many NULLs but just one empty string.
    Statement stmt(db_, "UPDATE accounts SET is_new_pending = ?1, state = ?2, social_id = NULLIF(?3, ''),"
                        " device_id = NULLIF(?4, '') WHERE tv_uid = ?5;");
    if (!stmt.Ok()) return false;
    stmt.Bind(1, account.isNewPending ? 1 : 0);
    stmt.Bind(2, account.state.dump());
    stmt.Bind(3, account.socialId);
    stmt.Bind(4, account.deviceId);
    stmt.Bind(5, account.tvUid);
    // An UPDATE that matches no row also ends with SQLITE_DONE, so the change count is what
    // reveals an unknown uid.
    return stmt.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::optional<StoredAnswer> AccountStore::KeptAnswer(const std::string& tvUid, int messageIdx) {
    // A replaced row gets a new rowid, so the highest is the latest kept.
    Statement stmt(db_, "SELECT request, reply, fresh,"
                        " rowid = (SELECT MAX(rowid) FROM kept_answers WHERE tv_uid = ?1)"
                        " FROM kept_answers WHERE tv_uid = ?1 AND message_idx = ?2;");
    if (!stmt.Ok()) return std::nullopt;
    stmt.Bind(1, tvUid);
    stmt.Bind(2, messageIdx);
    if (stmt.Step() != SQLITE_ROW) return std::nullopt;
    return StoredAnswer{messageIdx, stmt.Text(0), stmt.Text(1), stmt.Int(2) != 0, stmt.Int(3) != 0};
}

bool AccountStore::KeepAnswer(const std::string& tvUid, const StoredAnswer& answer) {
    Statement stmt(db_, "INSERT OR REPLACE INTO kept_answers (tv_uid, message_idx, request, reply, fresh)"
                        " VALUES (?1, ?2, ?3, ?4, ?5);");
    if (!stmt.Ok()) return false;
    stmt.Bind(1, tvUid);
    stmt.Bind(2, answer.messageIdx);
    stmt.Bind(3, answer.request);
    stmt.Bind(4, answer.reply);
    stmt.Bind(5, answer.fresh ? 1 : 0);
    // False can also mean that the answer was stored but the trimming after it failed.
    return stmt.Step() == SQLITE_DONE && PruneAnswers("kept_answers", tvUid);
}

// A kept or replaced row gets a higher rowid than any before it, and the index by account lists
// an account's rows by rowid, so everything past its latest kKeptAnswers is the oldest.
bool AccountStore::PruneAnswers(const char* table, const std::string& tvUid) {
    // With a limit of 3 and rows 10 to 14, the offset skips 14, 13 and 12 and finds 11, so 10 and
    // 11 go. With no more rows than the limit the subquery is NULL, the comparison is not true and
    // nothing is deleted. Row numbers may have gaps left by other accounts, since the rows are
    // counted and not their numbers subtracted.
    const std::string sql = std::string("DELETE FROM ") + table +
                            " WHERE tv_uid = ?1 AND rowid <= (SELECT rowid FROM " + table +
                            " WHERE tv_uid = ?1 ORDER BY rowid DESC LIMIT 1 OFFSET ?2);";
    Statement prune(db_, sql.c_str());
    if (!prune.Ok()) return false;
    prune.Bind(1, tvUid);
    prune.Bind(2, kKeptAnswers);
    return prune.Step() == SQLITE_DONE;
}

// Clears the answers kept per message; those kept per run stay. An account without any still
// counts as success.
bool AccountStore::ForgetAnswers(const std::string& tvUid) {
    Statement stmt(db_, "DELETE FROM kept_answers WHERE tv_uid = ?1;");
    if (!stmt.Ok()) return false;
    stmt.Bind(1, tvUid);
    return stmt.Step() == SQLITE_DONE;
}

std::optional<std::string> AccountStore::RunAnswer(const std::string& tvUid, const std::string& runId,
                                                   int messageIdx) {
    Statement stmt(db_,
                   "SELECT reply FROM run_answers WHERE tv_uid = ?1 AND run_id = ?2 AND message_idx = ?3;");
    if (!stmt.Ok()) return std::nullopt;
    stmt.Bind(1, tvUid);
    stmt.Bind(2, runId);
    stmt.Bind(3, messageIdx);
    if (stmt.Step() != SQLITE_ROW) return std::nullopt;
    // A stored empty reply comes back as an empty string, distinct from the empty optional that
    // means no row.
    return stmt.Text(0);
}

bool AccountStore::KeepRunAnswer(const std::string& tvUid, const std::string& runId, int messageIdx,
                                 const std::string& reply) {
    {
        Statement stmt(db_, "INSERT OR REPLACE INTO run_answers (tv_uid, run_id, message_idx, reply)"
                            " VALUES (?1, ?2, ?3, ?4);");
        if (!stmt.Ok()) return false;
        stmt.Bind(1, tvUid);
        stmt.Bind(2, runId);
        stmt.Bind(3, messageIdx);
        stmt.Bind(4, reply);
        if (stmt.Step() != SQLITE_DONE) return false;
    }
    // Only the account's latest runs can still have copies on the way; older ones go.
    Statement prune(db_,
                    "DELETE FROM run_answers WHERE tv_uid = ?1 AND run_id NOT IN (SELECT run_id FROM"
                    " run_answers WHERE tv_uid = ?1 GROUP BY run_id ORDER BY MAX(rowid) DESC LIMIT ?2);");
    if (!prune.Ok()) return false;
    // Runs are ranked by their newest row, so an old run that has just had an answer kept counts
    // as recent. With a limit of 2 and newest rows 5, 9 and 7 for runs A, B and C, all of A's
    // answers are deleted.
    prune.Bind(1, tvUid);
    prune.Bind(2, kKeptRuns);
    // The run limit does not bound the messages within a run, so the account's rows are also
    // capped across its runs.
    return prune.Step() == SQLITE_DONE && PruneAnswers("run_answers", tvUid);
}

// Adds a row on every call, so a repeated message appears again; the id and the time received come
// from the table's own defaults.
bool AccountStore::LogDelivery(const std::string& tvUid, int messageIdx, const std::string& uri,
                               const std::string& request) {
    Statement stmt(db_,
                   "INSERT INTO deliveries (tv_uid, message_idx, uri, request) VALUES (?1, ?2, ?3, ?4);");
    if (!stmt.Ok()) return false;
    stmt.Bind(1, tvUid);
    stmt.Bind(2, messageIdx);
    stmt.Bind(3, uri);
    stmt.Bind(4, request);
    return stmt.Step() == SQLITE_DONE;
}

} // namespace srv
