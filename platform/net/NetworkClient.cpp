/*
 * Keeps one outgoing TCP connection on a private io_context whose completions run only while
 * Poll() drives it. Connect parses or resolves the address, ConnectTo tries the endpoints, and the
 * connected socket becomes a TcpConnection that reports through Deliver. Messages and failures
 * wait in pending until the socket work of a Poll is done, then go out in order. Shutdown raises
 * generation, by which late completions recognise that their attempt was dropped.
 */
#include "platform/net/NetworkClient.h"

#include <optional>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/net/NetSupport.h"
#include "platform/net/TcpConnection.h"

namespace Engine::Net {

struct NetworkClient::Impl {
    struct Received {
        std::shared_ptr<TcpConnection> connection;
        NetworkMessage message;
    };
    struct Failed {
        std::string reason;
    };

    // Declared first, hence destroyed last: the resolver, the sockets and the queued connections
    // below depend on it.
    asio::io_context io;
    // Without this guard the context would stop once it ran out of work, and later polls would run
    // nothing until a restart.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::ip::tcp::resolver resolver{io};
    std::optional<asio::ip::tcp::socket> connecting;
    std::shared_ptr<TcpConnection> connection;
    std::vector<std::variant<Received, Failed>> pending;
    std::uint64_t generation = 0;
    ConnectionId lastId = 0;
    std::string target;

    // The connection is dropped before its notice is queued, so a disconnect handler may call
    // Connect at once. The comparison keeps a late notice of an older connection from dropping a
    // newer one.
    void Deliver(const std::shared_ptr<TcpConnection>& c, NetworkMessage message) {
        if (message.type == Notice::Disconnect && connection == c)
            connection.reset();
        pending.push_back(Received{c, std::move(message)});
    }

    void Fail(const std::string& reason) {
        connecting.reset();
        Log::WarningFormat("Connecting to {} failed: {}", target, reason);
        pending.push_back(Failed{reason});
    }

    template <typename Endpoints>
    void ConnectTo(const Endpoints& endpoints) {
        connecting.emplace(io);
        asio::async_connect(*connecting, endpoints,
                            [this, gen = generation](asio::error_code ec, const auto&) {
                                // Tested before connecting is touched: after Shutdown and another
                                // Connect, that socket belongs to the newer attempt.
                                if (gen != generation)
                                    return;
                                if (ec) {
                                    Fail(ec.message());
                                    return;
                                }
                                auto socket = std::move(*connecting);
                                connecting.reset();
                                // Set before Start, so a notice arriving out of Start already
                                // finds it here. The pre-increment makes the first id 1, as Id()
                                // returns 0 for no connection.
                                connection = std::make_shared<TcpConnection>(
                                    std::move(socket), ++lastId,
                                    [this](const std::shared_ptr<TcpConnection>& c,
                                           NetworkMessage m) { Deliver(c, std::move(m)); });
                                connection->Start();
                            });
    }
};

NetworkClient::NetworkClient() : impl_(std::make_unique<Impl>()) {}

NetworkClient::~NetworkClient() {
    Shutdown();
}

bool NetworkClient::Connect(const std::string& address, std::uint16_t port) {
    Impl& c = *impl_;
    if (c.connection || c.connecting)
        return false;
    c.target = fmt::format("{}:{}", address, port);
    c.connecting.emplace(c.io);  // marks the attempt until the endpoints are known
    if (auto ip = ParseAddress(address)) {
        c.ConnectTo(std::vector<asio::ip::tcp::endpoint>{{*ip, port}});
        return true;
    }
    c.resolver.async_resolve(
        address, std::to_string(port),
        [&c, gen = c.generation](asio::error_code ec, asio::ip::tcp::resolver::results_type r) {
            if (gen != c.generation)
                return;
            if (ec) {
                c.Fail(ec.message());
                return;
            }
            c.ConnectTo(r);
        });
    return true;
}

void NetworkClient::Shutdown() {
    Impl& c = *impl_;
    // Cancelling and closing cannot recall a completion that is already queued as a success; the
    // changed generation makes it return without effect.
    ++c.generation;
    c.pending.clear();
    c.resolver.cancel();
    if (c.connecting) {
        asio::error_code ec;
        c.connecting->close(ec);
        c.connecting.reset();
    }
    if (c.connection) {
        c.connection->Close();
        c.connection.reset();
    }
}

bool NetworkClient::IsConnected() const {
    return impl_->connection != nullptr;
}
bool NetworkClient::IsConnecting() const {
    return impl_->connecting.has_value();
}
ConnectionId NetworkClient::Id() const {
    return impl_->connection ? impl_->connection->Id() : 0;
}

void NetworkClient::RegisterHandler(MessageType type, MessageHandler handler) {
    handlers_.Register(type, std::move(handler));
}
void NetworkClient::UnregisterHandler(MessageType type) {
    handlers_.Unregister(type);
}
bool NetworkClient::HasHandler(MessageType type) const {
    return handlers_.Has(type);
}

bool NetworkClient::SendBytes(MessageType type, std::span<const std::uint8_t> payload) {
    return impl_->connection && impl_->connection->Send(type, payload);
}

void NetworkClient::Poll() {
    Impl& c = *impl_;
    PollReady(c.io);
    // Handlers may call back into this client, so the loop walks its own batch while pending stays
    // free to change.
    auto batch = std::move(c.pending);
    c.pending.clear();
    std::uint64_t generation = c.generation;
    for (auto& item : batch) {
        // A handler may shut the client down while the batch runs.
        if (c.generation != generation)
            break;
        if (auto* received = std::get_if<Impl::Received>(&item)) {
            if (received->connection->ClosedLocally())
                continue;
            handlers_.Dispatch(received->message);
        } else {
            OnConnectFailed.Invoke(std::get<Impl::Failed>(item).reason);
        }
    }
}

}  // namespace Engine::Net
