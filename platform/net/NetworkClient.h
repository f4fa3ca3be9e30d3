#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Event.h"
#include "platform/net/NetworkMessage.h"

namespace Engine::Net {

// One framed TCP connection to a server. Connect returns at once; the outcome arrives in a
// later Poll(): the connect notice (32) to its handler, or OnConnectFailed. Once connected,
// losing the connection for any reason other than this side's own Shutdown raises the
// disconnect notice (33). Everything is delivered on the thread that calls Poll().
class NetworkClient {
public:
    NetworkClient();
    ~NetworkClient();
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    // Starts connecting to an IP address (IPv4, IPv6 or IPv4-mapped) or a host name, which is
    // resolved without blocking. False when a connection is already being made or is up
    // (callers may ask on every broadcast they hear; the first connection stands).
    bool Connect(const std::string& address, std::uint16_t port);
    // Drops the connection or the attempt; no notice here. Safe at any time, any number of
    // times; Connect may be called again afterwards.
    void Shutdown();

    bool IsConnected() const;
    bool IsConnecting() const;
    // Id of the current connection (each new connection gets the next one); 0 when none.
    ConnectionId Id() const;

    void RegisterHandler(MessageType type, MessageHandler handler);
    void UnregisterHandler(MessageType type);
    bool HasHandler(MessageType type) const;

    // False when not connected or the frame cannot be sent.
    bool SendBytes(MessageType type, std::span<const std::uint8_t> payload);
    template <typename M>
    bool Send(MessageType type, const M& message) {
        return SendBytes(type, message.Encode());
    }

    // Raised from Poll() when a connection attempt fails, with the reason.
    Engine::Event<const std::string&> OnConnectFailed;

    // Runs the socket work that is ready and delivers what it produced. Never blocks.
    void Poll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    HandlerTable handlers_;
};

}  // namespace Engine::Net
