/*
 * Owns an httplib server and the thread that runs it. Handlers are added through the arrow
 * operator, then Start binds a port and launches the listener, after which Url and Port give the
 * real port instead of 0.
 */
#pragma once
// A small HTTP(S) server on 127.0.0.1 for the network tests, run on its own thread.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace test {

class TestServer {
public:
    TestServer()
        : server_(std::make_unique<httplib::Server>()) {}
    TestServer(const std::string& certFile, const std::string& keyFile)
        : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {}
    ~TestServer() { Stop(); }

    httplib::Server& operator*() { return *server_; }
    httplib::Server* operator->() { return server_.get(); }

    // Binds a free port and serves until Stop().
    int Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits up to 200 * 5 ms = 1 s for the listener to report that it is running.
        for (int i = 0; i < 200 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return port_;
    }
    void Stop() {
        // Makes a repeated Stop, or one without a Start, do nothing: the destructor calls it again
        // after an explicit Stop.
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace test
