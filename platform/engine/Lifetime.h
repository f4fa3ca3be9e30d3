#pragma once

#include <memory>

namespace Engine {

// Gives observers (events, weak handles) a way to tell that an object is gone.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : token_(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<const void> LifeToken() const { return token_; }
    bool IsAliveToken() const { return token_ != nullptr; }

protected:
    // Marks the object as gone before its memory is released (deferred destruction).
    void ReleaseLifeToken() { token_.reset(); }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

}  // namespace Engine
