#include "base/Format.h"
#include "base/Hash.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/storage/JournalledStore.h"
#include "vorlan/storage/journal/Replay.h"

#include <benchmark/benchmark.h>

// Every record has to be hashed, so the bare hash is the floor against which the rest of the store is measured.

namespace vusk::Vorlan {
namespace {

constexpr const char* HASH_KEY = "bench-key11";
constexpr int KEY_COUNT = 500;
constexpr int RECORD_SIZE = 80;
constexpr int ROUNDS = 20;

/// Long enough that setting one to a double makes a record of RECORD_SIZE.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < KEY_COUNT; ++i) {
        keys.push_back(Format("CurrencyGenerator.Elapsed.{0:D3}", i * 7 % KEY_COUNT));
    }
    return keys;
}

void WriteRounds(JournalledStore& store, const std::vector<std::string>& keys) {
    for (int round = 0; round < ROUNDS; ++round) {
        for (const std::string& key : keys) {
            store.Entries().SetValue(key, round * 1.5);
        }
        store.WritePending();
    }
}

/// The two hashes of HMAC-SHA1 over a record and its number, with the key's pads hashed once: what no store can avoid.
void HashFloor(benchmark::State& state) {
    HmacSha1 hmac(AsBytes(HASH_KEY));
    const Bytes record(RECORD_SIZE, 'x');
    const std::int32_t number = 12345;
    const ByteView suffix(reinterpret_cast<const std::uint8_t*>(&number), sizeof number);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hmac.Compute(record, suffix));
    }
    state.SetItemsProcessed(state.iterations());
}

void Append(benchmark::State& state) {
    test::MemoryFileSystem files;
    JournalledStore store(files, HASH_KEY);
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        WriteRounds(store, keys);
        state.PauseTiming();
        store.Compact();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ROUNDS * KEY_COUNT);
}

void ReplayFile(benchmark::State& state) {
    test::MemoryFileSystem files;
    JournalledStore store(files, HASH_KEY);
    WriteRounds(store, Keys());
    const Bytes file = store.Export();
    std::int64_t records = 0;
    for (auto _ : state) {
        records += Replay(file, HASH_KEY).report.commandCount;
    }
    state.SetItemsProcessed(records);
    state.counters["bytes_per_record"] = static_cast<double>(file.size()) / (ROUNDS * KEY_COUNT);
}

BENCHMARK(HashFloor)->Name("Store/HashFloor");
BENCHMARK(Append)->Name("Store/Append");
BENCHMARK(ReplayFile)->Name("Store/Replay");

} // namespace
} // namespace vusk::Vorlan
