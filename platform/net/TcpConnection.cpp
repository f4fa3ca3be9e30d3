/*
 * Runs a socket as a stream of typed messages: incoming bytes go through the frame reader and on
 * to the owner's callback, while outgoing frames wait in a queue that is written one at a time.
 * Start begins the read loop, which re-arms itself after a good chunk until the connection ends.
 * Reading and writing share the open flag, and clearing it is what stops both. A pending operation
 * holds a shared pointer, so the object outlives its last handler.
 */
#include "platform/net/TcpConnection.h"

#include "platform/engine/Log.h"

namespace Engine::Net {

TcpConnection::TcpConnection(asio::ip::tcp::socket socket, ConnectionId id, Deliver deliver)
    : socket_(std::move(socket)), id_(id), deliver_(std::move(deliver)) {
    // The error-code overload keeps a peer that has already gone from throwing here; the address
    // then stays empty.
    asio::error_code ec;
    auto endpoint = socket_.remote_endpoint(ec);
    if (!ec) {
        auto address = endpoint.address();
        // A dual-stack listener sees IPv4 peers in mapped form; report them as plain IPv4.
        if (address.is_v6() && address.to_v6().is_v4_mapped())
            address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
        remoteAddress_ = address.to_string();
    }
    // Game messages are small and latency matters more than packing.
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
}

// Separate from the constructor because shared_from_this needs a shared_ptr that already owns the
// object. The connect notice goes out before the first read, so it precedes any message.
void TcpConnection::Start() {
    deliver_(shared_from_this(), NetworkMessage{Notice::Connect, id_, {}});
    ReadMore();
}

bool TcpConnection::Send(MessageType type, std::span<const std::uint8_t> payload) {
    if (!open_)
        return false;
    auto frame = MessageFrame::Encode(type, payload);
    if (!frame) {
        Log::ErrorFormat("Message of type {} with {} bytes cannot be sent", type, payload.size());
        return false;
    }
    // The return value true means queued, not delivered. Adding to the back of a deque leaves
    // references to its elements valid, so a write in progress keeps its buffer.
    writes_.push_back(std::move(*frame));
    if (!writing_)
        WriteNext();
    return true;
}

void TcpConnection::Close() {
    if (!open_)
        return;
    closedLocally_ = true;
    CloseSocket();
}

void TcpConnection::ReadMore() {
    socket_.async_read_some(asio::buffer(readBuffer_), [self = shared_from_this()](
                                                           asio::error_code ec, std::size_t n) {
        if (!self->open_)
            return;
        if (ec) {
            self->Lose(ec == asio::error::eof ? "closed by the peer" : ec.message());
            return;
        }
        std::vector<FrameReader::Frame> frames;
        bool ok = self->reader_.Feed(std::span(self->readBuffer_.data(), n), frames);
        // Frames completed ahead of a bad one in the same chunk are still delivered, before the
        // disconnect notice.
        for (auto& frame : frames)
            self->deliver_(self, NetworkMessage{frame.type, self->id_, std::move(frame.payload)});
        if (!ok) {
            self->Lose(self->reader_.Error());
            return;
        }
        self->ReadMore();
    });
}

void TcpConnection::WriteNext() {
    if (writes_.empty() || !open_) {
        writing_ = false;
        return;
    }
    // Two overlapping async_write calls could mix the bytes of their frames, so the next one
    // starts from the handler. The front frame is popped only there, because the write reads from
    // its memory.
    writing_ = true;
    asio::async_write(socket_, asio::buffer(writes_.front()),
                      [self = shared_from_this()](asio::error_code ec, std::size_t) {
                          if (!self->open_)
                              return;
                          if (ec) {
                              self->Lose(ec.message());
                              return;
                          }
                          self->writes_.pop_front();
                          self->WriteNext();
                      });
}

// Whichever comes first, a failed read, a failed write or an Abort, gives the reason; later ones
// find the connection closed and return.
void TcpConnection::Lose(const std::string& reason) {
    if (!open_)
        return;
    // One a connection: a flood of them is counted per interval, by reason.
    Log::WriteCounted(LogLevel::Warning, "Connection lost: " + reason,
                      fmt::format("Connection {} to {} lost: {}", id_, remoteAddress_, reason));
    CloseSocket();
    deliver_(shared_from_this(), NetworkMessage{Notice::Disconnect, id_, {}});
}

// The flag is cleared before the socket closes, so handlers that run with the cancellation return
// without reporting a loss. Errors from shutdown and close are ignored, since the peer may already
// be gone.
void TcpConnection::CloseSocket() {
    // Pending writes keep their buffers until their handlers run with the cancellation.
    open_ = false;
    asio::error_code ec;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    socket_.close(ec);
}

}  // namespace Engine::Net
