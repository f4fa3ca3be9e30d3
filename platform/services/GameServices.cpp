/*
 * Answers sign-in, sign-out and achievement calls from state held by the engine runtime. Each
 * request is recorded at once, while the sign-in and sign-out answers are posted to the runtime
 * and change the signed-in account only when they run. The outcome of a sign-in is whatever was
 * configured beforehand.
 */
#include "platform/services/GameServices.h"

#include <utility>

#include "platform/engine/Runtime.h"

namespace PlatformServices {
namespace {

struct State {
    std::optional<GameServicesAccount> lastSignedIn;
    SignInResult nextSignIn = SignInResult::Success(GameServices::DefaultAccount());
    GameServices::Requests asked;
};

State& Current() {
    return Engine::Runtime::Current().RunState<State>();
}

}  // namespace

std::optional<GameServicesAccount> GameServices::LastSignedInAccount() {
    return Current().lastSignedIn;
}

void GameServices::SetLastSignedInAccount(std::optional<GameServicesAccount> account) {
    Current().lastSignedIn = std::move(account);
}

void GameServices::SetSignInResult(SignInResult result) {
    Current().nextSignIn = std::move(result);
}

GameServicesAccount GameServices::DefaultAccount() {
    return GameServicesAccount{"g04213379051234567890", "player@example.invalid", "Player"};
}

void GameServices::SignIn(const SignInOptions& options,
                          std::function<void(bool success, const std::string& error)> done) {
    State& state = Current();
    state.asked.signIns.push_back(options);
    // The result is copied at the time of the call, so a SetSignInResult made before the answer
    // arrives affects only later sign-ins.
    SignInResult result = state.nextSignIn;
    Engine::Runtime::Current().Post([result = std::move(result), done = std::move(done)] {
        // The account is stored before the callback runs, so the callback can already read it
        // through LastSignedInAccount. A failure leaves the earlier account in place.
        if (result.success)
            Current().lastSignedIn = result.account;
        if (done)
            done(result.success, result.error);
    });
}

void GameServices::SignOut(const SignInOptions& options, std::function<void()> done) {
    Current().asked.signOuts.push_back(options);
    Engine::Runtime::Current().Post([done = std::move(done)] {
        Current().lastSignedIn.reset();
        // An empty callback is allowed; the account is forgotten either way.
        if (done)
            done();
    });
}

void GameServices::UnlockAchievement(const std::string& achievementId) {
    Current().asked.unlockedAchievements.push_back(achievementId);
}

const GameServices::Requests& GameServices::Asked() {
    return Current().asked;
}

void GameServices::GetAchievementsClient() {
    ++Current().asked.achievementsClients;
}

}  // namespace PlatformServices
