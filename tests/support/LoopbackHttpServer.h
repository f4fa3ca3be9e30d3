#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 at a free port, serving fixed bodies by path and counting the
// requests of each path. Unknown paths answer 404.
class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock_);
            ++hits_[req.path];
            auto it = bodies_.find(req.path);
            if (it == bodies_.end()) {
                res.status = 404;
                res.set_content("missing", "text/plain");
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        // One request per connection, so stopping never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackHttpServer() {
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Serve(const std::string& path, std::string body) {
        std::lock_guard guard(lock_);
        bodies_[path] = std::move(body);
    }
    int Hits(const std::string& path) {
        std::lock_guard guard(lock_);
        return hits_[path];
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

private:
    httplib::Server server_;
    std::mutex lock_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> hits_;
    int port_ = 0;
    std::thread thread_;
};
