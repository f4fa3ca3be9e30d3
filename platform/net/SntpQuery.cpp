/*
 * Runs UDP time exchanges on one shared background thread and reports each result through a
 * callback. Start posts the work to that thread, where Resolve, OnResolved and Receive follow one
 * another as asynchronous steps; success and failure both end in Finish, which lets only the first
 * outcome through. The handlers hold the exchange by shared pointer, so it runs on even when the
 * caller drops its SntpQuery. Other threads use only posted calls, the stamp fixed at construction
 * and the atomic requestSent.
 */
#include "platform/net/SntpQuery.h"

#include <fmt/format.h>

#include <array>
#include <asio.hpp>
#include <atomic>
#include <thread>
#include <utility>

namespace Engine::Net {
namespace {

// The one thread that runs every network-time exchange; it lives until the process ends.
class TimeThread {
public:
    static TimeThread& Instance() {
        static TimeThread thread;
        return thread;
    }
    asio::io_context& io() { return io_; }

    ~TimeThread() {
        // Dropping the guard alone would let run() go on until the pending exchanges end; stop()
        // makes it return without them, so the join does not wait for a reply.
        guard_.reset();
        io_.stop();
        if (thread_.joinable())
            thread_.join();
    }

private:
    TimeThread() : guard_(asio::make_work_guard(io_)), thread_([this] { Run(); }) {}

    void Run() {
        // run() passes on an exception thrown by a handler and may then be called again without a
        // restart. While the guard is held, an idle context does not make it return.
        for (;;) {
            try {
                io_.run();
                return;
            } catch (...) {
                // A completion threw; the exchange it belonged to is abandoned, the others go on.
            }
        }
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    // Declared last so that the context and its guard exist before the thread starts using them.
    std::thread thread_;
};

}  // namespace

// Touched only on the background thread once started.
struct SntpQuery::Exchange : std::enable_shared_from_this<SntpQuery::Exchange> {
    Exchange(asio::io_context& io, std::string host, std::uint16_t port, Done done)
        : resolver(io), socket(io), host(std::move(host)), port(port), done(std::move(done)) {
        // Set before the exchange is posted and not changed afterwards, which is why Sent() can
        // read it from the caller's thread.
        sent = NtpTimestamp::FromSystemTime(std::chrono::system_clock::now());
        request = SntpPacket::MakeRequest(sent);
    }

    void Resolve() {
        auto self = shared_from_this();
        resolver.async_resolve(host, std::to_string(port),
                               [self](const asio::error_code& ec,
                                      const asio::ip::udp::resolver::results_type& results) {
                                   self->OnResolved(ec, results);
                               });
    }

    void OnResolved(const asio::error_code& ec,
                    const asio::ip::udp::resolver::results_type& results) {
        if (finished)
            return;
        if (ec)
            return Fail(SntpOutcome::Failure::Setup, ec.message());
        if (results.empty())
            return Fail(SntpOutcome::Failure::Setup, fmt::format("{} has no address", host));
        asio::ip::udp::endpoint endpoint = results.begin()->endpoint();
        if (!endpoint.address().is_v4())
            return Fail(SntpOutcome::Failure::Setup,
                        fmt::format("The first address of {} is not IPv4: {}", host,
                                    endpoint.address().to_string()));
        asio::error_code error;
        socket.open(asio::ip::udp::v4(), error);
        // Connecting a UDP socket sends nothing; it fixes the peer, so only datagrams from that
        // endpoint are received.
        if (!error)
            socket.connect(endpoint, error);
        if (error)
            return Fail(SntpOutcome::Failure::Setup, error.message());
        auto self = shared_from_this();
        socket.async_send(
            asio::buffer(request), [self](const asio::error_code& sendError, std::size_t) {
                if (self->finished)
                    return;
                if (sendError)
                    return self->Fail(SntpOutcome::Failure::Socket, sendError.message());
                // Set in the send's completion, not when the send is started, so a caller's time
                // limit does not begin before the request has gone out.
                self->requestSent = true;
                self->Receive();
            });
    }

    void Receive() {
        auto self = shared_from_this();
        socket.async_receive(
            asio::buffer(reply), [self](const asio::error_code& ec, std::size_t size) {
                if (self->finished)
                    return;
                if (ec)
                    return self->Fail(SntpOutcome::Failure::Socket, ec.message());
                auto time = SntpPacket::ReadReply(
                    std::span<const std::uint8_t>(self->reply.data(), size), self->sent);
                // The same buffer is reused for the next datagram, and the wait goes on until an
                // answer, a socket error or Cancel ends it.
                if (!time)
                    return self->Receive();
                SntpOutcome outcome;
                outcome.serverTime = *time;
                self->Finish(outcome);
            });
    }

    void Fail(SntpOutcome::Failure failure, std::string error) {
        SntpOutcome outcome;
        outcome.failure = failure;
        outcome.error = std::move(error);
        Finish(outcome);
    }

    void Finish(const SntpOutcome& outcome) {
        if (finished)
            return;
        // Set before the cancelling below, since the aborted handlers still run and must find the
        // exchange finished.
        finished = true;
        asio::error_code ignored;
        resolver.cancel();
        socket.close(ignored);
        // Moved out first so that the exchange stops holding what the callback captured, which may
        // include a reference back to the query.
        Done callback = std::move(done);
        done = nullptr;
        if (callback)
            callback(outcome);
    }

    asio::ip::udp::resolver resolver;
    asio::ip::udp::socket socket;
    std::string host;
    std::uint16_t port;
    Done done;
    NtpTimestamp sent;
    std::array<std::uint8_t, SntpPacket::kSize> request{};
    // Room for a reply with extension fields; only the first 48 bytes are read.
    std::array<std::uint8_t, 512> reply{};
    bool finished = false;
    std::atomic<bool> requestSent{false};  // read by the caller's thread
};

SntpQuery SntpQuery::Start(std::string host, std::uint16_t port, Done done) {
    auto& io = TimeThread::Instance().io();
    SntpQuery query;
    query.exchange_ = std::make_shared<Exchange>(io, std::move(host), port, std::move(done));
    // From here the exchange runs on its own, and the callback can be called before Start has
    // returned.
    asio::post(io, [exchange = query.exchange_] { exchange->Resolve(); });
    return query;
}

void SntpQuery::Cancel(std::string error) const {
    if (!exchange_)
        return;
    // Posted rather than run here because the socket and resolver are used on the background
    // thread; if the exchange has finished by then, Finish ignores the failure.
    asio::post(TimeThread::Instance().io(),
               [exchange = exchange_, error = std::move(error)]() mutable {
                   exchange->Fail(SntpOutcome::Failure::Socket, std::move(error));
               });
}

NtpTimestamp SntpQuery::Sent() const {
    return exchange_ ? exchange_->sent : NtpTimestamp{};
}

bool SntpQuery::RequestSent() const {
    return exchange_ && exchange_->requestSent;
}

}  // namespace Engine::Net
