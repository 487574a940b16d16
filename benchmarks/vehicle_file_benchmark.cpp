// Reading a vehicle file of 10,000 blocks into a vehicle group, against the bare parse of
// the same XML text by the parser underneath (as it ships, see bare_xml_parse.cpp) and
// against a memcpy of the same binary bytes; then the allocations and the heap per block of
// a read, and the time to destroy the loaded vehicle. The vehicle is generated from the
// definition files the build writes: every definition in name order, placed cell by cell.
// The same blocks listed grouped by definition are read too ("vehicle_grouped_..."): the
// file in turn meets each definition cold, the grouped one once per run of its blocks, and
// the two apart show what those misses cost.
#include "benchmarks/allocation_counter.h"
#include "benchmarks/benchmark_data_environment.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// In bare_xml_parse.cpp: the parser with its shipped pool sizes.
std::size_t bare_xml_parse(char* text);

namespace
{

constexpr uint32_t vehicle_blocks = 10000;

struct vehicle_files
{
    benchmark_data_environment environment;
    mm_audio audio;
    mm_file_system file_system;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    component_definition_library library;
    vehicle_serialise_context context;
    mm_byte_buffer xml;
    mm_byte_buffer binary;
    mm_byte_buffer grouped_xml;
    mm_byte_buffer grouped_binary;

    vehicle_files()
    {
        audio.init();
        std::vector<std::string> names;
        for (const auto& file :
             std::filesystem::directory_iterator(std::string(std::getenv("TIDEHOLLOW_DATA")) + "/rom/data/definitions"))
            names.push_back(file.path().stem().string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            library.primary_definitions.push_back(
                library.load_definition(file_system, resources, mm_string(name.c_str()), sounds));
        // As load_all does once every definition is loaded.
        library.collapse_onto_huge_pages();
        context.definition_library = &library;
        context.flags = vehicle_serialise_context::flag_structure;

        // A block that does not come back from its own file (a microcontroller without a
        // design has no cells) is left out, and the vehicle made again without it.
        std::set<const component_definition*> left_out;
        for (;;)
        {
            c_scene_vehicle_group group;
            generate(group, left_out);
            write(group, xml, binary);
            c_scene_vehicle_group check;
            check.read_document(context, mm_document_xml, xml);
            std::map<const component_definition*, int32_t> counts;
            for (c_scene_vehicle_component_base* component : group.bodies.get(0)->components)
                ++counts[component->definition];
            for (c_scene_vehicle_body* body : check.bodies)
                for (c_scene_vehicle_component_base* component : body->components)
                    --counts[component->definition];
            const std::size_t before = left_out.size();
            for (const auto& [definition, count] : counts)
                if (count != 0)
                    left_out.insert(definition);
            if (left_out.size() == before)
            {
                group_by_definition(group);
                write(group, grouped_xml, grouped_binary);
                break;
            }
        }
    }

    // Reorders the body's blocks so that those of one definition follow one another, the
    // definitions in the order of their first block; the cells stay where they are.
    static void group_by_definition(c_scene_vehicle_group& group)
    {
        auto& components = group.bodies.get(0)->components;
        std::vector<c_scene_vehicle_component_base*> order;
        for (c_scene_vehicle_component_base* component : components)
            order.push_back(component);
        std::map<const component_definition*, std::size_t> first;
        for (std::size_t i = 0; i < order.size(); ++i)
            first.emplace(order[i]->definition, i);
        std::stable_sort(order.begin(), order.end(), [&first](const auto* a, const auto* b) {
            return first[a->definition] < first[b->definition];
        });
        for (uint32_t i = 0; i < order.size(); ++i)
            components.get(i) = order[i];
    }

    void write(c_scene_vehicle_group& group, mm_byte_buffer& xml_out, mm_byte_buffer& binary_out)
    {
        mm_document text(mm_document_xml, 1);
        text.serialise_child_with(text.archive, "vehicle", false,
                                  [&](mm_document& d, mm_xml_node* node) { group.serialise(context, d, node); });
        mm_string printed;
        text.to_string(printed, false);
        xml_out.resize(printed.length);
        std::memcpy(xml_out.data, printed.c_str(), printed.length);
        mm_document bytes(mm_document_binary, 1);
        group.serialise(context, bytes, nullptr);
        if (bytes.failed())
            std::abort();
        bytes.to_buffer(binary_out);
    }

    // Definitions in turn on a grid of cells 4 apart; a definition that does not fit its
    // place, or a jointed part (which needs its partner), is skipped.
    void generate(c_scene_vehicle_group& group, const std::set<const component_definition*>& left_out)
    {
        c_scene_vehicle_body* body = group.add_body(1);
        group.bodies_id = 1;
        uint32_t placed = 0;
        uint32_t next = 0;
        for (int32_t cell = 0; placed < vehicle_blocks; ++cell)
        {
            const mm_vec3_s32 voxel{(cell % 24) * 4, (cell / 24 % 24) * 4, cell / 576 * 4};
            for (uint32_t tries = 0; tries < library.primary_definitions.size(); ++tries)
            {
                const component_definition* definition =
                    library.primary_definitions.get(next++ % library.primary_definitions.size());
                auto component = c_scene_vehicle_body::construct_component(definition->type);
                if (component == nullptr || left_out.count(definition) != 0)
                    continue;
                component->set_definition(definition);
                if (component->as_multibody() != nullptr)
                    continue;
                component->voxel_position = voxel;
                component->body_id = body->unique_id;
                component->bind_logic_nodes();
                if (c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic())
                    dynamic->register_slots();
                component->resize_surface_colors();
                if (body->add_component(component.get()))
                {
                    component.release();
                    ++placed;
                    break;
                }
            }
        }
    }
};

const vehicle_files& files()
{
    static vehicle_files made;
    return made;
}

// Also reports, per block, the allocations the read made and the heap the loaded vehicle
// keeps, beside their goals (at most 8 and 1,000).
void read_vehicle(benchmark::State& state, int32_t format, const mm_byte_buffer& bytes)
{
    const vehicle_files& made = files();
    // Counted once, untimed: the timed reads run with counting off.
    double allocations = 0.0;
    double kept = 0.0;
    {
        auto group = std::make_unique<c_scene_vehicle_group>();
        allocation_counting(true);
        const allocation_counts before = allocation_counts_now();
        group->read_document(made.context, format, bytes);
        const allocation_counts after = allocation_counts_now();
        allocation_counting(false);
        allocations = double(after.allocations - before.allocations);
        kept = double(after.live_bytes - before.live_bytes);
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        auto group = std::make_unique<c_scene_vehicle_group>();
        state.ResumeTiming();
        const bool read = group->read_document(made.context, format, bytes);
        state.PauseTiming();
        if (!read || group->bodies.size() != 1 || group->bodies.get(0)->components.size() != vehicle_blocks)
        {
            state.SkipWithError("the vehicle did not read back whole");
            break;
        }
        group.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size);
    state.counters["allocs_per_block"] = allocations / vehicle_blocks;
    state.counters["allocs_goal"] = 8.0;
    state.counters["bytes_per_block"] = kept / vehicle_blocks;
    state.counters["bytes_goal"] = 1000.0;
}

void vehicle_xml_ours(benchmark::State& state)
{
    read_vehicle(state, mm_document_xml, files().xml);
}
BENCHMARK(vehicle_xml_ours)->Unit(benchmark::kMillisecond);

// The parser's bare parse of a copy of the text, made afresh each time as the read makes its own.
void bare_parse(benchmark::State& state, const mm_byte_buffer& xml)
{
    std::vector<char> text(xml.size + 1);
    for (auto _ : state)
    {
        std::memcpy(text.data(), xml.data, xml.size);
        text[xml.size] = 0;
        benchmark::DoNotOptimize(bare_xml_parse(text.data()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size);
}

void vehicle_xml_anchor(benchmark::State& state)
{
    bare_parse(state, files().xml);
}
BENCHMARK(vehicle_xml_anchor)->Unit(benchmark::kMillisecond);

void vehicle_binary_ours(benchmark::State& state)
{
    read_vehicle(state, mm_document_binary, files().binary);
}
BENCHMARK(vehicle_binary_ours)->Unit(benchmark::kMillisecond);

void vehicle_binary_anchor(benchmark::State& state)
{
    const mm_byte_buffer& binary = files().binary;
    std::vector<uint8_t> copy(binary.size);
    for (auto _ : state)
    {
        std::memcpy(copy.data(), binary.data, binary.size);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * binary.size);
}
BENCHMARK(vehicle_binary_anchor)->Unit(benchmark::kMillisecond);

void vehicle_grouped_xml_ours(benchmark::State& state)
{
    read_vehicle(state, mm_document_xml, files().grouped_xml);
}
BENCHMARK(vehicle_grouped_xml_ours)->Unit(benchmark::kMillisecond);

void vehicle_grouped_xml_anchor(benchmark::State& state)
{
    bare_parse(state, files().grouped_xml);
}
BENCHMARK(vehicle_grouped_xml_anchor)->Unit(benchmark::kMillisecond);

void vehicle_grouped_binary_ours(benchmark::State& state)
{
    read_vehicle(state, mm_document_binary, files().grouped_binary);
}
BENCHMARK(vehicle_grouped_binary_ours)->Unit(benchmark::kMillisecond);

// Destroying the loaded 10,000-block vehicle, read from its binary form outside the timing.
void vehicle_destroy(benchmark::State& state)
{
    const vehicle_files& made = files();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto group = std::make_unique<c_scene_vehicle_group>();
        if (!group->read_document(made.context, mm_document_binary, made.binary))
        {
            state.SkipWithError("the vehicle did not read back");
            break;
        }
        state.ResumeTiming();
        group.reset();
    }
}
BENCHMARK(vehicle_destroy)->Unit(benchmark::kMillisecond);

} // namespace
