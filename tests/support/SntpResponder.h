/*
 * Answers UDP time requests inside a test process. A single receive is outstanding at a time on a
 * private io_context thread; its handler hands the datagram to the caller's function, sends back
 * the results and starts the next receive. Test threads follow progress through atomic counters
 * and a mutex-guarded copy of the last request, and WaitForRealTime() polls such conditions with a
 * deadline.
 */
#pragma once

#include <asio.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A network-time server on 127.0.0.1 and an ephemeral port, on a thread of its own. Each
// request gets the datagrams that `answer` makes for it (none: it stays silent). While held,
// requests are kept and answered on Release().
class SntpResponder {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Answer = std::function<std::vector<Bytes>(const Bytes& request, int index)>;

    explicit SntpResponder(Answer answer)
        : answer_(std::move(answer)),
          socket_(io_, asio::ip::udp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0)) {
        Receive();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~SntpResponder() {
        // stop() makes run() return, and the join must finish before the members the handlers use
        // are destroyed.
        io_.stop();
        thread_.join();
    }
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    std::uint16_t Port() const { return socket_.local_endpoint().port(); }
    int Received() const { return received_; }
    int Answered() const { return answered_; }
    Bytes LastRequest() const {
        std::lock_guard guard(mutex_);
        return lastRequest_;
    }

    void Hold() { held_ = true; }
    void Release() {
        // Posted to the responder's thread, so waiting_ is touched by that thread alone and needs
        // no lock. Held requests go out in arrival order with the index they arrived with.
        asio::post(io_, [this] {
            held_ = false;
            for (auto& [request, from, index] : waiting_)
                Respond(request, from, index);
            waiting_.clear();
        });
    }

    // A valid reply to `request`: server mode, stratum 2, the request's transmit time echoed,
    // and the given transmit time.
    static Bytes Reply(const Bytes& request, std::uint32_t seconds, std::uint32_t fraction) {
        Bytes reply(48, 0);
        reply[0] = 0x1C;  // version 3, server
        reply[1] = 2;
        // Bytes 40 to 47 of the request are copied to 24 to 31; a request shorter than 48 bytes
        // leaves zeros there.
        for (int i = 0; i < 8; ++i)
            reply[24 + i] = request.size() >= 48 ? request[40 + i] : 0;
        Put(reply, 40, seconds);
        Put(reply, 44, fraction);
        return reply;
    }
    static void Put(Bytes& bytes, std::size_t at, std::uint32_t value) {
        // Big-endian, as the protocol wants: 0x01020304 is stored as 01 02 03 04.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }

private:
    void Receive() {
        socket_.async_receive_from(
            asio::buffer(buffer_), from_, [this](const asio::error_code& ec, std::size_t size) {
                // An error ends the chain: no new receive is started, so run() runs out of work.
                if (ec)
                    return;
                // Copied out because the next receive reuses buffer_ and from_.
                Bytes request(buffer_.begin(), buffer_.begin() + static_cast<long>(size));
                const int index = received_;
                {
                    std::lock_guard guard(mutex_);
                    lastRequest_ = request;
                }
                if (held_)
                    waiting_.push_back({request, from_, index});
                else
                    Respond(request, from_, index);
                // Counted last, so once Received() shows a request, LastRequest() holds it and,
                // unless it was held, its answer has been sent. The index taken above therefore
                // starts at 0.
                ++received_;
                Receive();
            });
    }
    void Respond(const Bytes& request, const asio::ip::udp::endpoint& to, int index) {
        for (const Bytes& datagram : answer_(request, index)) {
            asio::error_code ignored;
            socket_.send_to(asio::buffer(datagram), to, 0, ignored);
        }
        // Counts requests, not datagrams: one that gets no datagram still adds 1.
        ++answered_;
    }

    struct Waiting {
        Bytes request;
        asio::ip::udp::endpoint from;
        int index;
    };

    Answer answer_;
    asio::io_context io_;
    asio::ip::udp::socket socket_;
    asio::ip::udp::endpoint from_;
    std::array<std::uint8_t, 512> buffer_{};
    std::vector<Waiting> waiting_;
    std::atomic<bool> held_{false};
    std::atomic<int> received_{0};
    std::atomic<int> answered_{0};
    mutable std::mutex mutex_;
    Bytes lastRequest_;
    std::thread thread_;
};

// Real-time wait for something another thread does, in tiny sleeps, bounded.
template <typename Condition>
bool WaitForRealTime(Condition condition,
                     std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so even a zero limit gives it one check.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
