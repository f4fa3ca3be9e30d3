#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Net {

using MessageType = std::uint16_t;
using ConnectionId = std::uint32_t;

// Message types the transport raises by itself; they never travel on the wire.
struct Notice {
    static constexpr MessageType Connect = 32;
    static constexpr MessageType Disconnect = 33;

    static constexpr bool IsNotice(MessageType type) {
        return type == Connect || type == Disconnect;
    }
};

// One received message (or a connect/disconnect notice, whose payload is empty).
struct NetworkMessage {
    MessageType type = 0;
    ConnectionId connectionId = 0;
    std::vector<std::uint8_t> payload;

    // Decodes the payload as the given message kind; empty when it holds another kind.
    template <typename M>
    std::optional<M> ReadMessage() const {
        return M::Decode(payload);
    }
};

// One 32-bit signed integer.
struct IntegerMessage {
    std::int32_t value = 0;

    std::vector<std::uint8_t> Encode() const;
    static std::optional<IntegerMessage> Decode(std::span<const std::uint8_t> payload);
};

// One UTF-8 text.
struct StringMessage {
    std::string value;

    std::vector<std::uint8_t> Encode() const;
    static std::optional<StringMessage> Decode(std::span<const std::uint8_t> payload);
};

using MessageHandler = std::function<void(const NetworkMessage&)>;

// One handler per message type; registering again replaces the previous one.
class HandlerTable {
public:
    void Register(MessageType type, MessageHandler handler) {
        handlers_[type] = std::move(handler);
    }
    void Unregister(MessageType type) { handlers_.erase(type); }
    bool Has(MessageType type) const { return handlers_.count(type) != 0; }
    void Clear() { handlers_.clear(); }

    // Copies the handler first, so it may unregister itself while it runs.
    bool Dispatch(const NetworkMessage& message) const {
        auto it = handlers_.find(message.type);
        if (it == handlers_.end() || !it->second)
            return false;
        MessageHandler handler = it->second;
        handler(message);
        return true;
    }

private:
    std::unordered_map<MessageType, MessageHandler> handlers_;
};

}  // namespace Engine::Net
