/*
 * Takes a picture of the finished frame, encodes it as JPEG and uploads it as a multipart form.
 * Send only starts RecordFrame on this component; the routine checks the address, waits for the
 * end of the frame, encodes through a cache file, builds the body with BuildForm, posts it and
 * waits for the reply. A run that reaches its end calls onResult once, if one was given, with true
 * only for a reply that is Ok.
 */
#include "game/services/support/screen_capture_and_send.h"

#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/net/http_client.h"
#include "engine/render/renderer.h"
#include "game/framework/log.h"
#include "platform/device.h"
#include "platform/url_opener.h"

#include <memory>

namespace game {

namespace {

const TLog& CaptureLog() {
    static const TLog log("ScreenCaptureAndSend", true);
    return log;
}

// The encoder writes files; the picture takes a short trip through the cache folder.
std::optional<std::string> EncodeJpeg(const eng::Image& image) {
    // The random name keeps two captures from writing to the same file.
    const auto file = eng::Folders::Cache() / ("capture_" + platform::Device::RandomUuid() + ".jpg");
    std::optional<std::string> bytes;
    if (eng::SaveJpeg(image, file.string())) bytes = eng::ReadFile(file);
    // The error_code overload does not throw on a failed removal. The removal runs after a failed
    // encoding too, so a partly written file does not stay behind.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return bytes;
}

// Appends one text part: delimiter, header, blank line, value. Nothing is escaped, so the name
// must hold no quotes and the value must not contain the boundary.
void Field(std::string& body, const std::string& boundary, const std::string& name,
           const std::string& value) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
            "\r\n";
}

} // namespace

ScreenCaptureAndSend::Form ScreenCaptureAndSend::BuildForm(int level, bool isDev, const std::string& appName,
                                                           const std::string& jpeg,
                                                           const std::string& boundary) {
    Form form;
    // The header names the bare boundary. In the body each delimiter puts "--" before it, and the
    // closing one another "--" after it.
    form.contentType = "multipart/form-data; boundary=" + boundary;
    Field(form.body, boundary, "level", std::to_string(level));
    Field(form.body, boundary, "version", isDev ? "development" : "production");
    Field(form.body, boundary, "app_name_abbrev", appName);
    form.body += "--" + boundary +
                 "\r\nContent-Disposition: form-data; name=\"screenshot\"; filename=\"screenshot.jpg\"\r\n"
                 "Content-Type: image/jpeg\r\n\r\n";
    form.body += jpeg;
    form.body += "\r\n--" + boundary + "--\r\n";
    return form;
}

void ScreenCaptureAndSend::Send(std::string url, int level, bool isDev, std::string appName,
                                std::function<void(bool)> onResult) {
    eng::StartRoutine(*this,
                      RecordFrame(std::move(url), level, isDev, std::move(appName), std::move(onResult)));
}

// The parameters are values because the coroutine keeps them in its own frame; references could
// dangle after the first co_await.
eng::Routine ScreenCaptureAndSend::RecordFrame(std::string url, int level, bool isDev, std::string appName,
                                               std::function<void(bool)> onResult) {
    auto answer = [onResult](bool ok) {
        if (onResult) onResult(ok);
    };
    // Only a web address takes the picture; an empty one (the default) sends nothing anywhere.
    if (platform::ClassifyUrl(url) != platform::UrlKind::Web) {
        CaptureLog().LogError("no web address to send the screenshot to");
        answer(false);
        co_return;
    }
    co_await eng::EndOfFrame{};
    eng::Image frame = eng::ReadFrame();
    std::optional<std::string> jpeg = frame.Empty() ? std::nullopt : EncodeJpeg(frame);
    if (!jpeg) {
        CaptureLog().LogError("the screen could not be captured");
        answer(false);
        co_return;
    }
    // A random boundary makes it very unlikely that the same bytes occur inside the JPEG.
    const std::string boundary = "----gablemoor" + platform::Device::RandomUuid();
    Form form = BuildForm(level, isDev, appName, *jpeg, boundary);

    struct Reply {
        bool done = false;
        eng::HttpResponse response;
    };
    // Shared with the callback, so a reply that comes after the routine has been stopped writes
    // into a living object and not into a destroyed coroutine frame.
    auto reply = std::make_shared<Reply>();
    auto call = eng::HttpClient::Shared().Post(
        url, std::move(form.body), {{"Content-Type", form.contentType}}, [reply](const eng::HttpResponse& r) {
            reply->response = r;
            reply->done = true;
        });
    co_await eng::WaitUntil([reply] { return reply->done; });
    const eng::HttpResponse& r = reply->response;
    if (!r.Ok()) {
        // A finished exchange with a bad status logs for example "HTTP 404"; one that did not
        // finish logs the client's error text instead.
        CaptureLog().LogError(r.outcome == eng::HttpOutcome::Finished ? "HTTP " + std::to_string(r.status)
                                                                      : r.error);
        answer(false);
    } else {
        CaptureLog().Log("Finished Uploading Screenshot");
        answer(true);
    }
    (void)call;
}

} // namespace game
