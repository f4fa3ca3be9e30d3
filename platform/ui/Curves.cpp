/*
 * Evaluates curves and colour gradients from keys held in time order. Setting keys sorts them and
 * adding one inserts it in place, because evaluation searches for the neighbours of a time and
 * relies on that order. A curve first wraps a time outside its keys back into range, then blends
 * the two keys around it. A gradient clamps its time to [0, 1] and looks up colour and alpha
 * separately.
 */
#include "platform/ui/Curves.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    // With both facing tangents equal to the slope, the cubic becomes a straight line: (0, 0) to
    // (2, 10) gives slope 5. Equal times returned above, as they would divide by zero here.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Zero tangents flatten both ends: from 0 to 1 over one unit, time 0.25 gives about 0.156 and
    // time 0.5 gives 0.5.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys sharing a time keep their given order. Such pairs are accepted here, unlike
    // in AddKey, and form a step: at that exact time Evaluate returns the later one.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        return -1;
    // Inserting at the lower bound keeps the order. The iterator is reassigned because insertion
    // may reallocate the vector.
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length())
        keys_.erase(keys_.begin() + index);
}

namespace {
float Wrap(float t, float start, float end, WrapMode mode) {
    const float span = end - start;
    if (mode == WrapMode::Clamp || span <= 0)
        return std::clamp(t, start, end);
    // fmod keeps the sign of its first argument, hence the correction below. With keys from 1 to
    // 3, looping time 0 gives -1, then 1, so 2. Ping-pong has a period of twice the span: time 4
    // gives 3, mirrored to 1, so 2.
    float local = std::fmod(t - start, mode == WrapMode::Loop ? span : 2 * span);
    if (local < 0)
        local += mode == WrapMode::Loop ? span : 2 * span;
    if (mode == WrapMode::PingPong && local > span)
        local = 2 * span - local;
    return start + local;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty() || std::isnan(time))
        return 0.0f;
    if (keys_.size() == 1)
        return keys_.front().value;
    const float start = keys_.front().time, end = keys_.back().time;
    if (time < start)
        time = Wrap(time, start, end, preWrapMode);
    if (time > end)
        time = Wrap(time, start, end, postWrapMode);
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.end())
        return keys_.back().value;
    if (next == keys_.begin())
        return keys_.front().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0)
        return b.value;
    // An infinite tangent would turn the sum below into infinity or NaN, so the segment is a step
    // that ends when `time` reaches b.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights for s in [0, 1]. Tangents are per unit of time, so they are scaled by `dt`.
    // For the line from (0, 0) to (2, 10) at time 1: 1.25 + 5 - 1.25 = 5.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Gradient::Gradient() {
    colorKeys_ = {{Color::White(), 0}, {Color::White(), 1}};
    alphaKeys_ = {{1, 0}, {1, 1}};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

namespace {
// Index pair around t and the blend between them, for keys sorted by time.
template <typename K>
std::pair<std::size_t, float> Locate(const std::vector<K>& keys, float t, Gradient::Mode mode) {
    // Needs at least one key; Evaluate checks for that before calling.
    if (t <= keys.front().time)
        return {0, 0.0f};
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            // Fixed mode takes the key at or after t: with keys at 0, 0.5 and 1, t = 0.3 gives the
            // one at 0.5. Blend mode would return index 0 and 0.6.
            if (mode == Gradient::Mode::Fixed)
                return {i, 0.0f};
            const float span = keys[i].time - keys[i - 1].time;
            return {i - 1, span > 0 ? (t - keys[i - 1].time) / span : 1.0f};
        }
    }
    return {keys.size() - 1, 0.0f};
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    time = Mathf::Clamp01(time);
    Color c = Color::White();
    if (!colorKeys_.empty()) {
        auto [i, f] = Locate(colorKeys_, time, mode);
        const Color& a = colorKeys_[i].color;
        // Past the last key, i is the last index, so the clamp pairs that key with itself.
        const Color& b = colorKeys_[std::min(i + 1, colorKeys_.size() - 1)].color;
        c = Color::Lerp(a, b, f);
    }
    float alpha = 1;
    if (!alphaKeys_.empty()) {
        auto [i, f] = Locate(alphaKeys_, time, mode);
        const float a = alphaKeys_[i].alpha;
        const float b = alphaKeys_[std::min(i + 1, alphaKeys_.size() - 1)].alpha;
        alpha = a + (b - a) * f;
    }
    // Replaces whatever alpha the colour keys carried; without alpha keys the result is opaque.
    c.a = alpha;
    return c;
}

}  // namespace Engine
