// Writes the world's tile files: the hand-made tiles of the world table and every family of
// tiles made in code (the mainland, the grid groups, the arctic and volcano blocks, the
// themed islands, the seabed, the fillers, the ice shelves and the railway).
//
//   world_generator <table folder> <rom folder> [<picture folder>]
//
// The table folder holds "islands.txt" (the world seed and its rows) and the feature files
// the rows name. Every tile gets, under "rom/": "data/tiles/<name>.xml" (its definition),
// "<name>_map_geometry.bin", "<name>_instances.xml" (its trees) and, when it has land, its
// terrain in "meshes/tiles/" (render chunks and one triangle collision mesh); railway tiles
// add their track mesh there. The structures' meshes go to "meshes/world_props/". With a
// picture folder, the volcanoes' ground is also drawn there as lava height pictures
// ("<name>.png") for the texture writer. The game's own addons that play on these tiles go to
// "data/missions/" (world_gen_missions.h). Everything is written through the game's own
// serialisers, and the same inputs give the same bytes. Tiles are made on as many threads as
// the machine has.

#include "tools/world_generator/world_gen_families.h"
#include "tools/world_generator/world_gen_missions.h"
#include "tools/world_generator/world_gen_rails.h"
#include "tools/world_generator/world_gen_tile.h"
#include "tools/world_generator/world_props.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace
{

using namespace world_gen;

int world_gen_fail(const std::string& message)
{
    std::fprintf(stderr, "world_generator: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return world_gen_fail("usage: world_generator <table folder> <rom folder> [<picture folder>]");
    const std::string tables = argv[1];
    const std::string rom = argv[2];
    const std::string pictures = argc == 4 ? argv[3] : "";
    try
    {
        uint32_t seed = 1;
        std::vector<world_gen_row> rows = world_gen_read_table(tables, seed);
        add_mainland_rows(rows);
        add_grid_group_rows(rows);
        add_arctic_rows(rows);
        add_themed_island_rows(rows);
        add_volcano_rows(rows);
        add_seabed_rows(rows);
        add_filler_rows(rows);
        add_ice_shelf_rows(rows);
        add_rail_rows(rows);
        world_gen_link_groups(rows);

        // Every tile reads its lines first, so a faulty line stops the tool before anything
        // is written; then the tiles write. Each worker takes the next row until none is left;
        // messages stay in row order.
        std::vector<std::unique_ptr<world_gen_tile>> tiles(rows.size());
        std::vector<std::string> errors(rows.size());
        auto run = [&](auto&& step) {
            std::atomic<size_t> next{0};
            auto work = [&] {
                for (size_t k = next++; k < rows.size(); k = next++)
                {
                    try
                    {
                        step(k);
                    }
                    catch (const world_gen_error& e)
                    {
                        errors[k] = e.message;
                    }
                }
            };
            const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
            std::vector<std::thread> workers;
            for (unsigned t = 0; t < count; ++t)
                workers.emplace_back(work);
            for (std::thread& worker : workers)
                worker.join();
            std::string message;
            for (const std::string& e : errors)
                if (!e.empty())
                    message += (message.empty() ? "" : "\n") + e;
            return message;
        };
        std::string message = run([&](size_t k) {
            tiles[k] = std::make_unique<world_gen_tile>(rows[k], seed, rom);
            tiles[k]->read_features(tables);
        });
        if (!message.empty())
            return world_gen_fail(message);

        for (const char* folder : {"/data/tiles", "/meshes/tiles", "/meshes/world_props"})
            file_create_parent_directories(mm_string((rom + folder + "/x").c_str()));
        if (!pictures.empty())
            file_create_parent_directories(mm_string((pictures + "/x").c_str()));
        for (const prop& p : make_props())
            if (!write_prop(p, rom))
                throw world_gen_error{"the prop " + p.name + " cannot be written"};
        message = run([&](size_t k) {
            tiles[k]->write();
            const world_gen_row& row = rows[k];
            if (!pictures.empty() && !row.lava_picture.empty() &&
                !tiles[k]->write_height_picture(pictures + "/" + row.lava_picture + ".png", 128, 1000.0, 300.0))
                throw world_gen_error{row.name + ": the lava picture cannot be written"};
            tiles[k].reset();
        });
        if (!message.empty())
            return world_gen_fail(message);
        write_builtin_missions(rows, tables, rom);
    }
    catch (const world_gen_error& e)
    {
        return world_gen_fail(e.message);
    }
    return 0;
}
