/*
 * Drives HTTP transfers over one curl multi handle, with the work done inside Pump. A request
 * waits in queued_, moves to running_ once Start has given it an easy handle, and ends in Finish,
 * which stores the response and puts its completion in ready_. Requests that fail before the
 * network is touched take the same road through Finish, so callers see one kind of ending. Pump
 * must keep being called, since nothing advances and no completion runs without it. curl holds raw
 * pointers into each running call, so a call has to stay in running_ until Release has freed its
 * handle.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/io/log.h"
#include "engine/scene/world.h"

namespace eng {

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
    case HttpOutcome::Finished:
        return "Finished";
    case HttpOutcome::Error:
        return "Error";
    case HttpOutcome::ConnectionTimedOut:
        return "ConnectionTimedOut";
    case HttpOutcome::TimedOut:
        return "TimedOut";
    case HttpOutcome::Aborted:
        return "Aborted";
    }
    return "?";
}

// A call that ended badly keeps the share it reached: 500 of 2000 bytes stays at 0.25, and an
// unknown length gives 0. While running, the cap of 0.999 keeps 1 for calls that finished, even
// when all bytes are in but curl has not yet reported the end.
float HttpCall::Progress() const {
    if (done_)
        return response_.outcome == HttpOutcome::Finished
                   ? 1.0f
                   : (expected_ ? float(received_) / float(expected_) : 0.0f);
    if (received_ == 0) return 0.0f;
    if (expected_ == 0) return 0.01f;
    return std::min(0.999f,
                    static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)));
}

struct HttpClientImpl {
    // Runs inside curl_multi_perform, possibly many times per reply. Returning anything other than
    // the number of bytes offered would make curl fail the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* call = static_cast<HttpCall*>(user);
        size_t n = size * count;
        call->response_.body.append(data, n);
        call->received_ += n;
        return n;
    }

    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* call = static_cast<HttpCall*>(user);
        // curl passes 0 while the length is unknown, so expected_ then stays 0 and Progress falls
        // back to its small fixed value.
        if (total > 0) call->expected_ = static_cast<std::uint64_t>(total);
        (void)now; // the body callback counts the bytes actually kept
        // A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Classify turns
        // into Aborted. This catches an abort raised while curl is working, after Pump's own
        // sweep.
        return call->abortRequested_ ? 1 : 0;
    }

    // The order matters: the easy handle leaves the multi handle before its cleanup, and the
    // header list is freed last because curl uses it without copying. Pass a null multi for a
    // handle that was never added. Cleared pointers make a second call harmless.
    static void Release(HttpCall& call, CURLM* multi) {
        if (call.easy_) {
            if (multi) curl_multi_remove_handle(multi, static_cast<CURL*>(call.easy_));
            curl_easy_cleanup(static_cast<CURL*>(call.easy_));
            call.easy_ = nullptr;
        }
        if (call.headerList_) {
            curl_slist_free_all(static_cast<curl_slist*>(call.headerList_));
            call.headerList_ = nullptr;
        }
    }

    // Must run before Release, as it still queries the easy handle. The body is moved out first,
    // so a failed transfer also hands over the bytes it received.
    static HttpResponse Classify(HttpCall& call, CURLcode code) {
        HttpResponse response;
        CURL* easy = static_cast<CURL*>(call.easy_);
        response.body = std::move(call.response_.body);
        if (code == CURLE_OK) {
            response.outcome = HttpOutcome::Finished;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            return response;
        }
        response.error = call.errorBuffer_[0] ? call.errorBuffer_ : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) {
            // Both times stay 0 until their phase completes. An https call that connected after
            // 80000 microseconds but never ended its handshake has tls 0 and gives
            // ConnectionTimedOut; a plain http call with the same connect time gives TimedOut.
            curl_off_t connect = 0, tls = 0;
            curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect);
            curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &tls);
            bool secure = call.request_.url.starts_with("https:");
            bool connected = connect > 0 && (!secure || tls > 0);
            response.outcome = connected ? HttpOutcome::TimedOut : HttpOutcome::ConnectionTimedOut;
        } else if (code == CURLE_ABORTED_BY_CALLBACK && call.abortRequested_) {
            response.outcome = HttpOutcome::Aborted;
        } else {
            response.outcome = HttpOutcome::Error;
        }
        return response;
    }
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    // curl's global setup has to come before its other calls and is needed once per process,
    // however many clients are built.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<HttpClient>& SharedSlot() {
    static std::unique_ptr<HttpClient> slot;
    return slot;
}

// Rounds to the nearest millisecond: 1.2346 s becomes 1235. Zero or less gives 0, which for the
// whole-request timeout means no limit.
long Milliseconds(double seconds) { return seconds <= 0 ? 0 : static_cast<long>(seconds * 1000.0 + 0.5); }

} // namespace

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Easy handles must be out of the multi handle and freed before the multi handle itself is
    // cleaned up.
    CancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Shared() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A reset drops every request in flight with its completion, so no reply of an earlier run
        // reaches the next one; the client's settings (offline, certificates) stay.
        World::AddResetHook([] {
            // The slot is looked up when the hook runs, not captured, so the single registration
            // still works after ResetShared has emptied or Shared has refilled it.
            if (auto& slot = SharedSlot()) slot->CancelAll();
        });
    }
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<HttpClient>();
    return *slot;
}

void HttpClient::ResetShared() { SharedSlot().reset(); }

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, HttpCall::Completion completion) {
    auto call = std::make_shared<HttpCall>();
    call->request_ = std::move(request);
    call->completion_ = std::move(completion);
    queued_.push_back(call);
    return call;
}

std::shared_ptr<HttpCall> HttpClient::Get(std::string url, HttpCall::Completion completion) {
    HttpRequest request;
    request.url = std::move(url);
    return Send(std::move(request), std::move(completion));
}

std::shared_ptr<HttpCall> HttpClient::Post(std::string url, std::string body,
                                           std::vector<std::pair<std::string, std::string>> headers,
                                           HttpCall::Completion completion) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return Send(std::move(request), std::move(completion));
}

// Shares ready_ with the completions, so CancelAll drops these functions too.
void HttpClient::Defer(std::function<void()> fn) { ready_.push_back(std::move(fn)); }

void HttpClient::Finish(const std::shared_ptr<HttpCall>& call, HttpResponse response) {
    call->response_ = std::move(response);
    // Set before the completion runs, so IsDone can be true while the completion is still waiting
    // in ready_.
    call->done_ = true;
    if (call->cancelled_) {
        call->completion_ = nullptr;
        return;
    }
    // Run the completion through the call, so a Cancel() that happens before
    // delivery (by an earlier completion of the same pump) still holds.
    ready_.push_back([call] {
        // Taken out of the call: it runs once, and whatever it captured (even
        // the call's own owner) is released after it.
        HttpCall::Completion completion = std::move(call->completion_);
        // A moved-from std::function has an unspecified state; this makes it surely empty.
        call->completion_ = nullptr;
        if (call->cancelled_ || !completion) return;
        completion(call->response_);
    });
}

void HttpClient::Start(const std::shared_ptr<HttpCall>& call) {
    // Tested before the offline check, so a call aborted while queued reports Aborted even when
    // offline.
    if (call->abortRequested_) {
        HttpResponse response;
        response.outcome = HttpOutcome::Aborted;
        response.error = "aborted before it started";
        Finish(call, std::move(response));
        return;
    }
    // Looked at only here: going offline does not stop transfers already running.
    if (offline_) {
        HttpResponse response;
        response.outcome = HttpOutcome::Error;
        response.error = "offline: the network is not reachable";
        Finish(call, std::move(response));
        return;
    }
    const HttpRequest& request = call->request_;
    bool secure = request.url.starts_with("https://");
    if (!secure && !request.url.starts_with("http://")) {
        HttpResponse response;
        response.error = "not an http or https address: " + request.url;
        Finish(call, std::move(response));
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        HttpResponse response;
        response.error = "cannot create a transfer";
        Finish(call, std::move(response));
        return;
    }
    call->easy_ = easy;
    // OnBody appends to this body, so it has to start empty.
    call->response_ = {};
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, call.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, call->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began on https may not be redirected down to http; one that began on http may
    // go to either.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClientImpl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, call.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpClientImpl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, call.get());
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so the body must stay unchanged in the call
        // until Release. The explicit size lets a body hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, call->request_.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(call->request_.body.size()));
    } else if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!call->request_.body.empty()) { // a PUT with a raw body
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, call->request_.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(call->request_.body.size()));
        }
    }
    curl_slist* list = nullptr;
    // A refused header is skipped and the request still goes out without it.
    for (auto& [name, value] : request.headers) {
        // A header from data must not smuggle in another line.
        if (name.find_first_of("\r\n:") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
            continue;
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    if (request.method == "POST") list = curl_slist_append(list, "Expect:"); // no 100-continue round trip
    // Kept in the call because curl needs the list for the whole transfer; Release frees it.
    call->headerList_ = list;
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        HttpClientImpl::Release(*call, nullptr);
        HttpResponse response;
        response.error = "cannot start the transfer";
        Finish(call, std::move(response));
        return;
    }
    running_.push_back(call);
}

// Works in a fixed order: aborts, starts, transfers, then delivery. Whatever finishes in the
// earlier steps is therefore delivered in the same pump.
void HttpClient::Pump() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    // Aborts asked for since the last pump.
    for (size_t i = 0; i < running_.size();) {
        // A copy, not a reference: it keeps the call alive after the erase below. The index stays
        // put then, as the next call slides into its place.
        auto call = running_[i];
        if (!call->abortRequested_) {
            ++i;
            continue;
        }
        HttpClientImpl::Release(*call, multi);
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
        HttpResponse response;
        response.outcome = HttpOutcome::Aborted;
        response.error = "aborted";
        Finish(call, std::move(response));
    }
    std::vector<std::shared_ptr<HttpCall>> starting;
    starting.swap(queued_);
    for (auto& call : starting)
        Start(call);

    if (!running_.empty()) {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            auto it = std::find_if(running_.begin(), running_.end(),
                                   [easy](const std::shared_ptr<HttpCall>& c) { return c->easy_ == easy; });
            if (it == running_.end()) continue;
            auto call = *it;
            running_.erase(it);
            // The result is read before Release, because removing the handle invalidates the
            // message.
            HttpResponse response = HttpClientImpl::Classify(*call, message->data.result);
            HttpClientImpl::Release(*call, multi);
            Finish(call, std::move(response));
        }
    }

    std::vector<std::function<void()>> due;
    // Functions added during delivery land in the emptied ready_ and wait for the next pump, so a
    // completion that defers again cannot loop forever or disturb this iteration.
    due.swap(ready_);
    for (auto& fn : due) {
        // Caught one by one, so a throwing completion does not stop those after it.
        try {
            fn();
        } catch (const std::exception& error) {
            Log::Error("HttpClient", std::string("completion failed: ") + error.what());
        } catch (...) {
            Log::Error("HttpClient", "completion failed");
        }
    }
}

void HttpClient::PumpUntilIdle(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        Pump();
        if (queued_.empty() && running_.empty() && ready_.empty()) return;
        if (std::chrono::steady_clock::now() >= end) return;
        int events = 0;
        // Sleeps up to 5 ms, or less when a socket becomes active, instead of spinning.
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 5, &events);
    }
}

// Only raises flags: the next Pump ends running calls in its sweep and queued ones in Start.
void HttpClient::AbortAll() {
    for (auto& call : queued_)
        call->Abort();
    for (auto& call : running_)
        call->Abort();
}

void HttpClient::CancelAll() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    // Handles go first, while the lists still own the calls curl points into.
    for (auto& call : running_)
        HttpClientImpl::Release(*call, multi);
    for (auto* list : {&running_, &queued_}) {
        for (auto& call : *list) {
            call->Cancel();
            call->completion_ = nullptr;
            call->response_.outcome = HttpOutcome::Aborted;
            // Callers still holding the call see it as done and Aborted, though no completion ran.
            call->done_ = true;
        }
    }
    running_.clear();
    queued_.clear();
    ready_.clear();
}

size_t HttpClient::InFlight() const { return queued_.size() + running_.size() + ready_.size(); }

} // namespace eng
