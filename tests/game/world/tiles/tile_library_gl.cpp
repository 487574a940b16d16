/*
 * Loads tile libraries from a test data folder with a GL render fixture behind them, then checks
 * the entries by name and reads the resulting GPU buffers back. Map geometry files are built byte
 * by byte, so a test can hand the loader damaged layers or an odd number of points. Uploads are
 * queued on the deferred renderer, and frame() has to run before a buffer is read. The last test
 * goes round the loader and fills a drawable straight from a layer.
 */
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include "support/data_folder.h"
#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

// A binary map geometry file: per layer a u16 vertex count, the vertices, a u16 index count,
// the indices; then per contour list a u16 point count and the points.
class tile_library_map_file
{
public:
    // Counts are cut to 16 bits, so a layer must stay within 65535 vertices and indices. The
    // indices are written unchecked, which lets a test refer to a vertex that is not there.
    void layer(const std::vector<mm_vec3>& vertices, const std::vector<uint16_t>& indices)
    {
        u16(uint16_t(vertices.size()));
        for (const mm_vec3& v : vertices)
            floats({v.x, v.y, v.z});
        u16(uint16_t(indices.size()));
        for (uint16_t i : indices)
            u16(i);
    }
    // The five floats of a point follow from its index: point 2 is 2, 0.5, -2, 0.5, 1. A vertex
    // read back from the GPU can thus be traced to the point it came from.
    void contour(uint16_t points)
    {
        u16(points);
        for (uint16_t i = 0; i < points; ++i)
            floats({float(i), 0.5f, -float(i), 0.25f * float(i), 1.0f});
    }
    std::string bytes;

private:
    // Low byte first whatever the host's byte order: 0x0102 is written as 02 01.
    void u16(uint16_t v)
    {
        bytes.push_back(char(v & 0xFF));
        bytes.push_back(char(v >> 8));
    }
    // Copies each float as it lies in memory, four bytes apiece with no padding between them.
    void floats(std::initializer_list<float> values)
    {
        for (float f : values)
            bytes.append(reinterpret_cast<const char*>(&f), sizeof f);
    }
};

class tile_library_gl : public deferred_render_fixture
{
protected:
    // The library goes before the base fixture does, with a frame in between so that render work
    // queued by then can still run.
    void TearDown() override
    {
        layout.library.clear();
        frame();
        deferred_render_fixture::TearDown();
    }

    // The cast is unchecked: the handle must hold an object, and that object must be geometry.
    // Callers assert that the handle is not empty first.
    const mm_resource_geometry* geometry(const c_resource_handle& handle)
    {
        return static_cast<c_resource_object_geometry*>(handle.object)->geometry;
    }

    test_data_folder m_folder;
    c_world_tile_layout layout;
};

} // namespace

TEST_F(tile_library_gl, every_tile_file_becomes_an_entry_found_by_its_exact_name)
{
    // Two lights and two tracks make four numbered objects, which gives the last_numeric_id of 4
    // below. Both tracks carry the id t to force the renaming.
    m_folder.put("rom/data/tiles/island_14.xml",
                 "<definition tile_type=\"3\"><lights_omni><light id=\"l\"/><light id=\"m\"/></lights_omni>"
                 "<train_tracks><track id=\"t\"/><track id=\"t\"/></train_tracks></definition>");
    m_folder.put("rom/data/tiles/island_14_instances.xml", "<Trees><T><p x=\"1\"/></T></Trees>");
    // Cut off before its closing tags. The file still gets an entry, but one with a default
    // definition.
    m_folder.put("rom/data/tiles/broken.xml", "<definition><lights_omni>");
    // Neither this file nor the next two get an entry: the extension has to be there and has to be
    // .xml in lower case.
    m_folder.put("rom/data/tiles/CAPS.XML", "<definition/>");
    m_folder.put("rom/data/tiles/noext", "<definition/>");
    m_folder.put("rom/data/tiles/other.txt", "<definition/>");
    // A folder and a link to nothing both have a fitting name, so the name alone must not be
    // enough for an entry.
    std::filesystem::create_directories(m_folder.file("rom/data/tiles/folder.xml"));
    std::filesystem::create_symlink(m_folder.file("rom/data/tiles/missing"), m_folder.file("rom/data/tiles/gone.xml"));

    layout.load_tile_library(files, deferred);
    std::set<std::string> names;
    for (const tile_library_entry* entry : layout.library)
        names.insert(std::string(entry->file_name.c_str(), entry->file_name.length));
    EXPECT_EQ(names, (std::set<std::string>{"data/tiles/island_14.xml", "data/tiles/island_14_instances.xml",
                                            "data/tiles/broken.xml"}));

    c_scene_tile_definition* island = layout.find_tile_definition(mm_string("data/tiles/island_14.xml"));
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->tile_type, 3u);
    // Numbered as every peer numbers it, and a repeated track renamed.
    EXPECT_EQ(island->last_numeric_id, 4u);
    EXPECT_EQ(island->find_object_by_id(1), island->lights_omni.get(0));
    EXPECT_NE(island->train_tracks.get(0)->id, island->train_tracks.get(1)->id);
    EXPECT_EQ(layout.find_library_entry(mm_string("data/tiles/island_14.xml"))->file_name,
              mm_string("data/tiles/island_14.xml"));

    // Both lookups compare the whole path with its case: a bare stem, one capital letter too many
    // and names that got no entry all miss.
    for (const char* miss : {"island_14", "data/tiles/Island_14.xml", "data/tiles/CAPS.XML", "data/tiles/noext.xml"})
    {
        EXPECT_EQ(layout.find_tile_definition(mm_string(miss)), nullptr) << miss;
        EXPECT_EQ(layout.find_library_entry(mm_string(miss)), nullptr) << miss;
    }
    // One file is well formed but has a different root element, the other cannot be parsed. Both
    // are found by name and hold the defaults, such as a sea floor at -6.
    for (const char* empty : {"data/tiles/island_14_instances.xml", "data/tiles/broken.xml"})
    {
        const tile_library_entry* entry = layout.find_library_entry(mm_string(empty));
        ASSERT_NE(entry, nullptr) << empty;
        EXPECT_EQ(entry->definition.lights_omni.size(), 0u) << empty;
        EXPECT_EQ(entry->definition.sea_floor_height, -6.0f) << empty;
        for (const c_resource_handle& handle : entry->fill_geometry)
            EXPECT_TRUE(handle.empty()) << empty;
    }
    // Without a map geometry file nothing is made on the GPU.
    EXPECT_EQ(deferred.queued_count(), 0u);
}

TEST_F(tile_library_gl, map_layers_and_contour_quads_reach_the_gpu)
{
    // The geometry file belongs to the tile through its name: bay.xml goes with
    // bay_map_geometry.bin.
    m_folder.put("rom/data/tiles/bay.xml", "<definition/>");
    tile_library_map_file map;
    map.layer({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 1, 2});
    // An index past the layer's vertices: the damaged layer is left out.
    map.layer({{1, 2, 3}, {4, 5, 6}}, {0, 1, 5});
    // The counts of layers and contour lists are fixed and not stored in the file, so unused ones
    // are still written as zero counts. Leaving one out would shift everything read after it.
    for (int i = 2; i < c_tile_map_geometry::layer_count; ++i)
        map.layer({}, {});
    map.contour(6);
    // Three points are too few for a quad, so this list must end up without geometry although it
    // is not empty.
    map.contour(3);
    for (int i = 2; i < c_tile_map_geometry::contour_count; ++i)
        map.contour(0);
    m_folder.put("rom/data/tiles/bay_map_geometry.bin", map.bytes);

    layout.load_tile_library(files, deferred);
    frame();
    const tile_library_entry* bay = layout.find_library_entry(mm_string("data/tiles/bay.xml"));
    ASSERT_NE(bay, nullptr);

    ASSERT_FALSE(bay->fill_geometry[0].empty());
    const mm_resource_geometry* fill = geometry(bay->fill_geometry[0]);
    // A vertex is three floats of position and a four-byte colour, 16 bytes, so three vertices
    // fill 48 bytes.
    EXPECT_EQ(fill->vertex_stride, 16u);
    const std::vector<uint8_t> vertices = buffer_bytes(GL_ARRAY_BUFFER, fill->gl_vertex_buffer);
    ASSERT_EQ(vertices.size(), 48u);
    for (int v = 0; v < 3; ++v)
    {
        float position[3];
        uint32_t colour = 0;
        std::memcpy(position, vertices.data() + 16 * v, 12);
        std::memcpy(&colour, vertices.data() + 16 * v + 12, 4);
        // Vertex v was written as (1 + 3v, 2 + 3v, 3 + 3v); for v = 2 that gives x = 7 and z = 9.
        EXPECT_EQ(position[0], float(1 + 3 * v)) << v;
        EXPECT_EQ(position[2], float(3 + 3 * v)) << v;
        EXPECT_EQ(colour, 0xFFFFFFFFu) << v;
    }
    // Three indices of two bytes each.
    EXPECT_EQ(buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, fill->gl_index_buffer).size(), 6u);
    // Layer 1 is missing because of its bad index, the others because they have no vertices. The
    // damage in layer 1 does not cost layer 0 its geometry.
    for (int i = 1; i < c_tile_map_geometry::layer_count; ++i)
        EXPECT_TRUE(bay->fill_geometry[i].empty()) << i;

    // Six points make one quad of four 24-byte vertices; the two left over are not used.
    ASSERT_FALSE(bay->contour_geometry[0].empty());
    const mm_resource_geometry* contour = geometry(bay->contour_geometry[0]);
    EXPECT_EQ(contour->vertex_stride, 24u);
    EXPECT_EQ(contour->vertex_count, 4u);
    const std::vector<uint8_t> quad = buffer_bytes(GL_ARRAY_BUFFER, contour->gl_vertex_buffer);
    ASSERT_EQ(quad.size(), 96u);
    float third[6];
    uint32_t third_colour = 0;
    // The third vertex starts at byte 2 * 24 = 48. Its colour sits in bytes 12 to 15, so third[3]
    // holds colour bits and is not compared as a float.
    std::memcpy(third, quad.data() + 48, 24);
    std::memcpy(&third_colour, quad.data() + 48 + 12, 4);
    // This is contour point 2: x = 2 and z = -2, with its last two values, 0.25 * 2 = 0.5 and 1,
    // moved behind the colour.
    EXPECT_EQ(third[0], 2.0f);
    EXPECT_EQ(third[2], -2.0f);
    EXPECT_EQ(third_colour, 0xFFFFFFFFu);
    EXPECT_EQ(third[4], 0.5f);
    EXPECT_EQ(third[5], 1.0f);
    const std::vector<uint8_t> index_bytes = buffer_bytes(GL_ELEMENT_ARRAY_BUFFER, contour->gl_index_buffer);
    ASSERT_EQ(index_bytes.size(), 12u);
    std::vector<uint16_t> indices(6);
    std::memcpy(indices.data(), index_bytes.data(), 12);
    // Two triangles, 1-0-3 and 3-2-1, which share the edge between vertices 1 and 3.
    EXPECT_EQ(indices, (std::vector<uint16_t>{1, 0, 3, 3, 2, 1}));
    for (int i = 1; i < c_tile_map_geometry::contour_count; ++i)
        EXPECT_TRUE(bay->contour_geometry[i].empty()) << i;
}

TEST_F(tile_library_gl, a_layer_fills_a_drawable_directly)
{
    c_tile_map_geometry_layer layer;
    for (const mm_vec3& v : {mm_vec3{1, 2, 3}, mm_vec3{4, 5, 6}, mm_vec3{7, 8, 9}})
        layer.vertices.push_back(v);
    // Descending on purpose: a first index of 2 shows that the layer's own indices were copied and
    // not simply counted up.
    for (uint16_t i : {2, 1, 0})
        layer.indices.push_back(i);
    mm_drawable_geometry<mm_vf_pos_clr> drawable;
    layer.fill_drawable(manager, drawable);
    ASSERT_NE(drawable.vertex_buffer, nullptr);
    EXPECT_EQ(drawable.vertex_buffer->vertices()[1].y, 5.0f);
    EXPECT_EQ(drawable.vertex_buffer->vertices()[2].color, 0xFFFFFFFFu);
    EXPECT_EQ(drawable.index_buffer->indices()[0], 2u);
    // The buffers were made through the manager and are handed back to it before the fixture goes.
    drawable.release_buffers(manager);

    // An empty layer makes nothing.
    c_tile_map_geometry_layer empty;
    mm_drawable_geometry<mm_vf_pos_clr> none;
    empty.fill_drawable(manager, none);
    EXPECT_EQ(none.vertex_buffer, nullptr);
    c_resource_handle handle;
    empty.upload(deferred, handle);
    EXPECT_TRUE(handle.empty());
    EXPECT_EQ(deferred.queued_count(), 0u);
}
