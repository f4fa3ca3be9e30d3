#pragma once

#include <asio.hpp>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/MessageFrame.h"
#include "platform/net/NetworkMessage.h"

namespace Engine::Net {

// One framed TCP stream, shared by the server's connections and the client. It only queues
// what it receives through `deliver`, from inside the owner's io_context polling; the owner
// hands it to the caller afterwards.
class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    using Deliver = std::function<void(const std::shared_ptr<TcpConnection>&, NetworkMessage)>;

    TcpConnection(asio::ip::tcp::socket socket, ConnectionId id, Deliver deliver);

    // Delivers the connect notice and begins reading.
    void Start();

    // Queues one frame; false when the connection is closed or the frame cannot be sent.
    bool Send(MessageType type, std::span<const std::uint8_t> payload);

    // Closes from this side: no notice here, the peer sees a disconnect.
    void Close();
    // Closes because of the peer (a stalled message, say): logged, with the disconnect notice.
    void Abort(const std::string& reason) { Lose(reason); }
    // Bytes of a message begun and not yet complete.
    bool HasIncompleteMessage() const { return reader_.Buffered() > 0; }

    ConnectionId Id() const { return id_; }
    bool IsOpen() const { return open_; }
    bool ClosedLocally() const { return closedLocally_; }
    const std::string& RemoteAddress() const { return remoteAddress_; }

private:
    void ReadMore();
    void WriteNext();
    // Closes because of the peer or the stream, and delivers the disconnect notice once.
    void Lose(const std::string& reason);
    void CloseSocket();

    asio::ip::tcp::socket socket_;
    ConnectionId id_;
    Deliver deliver_;
    std::string remoteAddress_;
    FrameReader reader_;
    std::array<std::uint8_t, 16 * 1024> readBuffer_{};
    std::deque<std::vector<std::uint8_t>> writes_;
    bool writing_ = false;
    bool open_ = true;
    bool closedLocally_ = false;
};

}  // namespace Engine::Net
