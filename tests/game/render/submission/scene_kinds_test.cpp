#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/render/submission/scene_submission.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/world/c_exhaust_link.h"
#include "game/vehicle/world/c_flash_light.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/wildlife/wildlife_fish.h"

#include "game/world/objects/movables/c_scene_object_movable.h"

#include "support/anim_rig_fixture.h"
#include "support/data_folder.h"
#include "tools/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The rules of single kinds of the walk: fades, flashes, lamps, jets, tracers, meteors, and
// the characters and rigs it refuses.

namespace
{

constexpr uint32_t kinds_world = render_frame_flag_world_view | render_frame_flag_world_light;

// A rig file of `bones` bones in a chain, the third named "head", with one mesh part.
mm_byte_buffer chain_rig_bytes(uint32_t bones)
{
    return anim_fixture_chain_bytes(bones, {"bone_0", "bone_1", "head"});
}

class scene_kinds : public testing::Test
{
protected:
    void SetUp() override
    {
        world = std::make_unique<c_scene>();
        world->physics.create_world(nullptr, nullptr);
        world->physics.apply_queued_events();
    }
    void TearDown() override
    {
        world->focus_object = nullptr;
        for (c_scene_object_character* character : characters)
            character->rigs[c_scene_object_character::rig_body].release_geometry();
        shared.release(requests);
    }

    std::unique_ptr<c_render_draw_lists> walk(uint32_t flags, const mm_vec3_f64& camera = {0.0, 0.0, 0.0})
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        lists->render_flags = flags;
        renderer_submit_scene(requests, *world, mm_mat3{}, camera, view, 8000.0f, 0, 0, 0, 0, *lists, 0, 0, 0,
                              &shared);
        return lists;
    }

    // A live character record in the world's store with a loaded chain rig as its body and
    // the look the world generates for a person.
    c_scene_object_character& add_character(uint32_t id, const mm_vec3_f64& at, uint32_t bones = 5)
    {
        mm_mat4_f64 place;
        math_mat4_f64_translation(place) = at;
        auto* record = new dynamic_object_data(id, place, dynamic_object_type_character);
        record->state = 4;
        record->instance = new dynamic_object_instance();
        auto* character = new c_scene_object_character(record, at.x, at.y, at.z, 0);
        record->instance->character = character;
        character->owner_record = record;
        record->visual_data.is_generated = true;
        character->appearance = &record->visual_data;
        c_anim_rig& body = character->rigs[c_scene_object_character::rig_body];
        body.load_from_buffer(requests, chain_rig_bytes(bones));
        character->bones[2] = body.get_bone_ref("head");
        character->has_rig = true;
        world->dynamic_objects.records.push_back_owned(record);
        characters.push_back(character);
        return *character;
    }

    c_resource_manager_deferred requests;
    std::unique_ptr<c_scene> world;
    c_render_shared_resources shared;
    player_view_record view;
    std::vector<c_scene_object_character*> characters;
};

} // namespace

// Lifespan fades and strobe flashes, from the counts they read.
TEST(scene_kind_rules, fades_and_strobes)
{
    struct fade
    {
        uint32_t age, lifespan;
        float alpha;
    };
    for (const fade& f : {fade{70, 100, 0.5f}, fade{100, 100, 0.0f}, fade{39, 100, 1.0f}, fade{5, 0, 1.0f},
                          fade{15, 30, 0.5f}})
    {
        SCOPED_TRACE(std::to_string(f.age) + " of " + std::to_string(f.lifespan));
        EXPECT_FLOAT_EQ(scene_lifespan_alpha(f.age, f.lifespan), f.alpha);
    }
    EXPECT_FLOAT_EQ(scene_strobe_brightness(5), 1.0f);
    EXPECT_FLOAT_EQ(scene_strobe_brightness(10), 0.0f);
    EXPECT_FLOAT_EQ(scene_strobe_brightness(0), 0.0f);
    EXPECT_FLOAT_EQ(scene_light_distance_fraction(0.5), 0.0f);
    EXPECT_FLOAT_EQ(scene_light_distance_fraction(25.5), 0.5f);
    EXPECT_FLOAT_EQ(scene_light_distance_fraction(80.0), 1.0f);
}

// Tracers widen with distance; meteors fade with altitude.
TEST(scene_kind_rules, tracers_widen_and_meteors_fade)
{
    EXPECT_FLOAT_EQ(scene_tracer_widening(0.0), 1.0f);
    EXPECT_NEAR(scene_tracer_widening(500.0), 1.6931472f, 1e-6f);
    const float full = scene_meteor_intensity(500.0, 0.0f);
    EXPECT_FLOAT_EQ(full, 10.0f);
    EXPECT_FLOAT_EQ(scene_meteor_intensity(5500.0, 0.0f), full * 0.5f);
    EXPECT_FLOAT_EQ(scene_meteor_intensity(10000.0, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(scene_meteor_intensity(20000.0, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(scene_meteor_intensity(1000.0, 4.0f), 15.0f);
}

// A flash halfway through its ticks shines at half colour and range; night vision brightens it
// tenfold and shows the infrared ones. Its previous position follows it.
TEST_F(scene_kinds, flashes_fade_with_their_ticks)
{
    mm_shared_data<c_flash_light> flash = world->particles.add_flash_light({3.0, 0.0, 0.0}, {2.0f, 4.0f, 6.0f}, 8.0f, 30);
    flash.get()->ticks_left = 15;
    flash.get()->previous_position = {1.0, 0.0, 0.0};
    mm_shared_data<c_flash_light> infrared =
        world->particles.add_flash_light({0.0, 0.0, 0.0}, {1.0f, 1.0f, 1.0f}, 1.0f, 10);
    infrared.get()->mode = 1;

    auto plain = walk(kinds_world);
    ASSERT_EQ(plain->lights.size(), 1u);
    const c_render_light_record& half = *plain->lights.at(0);
    EXPECT_FLOAT_EQ(half.color.x, 1.0f);
    EXPECT_FLOAT_EQ(half.color.z, 3.0f);
    EXPECT_FLOAT_EQ(half.range, 4.0f);
    EXPECT_FLOAT_EQ(half.end.x, 1.0f);
    EXPECT_DOUBLE_EQ(flash.get()->previous_position.x, 3.0);

    auto night = walk(kinds_world | render_frame_flag_night_vision);
    ASSERT_EQ(night->lights.size(), 2u);
    EXPECT_FLOAT_EQ(night->lights.at(0)->color.x, 10.0f);
    EXPECT_FLOAT_EQ(night->lights.at(0)->range, 40.0f);
}

// A jet seen along its axis is a line and is left out; seen from the side it is a quad: the
// shared jet quad with the flame texture.
TEST_F(scene_kinds, jets_seen_edge_on_are_left_out)
{
    world->particles.add_exhaust_link({0.0, 0.0, 10.0}, {0.0f, 0.0f, 1.0f}, 1.0f);
    EXPECT_TRUE(walk(kinds_world)->textured_quads.empty());
    world->particles.add_exhaust_link({0.0, 0.0, 10.0}, {0.0f, 1.0f, 0.0f}, 1.0f);
    c_resource_object_texture flame;
    c_resource_object_geometry quad;
    shared.textures[3].object = &flame;
    shared.jet_quad.object = &quad;
    auto lists = walk(kinds_world);
    shared.textures[3].object = nullptr;
    shared.jet_quad.object = nullptr;
    ASSERT_EQ(lists->textured_quads.size(), 1u);
    const c_render_transform_pair_record& jet = *lists->textured_quads.at(0);
    // Columns w x, w d, w z: the flame's width across, its axis up.
    EXPECT_FLOAT_EQ(jet.transform.m[5], 1.0f);
    EXPECT_EQ(jet.texture, &flame);
    EXPECT_EQ(jet.mesh, &quad);
}

// Herring schools are drawn in every view; a rig of more than 64 bones would index past the
// palettes and is not drawn at all.
TEST_F(scene_kinds, herring_rigs_past_the_bone_arrays_are_refused)
{
    world->herring_schools.push_back({});
    for (uint32_t bones : {64u, 65u})
    {
        SCOPED_TRACE(bones);
        shared.herring_rig.load_from_buffer(requests, chain_rig_bytes(bones));
        ASSERT_EQ(shared.herring_rig.bones.count, bones);
        auto lists = walk(0);
        EXPECT_EQ(lists->skinned_meshes.size(), bones == 64 ? 1u : 0u);
    }
}

// The preview draws only the local character, with its head; in first person the local head
// shrinks to a quarter and the others are drawn whole.
TEST_F(scene_kinds, characters_by_view)
{
    c_scene_object_character& local = add_character(1, {0.0, 0.0, 0.0});
    add_character(2, {5.0, 0.0, 0.0});
    world->focus_object = local.owner_record;

    auto preview = walk(render_frame_flag_local_character | render_frame_flag_character_preview);
    ASSERT_EQ(preview->skinned_meshes.size(), 1u);
    EXPECT_EQ(preview->skinned_meshes.at(0)->hidden_bone, -1);

    auto own_eyes = walk(kinds_world | render_frame_flag_local_character);
    ASSERT_EQ(own_eyes->skinned_meshes.size(), 2u);
    EXPECT_EQ(own_eyes->skinned_meshes.at(0)->hidden_bone, 2);
    EXPECT_FLOAT_EQ(own_eyes->skinned_meshes.at(0)->hidden_bone_scale, 0.25f);
    EXPECT_EQ(own_eyes->skinned_meshes.at(1)->hidden_bone, -1);

    // From outside the local character is not drawn.
    auto outside = walk(kinds_world);
    EXPECT_EQ(outside->skinned_meshes.size(), 1u);
}

// A character whose rig holds more bones than the palettes is neither posed nor drawn.
TEST_F(scene_kinds, a_character_rig_past_the_bone_arrays_draws_nothing)
{
    add_character(3, {5.0, 0.0, 0.0}, 65);
    EXPECT_TRUE(walk(kinds_world)->skinned_meshes.empty());
}

namespace
{

// One row of the dropped and movable objects' table: the record and what the walk draws.
struct scene_object_row
{
    const char* name;
    e_dynamic_object_type type;
    uint32_t lifespan, age;
    e_movable_kind kind;
    uint32_t amount;
    uint32_t item;
    uint32_t counter;
    uint32_t faded, drawn, lights;
};

} // namespace

// Objects fade over their last 60 ticks and go; a kind-163 movable repeats along its z axis;
// a dropped strobe flashes through the first ten ticks of its cycle.
TEST_F(scene_kinds, objects_fade_repeat_and_strobe)
{
    test_data_folder folder;
    mm_file_system files;
    mesh_tool::builder b;
    b.begin_part(0);
    b.box({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5});
    ASSERT_TRUE(mesh_tool::write_mesh(b, folder.file("rom/meshes/scene_object_box.mesh")));

    const scene_object_row rows[] = {
        {"fading", dynamic_object_type_loot, 100, 70, 0, 1, 0, 0, 1, 0, 0},
        {"gone", dynamic_object_type_loot, 100, 100, 0, 1, 0, 0, 0, 0, 0},
        {"repeated", dynamic_object_type_loot, 0, 0, 163, 3, 0, 0, 0, 3, 0},
        {"strobe lit", dynamic_object_type_equipment, 0, 0, 0, 1, 23, 5, 0, 1, 1},
        {"strobe dark", dynamic_object_type_equipment, 0, 0, 0, 1, 23, 10, 0, 1, 0},
    };
    for (const scene_object_row& r : rows)
    {
        SCOPED_TRACE(r.name);
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {0.0, 0.0, 100.0};
        auto* record = new dynamic_object_data(40, at, r.type);
        record->state = 4;
        record->lifespan = r.lifespan;
        record->time_alive = r.age;
        record->item_data.item = r.item;
        record->item_data.is_active = true;
        record->tick_counter = r.counter;
        record->instance = new dynamic_object_instance();
        auto* object = new c_scene_object_movable();
        record->instance->object = object;
        object->transform = at;
        object->transform_prev = at;
        object->kind = r.kind;
        object->amount = r.amount;
        requests.load_mesh(files, mm_string("meshes/scene_object_box.mesh"), object->mesh);
        object->mesh_resources = &requests;
        world->dynamic_objects.records.push_back_owned(record);

        auto lists = walk(kinds_world);
        ASSERT_EQ(lists->dither_meshes.size(), r.faded);
        if (r.faded != 0)
        {
            EXPECT_FLOAT_EQ(lists->dither_meshes.at(0)->fade_alpha, 0.5f);
        }
        ASSERT_EQ(lists->damageable_meshes.size(), r.drawn);
        for (uint32_t i = 0; r.drawn == 3 && i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(lists->damageable_meshes.at(i)->transform.m[14], 90.0f + 10.0f * float(i));
        }
        ASSERT_EQ(lists->lights.size(), r.lights);
        if (r.lights != 0)
        {
            const c_render_light_record& light = *lists->lights.at(0);
            EXPECT_FLOAT_EQ(light.color.x, 24.0f);
            EXPECT_FLOAT_EQ(light.color.y, 22.0f);
            EXPECT_FLOAT_EQ(light.color.z, 16.0f);
            EXPECT_FLOAT_EQ(light.range, 30.0f);
        }
        world->dynamic_objects.records.remove_at(0);
    }
}

// A secondary view (a camera feed) draws what the main view built: the effect geometry is not
// rebuilt and the characters keep the palette the main view stored.
TEST_F(scene_kinds, a_secondary_view_advances_nothing)
{
    c_scene_object_character& other = add_character(4, {5.0, 0.0, 0.0});
    walk(kinds_world);
    ASSERT_EQ(other.drawn_last_frame, 1);
    const mm_mat4 marker{{2.0f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 1.0f}};
    other.drawn_palette[0] = marker;
    world->particle_batches.quad_counts[particle_batch_fire] = 7;

    auto feed = walk(kinds_world | render_frame_flag_secondary_view);
    EXPECT_FLOAT_EQ(other.drawn_palette[0].m[0], 2.0f);
    ASSERT_EQ(feed->fire_particles.size(), 1u);
    EXPECT_EQ(feed->fire_particles.at(0)->index_count, 42u);

    auto main = walk(kinds_world);
    EXPECT_FLOAT_EQ(other.drawn_palette[0].m[0], 1.0f);
    EXPECT_TRUE(main->fire_particles.empty());
}

// The charge's placement preview glows green where it may go and red where not, in the
// game's views only.
TEST_F(scene_kinds, the_charge_preview_shows_its_validity)
{
    test_data_folder folder;
    mm_file_system files;
    mesh_tool::builder b;
    b.begin_part(0);
    b.box({-0.1, -0.1, -0.1}, {0.1, 0.1, 0.1});
    ASSERT_TRUE(mesh_tool::write_mesh(b, folder.file("rom/meshes/scene_charge.mesh")));
    requests.load_mesh(files, mm_string("meshes/scene_charge.mesh"), shared.item_meshes[31]);

    c4_placement_preview& preview = world->c4_preview;
    preview.shown = true;
    math_mat4_f64_translation(preview.transform) = {1.0, 2.0, 3.0};
    for (bool valid : {true, false})
    {
        SCOPED_TRACE(valid);
        preview.valid = valid;
        auto lists = walk(kinds_world);
        ASSERT_EQ(lists->additive_meshes.size(), 1u);
        const c_render_mesh_instance& r = *lists->additive_meshes.at(0);
        EXPECT_EQ(r.override_colors[0], valid ? 0xff20ff20u : 0xff2020ffu);
        EXPECT_EQ(r.force_color, 1);
        EXPECT_FLOAT_EQ(r.light_factor, 0.25f);
        EXPECT_DOUBLE_EQ(r.bounds.max.x - r.bounds.min.x, 0.5);
    }

    auto editor = std::make_unique<c_render_draw_lists>();
    editor->render_flags = kinds_world;
    renderer_submit_scene(requests, *world, mm_mat3{}, {0.0, 0.0, 0.0}, view, 8000.0f, 0, 0, 0, 0, *editor, 1, 0, 0,
                          &shared);
    EXPECT_TRUE(editor->additive_meshes.empty());
    preview.shown = false;
}

// The wind streaks hand the frame their own mesh and texture, so the main thread draws them
// without reading the world; the count covers each live streak's two ribbons of quads. No
// record while no streak lives.
TEST_F(scene_kinds, wind_streaks_carry_their_mesh_and_texture)
{
    c_wind_particles& wind = world->wind_particles;
    EXPECT_TRUE(walk(kinds_world)->wind_particles.empty());
    c_resource_object_geometry mesh;
    c_resource_object_texture texture;
    wind.mesh.object = &mesh;
    wind.texture.object = &texture;
    wind.particles.emplace_back();
    wind.particles.emplace_back();
    auto lists = walk(kinds_world);
    wind.mesh.object = nullptr;
    wind.texture.object = nullptr;
    ASSERT_EQ(lists->wind_particles.size(), 1u);
    const c_render_owner_record& streaks = *lists->wind_particles.at(0);
    EXPECT_EQ(streaks.mesh, &mesh);
    EXPECT_EQ(streaks.texture, &texture);
    EXPECT_EQ(streaks.count, 2u * 2u * wind.segments * 6u);
}

// A fish of the wildlife is drawn in its own frame at its scale, each part of its species'
// mesh, with its swim beat; a species outside the table, or a mesh not loaded, draws nothing.
TEST_F(scene_kinds, fish_are_drawn_in_their_own_frame)
{
    mm_file_system files;
    fish_type& species = fish_types[0];
    requests.load_mesh(files, species.mesh_path, species.mesh);
    ASSERT_TRUE(species.mesh.get() != nullptr && species.mesh.get()->is_loaded());
    auto* fish = new wildlife_fish();
    fish->species = 0;
    fish->scale = 2.0f;
    fish->phase = 1.25f;
    math_mat4_f64_set_rotation_y(fish->transform, 0.5);
    math_mat4_f64_translation(fish->transform) = {10.0, -12.0, 20.0};
    world->wildlife.fish.push_back_owned(fish);
    auto* stray = new wildlife_fish();
    stray->species = int32_t(fish_type_count);
    world->wildlife.fish.push_back_owned(stray);

    const auto lists = walk(kinds_world);
    ASSERT_EQ(lists->fish.size(), species.mesh.get()->parts.count);
    const c_render_fish_record& drawn = *lists->fish.at(0);
    EXPECT_FLOAT_EQ(drawn.transform.m[12], 10.0f);
    EXPECT_FLOAT_EQ(drawn.transform.m[13], -12.0f);
    EXPECT_NEAR(drawn.transform.m[0], 2.0f * std::cos(0.5f), 1e-5f) << "turned and scaled as the fish";
    EXPECT_FLOAT_EQ(drawn.time_phase_offset, 1.25f);
    EXPECT_FLOAT_EQ(drawn.animation_rate, 1.0f) << "swimming";
    EXPECT_TRUE(lists->fish_b.empty()) << "no part of it glows";

    fish->swim_power = 0.0f;
    EXPECT_FLOAT_EQ(walk(kinds_world)->fish.at(0)->animation_rate, 0.0f) << "a dead fish lies still";
    requests.release_mesh(species.mesh);
    EXPECT_TRUE(walk(kinds_world)->fish.empty());
}

// Sprayed water is built into the world's jet quads for the view and drawn; with no points
// there is nothing to draw.
TEST_F(scene_kinds, sprayed_water_is_drawn_while_it_flies)
{
    c_jet_strip_list& jets = world->jet_effects;
    jets.create_geometry(requests);
    EXPECT_TRUE(walk(kinds_world)->water_jets.empty());
    mm_shared_data<c_jet_strip> strip = jets.add_strip(0);
    for (int i = 0; i < 30; ++i)
    {
        jet_strip_add_point(*strip.get(), 1.0f, {0.0, 2.0, 5.0}, {0.0f, 0.0f, 0.5f}, 0, mm_color8{255, 255, 255, 255});
        jets.update(world->physics, world->vehicles.water_spray_hits);
    }
    const auto lists = walk(kinds_world);
    ASSERT_EQ(lists->water_jets.size(), 1u);
    EXPECT_EQ(lists->water_jets.at(0)->index_count, jets.quad_count * 6);
    EXPECT_GT(jets.quad_count, 0u);
    jets.release_geometry(requests);
}
