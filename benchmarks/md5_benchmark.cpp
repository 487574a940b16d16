// The MD5 digest of 64 MiB against the system crypto library's digest of the same bytes.
#include "engine/foundation/compression/mm_md5.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

// Both benchmarks hash the one buffer built here on the first call and kept for the life of the
// process. Each fetches it before its timed loop, so filling it is not measured, and the fixed
// seed gives the same bytes in every run.
const std::vector<uint8_t>& input()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> made(size_t(64) << 20);
        uint32_t state = 1;
        for (uint8_t& b : made)
        {
            state = state * 1664525u + 1013904223u;
            // Takes the top byte because the low bits of this generator repeat quickly: the lowest
            // byte cycles after 256 steps.
            b = uint8_t(state >> 24);
        }
        return made;
    }();
    return bytes;
}

void md5_64mib_ours(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = input();
    uint8_t digest[16];
    for (auto _ : state)
    {
        md5_compute(bytes.data(), bytes.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(md5_64mib_ours)->Unit(benchmark::kMillisecond);

void md5_64mib_anchor(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = input();
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    for (auto _ : state)
    {
        // EVP_Digest returns 1 on success; aborting otherwise keeps a failed call from being timed
        // as a digest.
        if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
            std::abort();
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(md5_64mib_anchor)->Unit(benchmark::kMillisecond);

} // namespace
