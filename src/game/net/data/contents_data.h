#pragma once
// The contents state made anew at each login: the piggy bank and the party-time record.
#include "engine/io/record_fields.h"
#include "engine/scene/reactive.h"
#include "game/net/data/user_info.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace game {

struct NetPartyTimeDataOnLogin {
    int code = 0;
    int oneClearStep = 0;
    int oneClearReainTime = 0;
    int LastStepJustBeforeLoss = 0;

    static constexpr const char* kCountdown = "PartyTimeRemainTime";
    void Init();
    void AddTime();
    void CheckCode() const;
    void InCreaseStep() { oneClearStep = std::min(oneClearStep + 1, 3); }
    bool IsAvailable() const;
    void ClearStep() { oneClearStep = 0; }
    void ClearTime();
    ENG_FIELDS(code, oneClearStep, oneClearReainTime, LastStepJustBeforeLoss)
};

struct PiggyBankData {
    bool isLoaded = false;
    int code = 0;
    int pid = 0;
    int piggyNum = 0;
    int piggyEachCoin = 0;
    int piggyNeedCoin = 0;
    int piggySavedCoin = 0;
    float piggyDiscountRate = 0;
    ENG_FIELDS(isLoaded, code, pid, piggyNum, piggyEachCoin, piggyNeedCoin, piggySavedCoin, piggyDiscountRate)
};

// A signal without a value. The data outlives every screen that listens, so a listener is tied
// to its owner's life and ends with it.
class Signal {
public:
    void Fire() { listeners_.Call(); }
    eng::Subscription Add(std::function<void()> listener, const eng::Lifetime& owner) {
        return listeners_.Add(std::move(listener), &owner);
    }
    std::size_t ListenerCount() const { return listeners_.Count(); }

private:
    eng::Subscribers<> listeners_;
};

class PiggyBankInfo {
public:
    PiggyBankData piggyBankData;
    IntObservable piggyBankSaveCountObsever;
    Signal dataChangeObserver;
    bool IsFull() const {
        return piggyBankData.piggySavedCoin >= 1 &&
               piggyBankData.piggySavedCoin >= piggyBankData.piggyNeedCoin;
    }
};

class ContentsData {
public:
    std::optional<NetPartyTimeDataOnLogin> PartyTimeDataOnLogin;
    bool IsBlackFridaySessionPopUp = false;
    PiggyBankInfo& GetPiggyBankInfo() {
        if (!piggyInfo) piggyInfo = std::make_unique<PiggyBankInfo>();
        return *piggyInfo;
    }
    // Party time runs: the player is above level 30 and the record has time left.
    bool IsPartyTimeAvailable(int playerLevel) const {
        return playerLevel > 30 && PartyTimeDataOnLogin && PartyTimeDataOnLogin->IsAvailable();
    }

private:
    std::unique_ptr<PiggyBankInfo> piggyInfo;
};

} // namespace game
