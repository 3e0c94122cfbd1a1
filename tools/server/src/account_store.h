#pragma once
// Accounts in SQLite: one row per account with its whole state as one JSON
// document, so that a message's changes land in one write.
#include <optional>
#include <string>

#include "json_fields.h"

struct sqlite3;

namespace srv {

struct Account {
    std::string tvUid;
    std::string deviceId;
    bool isNewPending = true; // is_new not yet answered to this device
    Json state;
};

class AccountStore {
public:
    AccountStore() = default;
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    bool Open(const std::string& path, std::string& error);

    std::optional<Account> FindByUid(const std::string& tvUid);
    std::optional<Account> FindByDevice(const std::string& deviceId);
    std::optional<Account> Create(const std::string& deviceId, Json state);
    bool Save(const Account& account);

    // One message's writes go in together or not at all.
    bool Begin() { return Exec("BEGIN IMMEDIATE;"); }
    bool Commit() { return Exec("COMMIT;"); }
    void Rollback() { Exec("ROLLBACK;"); }

    // Every delivered must-send message, in arrival order; indices repeat across
    // client runs and are never used to drop anything.
    bool LogDelivery(const std::string& tvUid, int messageIdx, const std::string& uri);

private:
    std::optional<Account> FindBy(const char* sql, const std::string& key);
    bool Exec(const char* sql);

    sqlite3* db_ = nullptr;
};

} // namespace srv
