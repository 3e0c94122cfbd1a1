#include "account_store.h"

#include <sqlite3.h>

#include <random>

namespace srv {

namespace {

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return stmt_ != nullptr; }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    int Int(int column) const { return sqlite3_column_int(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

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
    sqlite3_busy_timeout(db_, 2000);
    bool ok = Exec("PRAGMA journal_mode=WAL;") &&
              Exec("CREATE TABLE IF NOT EXISTS accounts ("
                   " tv_uid TEXT PRIMARY KEY,"
                   " device_id TEXT NOT NULL UNIQUE,"
                   " is_new_pending INTEGER NOT NULL,"
                   " state TEXT NOT NULL);") &&
              Exec("CREATE TABLE IF NOT EXISTS deliveries ("
                   " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   " tv_uid TEXT NOT NULL,"
                   " message_idx INTEGER NOT NULL,"
                   " uri TEXT NOT NULL,"
                   " received_at INTEGER NOT NULL DEFAULT (strftime('%s','now')));");
    if (!ok) error = std::string("cannot set up the database: ") + sqlite3_errmsg(db_);
    return ok;
}

std::optional<Account> AccountStore::FindBy(const char* sql, const std::string& key) {
    Statement stmt(db_, sql);
    if (!stmt.Ok()) return std::nullopt;
    stmt.Bind(1, key);
    if (stmt.Step() != SQLITE_ROW) return std::nullopt;
    Account account;
    account.tvUid = stmt.Text(0);
    account.deviceId = stmt.Text(1);
    account.isNewPending = stmt.Int(2) != 0;
    account.state = Json::parse(stmt.Text(3), nullptr, false);
    if (account.state.is_discarded() || !account.state.is_object()) return std::nullopt;
    return account;
}

std::optional<Account> AccountStore::FindByUid(const std::string& tvUid) {
    return FindBy("SELECT tv_uid, device_id, is_new_pending, state FROM accounts WHERE tv_uid = ?1;", tvUid);
}

std::optional<Account> AccountStore::FindByDevice(const std::string& deviceId) {
    return FindBy("SELECT tv_uid, device_id, is_new_pending, state FROM accounts WHERE device_id = ?1;",
                  deviceId);
}

std::optional<Account> AccountStore::Create(const std::string& deviceId, Json state) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        Account account{NewUid(), deviceId, true, state};
        account.state["user"]["myInfo"]["tv_uid"] = account.tvUid;
        Statement stmt(db_, "INSERT INTO accounts (tv_uid, device_id, is_new_pending, state)"
                            " VALUES (?1, ?2, 1, ?3);");
        if (!stmt.Ok()) return std::nullopt;
        stmt.Bind(1, account.tvUid);
        stmt.Bind(2, deviceId);
        stmt.Bind(3, account.state.dump());
        if (stmt.Step() == SQLITE_DONE) return account;
        if (FindByDevice(deviceId)) return std::nullopt; // the device has one already
    }
    return std::nullopt;
}

bool AccountStore::Save(const Account& account) {
    Statement stmt(db_, "UPDATE accounts SET is_new_pending = ?1, state = ?2 WHERE tv_uid = ?3;");
    if (!stmt.Ok()) return false;
    stmt.Bind(1, account.isNewPending ? 1 : 0);
    stmt.Bind(2, account.state.dump());
    stmt.Bind(3, account.tvUid);
    return stmt.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool AccountStore::LogDelivery(const std::string& tvUid, int messageIdx, const std::string& uri) {
    Statement stmt(db_, "INSERT INTO deliveries (tv_uid, message_idx, uri) VALUES (?1, ?2, ?3);");
    if (!stmt.Ok()) return false;
    stmt.Bind(1, tvUid);
    stmt.Bind(2, messageIdx);
    stmt.Bind(3, uri);
    return stmt.Step() == SQLITE_DONE;
}

} // namespace srv
