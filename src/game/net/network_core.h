#pragma once
// The queues, the sending and the failure rules of the game-server client. Must-send requests
// carry ordered indices and go out one at a time; undelivered ones wait in the ordered queue,
// which survives restarts through two files.
#include "game/framework/log.h"
#include "game/net/net_message.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {
class HttpCall;
struct HttpResponse;
} // namespace eng

namespace game {

class NetworkCore : public std::enable_shared_from_this<NetworkCore> {
public:
    NetworkCore() = default;
    virtual ~NetworkCore();
    NetworkCore(const NetworkCore&) = delete;
    NetworkCore& operator=(const NetworkCore&) = delete;

    static std::string NewRunId();

    TLog myLog{"NetCore", true};
    static constexpr bool bSendInOrder = true;
    int nSendRecvCounter = 0;
    int indexer = NetworkDefines::NET_StartIndex;
    int messageIndex = 0;
    // Made once per run; must-send messages carry it, and keep it in the unsent files.
    const std::string runId = NewRunId();
    std::deque<NetEventPtr> sendMsgQ;
    std::map<int, NetEventPtr> mustSendMsgQ;
    std::recursive_mutex MustSendLockObj;
    bool IsSyncingOfflineData = false;
    int nSendFailCount = 0;
    int ContinuousSendFailCount = 0;
    double fnLastPingSent = 0;

    virtual void EnqueueNetworkMessage(NetEventPtr request);
    virtual void UpdateNetwork();
    virtual int InitMustSendQueueData(const std::string& dataText, const std::string& typeText,
                                      std::string& firstUserId);
    virtual void OnSuccessSendMessage(const std::string& body, const NetEventPtr& request);
    virtual void OnFailedSendMessage(NetRequestState state, const NetEventPtr& request);
    virtual void SendMessageToServer(const NetEventPtr& request, double connectTimeout,
                                     double requestTimeout);
    virtual void OnRequestFinished(const eng::HttpResponse& response, const NetEventPtr& request,
                                   double sendTime);

    bool TryFlushMustSendMsgQ();
    void SendToServer(const NetEventPtr& request);
    // Sends past every queue, without an index (the device authorisation).
    void SendImmediately(const NetEventPtr& request);
    void EnqueueFailedMessage(const NetEventPtr& request);
    void RemoveFromTheMustSendMsgQ(int index);
    std::size_t GetFailedMsgQSize() const { return mustSendMsgQ.size(); }
    bool SendPing();
    void AddFailCount();

    // --- unsent-message files ----------------------------------------------------------------
    void CheckAndSaveUnsentMessages();
    // At quit: a fresh must-send request still in flight is failed and joins the ordered queue.
    void FailInFlightMustSend();
    void UpdateTV_UIDForUnsentMessages(const std::string& id);
    void ClearUnsentMessages();
    void OnGetNewTVUID(const std::string& id);
    // Queues every undelivered must-send request (the ordered queue, and fresh ones waiting or in
    // flight) with the file writer for both files, data file first, each through a temporary
    // name; once both are on disk, those requests are marked journalled and may leave. Run on
    // every change of that set, so that a crash at any point loses nothing.
    void WriteUnsentFiles();
    // Starts the device authorisation for the oldest entry that has no user id.
    void StartAuthorisation(std::function<void(const std::string&)> onAnswer);
    // The requests sent and not yet answered, oldest first.
    std::vector<NetEventPtr> InFlightRequests() const;

    static constexpr double kPumpStepSeconds = 0.01;

private:
    // What a 2xx reply to this request must hold to count as delivered; a reply without it is
    // a failure, so that the request stays queued and the failure gates count it.
    static bool ReplyIsComplete(const NetEvent& request, const std::string& body);
    // Whether SendToServer would put it on the wire now (not fail it as offline or queued).
    bool WouldLeave(const NetEvent& request) const;
    // The local change a must-send answer applied goes to disk with what is left of the queue.
    void SaveAfterAnswer();
    // A line in the delivery log, when one is set: the request as the server keys it, and
    // whether the server applied it (false: refused or dropped) with its error code.
    static void LogDelivered(const NetEvent& request, bool result, int error);
    bool IsNeedToRetry(NetRequestState state, NetEvent& request);
    void RunFatalErrorAction(const NetErrorMessage& error);
    void Fail(const NetEventPtr& request, NetRequestState state);

    struct InFlight {
        NetEventPtr request;
        std::shared_ptr<eng::HttpCall> call;
    };
    std::vector<InFlight> inFlight_;
    double lastFlush_ = -1;
};

} // namespace game
