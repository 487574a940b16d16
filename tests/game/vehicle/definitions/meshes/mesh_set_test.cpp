/*
 * Checks the path of a definition mesh from file bytes to drawing. A set reads the file, replaces
 * a key colour, sorts the sub-meshes into opaque, glass and additive ranges and queues its
 * geometry with the resource manager. From there its ranges are either submitted as draw records
 * or baked into shared vertex and index queues with paint colours applied. Cut and altered files
 * are loaded as well, and after each the set must stay within the limits that expect_within()
 * describes.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_mesh_file.h"
#include "game/vehicle/definitions/meshes/c_mesh_set.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"

#include "support/data_folder.h"
#include "support/kept_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t key_red = 0xFF3164FFu;       // (255, 100, 49, 255)
constexpr uint32_t key_red_half = 0x803164FFu;  // (255, 100, 49, 128)

mm_vf_pos_clr_normal vertex(float x, float y, float z, uint32_t color)
{
    return {x, y, z, color, 0.0f, 1.0f, 0.0f};
}

// The box measures size by 2 * size by 3 * size, so its bounds tell which sub-mesh a range came
// from: size 5 gives a maximum z of 15.
void add_sub_mesh(mm_mesh_file& file, uint32_t first, uint32_t count, uint16_t material_class, float size)
{
    mm_mesh_file::sub_mesh& s = file.sub_meshes.emplace_back();
    s.first_index = first;
    s.index_count = count;
    // Where shared meshes keep a level of detail, definition meshes keep their class.
    s.level_of_detail = material_class;
    s.bounds.min = {0.0, 0.0, 0.0};
    s.bounds.max = {size, 2.0 * size, 3.0 * size};
    s.first_name = mm_string("part");
}

// Six vertices in one list of the drawn format; twelve indices in four triangles; sub-meshes
// of the classes 0, 1, 2, 3 and 0, each a triangle but the last, which has two.
mm_mesh_file sample_mesh()
{
    mm_mesh_file file;
    std::vector<mm_vf_pos_clr_normal>& v = file.vertex_lists.emplace_back().vertices;
    v = {vertex(0, 0, 0, key_red), vertex(1, 0, 0, key_red_half), vertex(0, 0, 1, 0xFF017EFEu),
         vertex(1, 0, 1, 0xFF007D98u), vertex(2, 0, 0, 0xFFFFFFFFu), vertex(2, 0, 1, 0xFF00FF00u)};
    file.indices = {0, 1, 2, 2, 1, 3, 1, 4, 3, 3, 4, 5};
    add_sub_mesh(file, 0, 3, 0, 1.0f);
    add_sub_mesh(file, 3, 3, 1, 2.0f);
    add_sub_mesh(file, 6, 3, 2, 3.0f);
    add_sub_mesh(file, 9, 3, 3, 4.0f);
    // Covers the first two triangles again, so sub-meshes may overlap, and it gives the set a
    // second opaque range.
    add_sub_mesh(file, 0, 6, 0, 5.0f);
    return file;
}

std::string bytes_of(const mm_mesh_file& file)
{
    mm_byte_buffer bytes;
    EXPECT_TRUE(file.write(bytes));
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

// Each test loads into the one set, so a load also has to clear away whatever the load before it
// left behind.
class mesh_set : public test_data_files
{
protected:
    void TearDown() override { set.clear(); }

    // Loads the bytes as "meshes/test.mesh".
    void load(const std::string& bytes)
    {
        put("rom/meshes/test.mesh", bytes);
        set.load(m_files, resources, mm_string("meshes/test.mesh"));
    }

    // What no file may make a set do: hold more than the file holds, an index past the
    // vertices, or a range past the indices.
    void expect_within(size_t file_size) const
    {
        // A vertex takes 28 bytes, seven fields of 4, and an index takes 2. The sizes are widened
        // first so that the products cannot wrap.
        EXPECT_LE(size_t(set.vertex_data.count) * 28 + size_t(set.index_data.count) * 2, file_size);
        for (uint32_t i = 0; i < set.index_data.count; ++i)
            ASSERT_LT(set.index_data.data[i], set.vertex_data.count);
        // The end of a range is worked out in 32 bits, because two 16-bit values can add up to
        // more than 65535.
        for (const mm_queue<mesh_range>* ranges : {&set.opaque_ranges, &set.glass_ranges, &set.additive_ranges})
            for (const mesh_range& r : *ranges)
                EXPECT_LE(uint32_t(r.first_index) + r.index_count, set.index_data.count);
        // A failed load must leave nothing half filled: no vertices, no indices and no ranges.
        if (!set.loaded)
        {
            EXPECT_EQ(set.vertex_data.count + set.index_data.count, 0u);
            EXPECT_TRUE(set.opaque_ranges.empty() && set.glass_ranges.empty() && set.additive_ranges.empty());
        }
    }

    test_kept_log log;
    // Declared before the set, so it is destroyed after it; a loaded set keeps a pointer to this
    // manager.
    c_resource_manager_deferred resources;
    c_mesh_set set;
};

TEST_F(mesh_set, a_file_loads_with_its_key_colours_replaced_and_its_sub_meshes_sorted_by_class)
{
    load(bytes_of(sample_mesh()));
    ASSERT_EQ(set.loaded, 1);
    EXPECT_EQ(set.resource_manager, &resources);
    ASSERT_EQ(set.vertex_data.count, 6u);
    EXPECT_EQ(set.index_data.count, 12u);
    // Red is the lowest byte: 0xFF3164FF holds 0xFF = 255, 0x64 = 100 and 0x31 = 49, and becomes
    // 0xFF0000FF.
    EXPECT_EQ(set.vertex_data.data[0].color, 0xFF0000FFu) << "(255, 100, 49, 255) reads pure red";
    EXPECT_EQ(set.vertex_data.data[1].color, key_red_half) << "another alpha keeps its colour";
    EXPECT_EQ(set.vertex_data.data[5].color, 0xFF00FF00u);
    EXPECT_EQ(set.vertex_data.data[4].x, 2.0f);
    EXPECT_FALSE(set.geometry.empty());
    EXPECT_EQ(resources.queued_count(), 3u) << "the geometry is created, then its vertices and indices filled";

    // Class 0 goes to the opaque ranges, 1 to glass and 2 to additive. The sub-mesh of class 3
    // goes to none of them, so five sub-meshes give four ranges.
    ASSERT_EQ(set.opaque_ranges.size(), 2u);
    ASSERT_EQ(set.glass_ranges.size(), 1u);
    ASSERT_EQ(set.additive_ranges.size(), 1u);
    EXPECT_EQ(set.opaque_ranges.get(0).first_index, 0);
    EXPECT_EQ(set.opaque_ranges.get(1).index_count, 6);
    EXPECT_EQ(set.opaque_ranges.get(1).bounds.max.z, 15.0);
    EXPECT_EQ(set.glass_ranges.get(0).first_index, 3);
    // The additive sub-mesh was made with size 3, so its box is 6 high.
    EXPECT_EQ(set.additive_ranges.get(0).bounds.max.y, 6.0);
    EXPECT_TRUE(log.lines.empty());

    // Loading again replaces; a missing file leaves the set empty and not loaded, quietly.
    load(bytes_of(sample_mesh()));
    // Still two: a second load that appended its ranges would give four.
    EXPECT_EQ(set.opaque_ranges.size(), 2u);
    set.load(m_files, resources, mm_string("meshes/missing.mesh"));
    EXPECT_EQ(set.loaded, 0);
    EXPECT_TRUE(set.geometry.empty());
    // With a size of 0 the check demands that both arrays are empty.
    expect_within(0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(mesh_set, a_file_cut_at_any_byte_loads_nothing_beyond_what_it_holds)
{
    const std::string whole = bytes_of(sample_mesh());
    // Header 8 bytes, the list's count and format 6, its vertices 168, the index count 4 and
    // the indices 24.
    constexpr size_t vertices_start = 14, vertices_end = 14 + 6 * 28, indices_start = vertices_end + 4,
                     indices_end = indices_start + 12 * 2;
    // Includes the empty file and the whole one, so both ends of the format are tried.
    for (size_t length = 0; length <= whole.size(); ++length)
    {
        SCOPED_TRACE(length);
        log.lines.clear();
        load(whole.substr(0, length));
        expect_within(length);
        // Lengths 10 to 181 are refused because the vertices are incomplete. A shorter file still
        // counts as loaded, but holds nothing.
        const bool vertices_cut = length >= vertices_start - 4 && length < vertices_end;
        // Lengths 182 to 185 end before the indices begin and still load, as do files cut among
        // the sub-mesh records, from 210 on.
        const bool indices_cut = length >= indices_start && length < indices_end;
        if (vertices_cut || indices_cut)
        {
            EXPECT_EQ(set.loaded, 0);
            // The log is cleared on every pass, so exactly one line must come from this load.
            EXPECT_EQ(log.count("Mesh \"meshes/test.mesh\": the file is cut short"), 1u);
        }
        else
        {
            EXPECT_EQ(set.loaded, 1);
        }
    }
}

TEST_F(mesh_set, forged_counts_indices_and_ranges_are_refused)
{
    struct forged
    {
        const char* what;
        // Changes made here go through the mesh writer. Those in change_bytes are made on the
        // finished bytes, where a count can disagree with the data that follows it. Either may be
        // null.
        std::function<void(mm_mesh_file&)> change_records;
        std::function<void(std::string&)> change_bytes;
        bool loaded;
        uint32_t opaque, glass, additive;
        const char* logged;
    };
    const auto poke_index_count = [](std::string& bytes, uint32_t count) {
        // The index count comes right after the vertices, at byte 14 + 168 = 182.
        std::memcpy(bytes.data() + 14 + 6 * 28, &count, 4);
    };
    const forged cases[] = {
        {"an index count of 0xFFFFFFFF", nullptr, [&](std::string& b) { poke_index_count(b, 0xFFFFFFFFu); }, false,
         0, 0, 0, "the file is cut short"},
        {"an index equal to the vertex count", [](mm_mesh_file& f) { f.indices[7] = 6; }, nullptr, false, 0, 0, 0,
         "an index lies past the vertices"},
        {"a range past the end",
         [](mm_mesh_file& f) {
             // 9 + 6 = 15 runs past the 12 indices. Only this additive range is dropped; the rest
             // of the set still loads.
             f.sub_meshes[2].first_index = 9;
             f.sub_meshes[2].index_count = 6;
         },
         nullptr, true, 2, 1, 0, "a sub-mesh reaches past the indices"},
        {"a first index of 70000", [](mm_mesh_file& f) { f.sub_meshes[1].first_index = 70000; }, nullptr, true, 2, 0,
         1, "a sub-mesh reaches past the indices"},
        {"a first index of 70000 within the indices",
         [](mm_mesh_file& f) {
             // Now 70000 + 3 fits within the indices, so the range is refused only because 70000
             // does not fit into 16 bits.
             f.indices.resize(70003, 0);
             f.sub_meshes[1].first_index = 70000;
         },
         nullptr, true, 2, 0, 1, "a sub-mesh lies beyond 16-bit reach"},
        {"a count beyond 16 bits",
         [](mm_mesh_file& f) {
             // Here the count is what does not fit, since 70002 is more than 65535. The last
             // opaque range is dropped and the first one stays.
             f.indices.resize(70002, 1);
             f.sub_meshes[4].index_count = 70002;
         },
         nullptr, true, 1, 1, 1, "a sub-mesh lies beyond 16-bit reach"},
        {"vertices of another format", [](mm_mesh_file& f) { f.vertex_lists[0].vertex_format = 7; }, nullptr, false,
         0, 0, 0, "an index lies past the vertices"},
        {"vertices of another format and no indices",
         [](mm_mesh_file& f) {
             // The case above is refused because of its indices. With the indices and sub-meshes
             // removed, nothing refers to the vertices any more, and the file loads without
             // ranges.
             f.vertex_lists[0].vertex_format = 7;
             f.indices.clear();
             f.sub_meshes.clear();
         },
         nullptr, true, 0, 0, 0, nullptr},
        {"more sub-meshes than records", nullptr,
         [](std::string& b) {
             // Overwrites the 16-bit sub-mesh count at byte 210. Reading ends with the five
             // records that are there, keeps their ranges and logs nothing.
             const uint16_t many = 0xFFFF;
             std::memcpy(b.data() + 14 + 6 * 28 + 4 + 12 * 2, &many, 2);
         },
         true, 2, 1, 1, nullptr},
    };
    for (const forged& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        // Every case starts from a fresh sample, so changes do not add up.
        mm_mesh_file source = sample_mesh();
        if (c.change_records)
            c.change_records(source);
        // The order matters: records are changed before writing, bytes after it.
        std::string bytes = bytes_of(source);
        if (c.change_bytes)
            c.change_bytes(bytes);
        load(bytes);
        // Applies to accepted and refused files alike: whatever the counts claim, the set may not
        // hold more than the bytes supplied.
        expect_within(bytes.size());
        EXPECT_EQ(set.loaded, c.loaded ? 1 : 0);
        EXPECT_EQ(set.opaque_ranges.size(), c.opaque);
        EXPECT_EQ(set.glass_ranges.size(), c.glass);
        EXPECT_EQ(set.additive_ranges.size(), c.additive);
        if (c.logged != nullptr)
        {
            EXPECT_EQ(log.count(std::string("Mesh \"meshes/test.mesh\": ") + c.logged), 1u);
        }
        else
        {
            EXPECT_TRUE(log.lines.empty());
        }
    }
}

TEST_F(mesh_set, submitting_adds_a_record_per_range_by_class)
{
    mm_mesh_file file = sample_mesh();
    // Leaves two sub-meshes, both opaque after the next line, and then adds a glass one. Their
    // ranges start at indices 0, 3 and 6.
    file.sub_meshes.resize(2);
    file.sub_meshes[1].level_of_detail = 0;
    add_sub_mesh(file, 6, 3, 1, 1.0f);
    load(bytes_of(file));

    // x to -z, z to x, moved to (10, 20, 30).
    mm_mat4_f64 world;
    // Each group of four values is the image of one axis: m[2] = -1 sends x to -z, and m[8] = 1
    // sends z to x.
    world.m[0] = 0.0;
    world.m[2] = -1.0;
    world.m[8] = 1.0;
    world.m[10] = 0.0;
    math_mat4_f64_translation(world) = {10.0, 20.0, 30.0};
    // Differs from the world matrix, so mixing up the two in a record would show.
    mm_mat4_f64 previous;
    math_mat4_f64_translation(previous) = {1.0, 2.0, 3.0};

    c_mesh_render_list list;
    set.submit_all(list, world, previous, 1, 0x11, 0x22, 0x33, 7, 1);
    ASSERT_EQ(list.meshes.size(), 3u);
    // The records come out class by class: first both opaque ranges, then the glass one.
    const uint32_t classes[] = {0, 0, 1};
    for (uint32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const mesh_draw_record& r = list.meshes.get(i);
        EXPECT_EQ(r.material_class, classes[i]);
        EXPECT_EQ(r.geometry.object, set.geometry.object);
        EXPECT_EQ(r.world.m[8], 1.0);
        EXPECT_EQ(r.previous_world.m[13], 2.0);
        EXPECT_EQ(r.colors[0], 0x11u);
        EXPECT_EQ(r.colors[2], 0x33u);
        // The 7 handed to submit_all appears as the second flag.
        const uint8_t flags[5] = {1, 7, 1, 0, 1};
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(r.flags[f], flags[f]) << f;
        EXPECT_EQ(r.intensity, 5.0f);
        EXPECT_EQ(r.extra_pass, i < 2 ? 1 : 0) << "the extra pass is for opaque records only";
    }
    // The second opaque range: indices 3 to 5, box (0, 0, 0) to (2, 4, 6) turned and moved.
    const mesh_draw_record& second = list.meshes.get(1);
    // World x is 10 plus the local z of 0 to 6, giving 10 to 16; world z is 30 minus the local x
    // of 0 to 2, giving 28 to 30; y is only moved by 20.
    EXPECT_EQ(second.first_index, 3);
    EXPECT_EQ(second.index_count, 3);
    EXPECT_EQ(second.world_bounds.min.x, 10.0);
    EXPECT_EQ(second.world_bounds.max.x, 16.0);
    EXPECT_EQ(second.world_bounds.min.y, 20.0);
    EXPECT_EQ(second.world_bounds.max.y, 24.0);
    EXPECT_EQ(second.world_bounds.min.z, 28.0);
    EXPECT_EQ(second.world_bounds.max.z, 30.0);

    // The plain form: opaque ranges only, white, unmoving, with the list's bounds.
    c_mesh_render_list plain;
    // The glass range is left out, which leaves two of the three records.
    render_list_add_mesh(set, plain, world, 1);
    ASSERT_EQ(plain.meshes.size(), 2u);
    const mesh_draw_record& r = plain.meshes.get(1);
    EXPECT_EQ(r.material_class, 0u);
    // The previous matrix equals the current one, so the mesh shows no movement.
    EXPECT_EQ(r.previous_world.m[12], 10.0);
    EXPECT_EQ(r.colors[1], 0xFFFFFFFFu);
    const uint8_t flags[5] = {0, 0, 1, 0, 1};
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(r.flags[f], flags[f]) << f;
    // The list here was given no bounds, so the record gets a box with zeros, not the box of the
    // range.
    EXPECT_EQ(r.world_bounds.max.x, 0.0);
    EXPECT_EQ(r.extra_pass, 0);
}

TEST_F(mesh_set, baking_gives_each_range_its_own_vertices_in_the_paint_colours)
{
    load(bytes_of(sample_mesh()));
    mm_queue<mesh_range> first_six;
    first_six.push_back({0, 6, {}});
    // Twice the size, moved up by 1.
    mm_mat4 transform;
    transform.m[0] = transform.m[5] = transform.m[10] = 2.0f;
    transform.m[13] = 1.0f;

    mm_queue<mm_vf_pos_clr_normal> vertices;
    mm_queue<uint16_t> indices;
    // One vertex is already there, so new indices must start at base 1 and not at 0.
    vertices.push_back(vertex(9, 9, 9, 0));
    set.append_geometry(first_six, transform, true, 0xA1, 0xA2, 0xA3, vertices, indices);
    // The range uses vertices 1 and 2 twice, yet six new vertices are added: each index gets its
    // own copy.
    ASSERT_EQ(vertices.size(), 7u);
    ASSERT_EQ(indices.size(), 6u);
    for (uint16_t j = 0; j < 6; ++j)
        EXPECT_EQ(indices.get(j), 6 - j) << "base + 5 down to base + 0";
    // Index 2 of the range is vertex 2, (254, 126, 1): colour 1. Index 5 is vertex 3,
    // (152, 125, 0): its own.
    EXPECT_EQ(vertices.get(3).color, 0xA1u);
    EXPECT_EQ(vertices.get(6).color, 0xFF007D98u);
    // Vertex 3 lies at (1, 0, 1); doubled and raised by 1 it becomes (2, 1, 2).
    EXPECT_EQ(vertices.get(6).x, 2.0f);
    EXPECT_EQ(vertices.get(6).y, 1.0f);
    EXPECT_EQ(vertices.get(6).z, 2.0f);
    EXPECT_EQ(vertices.get(6).ny, 2.0f) << "normals are not renormalised";

    // A range running past the indices is cut at their end.
    mm_queue<mesh_range> past_end;
    // Asks for indices 9 to 18, but there are only 12, so three are taken and the vertices grow
    // from 7 to 10.
    past_end.push_back({9, 10, {}});
    set.append_geometry(past_end, transform, false, 0xA1, 0xA2, 0xA3, vertices, indices);
    EXPECT_EQ(vertices.size(), 10u);
    // Without the reversal the new indices run upwards from base 7 to 9.
    EXPECT_EQ(indices.get(6), 7);
    EXPECT_EQ(indices.get(8), 9);
}

TEST(mesh_paint, key_colours_within_two_take_the_paint_colours)
{
    struct paint_case
    {
        uint32_t red, green, blue, alpha;
        uint32_t expected; // 1 to 3 for a paint colour, 0 for its own
    };
    // Matches lie around (255, 125, 0), (155, 125, 0) and (55, 125, 0), with up to 2 allowed in
    // each channel. 253 is still colour 1 while 252 is 3 away and keeps its own colour. Alpha
    // plays no part: the first case matches with an alpha of 10.
    const paint_case cases[] = {
        {255, 125, 0, 10, 1}, {253, 123, 2, 255, 1}, {252, 125, 0, 255, 0}, {157, 127, 0, 255, 2},
        {153, 125, 1, 255, 2}, {152, 125, 0, 255, 0}, {55, 125, 2, 255, 3},  {57, 123, 0, 255, 3},
        {55, 125, 3, 255, 0},  {255, 122, 0, 255, 0}, {255, 128, 0, 255, 0}, {105, 125, 0, 255, 0},
    };
    const uint32_t n = sizeof(cases) / sizeof(cases[0]);
    c_mesh_set set;
    set.vertex_data.resize(n);
    set.index_data.resize(n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const paint_case& c = cases[i];
        // Packs the channels with red in the lowest byte, the order used by the mesh colours.
        set.vertex_data.data[i] = vertex(0, 0, 0, c.red | c.green << 8 | c.blue << 16 | c.alpha << 24);
        set.index_data.data[i] = uint16_t(i);
    }
    mm_queue<mesh_range> all;
    // One range covers all the cases, and index i names vertex i, so baked vertex i belongs to
    // case i.
    all.push_back({0, uint16_t(n), {}});
    mm_queue<mm_vf_pos_clr_normal> vertices;
    mm_queue<uint16_t> indices;
    set.append_geometry(all, mm_mat4{}, false, 0xC1, 0xC2, 0xC3, vertices, indices);
    ASSERT_EQ(vertices.size(), n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const paint_case& c = cases[i];
        // Entry 0 is the vertex's own colour and 1 to 3 are the paints, so `expected` can index
        // the array directly.
        const uint32_t paints[] = {set.vertex_data.data[i].color, 0xC1, 0xC2, 0xC3};
        EXPECT_EQ(vertices.get(i).color, paints[c.expected]) << c.red << " " << c.green << " " << c.blue;
    }
}

} // namespace
