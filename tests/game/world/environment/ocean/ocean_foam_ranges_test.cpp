/*
 * Checks the index runs that pick out the triangles of an ocean mesh that can show foam. The
 * helpers rebuild a grid's index buffer and test a list of runs against it triangle by triangle,
 * so the first tests need no second copy of the run-making logic. The last test starts a real
 * ocean, plants foam in its vertices, lets update upload them and recomputes the runs from the
 * uploaded bytes. It writes the vertices only while the wave thread is idle, because that thread
 * works on the same ocean.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_manager_deferred_events.h"
#include "engine/templates/mm_queue.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/ocean/ocean_foam_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

// The grid's triangles, as its index buffer holds them.
std::vector<uint16_t> grid_indices(uint32_t quads)
{
    // Six indices per quad, row by row: with 64 quads a side, row 1 starts at index 64 * 6 = 384.
    // The largest vertex number there is 65 * 65 - 1 = 4224, which fits in 16 bits.
    std::vector<uint16_t> out(size_t(quads) * quads * 6);
    for (uint32_t r = 0; r < quads; ++r)
        for (uint32_t c = 0; c < quads; ++c)
            ocean_quad_indices(quads, r, c, &out[(size_t(r) * quads + c) * 6]);
    return out;
}

// What the foam drawing needs of the runs: every triangle that can show foam lies in one,
// they are ordered, apart and whole triangles, and each starts and ends at such a triangle.
void expect_runs_cover_the_foam(uint32_t quads, const std::vector<float>& foam,
                                const std::vector<ocean_index_range>& runs, const char* name)
{
    const std::vector<uint16_t> indices = grid_indices(quads);
    const auto foamy = [&](uint32_t i) {
        // The comparison is negated so that a foam value that is not a number counts as foamy.
        for (uint32_t k = i; k < i + 3; ++k)
            if (!(foam[indices[k]] < ocean_foam_shown_amount))
                return true;
        return false;
    };
    uint32_t previous_end = 0;
    for (const ocean_index_range& r : runs)
    {
        EXPECT_EQ(r.first % 3, 0u) << name;
        EXPECT_EQ(r.end % 3, 0u) << name;
        EXPECT_LT(r.first, r.end) << name;
        // A run may begin where the one before it ended, but it must not overlap it, or triangles
        // would be drawn twice.
        EXPECT_LE(previous_end, r.first) << name;
        EXPECT_LE(r.end, uint32_t(indices.size())) << name;
        EXPECT_TRUE(foamy(r.first)) << name;
        // The end is one past the last index, so the run's last triangle starts at end - 3.
        EXPECT_TRUE(foamy(r.end - 3)) << name;
        previous_end = r.end;
    }
    // The same question from the other side: a foamy triangle left out of the runs would pass all
    // the checks above.
    for (uint32_t i = 0; i < indices.size(); i += 3)
    {
        if (!foamy(i))
            continue;
        bool inside = false;
        for (const ocean_index_range& r : runs)
            inside = inside || (r.first <= i && i + 3 <= r.end);
        EXPECT_TRUE(inside) << name << ": the triangle at index " << i;
    }
}

} // namespace

TEST(ocean_foam_ranges, quads_are_two_triangles_on_the_diagonal_from_their_first_corner)
{
    // A grid of 2 x 2 quads has 3 x 3 vertices.
    const std::vector<uint16_t> expected = {0, 4, 3, 0, 1, 4, 1, 5, 4, 1, 2, 5,
                                            3, 7, 6, 3, 4, 7, 4, 8, 7, 4, 5, 8};
    EXPECT_EQ(grid_indices(2), expected);
}

TEST(ocean_foam_ranges, runs_hold_every_triangle_that_can_show_foam_and_little_else)
{
    constexpr uint32_t quads = 64;
    const uint32_t n = (quads + 1) * (quads + 1);
    struct case_t
    {
        const char* name;
        std::vector<uint32_t> foamy_vertices;
        float amount;
        uint32_t runs;
        // The first run's indices; 0 leaves them unchecked.
        uint32_t first_run_indices = 0;
    };
    // Runs are joined across a gap of about one row and split across a wide one. Vertices in rows
    // 10 and 11 touch quad rows 9 to 11 and give one run; vertices in rows 10 and 30 leave quad
    // rows 11 to 28 empty, 18 * 384 = 6912 indices, and give two.
    const case_t cases[] = {
        {"no foam", {}, 0.0f, 0},
        {"just under the amount that shows", {100, 2000, 4000}, 0.0399f, 0},
        {"exactly the amount that shows", {2000}, ocean_foam_shown_amount, 1},
        {"not a number counts as foam", {2000}, std::numeric_limits<float>::quiet_NaN(), 1},
        // A vertex touches six triangles over two rows, 384 indices apart: one run.
        {"one inner vertex", {33 * 65 + 32}, 0.5f, 1},
        {"the first and the last corner", {0, n - 1}, 0.5f, 2},
        // The first row's last vertex belongs to one triangle only.
        {"a vertex of one triangle", {64}, 0.5f, 1, 3},
        {"two vertices in neighbouring rows", {10 * 65 + 5, 11 * 65 + 40}, 0.5f, 1},
        {"two vertices twenty rows apart", {10 * 65 + 5, 30 * 65 + 5}, 0.5f, 2},
    };
    for (const case_t& c : cases)
    {
        // The other vertices hold a little foam, below the amount that shows, so they must not
        // start a run.
        std::vector<float> foam(n, 0.01f);
        for (uint32_t v : c.foamy_vertices)
            foam[v] = c.amount;
        // The list goes in with a leftover entry, which has to be gone afterwards: the cases
        // without visible foam expect 0 runs.
        std::vector<ocean_index_range> runs{{7, 9}};
        ocean_foam_ranges(quads, foam.data(), runs);
        EXPECT_EQ(runs.size(), c.runs) << c.name;
        if (c.first_run_indices != 0 && !runs.empty())
        {
            EXPECT_EQ(runs[0].end - runs[0].first, c.first_run_indices) << c.name;
        }
        expect_runs_cover_the_foam(quads, foam, runs, c.name);
    }

    // Scattered whitecaps on every grid size the ocean draws.
    uint32_t seed = 12345;
    for (uint32_t q = 64; q >= 2; q /= 2)
    {
        const uint32_t count = (q + 1) * (q + 1);
        std::vector<float> foam(count);
        for (float& f : foam)
        {
            // The fixed seed gives the same foam on every execution, and the unsigned arithmetic
            // wraps by definition. The low 8 bits are dropped because they repeat after at most
            // 256 steps; about one vertex in 97 gets foam.
            seed = seed * 1664525u + 1013904223u;
            f = (seed >> 8) % 97 == 0 ? 0.6f : 0.0f;
        }
        std::vector<ocean_index_range> runs;
        ocean_foam_ranges(q, foam.data(), runs);
        expect_runs_cover_the_foam(q, foam, runs, "scattered whitecaps");
    }
}

// The runs travel with the vertices: each mesh's runs are those of the foam its latest
// upload carries, not of the vertices before or after it.
TEST(ocean_foam_ranges, the_ocean_makes_each_meshs_runs_from_the_foam_it_uploads)
{
    c_resource_manager_deferred resources;
    c_scene_ocean ocean;
    uint32_t random_state = 7;
    ocean.init(nullptr, resources, random_state);
    // The events taken out belong to the caller, who frees them with drop.
    const auto take_events = [&resources] {
        mm_queue<c_resource_manager_deferred::event*> events;
        resources.take_events(events);
        return events;
    };
    const auto drop = [](mm_queue<c_resource_manager_deferred::event*>& events) {
        for (c_resource_manager_deferred::event* e : events)
            delete e;
    };
    // The meshes' creation and the first tick's upload.
    mm_queue<c_resource_manager_deferred::event*> made = take_events();
    drop(made);
    for (uint32_t tick = 1; tick <= 3; ++tick)
    {
        // A patch of whitecaps that moves each tick, set while the wave thread is idle.
        ocean.wave_thread.wait_until_done();
        for (uint32_t i = 0; i < ocean_vertex_count; ++i)
            ocean.vertices[i].foam = 0.0f;
        // Four rows by six columns: rows 10 to 13, then 20 to 23, then 30 to 33. The patches share
        // no row, so runs made from another tick's foam would not match.
        for (uint32_t r = 10 * tick; r < 10 * tick + 4; ++r)
            for (uint32_t c = 20; c < 26; ++c)
                ocean.vertices[r * ocean_grid_side + c].foam = 0.8f;
        ocean.update(resources, ocean.ocean_time + 1);

        mm_queue<c_resource_manager_deferred::event*> events = take_events();
        uint32_t uploads = 0;
        for (c_resource_manager_deferred::event* e : events)
        {
            // Other kinds of event give null here and skip the loop over the levels.
            const auto* upload = dynamic_cast<const c_resource_manager_deferred::event_update_object_geometry_vertex*>(e);
            for (uint32_t level = 0; upload != nullptr && level < 6; ++level)
            {
                if (e->object != ocean.geometry[level].object)
                    continue;
                ++uploads;
                std::vector<float> foam(upload->vertex_count);
                // Foam is the float 12 bytes into each uploaded vertex. It is copied out because
                // the upload is addressed as raw bytes.
                for (uint32_t v = 0; v < upload->vertex_count; ++v)
                    std::memcpy(&foam[v], upload->vertices.data + size_t(v) * upload->stride + 12, sizeof(float));
                // A mesh has (quads + 1)² vertices: 4225 has the root 65, so 64 quads. Rounding
                // first keeps a root just under the whole number from losing one.
                const uint32_t quads = uint32_t(std::lround(std::sqrt(double(upload->vertex_count)))) - 1;
                std::vector<ocean_index_range> expected;
                ocean_foam_ranges(quads, foam.data(), expected);
                ASSERT_EQ(ocean.foam_ranges[level].size(), expected.size()) << "level " << level;
                for (size_t k = 0; k < expected.size(); ++k)
                {
                    EXPECT_EQ(ocean.foam_ranges[level][k].first, expected[k].first);
                    EXPECT_EQ(ocean.foam_ranges[level][k].end, expected[k].end);
                }
                // Without this the comparison could pass with both lists empty.
                if (level == 0)
                {
                    EXPECT_FALSE(expected.empty()) << "the whitecaps reach the finest mesh";
                }
            }
        }
        // Counting the uploads shows that the comparison above really ran for the six levels.
        EXPECT_EQ(uploads, 6u);
        drop(events);
    }
    // The worker is idle before the ocean and the resources go out of scope.
    ocean.wave_thread.wait_until_done();
}
