/*
 * The constructor opens a listening socket and starts a thread that reads one request per
 * connection, stores it and replies, while the test thread sets the answer and looks at the
 * recordings. The stored requests and the bodies are shared under one mutex; the status and the
 * stop flag are atomics. A request is stored before its reply is sent, so a client that has its
 * answer finds its request in Requests().
 */
#pragma once
// A loopback HTTP server for the upload tests: it records every request and answers with the
// status it is set to. One connection at a time, "Connection: close".
#include <arpa/inet.h>
#include <atomic>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct RecordedRequest {
    std::string method, path, body;
    std::map<std::string, std::string> headers; // names in lower case
};

class TinyHttpServer {
public:
    TinyHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // addr{} left the port at 0, so the system picks a free one at bind, and getsockname reads
        // it back for Url().
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        // Started last, when the socket already listens and port_ is set, so Url() can be used as
        // soon as the constructor returns.
        thread_ = std::thread([this] { Serve(); });
    }
    ~TinyHttpServer() {
        // The flag stops a thread that is between two connections, and the shutdown wakes one that
        // waits in accept. The join comes last because Serve() uses the members until it returns.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path = "/events") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void SetStatus(int status) { status_ = status; }
    // The body answered for a path (query ignored).
    void SetBody(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        bodies_[path] = std::move(body);
    }
    std::vector<RecordedRequest> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        while (!stop_) {
            int client = ::accept(fd_, nullptr, nullptr);
            // The shutdown in the destructor ends up here.
            if (client < 0) return;
            Handle(client);
            ::close(client);
        }
    }
    void Handle(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        while (headerEnd == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            // A client that hangs up before the blank line is neither recorded nor answered.
            if (n <= 0) return;
            data.append(buffer, static_cast<std::size_t>(n));
            headerEnd = data.find("\r\n\r\n");
        }
        RecordedRequest r;
        std::size_t lineEnd = data.find("\r\n");
        std::string first = data.substr(0, lineEnd);
        r.method = first.substr(0, first.find(' '));
        // Takes what lies between the first and the last space: "GET /a?b=1 HTTP/1.1" gives
        // "/a?b=1", query included.
        r.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
        // headerEnd is where the last header line ends. With "GET / HTTP/1.1" and "Host: a", pos
        // starts at 16, the line ends at 23, which is headerEnd, and pos moves to 25, so the loop
        // stops.
        std::size_t pos = lineEnd + 2;
        while (pos < headerEnd) {
            std::size_t end = data.find("\r\n", pos);
            std::string line = data.substr(pos, end - pos);
            std::size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ')
                value.erase(0, 1);
            // A header sent twice keeps its last value.
            r.headers[name] = value;
            pos = end + 2;
        }
        std::size_t length =
            r.headers.contains("content-length") ? std::stoul(r.headers["content-length"]) : 0;
        // The first reads may have brought part of the body already; the loop fetches only the
        // rest. If the client closes early, the shorter body is recorded.
        r.body = data.substr(headerEnd + 4);
        while (r.body.size() < length) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            r.body.append(buffer, static_cast<std::size_t>(n));
        }
        std::string answer;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
            // A path without a '?' is looked up whole, and one with no body set is answered with
            // an empty one.
            auto it = bodies_.find(r.path.substr(0, r.path.find('?')));
            if (it != bodies_.end()) answer = it->second;
        }
        // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with
        // SIGPIPE.
        std::string reply = "HTTP/1.1 " + std::to_string(status_.load()) +
                            " Status\r\nContent-Length: " + std::to_string(answer.size()) +
                            "\r\nConnection: close\r\n\r\n" + answer;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> status_{200};
    std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::map<std::string, std::string> bodies_;
    std::thread thread_;
};
