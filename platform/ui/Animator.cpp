/*
 * Stores named parameters in one map per kind and tracks the state being played and its time. Play
 * sets the state, and each Update then moves its time on by the frame's scaled duration.
 */
#include "platform/ui/Animator.h"

#include "platform/engine/Time.h"

namespace Engine {
namespace {
// Uses find and not operator[], so that reading an unknown name adds no entry and HasParameter
// stays false for it.
template <typename M, typename V>
V Read(const M& map, const std::string& name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

bool Animator::GetBool(const std::string& name) const {
    return Read(bools_, name, false);
}
int Animator::GetInteger(const std::string& name) const {
    return Read(ints_, name, 0);
}
float Animator::GetFloat(const std::string& name) const {
    return Read(floats_, name, 0.0f);
}
bool Animator::IsTriggerSet(const std::string& name) const {
    return Read(triggers_, name, false);
}
int Animator::TriggerCount(const std::string& name) const {
    return Read(triggerCounts_, name, 0);
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    // The count starts at 0 for a new name, and ResetTrigger leaves it alone.
    ++triggerCounts_[name];
}

// Looks for entries and not values, so a boolean set to false or a reset trigger still counts as
// present.
bool Animator::HasParameter(const std::string& name) const {
    return bools_.count(name) || ints_.count(name) || floats_.count(name) || triggers_.count(name);
}

void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
    state_ = state;
    stateTime_ = normalizedTime > 0 ? normalizedTime : 0.0f;
    ++playCount_;
}

void Animator::Update() {
    stateTime_ += Time::deltaTime() * speed;
}

}  // namespace Engine
