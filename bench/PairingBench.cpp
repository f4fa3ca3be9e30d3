#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"
#include "game/online/CustomNetworkDiscovery.h"
#include "game/online/GameClient.h"
#include "game/online/GameHost.h"
#include "game/online/LanSettings.h"
#include "game/online/OnlineMenuSceneManager.h"
#include "platform/engine/Engine.h"
#include "scenes/Scenes.h"

namespace {

// One run of the game for the whole program: the persistent managers live once per process.
// Both sides of the pairing are in it, each with its own online menu as on its own device.
struct Pairing {
    Pairing() {
        std::random_device rd;
        dataDir =
            std::filesystem::temp_directory_path() / ("fightgame-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dataDir);
        Engine::RuntimeOptions options;
        options.dataDir = dataDir.string();
        runtime = std::make_unique<Engine::Runtime>(options);
        Engine::Log::SetConsoleEnabled(std::getenv("PAIRING_BENCH_LOG") != nullptr);
        LanSettings& lan = LanSettings::Current();
        lan.broadcastAddress = "127.0.0.1";
        lan.discoveryListenAddress = "127.0.0.1";
        lan.discoveryPort = 0;
        lan.serverListenAddress = "127.0.0.1";
        lan.serverPort = 0;
        RegisterGameTemplates();
        GameManager* gm = GameManager::Instance();
        host = gm->Get<GameHost>();
        client = gm->Get<GameClient>();
        gm->isNetworkHost = true;
        hostMenu = Engine::GameObject::Create("HostMenu")->AddComponent<OnlineMenuSceneManager>();
        gm->isNetworkHost = false;
        clientMenu =
            Engine::GameObject::Create("ClientMenu")->AddComponent<OnlineMenuSceneManager>();
        host->onlineMenu = hostMenu;
        // The players pick the moment they are connected.
        host->OnClientConnected.Add([this] {
            host->SetLocalCharacterId(12);
            host->SendReadyMessage();
        });
        client->OnHostConnect.Add([this] {
            client->SetLocalCharacterId(3);
            client->SendReadyMessage();
        });
        // A first pairing outside the measure: the fight preparation then finds both fighters
        // and the stage loaded, as a second pairing of the run would.
        Run();
        runtime->RunUntil([gm] { return !gm->Get<FightManager>()->IsPreparing(); }, 30);
        Stop();
    }

    void Stop() {
        host->Deinitialize();
        client->Deinitialize();
        runtime->Tick();
    }

    void Run() {
        hostMenu->isClientReady = clientMenu->isHostReady = false;
        client->Initialize();
        host->Discovery()->settings.port = client->Discovery()->LocalPort();
        host->Initialize();
        client->serverPort = host->ListeningPort();
        while (!(hostMenu->isClientReady && clientMenu->isHostReady))
            runtime->Tick();
        // The waiting routines request the fight on the frame after they see their flag.
        runtime->Tick();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::Runtime> runtime;
    GameHost* host = nullptr;
    GameClient* client = nullptr;
    OnlineMenuSceneManager* hostMenu = nullptr;
    OnlineMenuSceneManager* clientMenu = nullptr;
};

Pairing& Shared() {
    static Pairing* pairing = new Pairing();  // kept to the end of the program
    return *pairing;
}

void BM_PairingOnLoopback(benchmark::State& state) {
    Pairing& pairing = Shared();
    for (auto _ : state) {
        pairing.Run();
        state.PauseTiming();
        pairing.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PairingOnLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
