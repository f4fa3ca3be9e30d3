#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PlatformServices {

// A player account of the phone's game services.
struct GameServicesAccount {
    std::string id;
    std::string email;
    std::string displayName;
};

// What a sign-in client asks of the account on top of the games defaults.
struct SignInOptions {
    bool requestId = false;
    bool requestEmail = false;
    bool requestProfile = false;
    bool operator==(const SignInOptions&) const = default;
};

// The outcome the next sign-in gives; set by the scene or a test.
struct SignInResult {
    bool success = true;
    GameServicesAccount account;  // signed in on success
    std::string error;            // the error's text form on failure

    static SignInResult Success(GameServicesAccount account) {
        return SignInResult{true, std::move(account), {}};
    }
    static SignInResult Failure(std::string error) {
        return SignInResult{false, {}, std::move(error)};
    }
};

// In-process stand-in of the phone's game services: sign-in, sign-out and achievements. Every
// answer arrives on the main thread in a later frame. Its state lives as long as the engine
// runtime, and it records what it was asked.
class GameServices {
public:
    // The account last signed in on the device, if any.
    static std::optional<GameServicesAccount> LastSignedInAccount();
    static void SetLastSignedInAccount(std::optional<GameServicesAccount> account);

    // The result of every following sign-in (until changed). Starts as a success with
    // DefaultAccount().
    static void SetSignInResult(SignInResult result);
    static GameServicesAccount DefaultAccount();

    // Signs in with the configured result; a success makes its account the last signed in.
    // `done` gets true, or false with the error text.
    static void SignIn(const SignInOptions& options,
                       std::function<void(bool success, const std::string& error)> done);
    // Forgets the last signed-in account.
    static void SignOut(const SignInOptions& options, std::function<void()> done);
    static void UnlockAchievement(const std::string& achievementId);

    // What was asked, in order.
    struct Requests {
        std::vector<SignInOptions> signIns;
        std::vector<SignInOptions> signOuts;
        std::vector<std::string> unlockedAchievements;
        int achievementsClients = 0;
    };
    static const Requests& Asked();
    // Counts a request for the achievements client (the screen itself is not shown here).
    static void GetAchievementsClient();
};

}  // namespace PlatformServices
