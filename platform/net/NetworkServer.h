#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/NetworkMessage.h"

namespace Engine::Net {

// Listens on a TCP port and exchanges framed messages with every client that connects.
// Nothing reaches the caller outside Poll(): connect (32) and disconnect (33) notices and
// received messages are handed to the handlers registered for their type, on the thread that
// calls Poll(). A connection lost for any reason other than this side's own Disconnect or
// Shutdown raises the disconnect notice; a malformed or oversized frame closes its connection.
class NetworkServer {
public:
    NetworkServer();
    ~NetworkServer();
    NetworkServer(const NetworkServer&) = delete;
    NetworkServer& operator=(const NetworkServer&) = delete;

    // Starts listening; port 0 takes a free port (see Port()). An empty address listens on
    // every interface, IPv6 and IPv4 alike. False (and logged) when it cannot listen or
    // already listens.
    bool Listen(std::uint16_t port, const std::string& address = "");
    // Closes every connection and stops listening; safe at any time, any number of times.
    void Shutdown();
    bool Active() const;
    std::uint16_t Port() const;

    void RegisterHandler(MessageType type, MessageHandler handler);
    void UnregisterHandler(MessageType type);
    bool HasHandler(MessageType type) const;

    // Returns the number of connections the message was queued for.
    std::size_t SendBytesToAll(MessageType type, std::span<const std::uint8_t> payload);
    bool SendBytesTo(ConnectionId id, MessageType type, std::span<const std::uint8_t> payload);

    template <typename M>
    std::size_t SendToAll(MessageType type, const M& message) {
        return SendBytesToAll(type, message.Encode());
    }
    template <typename M>
    bool SendTo(ConnectionId id, MessageType type, const M& message) {
        return SendBytesTo(id, type, message.Encode());
    }

    // Closes one connection from this side (no notice here; the client sees a disconnect).
    void Disconnect(ConnectionId id);

    std::vector<ConnectionId> Connections() const;
    std::size_t ConnectionCount() const;
    // The peer's address as text ("127.0.0.1", "::1"); empty for an unknown id.
    std::string RemoteAddress(ConnectionId id) const;

    // A connection holding an incomplete message for longer than this (seconds of the clock
    // given to Poll) is closed with a warning and its disconnect notice; 0 (the default): never.
    // A peer that starts a message and stops would otherwise hold its connection for ever.
    void SetIncompleteMessageTimeout(double seconds);

    // Runs the socket work that is ready and delivers what it produced. Never blocks.
    void Poll();
    // The same, with the clock that times incomplete messages.
    void Poll(double now);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    HandlerTable handlers_;
};

}  // namespace Engine::Net
