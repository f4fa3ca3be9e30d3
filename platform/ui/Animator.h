#pragma once

#include <map>
#include <string>

#include "platform/engine/Object.h"

namespace Engine {

// An animation controller. Headless, it keeps what the scene's animations would follow: named
// parameters (booleans, integers, floats, triggers), its speed and the state it plays. Reading
// a parameter that was never set gives false or 0.
class Animator : public Component {
public:
    float speed = 1.0f;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    // A trigger stays set until reset; TriggerCount tells how often it was set in all.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool IsTriggerSet(const std::string& name) const;
    int TriggerCount(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Plays a state from `normalizedTime` (0: its start) on whichever layer holds it.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    const std::string& CurrentState() const { return state_; }
    int PlayCount() const { return playCount_; }
    // Seconds the current state has played, at the animator's speed.
    float StateTime() const { return stateTime_; }

    void Update() override;

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> triggerCounts_;
    std::string state_;
    int playCount_ = 0;
    float stateTime_ = 0;
};

}  // namespace Engine
