#include "engine/render/mm_mesh_file.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Body +y is the block's +z (its climbing axis), body -z its +y: the ladder stands upright
// on a wall at its back (+z), its climber in front of it (-z).
constexpr int32_t ladder_upright[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
constexpr int32_t ladder_sections = 6;

// The real "ladder_small" block of the generated definitions: sections stacked on a static
// wall, spawned into real Bullet with the world's ladder registry, and survivors climbing
// them.
class ladder_block_climb : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block_static", "ladder_small"});
    }

    void TearDown() override
    {
        for (auto& climber : climbers)
        {
            character_detach_from_ladder(scene, *climber, {0.0f, 0.0f, 0.0f});
            climber->destroy_physics(scene);
        }
        scene.apply_queued_events();
        if (vehicle != nullptr)
        {
            vehicle_remove_from_world_args remove;
            remove.resources = &resources;
            remove.scene = &scene;
            remove.radios = &world.radios;
            remove.ladders = &world.ladders;
            container.remove_vehicle(vehicle->vehicle_id, remove);
            scene.apply_queued_events();
        }
        spawned_vehicle_test::TearDown();
    }

    // The wall (x 0 to 2, y 0 to 6 at z 1) with the ladder's sections at x 1, y 0 up, z 0,
    // spawned at `at` and entered into the world's ladder registry as the world does.
    void spawn_ladder(const mm_vec3_f64& at)
    {
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        for (int32_t x = 0; x <= 2; ++x)
            for (int32_t y = 0; y <= ladder_sections; ++y)
                place(body, "01_block_static", {x, y, 1});
        // Turned before it takes its cells: upright, its open cell lies in front of it.
        const component_definition* ladder = definition("ladder_small");
        ASSERT_NE(ladder, nullptr);
        for (int32_t y = 0; y < ladder_sections; ++y)
        {
            auto section = c_scene_vehicle_body::construct_component(ladder->type);
            section->set_definition(ladder);
            section->voxel_position = {1, y, 0};
            section->body_id = body.unique_id;
            std::copy(std::begin(ladder_upright), std::end(ladder_upright), section->rotation);
            section->bind_logic_nodes();
            if (c_scene_vehicle_component_dynamic_base* dynamic = section->as_dynamic())
                dynamic->register_slots();
            section->resize_surface_colors();
            ASSERT_TRUE(body.add_component(section.get()));
            section.release();
        }
        mm_mat4_f64 place_at;
        math_mat4_f64_translation(place_at) = at;
        c_vehicle_local_container_entry* entry =
            container.create_entry(9, place_at, mm_string(""), {}, false, 0, false, false, mm_string(""), true, false);
        entry->state = c_vehicle_local_container_entry::state_spawned;
        vehicle_load_args load;
        load.scene = &scene;
        load.library = &library;
        mm_queue_owned<vehicle_body_build> builds;
        entry->group->load_from_buffer(load, file_bytes(source), builds);
        ASSERT_FALSE(entry->group->load_failed);
        vehicle_add_to_world_args add;
        add.resources = &resources;
        add.scene = &scene;
        add.world = &world.services;
        add.builds = &builds;
        add.ladders = &world.ladders;
        entry->group->add_to_world(add);
        scene.apply_queued_events();
        vehicle = entry->group.get();
        ASSERT_EQ(vehicle->bodies.size(), 1u);
    }

    c_scene_object_character& climber(const mm_vec3_f64& at)
    {
        dynamic_object_data& record = records.emplace_back();
        record.char_type = 1;
        auto& made = climbers.emplace_back(std::make_unique<c_scene_object_character>(&record, at.x, at.y, at.z, 1));
        made->create_physics(scene, false);
        scene.apply_queued_events();
        return *made;
    }

    mm_mat4_f64 body_world() const { return vehicle->bodies.get(0)->physics_object->get_transform(); }
    // The world point of a block's origin cell.
    mm_vec3_f64 body_voxel_point(const c_scene_vehicle_component_base& block) const
    {
        return body_voxel_world_point(vehicle->bodies.get(0),
                                      {double(block.voxel_position.x), double(block.voxel_position.y),
                                       double(block.voxel_position.z)});
    }
    // A point of the owner's frame (the body's, about its centre of mass) in the world.
    mm_vec3_f64 owner_point(const mm_vec3_f64& p) const { return math_mat4_f64_transform_point(body_world(), p); }

    c_scene_vehicle_group* vehicle = nullptr;
    std::deque<dynamic_object_data> records;
    std::vector<std::unique_ptr<c_scene_object_character>> climbers;
};

double ladder_span(const mm_vec3_f64& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The bounds of what a block draws in its own frame: its surfaces that have a shape (each
// on its cell's face) and its main mesh.
struct drawn_bounds
{
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    void add(double x, double y, double z)
    {
        const double p[3] = {x, y, z};
        for (int i = 0; i < 3; ++i)
        {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
    double extent(int axis) const { return hi[axis] - lo[axis]; }
};

} // namespace

// What a player sees of a real "ladder_small" section agrees with how sections join and
// are climbed: the block draws its rails along its z axis (the step between sections, and
// the third column of the frame its ladder is registered with) the whole length of its
// cell, and is no longer across that axis or out from its wall than along it. Sections
// stacked that way on a wall make one ladder up the wall, and a survivor put on it rides the
// line in front of the rails.
TEST_F(ladder_block_climb, stacked_sections_make_one_ladder_a_survivor_climbs_along_its_rails)
{
    const component_definition* ladder = definition("ladder_small");
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->aux_voxel_b.x, 0);
    EXPECT_EQ(ladder->aux_voxel_b.y, 0);
    EXPECT_EQ(ladder->aux_voxel_b.z, 1) << "sections join along z";

    drawn_bounds drawn;
    for (const component_surface_definition* surface : ladder->surfaces)
    {
        if (surface->shape == 0)
            continue;
        const int axis = surface->orientation / 2;
        const double side = surface->orientation % 2 == 0 ? 0.125 : -0.125;
        const double centre[3] = {surface->position.x * 0.25, surface->position.y * 0.25, surface->position.z * 0.25};
        for (int a = -1; a <= 1; a += 2)
            for (int b = -1; b <= 1; b += 2)
            {
                double p[3];
                for (int i = 0, k = 0; i < 3; ++i)
                    p[i] = i == axis ? centre[i] + side : centre[i] + 0.125 * (k++ == 0 ? a : b);
                drawn.add(p[0], p[1], p[2]);
            }
    }
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    ASSERT_NE(data, nullptr);
    const std::string file = test_read_file(std::string(data) + "/rom/" + ladder->mesh_data_name.c_str());
    ASSERT_FALSE(file.empty()) << ladder->mesh_data_name.c_str();
    mm_byte_buffer bytes;
    bytes.resize(uint32_t(file.size()));
    std::memcpy(bytes.data, file.data(), file.size());
    mm_mesh_file mesh;
    mesh.read(bytes);
    for (const mm_mesh_file::vertex_list& list : mesh.vertex_lists)
        for (const mm_vf_pos_clr_normal& v : list.vertices)
            drawn.add(v.x, v.y, v.z);

    EXPECT_GE(drawn.extent(2), 0.2499) << "the rails run the whole section, so stacked sections meet";
    EXPECT_GE(drawn.extent(2), drawn.extent(0)) << "no wider across the rails than along them";
    EXPECT_GE(drawn.extent(2), drawn.extent(1)) << "standing no further out from the wall than along its rails";

    host_flag host(true);
    spawn_ladder({30.0, 10.0, -20.0});
    ASSERT_EQ(world.ladders.records.size(), 1u) << "the six sections join into one ladder";
    const c_ladder_record& record = *world.ladders.records.get(0);
    EXPECT_EQ(record.owner, vehicle->bodies.get(0)->physics_object);
    const mm_vec3_f64 along{record.end_b.x - record.end_a.x, record.end_b.y - record.end_a.y,
                            record.end_b.z - record.end_a.z};
    EXPECT_NEAR(ladder_span(along), (ladder_sections - 1) * 0.25, 1e-6) << "from the first section to the last";
    EXPECT_NEAR(std::fabs(along.y), ladder_span(along), 1e-6) << "up the wall, as the sections stand";
    // The frame's third column is the climbing axis.
    const mm_vec3_f64 third{record.orientation.m[6], record.orientation.m[7], record.orientation.m[8]};
    EXPECT_NEAR(std::fabs(third.x * along.x + third.y * along.y + third.z * along.z), ladder_span(along), 1e-6);
    for (uint32_t i = 0; i < vehicle->bodies.get(0)->components.size(); ++i)
    {
        if (auto* section = vehicle->bodies.get(0)->components.get(i)->as_ladder())
        {
            EXPECT_EQ(section->ladder_record, &record) << "every section is part of it";
        }
    }

    // The climbing line lies in front of the rails, between the wall's ends.
    const mm_vec3_f64 low = owner_point(record.end_a);
    const mm_vec3_f64 high = owner_point(record.end_b);
    c_scene_vehicle_component_ladder* first = nullptr;
    for (c_scene_vehicle_component_base* component : vehicle->bodies.get(0)->components)
        if (first == nullptr)
            first = component->as_ladder();
    ASSERT_NE(first, nullptr);
    c_scene_object_character& person = climber({low.x, (low.y + high.y) * 0.5, low.z - 0.3});
    character_attach_to_ladder(scene, person, first, nullptr);
    ASSERT_EQ(person.ladder, &record);
    ASSERT_NE(person.ladder_slider, nullptr);
    const mm_vec3_f64 at = math_mat4_f64_translation(person.capsule->get_transform());
    EXPECT_NEAR(at.x, low.x, 1e-4) << "on the rails' line";
    EXPECT_NEAR(at.z, low.z, 1e-4);
    EXPECT_GE(at.y, std::min(low.y, high.y) - 1e-4);
    EXPECT_LE(at.y, std::max(low.y, high.y) + 1e-4);
    // In front of the rails: two cells out from the sections, on the side their open cell
    // faces, away from the wall.
    const mm_vec3_f64 section_at = body_voxel_point(*first);
    EXPECT_NEAR(section_at.z - at.z, 0.5, 1e-4) << "half a metre in front of the section, its wall behind it";
}
