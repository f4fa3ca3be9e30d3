/*
 * Announces a host by UDP and hears such announcements, in one of two roles that share a socket, a
 * private io_context and a generation counter. StartAsServer encodes the packet once and Poll
 * sends it whenever the caller's clock reaches the next due time. StartAsClient arms a receive
 * that rearms itself after each datagram; matching packets collect in heard, and Poll reports them
 * after the socket work. Sends and receives complete only inside Poll, so it must be called
 * regularly. StopBroadcast ends either role and makes its late completions harmless by raising the
 * generation.
 */
#include "platform/net/NetworkDiscovery.h"

#include <array>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/net/NetSupport.h"

namespace Engine::Net {
namespace {

constexpr std::uint8_t kPresenceMarker = 0xD7;
constexpr std::uint8_t kPresenceFormat = 1;
// Marker 1 + format 1 + key 4 + version 4 + length 2 = 12 bytes before the data.
constexpr std::size_t kPresenceHeader = 12;

// Low byte first: 2718 (0x00000A9E) is appended as 9E 0A 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Each byte is widened to unsigned before its shift, so a high byte of 0x80 or more cannot
// overflow a signed int. FF FF FF FF reads as -1.
std::int32_t GetI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                     std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

enum class Role { None, Server, Client };

}  // namespace

std::vector<std::uint8_t> PresencePacket::Encode() const {
    std::vector<std::uint8_t> out{kPresenceMarker, kPresenceFormat};
    PutU32(out, static_cast<std::uint32_t>(key));
    PutU32(out, static_cast<std::uint32_t>(version));
    // The length field and the copy below use the same 16-bit value, so they agree with each
    // other. Data of 300 bytes gives the length bytes 2C 01. StartAsServer gets here only after
    // Initialize has held the data to kMaxDataSize.
    auto length = static_cast<std::uint16_t>(data.size());
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.insert(out.end(), data.begin(), data.begin() + length);
    return out;
}

std::optional<PresencePacket> PresencePacket::Decode(std::span<const std::uint8_t> bytes) {
    // The size test comes first because the marker, format and length bytes are read without
    // further checks.
    if (bytes.size() < kPresenceHeader || bytes[0] != kPresenceMarker ||
        bytes[1] != kPresenceFormat)
        return std::nullopt;
    std::size_t length = bytes[10] | bytes[11] << 8;
    // The size must match exactly, so both cut and padded datagrams are rejected: a length of 5 is
    // accepted only in a datagram of 17 bytes.
    if (bytes.size() != kPresenceHeader + length)
        return std::nullopt;
    PresencePacket packet;
    packet.key = GetI32(bytes.data() + 2);
    packet.version = GetI32(bytes.data() + 6);
    packet.data.assign(bytes.begin() + kPresenceHeader, bytes.end());
    return packet;
}

struct NetworkDiscovery::Impl {
    struct Heard {
        std::string address;
        std::string data;
    };

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::optional<asio::ip::udp::socket> socket;
    // Other than None exactly while socket holds a value; methods test the role and then use the
    // socket without checking it.
    Role role = Role::None;
    // Copy of the settings taken at start, so editing the public settings during a run changes
    // nothing until the next start.
    DiscoverySettings active;
    asio::ip::udp::endpoint destination;
    // Shared with the sends in flight, each of which holds its own reference.
    std::shared_ptr<const std::vector<std::uint8_t>> packet;
    std::optional<double> nextBroadcast;
    std::uint64_t sent = 0;
    bool sendErrorLogged = false;
    // Large enough for the largest UDP datagram. One receive is outstanding at a time, so this
    // buffer and sender serve them all.
    std::array<std::uint8_t, 65536> receiveBuffer{};
    asio::ip::udp::endpoint sender;
    bool receiveRetry = false;
    std::vector<Heard> heard;
    std::uint64_t generation = 0;

    // Counts a send when it begins, whatever its outcome. The captured keep is needed because asio
    // does not copy the buffer: a stop and restart may replace packet before this send completes.
    void Broadcast() {
        ++sent;
        socket->async_send_to(
            asio::buffer(*packet), destination,
            [this, keep = packet, gen = generation](asio::error_code ec, std::size_t) {
                if (gen != generation || !ec || sendErrorLogged)
                    return;
                if (ec == asio::error::operation_aborted)
                    return;
                // Once per start: a missing network would repeat every interval.
                sendErrorLogged = true;
                Log::WarningFormat("Discovery broadcast to {} failed: {}", active.address,
                                   ec.message());
            });
    }

    // Each completion starts the next receive as its last step, because that receive may overwrite
    // receiveBuffer and sender. A packet that does not match is dropped and listening goes on; an
    // error breaks the chain until Poll restarts it.
    void Receive() {
        socket->async_receive_from(
            asio::buffer(receiveBuffer), sender,
            [this, gen = generation](asio::error_code ec, std::size_t n) {
                if (gen != generation)
                    return;
                if (ec) {
                    if (ec == asio::error::operation_aborted)
                        return;
                    // Retried on the next poll, so a persistent error cannot spin inside one.
                    receiveRetry = true;
                    return;
                }
                auto packet = PresencePacket::Decode(std::span(receiveBuffer.data(), n));
                if (packet && packet->key == active.key && packet->version == active.version) {
                    auto address = sender.address();
                    if (address.is_v6() && address.to_v6().is_v4_mapped())
                        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
                    heard.push_back({address.to_string(), std::move(packet->data)});
                }
                Receive();
            });
    }
};

NetworkDiscovery::NetworkDiscovery() : impl_(std::make_unique<Impl>()) {}

NetworkDiscovery::~NetworkDiscovery() {
    StopBroadcast();
}

bool NetworkDiscovery::Initialize() {
    if (!ParseAddress(settings.address)) {
        Log::ErrorFormat("Discovery address '{}' is not an IP address", settings.address);
        return false;
    }
    if (!settings.listenAddress.empty() && !ParseAddress(settings.listenAddress)) {
        Log::ErrorFormat("Discovery listen address '{}' is not an IP address",
                         settings.listenAddress);
        return false;
    }
    // Written as a negated comparison so that NaN fails too; isfinite then rejects infinity, which
    // would put the next broadcast out of reach.
    if (!(settings.interval > 0.0) || !std::isfinite(settings.interval)) {
        Log::ErrorFormat("Discovery interval {} is not a positive number of seconds",
                         settings.interval);
        return false;
    }
    if (settings.data.size() > DiscoverySettings::kMaxDataSize) {
        Log::ErrorFormat("Discovery data of {} bytes is over the limit of {}", settings.data.size(),
                         DiscoverySettings::kMaxDataSize);
        return false;
    }
    return true;
}

bool NetworkDiscovery::StartAsServer() {
    Impl& d = *impl_;
    if (d.role != Role::None) {
        Log::Warning("Discovery is already running");
        return false;
    }
    if (!Initialize())
        return false;
    auto address = *ParseAddress(settings.address);
    // Built as a local and moved into the state once all steps have succeeded; a failed start
    // closes it on return and leaves the object stopped.
    asio::ip::udp::socket socket(d.io);
    asio::error_code ec;
    socket.open(address.is_v4() ? asio::ip::udp::v4() : asio::ip::udp::v6(), ec);
    // Systems refuse to send to a broadcast address unless this option is set. IPv6 has no
    // broadcast, so the option is left out there.
    if (!ec && address.is_v4())
        socket.set_option(asio::socket_base::broadcast(true), ec);
    if (ec) {
        Log::ErrorFormat("Discovery cannot broadcast: {}", ec.message());
        return false;
    }
    d.active = settings;
    d.destination = {address, settings.port};
    d.packet = std::make_shared<const std::vector<std::uint8_t>>(
        PresencePacket{settings.key, settings.version, settings.data}.Encode());
    d.socket.emplace(std::move(socket));
    d.nextBroadcast.reset();
    d.sent = 0;
    d.sendErrorLogged = false;
    d.role = Role::Server;
    Log::InfoFormat("Discovery broadcasting to {}:{}", settings.address, settings.port);
    return true;
}

bool NetworkDiscovery::StartAsClient() {
    Impl& d = *impl_;
    if (d.role != Role::None) {
        Log::Warning("Discovery is already running");
        return false;
    }
    if (!Initialize())
        return false;
    asio::ip::address address = settings.listenAddress.empty()
                                    ? asio::ip::address(asio::ip::address_v4::any())
                                    : *ParseAddress(settings.listenAddress);
    asio::ip::udp::socket socket(d.io);
    asio::error_code ec;
    socket.open(address.is_v4() ? asio::ip::udp::v4() : asio::ip::udp::v6(), ec);
    // Several listeners on one machine may share the port.
    if (!ec)
        socket.set_option(asio::socket_base::reuse_address(true), ec);
    // Comes after reuse_address, which takes effect only if it is set before the bind.
    if (!ec)
        socket.bind({address, settings.port}, ec);
    if (ec) {
        Log::ErrorFormat("Discovery cannot listen on port {}: {}", settings.port, ec.message());
        return false;
    }
    d.active = settings;
    d.socket.emplace(std::move(socket));
    d.receiveRetry = false;
    d.role = Role::Client;
    d.Receive();
    // LocalPort() answers only once the role is Client. With port 0 in the settings it gives the
    // port the system picked.
    Log::InfoFormat("Discovery listening on port {}", LocalPort());
    return true;
}

void NetworkDiscovery::StopBroadcast() {
    Impl& d = *impl_;
    if (d.role == Role::None)
        return;
    // A completion may already be queued when the socket closes. The new generation makes it
    // return early, and also ends a batch that Poll is reporting when a callback calls this.
    ++d.generation;
    d.heard.clear();
    asio::error_code ec;
    d.socket->close(ec);
    d.socket.reset();
    d.role = Role::None;
}

bool NetworkDiscovery::IsRunning() const {
    return impl_->role != Role::None;
}
bool NetworkDiscovery::IsServer() const {
    return impl_->role == Role::Server;
}
bool NetworkDiscovery::IsClient() const {
    return impl_->role == Role::Client;
}

std::uint16_t NetworkDiscovery::LocalPort() const {
    if (impl_->role != Role::Client)
        return 0;
    asio::error_code ec;
    auto endpoint = impl_->socket->local_endpoint(ec);
    return ec ? 0 : endpoint.port();
}

// Keeps the count of the last server run after StopBroadcast, until the next StartAsServer clears
// it.
std::uint64_t NetworkDiscovery::BroadcastsSent() const {
    return impl_->sent;
}

void NetworkDiscovery::Poll(double now) {
    Impl& d = *impl_;
    if (d.role == Role::Server) {
        if (!d.nextBroadcast || now >= *d.nextBroadcast) {
            d.Broadcast();
            // Counting from the due time keeps late polls from adding up. With an interval of 1.0
            // and a broadcast due at 10.0, a poll at 10.3 sets the next to 11.0; a poll at 14.2
            // finds 11.0 already past and sets 15.2.
            double next =
                d.nextBroadcast ? *d.nextBroadcast + d.active.interval : now + d.active.interval;
            // After a long pause the schedule starts afresh instead of catching up.
            d.nextBroadcast = next > now ? next : now + d.active.interval;
        }
    } else if (d.role == Role::Client && d.receiveRetry) {
        // Cleared before the new attempt, so that another failure can set it again for the
        // following poll.
        d.receiveRetry = false;
        d.Receive();
    }
    PollReady(d.io);
    auto batch = std::move(d.heard);
    d.heard.clear();
    std::uint64_t generation = d.generation;
    for (auto& item : batch) {
        if (d.generation != generation)
            break;
        BroadcastHeard(item.address, item.data);
    }
}

void NetworkDiscovery::BroadcastHeard(const std::string& fromAddress, const std::string& data) {
    OnBroadcastHeard.Invoke(fromAddress, data);
}

}  // namespace Engine::Net
