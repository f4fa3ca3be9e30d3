/*
 * Measures reading, writing and saving a player's saved game, each beside a reference that does
 * the bare work with pugixml or system calls. All of them use the same made-up record, so a
 * benchmark and its reference can be compared directly. The bytes are produced before the timed
 * loops start.
 */
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "../tests/support/TempDir.h"
#include "game/content/SavedData.h"
#include "platform/engine/Files.h"
#include "services/storage/RecordXml.h"

namespace {

// A played game: every field set, 50 owned fighters with their catalogue names.
SavedData PlayedGame() {
    SavedData d;
    d.NewGameData("es", 1767225600000LL);
    d.unlockedCharacters.emplace();
    // The ids run 3, 10, 17 up to 346, so no two fighters share one, and the second value cycles
    // through 0 to 5.
    for (int i = 0; i < 50; ++i)
        d.unlockedCharacters->push_back({i * 7 + 3, i % 6, "Fighter " + std::to_string(i)});
    d.rewards = std::vector<std::int32_t>{120, 45, 9};
    d.timestampLast = 1767312000123LL;
    d.secondsToRechargeEnergy = 1740;
    d.onlineGamesWon = 311;
    return d;
}

// Serialized once, on the first call, and then shared by reference for the rest of the program.
const std::vector<std::uint8_t>& PlayedGameBytes() {
    static const std::vector<std::uint8_t> bytes = TesmaroSystem::WriteRecordXml(PlayedGame());
    return bytes;
}

// Collects what pugixml saves, which may arrive in several chunks, so each is appended. The vector
// is only referenced and must outlive the writer.
class ByteWriter : public pugi::xml_writer {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }

private:
    std::vector<std::uint8_t>& out_;
};

void BM_SavedGameParse(benchmark::State& state) {
    const auto& bytes = PlayedGameBytes();
    for (auto _ : state) {
        SavedData d = TesmaroSystem::ReadRecordXml<SavedData>(bytes);
        benchmark::DoNotOptimize(d);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
// The reference: pugixml's own parse of the same bytes into its tree.
void BM_SavedGameParse_Reference(benchmark::State& state) {
    const auto& bytes = PlayedGameBytes();
    for (auto _ : state) {
        pugi::xml_document doc;
        auto result = doc.load_buffer(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_SavedGameWrite(benchmark::State& state) {
    const SavedData d = PlayedGame();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = TesmaroSystem::WriteRecordXml(d);
        benchmark::DoNotOptimize(bytes);
    }
}
// The reference: pugixml saving the same document, its tree already built.
void BM_SavedGameWrite_Reference(benchmark::State& state) {
    const auto& bytes = PlayedGameBytes();
    pugi::xml_document doc;
    // The default parse drops the XML declaration; parse_declaration keeps it in the tree, so it
    // is saved along with the rest.
    doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_declaration);
    for (auto _ : state) {
        // A new vector each time, so its growth is timed here as it is in the benchmark above.
        std::vector<std::uint8_t> out;
        ByteWriter writer(out);
        doc.save(writer, "  ",
                 pugi::format_indent | pugi::format_write_bom | pugi::format_no_escapes,
                 pugi::encoding_utf8);
        benchmark::DoNotOptimize(out);
    }
}

// The guest file's save: the written record replacing the file atomically.
void BM_GuestSave(benchmark::State& state) {
    TempDir dir("fightgame-bench-");
    const std::string path = dir.string() + "/SavedData.xml";
    const auto& bytes = PlayedGameBytes();
    for (auto _ : state) {
        // The copy of the bytes into a string is inside the timed loop and counts towards the
        // save.
        bool saved =
            Engine::Files::WriteAllBytesAtomic(path, std::string(bytes.begin(), bytes.end()));
        benchmark::DoNotOptimize(saved);
    }
}
// The reference: a bare write, fsync and rename of the same bytes.
void BM_GuestSave_Reference(benchmark::State& state) {
    TempDir dir("fightgame-bench-");
    const std::string path = dir.string() + "/SavedData.xml";
    // In the same folder as the target, because rename replaces a file atomically only within one
    // file system.
    const std::string temp = dir.string() + "/.SavedData.xml.tmp";
    const auto& bytes = PlayedGameBytes();
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The order matters: fsync puts the contents on disk before rename makes them visible
        // under the final name.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        ::fsync(fd);
        ::close(fd);
        int r = ::rename(temp.c_str(), path.c_str());
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK(BM_SavedGameParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedGameParse_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedGameWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedGameWrite_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuestSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuestSave_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
