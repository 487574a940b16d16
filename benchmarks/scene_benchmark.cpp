// Reading a large "scene.xml" into the world's records against the bare parse of the same
// bytes by the XML parser underneath (as it ships, see bare_xml_parse.cpp), and reading the world's binary snapshot against a
// memcpy of its bytes. Both sides start from the same text or bytes and make their own copy.
#include "engine/foundation/serialise/mm_document.h"
#include "game/world/scene/scene_file.h"

#include "support/generated_scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// In bare_xml_parse.cpp: the parser with its shipped pool sizes.
std::size_t bare_xml_parse(char* text);

namespace
{

// About 5 MB of text.
constexpr uint32_t scene_units = 7000;

struct scene_files
{
    mm_string xml;
    mm_byte_buffer snapshot;

    scene_files()
    {
        c_scene world;
        generate_scene(world, scene_units);
        mm_string error;
        if (!scene_write_snapshot(world, snapshot, error) || !scene_snapshot_to_xml(snapshot, xml, error))
            std::abort();
    }
};

const scene_files& files()
{
    static const scene_files made;
    return made;
}

void scene_xml_ours(benchmark::State& state)
{
    const mm_string& xml = files().xml;
    mm_string error;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<c_scene>();
        state.ResumeTiming();
        if (!scene_read_xml(xml, *world, error))
            std::abort();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.length);
}
BENCHMARK(scene_xml_ours)->Unit(benchmark::kMillisecond);

void scene_xml_anchor(benchmark::State& state)
{
    const mm_string& xml = files().xml;
    std::vector<char> text(xml.length + 1);
    for (auto _ : state)
    {
        std::memcpy(text.data(), xml.c_str(), xml.length + 1);
        benchmark::DoNotOptimize(bare_xml_parse(text.data()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.length);
}
BENCHMARK(scene_xml_anchor)->Unit(benchmark::kMillisecond);

void scene_snapshot_ours(benchmark::State& state)
{
    const mm_byte_buffer& snapshot = files().snapshot;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<c_scene>();
        state.ResumeTiming();
        mm_document reader(mm_document_binary, 0);
        reader.from_buffer(snapshot);
        serialise_scene(reader, nullptr, "", *world);
        if (reader.failed())
            std::abort();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * snapshot.size);
}
BENCHMARK(scene_snapshot_ours)->Unit(benchmark::kMillisecond);

void scene_snapshot_anchor(benchmark::State& state)
{
    const mm_byte_buffer& snapshot = files().snapshot;
    std::vector<uint8_t> copy(snapshot.size);
    for (auto _ : state)
    {
        std::memcpy(copy.data(), snapshot.data, snapshot.size);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * snapshot.size);
}
BENCHMARK(scene_snapshot_anchor)->Unit(benchmark::kMillisecond);

} // namespace
