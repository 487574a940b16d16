/*
 * Fills one object of each kind with known values, has the matching construction record copy it,
 * and compares the result. records_place gives the object its common fields, and the test body
 * adds those of the kind. records_take builds the record, runs construct_from_object, checks the
 * common fields through records_expect_base and then calls the lambda for the rest. The object has
 * to be complete before records_take runs, because the copy happens inside that call.
 */
#include "game/world/objects/c_scene_object_construction_info_kinds.h"
#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The base fields every record takes from a placed object.
template <class object_t>
void records_place(object_t& object, const char* id)
{
    object.id = mm_string(id);
    object.numeric_id = 42;
    // These coordinates are exact in binary floating point, so the later checks can use plain
    // equality, with no tolerance. They also differ from each other, which exposes swapped axes.
    object.set_position(nullptr, 1.5, -2.0, 300.25);
}

// The expected numbers repeat the literals of records_place, so the two have to change together.
// The id is streamed into the failure messages to tell which kind of object broke.
void records_expect_base(const c_scene_object_construction_info& info, const char* id)
{
    EXPECT_EQ(info.numeric_id, 42u) << id;
    EXPECT_EQ(text_of(info.id), id);
    // The placed objects are given no second name, so the stale one planted by records_take has to
    // be gone by now.
    EXPECT_TRUE(info.second_name.empty()) << id;
    EXPECT_EQ(info.position.x, 1.5) << id;
    EXPECT_EQ(info.position.y, -2.0) << id;
    EXPECT_EQ(info.position.z, 300.25) << id;
}

// A record is taken, then freed through its base as the editor's command lists do.
template <class record_t, class object_t, class check_t>
void records_take(object_t& object, check_t&& check)
{
    // The owner holds the base type, so destroying the record at the end of the scope goes through
    // the destructor of the base. The cast below only gives back the type that was just created,
    // which is why it needs no check.
    std::unique_ptr<c_scene_object_construction_info> owned(new record_t);
    auto& record = static_cast<record_t&>(*owned);
    // Strings left in the record before are replaced, not leaked.
    record.second_name = mm_string("stale second name that is long enough to own a block");
    record.construct_from_object(object);
    // The expected id is read from the object after the copy. A record that moved the string out
    // instead of copying it would be compared with whatever was left behind.
    records_expect_base(record, object.id.c_str());
    check(record);
}

} // namespace

TEST(scene_object_construction_records, each_record_keeps_what_its_create_operation_takes)
{
    c_scene_object_static_mesh mesh;
    records_place(mesh, "mesh0");
    mesh.file_name = mm_string("meshes\\rock.mesh");
    records_take<c_scene_object_construction_info_static_mesh>(
        mesh, [](auto& r) { EXPECT_EQ(text_of(r.file_name), "meshes\\rock.mesh"); });

    c_scene_object_physics_static physics;
    records_place(physics, "physics_static0");
    physics.file_name = mm_string("meshes/wall.phys");
    physics.physics_material_type = c_scene_object_physics_static::material_lava;
    physics.is_kinematic = true;
    records_take<c_scene_object_construction_info_physics_static>(
        physics, [](auto& r) { EXPECT_EQ(text_of(r.file_name), "meshes/wall.phys"); });

    c_scene_object_physics_mesh_static physics_mesh;
    records_place(physics_mesh, "physics_mesh0");
    physics_mesh.file_name = mm_string("meshes/floor.phys");
    records_take<c_scene_object_construction_info_physics_static_mesh>(
        physics_mesh, [](auto& r) { EXPECT_EQ(text_of(r.file_name), "meshes/floor.phys"); });

    c_scene_object_physics_dynamic box;
    records_place(box, "physics_dynamic0");
    box.mass = 12.5f;
    // Three different sizes, so that reading z as 3 also rules out a copy of the wrong component.
    box.size = {1.0f, 2.0f, 3.0f};
    records_take<c_scene_object_construction_info_physics_dynamic>(box, [](auto& r) {
        EXPECT_EQ(r.mass, 12.5f);
        EXPECT_EQ(r.size.z, 3.0f);
    });

    c_scene_object_light_omni omni;
    records_place(omni, "omni0");
    omni.color = {0.5f, 0.25f, 1.0f};
    omni.radius = 8.0f;
    omni.is_render_halo = true;
    records_take<c_scene_object_construction_info_light_omni>(omni, [](auto& r) {
        EXPECT_EQ(r.color.y, 0.25f);
        EXPECT_EQ(r.radius, 8.0f);
        EXPECT_TRUE(r.is_render_halo);
    });

    c_scene_object_light_spot spot;
    records_place(spot, "spot0");
    spot.range = 30.0f;
    records_take<c_scene_object_construction_info_light_spot>(spot, [](auto& r) { EXPECT_EQ(r.range, 30.0f); });

    c_scene_object_light_tube tube;
    // A turn about z puts values off the diagonal of the matrix, so a record holding an identity
    // or transposed transform would not match.
    mm_mat3 turn;
    math_mat3_rotation_z(turn, 0.3f);
    tube.set_rotation(nullptr, turn);
    records_place(tube, "tube0");
    tube.color = {1.0f, 0.0f, 0.5f};
    tube.length = 4.0f;
    tube.radius = 0.2f;
    // Captures by reference because the expected matrix is the tube's own, turned and moved,
    // rather than a literal.
    records_take<c_scene_object_construction_info_light_tube>(tube, [&](auto& r) {
        EXPECT_EQ(r.color.z, 0.5f);
        EXPECT_EQ(r.length, 4.0f);
        EXPECT_EQ(r.radius, 0.2f);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(r.transform.m[i], tube.transform.m[i]) << i;
    });

    c_scene_object_edit_grid grid;
    records_place(grid, "edit0");
    grid.size = {10.0f, 5.0f, 20.0f};
    grid.grid_size = 3;
    grid.is_invisible_vehicle = true;
    grid.default_vehicle = mm_string("data/vehicles/boat.xml");
    grid.is_static = true;
    records_take<c_scene_object_construction_info_edit_grid>(grid, [](auto& r) {
        EXPECT_EQ(r.size.x, 10.0f);
        EXPECT_EQ(r.grid_size, 3u);
        EXPECT_TRUE(r.is_invisible_vehicle);
        EXPECT_EQ(text_of(r.default_vehicle), "data/vehicles/boat.xml");
        EXPECT_TRUE(r.is_static);
    });

    c_scene_object_screen screen;
    records_place(screen, "screen0");
    screen.type = 2;
    screen.width = 1.5f;
    screen.height = 0.75f;
    screen.resolution_x = 512;
    screen.resolution_y = 256;
    // The fourth component differs from the first three and is the one compared, since a copy of
    // only x, y and z would lose it.
    screen.background_color = {0.1f, 0.2f, 0.3f, 0.4f};
    records_take<c_scene_object_construction_info_screen>(screen, [](auto& r) {
        EXPECT_EQ(r.type, 2u);
        EXPECT_EQ(r.width, 1.5f);
        EXPECT_EQ(r.height, 0.75f);
        EXPECT_EQ(r.resolution_x, 512u);
        EXPECT_EQ(r.resolution_y, 256u);
        EXPECT_EQ(r.background_color.w, 0.4f);
    });

    c_scene_object_tile_marker marker;
    records_place(marker, "tile_marker0");
    marker.marker_type = c_scene_object_tile_marker::marker_type_fluid;
    records_take<c_scene_object_construction_info_tile_marker>(marker, [](auto& r) {
        EXPECT_EQ(r.marker_type, uint32_t(c_scene_object_tile_marker::marker_type_fluid));
    });
}
