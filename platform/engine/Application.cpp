/*
 * Answers for the application, screen and random numbers out of the current Runtime's state
 * instead of asking the operating system. Getters and setters reach the same Device through D(),
 * so a value set here is what later calls return. SetPaused also notifies components, and the
 * Random methods share one generator in the Runtime.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {
namespace {
Runtime::Device& D() {
    return Runtime::Current().device;
}
}  // namespace

// The reference is to the device's own string, so a later SetPersistentDataPath changes what the
// holder sees; copy it to keep the old path.
const std::string& Application::persistentDataPath() {
    return D().dataPath;
}
void Application::SetPersistentDataPath(const std::string& path) {
    D().dataPath = path;
}
const std::optional<std::string>& Application::persistentDataPathError() {
    return D().dataPathError;
}
std::string Application::identifier() {
    return D().identifier;
}
void Application::SetIdentifier(const std::string& id) {
    D().identifier = id;
}
RuntimePlatform Application::platform() {
    return D().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    D().platform = p;
}
bool Application::isMobilePlatform() {
    return D().platform == RuntimePlatform::Android ||
           D().platform == RuntimePlatform::IPhonePlayer;
}
NetworkReachability Application::internetReachability() {
    return D().reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
    D().reachability = r;
}

void Application::OpenURL(const std::string& url) {
    D().openedUrls.push_back(url);
    Log::InfoFormat("Open URL: {0}", url);
}

const std::vector<std::string>& Application::OpenedUrls() {
    return D().openedUrls;
}
void Application::Quit() {
    // Only a flag is set, so the code after the call still runs.
    D().quitRequested = true;
}
bool Application::QuitRequested() {
    return D().quitRequested;
}

void Application::SetPaused(bool paused) {
    // Repeating the current state sends no second notice.
    if (D().paused == paused)
        return;
    // Stored before the notice goes out, so a component that calls isPaused in its handler gets
    // the new state.
    D().paused = paused;
    Runtime::Current().SendToAll([paused](Component& c) { c.OnApplicationPause(paused); });
}

bool Application::isPaused() {
    return D().paused;
}
std::string Application::picturesPath() {
    return D().picturesPath;
}
void Application::SetPicturesPath(const std::string& path) {
    D().picturesPath = path;
}

int Screen::width() {
    return D().width;
}
int Screen::height() {
    return D().height;
}
void Screen::SetResolution(int width, int height) {
    D().width = width;
    D().height = height;
}
ScreenOrientation Screen::orientation() {
    return D().orientation;
}
void Screen::SetOrientation(ScreenOrientation o) {
    D().orientation = o;
}

void Random::InitState(unsigned seed) {
    // The same seed repeats the same results only for the same sequence of draws; one extra draw
    // shifts those that follow.
    Runtime::Current().random.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // The distribution needs a non-empty range. An empty or reversed one returns the minimum and
    // leaves the generator where it was.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // This distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Runtime::Current().random);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Runtime::Current().random);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

Vector2 Random::insideUnitCircle() {
    // Drawn from the enclosing square until it falls inside: uniform over the disc.
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    // Taken by reference, since a copy would leave the shared generator unmoved and repeat the
    // same point.
    auto& source = Runtime::Current().random;
    for (;;) {
        // About 79 percent of the points are accepted (pi / 4), so the number of draws per call
        // varies.
        const Vector2 p{d(source), d(source)};
        if (p.x * p.x + p.y * p.y <= 1.0f)
            return p;
    }
}

}  // namespace Engine
