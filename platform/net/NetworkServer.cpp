/*
 * Accepts TCP clients with asio and turns their traffic into handler calls, with no thread of its
 * own. Listen opens the acceptor, and Accept numbers each new socket and gives it a connection
 * that reports back through Deliver. Socket work runs inside Poll and only queues messages; the
 * handlers run afterwards, from a batch, so they may call back into the server. Shutdown raises a
 * generation counter that makes earlier accept handlers and a half-run batch stop. Nothing here
 * locks, so calls belong on the polling thread.
 */
#include "platform/net/NetworkServer.h"

#include <map>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/net/NetSupport.h"
#include "platform/net/TcpConnection.h"

namespace Engine::Net {

struct NetworkServer::Impl {
    // Holds the connection itself, so a message can still be dispatched after its connection has
    // left the map.
    struct Pending {
        std::shared_ptr<TcpConnection> connection;
        NetworkMessage message;
    };

    // Declared first, so it is destroyed last, after the acceptor that refers to it.
    asio::io_context io;
    // Keeps the context from counting as out of work, and so stopping, while no operation is
    // outstanding.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::optional<asio::ip::tcp::acceptor> acceptor;
    std::map<ConnectionId, std::shared_ptr<TcpConnection>> connections;
    std::vector<Pending> pending;
    ConnectionId nextId = 1;
    std::uint64_t generation = 0;
    bool acceptPending = false;
    bool acceptRetry = false;
    double incompleteTimeout = 0;
    // The clock value at which a poll first saw each connection holding an incomplete message.
    std::map<ConnectionId, double> incompleteSince;

    void CutStalled(double now) {
        // Collected first and aborted later, because an abort erases from the map this loop walks.
        std::vector<std::shared_ptr<TcpConnection>> stalled;
        for (auto& [id, connection] : connections) {
            if (!connection->HasIncompleteMessage()) {
                incompleteSince.erase(id);
                continue;
            }
            // emplace keeps an existing time. With a limit of 5, a message first seen at 10
            // survives a poll at 14.9 and is cut at 15.
            auto [at, added] = incompleteSince.emplace(id, now);
            if (!added && now - at->second >= incompleteTimeout)
                stalled.push_back(connection);
        }
        // Aborting delivers the notice, which drops the connection from the map.
        for (auto& connection : stalled) {
            incompleteSince.erase(connection->Id());
            connection->Abort(
                fmt::format("an incomplete message waited more than {} s", incompleteTimeout));
        }
        // Forgets connections that left by another way, such as Disconnect or a lost peer.
        std::erase_if(incompleteSince,
                      [this](const auto& entry) { return !connections.contains(entry.first); });
    }

    // A lost connection leaves the map before its notice is dispatched, so inside the disconnect
    // handler RemoteAddress is already empty and SendBytesTo returns false.
    void Deliver(const std::shared_ptr<TcpConnection>& connection, NetworkMessage message) {
        if (message.type == Notice::Disconnect)
            connections.erase(connection->Id());
        pending.push_back({connection, std::move(message)});
    }

    // Keeps at most one accept outstanding; each success starts the next.
    void Accept() {
        if (!acceptor || acceptPending)
            return;
        acceptPending = true;
        acceptor->async_accept(
            [this, gen = generation](asio::error_code ec, asio::ip::tcp::socket socket) {
                // An accept from before a Shutdown must not touch acceptPending, which may already
                // belong to a newer Listen.
                if (gen != generation)
                    return;
                acceptPending = false;
                if (ec) {
                    if (ec == asio::error::operation_aborted)
                        return;
                    // Retried on the next poll, so a persistent error cannot spin inside one.
                    Log::WriteCounted(
                        LogLevel::Warning, "Accepting failed",
                        fmt::format("Accepting a connection failed: {}", ec.message()));
                    acceptRetry = true;
                    return;
                }
                ConnectionId id = nextId++;
                auto connection = std::make_shared<TcpConnection>(
                    std::move(socket), id,
                    [this](const std::shared_ptr<TcpConnection>& c, NetworkMessage m) {
                        Deliver(c, std::move(m));
                    });
                // Stored before Start, so a disconnect notice raised during Start would find an
                // entry to erase.
                connections[id] = connection;
                connection->Start();
                Accept();
            });
    }
};

NetworkServer::NetworkServer() : impl_(std::make_unique<Impl>()) {}

NetworkServer::~NetworkServer() {
    Shutdown();
}

bool NetworkServer::Listen(std::uint16_t port, const std::string& address) {
    Impl& s = *impl_;
    if (s.acceptor) {
        Log::WarningFormat("Server already listens on port {}", Port());
        return false;
    }
    asio::error_code ec;
    asio::ip::tcp::acceptor acceptor(s.io);
    // Each step runs only if the earlier ones succeeded, and the options must precede bind to
    // affect it. A failure closes the acceptor so the next attempt can open it again, and leaves
    // the reason in ec.
    auto open = [&](const asio::ip::tcp::endpoint& endpoint, bool dualStack) {
        ec.clear();
        acceptor.open(endpoint.protocol(), ec);
        if (!ec && dualStack)
            acceptor.set_option(asio::ip::v6_only(false), ec);
        if (!ec)
            acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
        if (!ec)
            acceptor.bind(endpoint, ec);
        if (!ec)
            acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            asio::error_code ignored;
            acceptor.close(ignored);
        }
        return !ec;
    };
    bool ok;
    if (address.empty()) {
        // One IPv6 socket that also takes IPv4 is tried first, then plain IPv4. If both fail, the
        // logged reason is that of the IPv4 attempt.
        ok = open({asio::ip::tcp::v6(), port}, true) || open({asio::ip::tcp::v4(), port}, false);
    } else {
        auto ip = ParseAddress(address);
        if (!ip) {
            Log::ErrorFormat("Server cannot listen on '{}': not an IP address", address);
            return false;
        }
        ok = open({*ip, port}, false);
    }
    if (!ok) {
        Log::ErrorFormat("Server cannot listen on port {}: {}", port, ec.message());
        return false;
    }
    s.acceptor.emplace(std::move(acceptor));
    s.acceptRetry = false;
    s.Accept();
    Log::InfoFormat("Server listening on port {}", Port());
    return true;
}

void NetworkServer::Shutdown() {
    Impl& s = *impl_;
    ++s.generation;
    s.pending.clear();
    // This walk relies on Close raising no disconnect notice, since Deliver would erase from the
    // same map.
    for (auto& [id, connection] : s.connections)
        connection->Close();
    s.connections.clear();
    s.incompleteSince.clear();
    if (s.acceptor) {
        asio::error_code ec;
        s.acceptor->close(ec);
        s.acceptor.reset();
        Log::Info("Server shut down");
    }
    // Reset here because the aborted accept handler returns on its generation check; left set, it
    // would block accepting after a new Listen.
    s.acceptPending = false;
    s.acceptRetry = false;
}

bool NetworkServer::Active() const {
    return impl_->acceptor.has_value();
}

std::uint16_t NetworkServer::Port() const {
    if (!impl_->acceptor)
        return 0;
    // Asks the socket, so a Listen on port 0 yields the port actually taken.
    asio::error_code ec;
    auto endpoint = impl_->acceptor->local_endpoint(ec);
    return ec ? 0 : endpoint.port();
}

void NetworkServer::RegisterHandler(MessageType type, MessageHandler handler) {
    handlers_.Register(type, std::move(handler));
}
void NetworkServer::UnregisterHandler(MessageType type) {
    handlers_.Unregister(type);
}
bool NetworkServer::HasHandler(MessageType type) const {
    return handlers_.Has(type);
}

std::size_t NetworkServer::SendBytesToAll(MessageType type, std::span<const std::uint8_t> payload) {
    std::size_t sent = 0;
    for (auto& [id, connection] : impl_->connections)
        if (connection->Send(type, payload))
            ++sent;
    return sent;
}

bool NetworkServer::SendBytesTo(ConnectionId id, MessageType type,
                                std::span<const std::uint8_t> payload) {
    auto it = impl_->connections.find(id);
    return it != impl_->connections.end() && it->second->Send(type, payload);
}

// Messages already queued from this connection are dropped by the ClosedLocally check in Poll.
void NetworkServer::Disconnect(ConnectionId id) {
    auto it = impl_->connections.find(id);
    if (it == impl_->connections.end())
        return;
    it->second->Close();
    impl_->connections.erase(it);
}

// Returns a copy in ascending id order, so the caller may disconnect clients while walking it.
std::vector<ConnectionId> NetworkServer::Connections() const {
    std::vector<ConnectionId> ids;
    for (auto& [id, connection] : impl_->connections)
        ids.push_back(id);
    return ids;
}

std::size_t NetworkServer::ConnectionCount() const {
    return impl_->connections.size();
}

std::string NetworkServer::RemoteAddress(ConnectionId id) const {
    auto it = impl_->connections.find(id);
    return it == impl_->connections.end() ? std::string() : it->second->RemoteAddress();
}

void NetworkServer::SetIncompleteMessageTimeout(double seconds) {
    // Negative values and NaN also become 0, which turns the check off.
    impl_->incompleteTimeout = seconds > 0 ? seconds : 0;
}

void NetworkServer::Poll() {
    // A negative time skips the incomplete-message check.
    Poll(-1);
}

void NetworkServer::Poll(double now) {
    Impl& s = *impl_;
    if (s.acceptRetry) {
        s.acceptRetry = false;
        s.Accept();
    }
    PollReady(s.io);
    // Runs after the socket work, so bytes that just arrived count, and before the batch is taken,
    // so its disconnect notices go out in this same poll.
    if (s.incompleteTimeout > 0 && now >= 0)
        s.CutStalled(now);
    // Taken out whole, so anything queued while handlers run waits for the next poll and cannot
    // disturb this loop.
    auto batch = std::move(s.pending);
    s.pending.clear();
    std::uint64_t generation = s.generation;
    for (auto& item : batch) {
        // A handler may shut the server down or drop a connection while the batch runs.
        if (s.generation != generation)
            break;
        if (item.connection->ClosedLocally())
            continue;
        handlers_.Dispatch(item.message);
    }
}

}  // namespace Engine::Net
