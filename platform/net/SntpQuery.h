#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/SntpPacket.h"

namespace Engine::Net {

struct SntpOutcome {
    enum class Failure {
        None,
        Setup,   // name resolution, socket or connect
        Socket,  // send or receive (also a cancelled exchange)
    };
    Failure failure = Failure::None;
    std::string error;
    NtpTimestamp serverTime;  // the reply's transmit time when there is no failure
};

// One network-time exchange, run on a background thread so that neither name resolution nor
// the socket ever holds up a frame: resolve the host, take the first address (it must be
// IPv4), connect a UDP socket, send the request and receive until a datagram passes as the
// reply; datagrams that do not pass are ignored. The exchange has no time-out of its own: the
// caller cancels it, counting its limit from the send (RequestSent), so a slow name resolution
// does not eat the time the reply has.
class SntpQuery {
public:
    // Called once, on the background thread.
    using Done = std::function<void(const SntpOutcome&)>;

    SntpQuery() = default;

    static SntpQuery Start(std::string host, std::uint16_t port, Done done);

    // From any thread: ends the exchange as a socket failure with `error`, unless it has
    // already ended. Done for a query that never started.
    void Cancel(std::string error) const;

    // The transmit time the request carries.
    NtpTimestamp Sent() const;
    // From any thread: the request has gone out and the reply is awaited (or has come).
    bool RequestSent() const;
    bool Started() const { return exchange_ != nullptr; }

private:
    struct Exchange;
    std::shared_ptr<Exchange> exchange_;
};

}  // namespace Engine::Net
