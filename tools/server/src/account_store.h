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
    std::string deviceId;     // the one device the account answers; empty once another took it
    bool isNewPending = true; // is_new not yet answered to this device
    Json state;
    std::string socialId; // the social login's user id linked to the account, if any
};

// The answer to a must-send message applied to an account since its last login.
struct StoredAnswer {
    int messageIdx = 0;
    std::string request; // the request as applied, less what a re-send may change
    std::string reply;
    bool fresh = true; // sent as new, not from the client's queue of failed ones
    bool last = false; // the account's latest (when read back)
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
    std::optional<Account> FindBySocial(const std::string& socialId);
    std::optional<Account> Create(const std::string& deviceId, Json state);
    // Writes the state, the social link and the device binding; a device taken
    // from another account leaves that one bound to none.
    bool Save(const Account& account);

    // The answer kept for this index of the account, if any.
    std::optional<StoredAnswer> KeptAnswer(const std::string& tvUid, int messageIdx);
    bool KeepAnswer(const std::string& tvUid, const StoredAnswer& answer);
    bool ForgetAnswers(const std::string& tvUid);

    // Answers keyed by the client's run as well, so they outlive logins and restarts; only
    // the account's last kKeptRuns runs are kept.
    static constexpr int kKeptRuns = 8;
    // Each kind of kept answer holds an account's latest kKeptAnswers and no more. A copy of a
    // message can only come late while the client's 5 s time-out, the listener's 5 s to read a
    // request and any proxy's own time-out (the soak's waits 18 s) run, under 30 s in all; the
    // client sends its must-send messages one at a time, one step of its pump (10 ms) apart at
    // the least, so under 3,000 others can be applied meanwhile, and far fewer behind a real
    // round trip and a committed write each.
    static constexpr int kKeptAnswers = 4096;
    std::optional<std::string> RunAnswer(const std::string& tvUid, const std::string& runId, int messageIdx);
    bool KeepRunAnswer(const std::string& tvUid, const std::string& runId, int messageIdx,
                       const std::string& reply);

    // One message's writes go in together or not at all.
    bool Begin() { return Exec("BEGIN IMMEDIATE;"); }
    bool Commit() { return Exec("COMMIT;"); }
    void Rollback() { Exec("ROLLBACK;"); }

    // Every delivered must-send message, in arrival order; indices repeat across
    // client runs and are never used to drop anything. Only a server that keeps its
    // journal (the delivery soak's) writes it, and nothing prunes it.
    bool LogDelivery(const std::string& tvUid, int messageIdx, const std::string& uri,
                     const std::string& request);

private:
    std::optional<Account> FindBy(const char* where, const std::string& key);
    bool Migrate();
    bool Exec(const char* sql);
    bool JournalHasRequests();
    bool CarryOverLastAnswers();
    bool PruneAnswers(const char* table, const std::string& tvUid);

    sqlite3* db_ = nullptr;
};

} // namespace srv
