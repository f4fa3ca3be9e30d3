#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor };
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Application {
public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // Why the persistent data folder given at start cannot be used; empty when it can.
    static const std::optional<std::string>& persistentDataPathError();
    static std::string identifier();
    static void SetIdentifier(const std::string& id);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);
    // Recorded and logged; never launched.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void Quit();
    static bool QuitRequested();
    // Sends the pause or resume notice to every component.
    static void SetPaused(bool paused);
    static bool isPaused();
    static std::string picturesPath();
    static void SetPicturesPath(const std::string& path);
};

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
};

// The engine's own random range.
class Random {
public:
    static void InitState(unsigned seed);
    // [min, max) for integers, [min, max] for floats.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    // A point drawn uniformly from the disc of radius 1 about the origin.
    static Vector2 insideUnitCircle();
};

}  // namespace Engine
