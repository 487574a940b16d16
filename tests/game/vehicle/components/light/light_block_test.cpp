#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light_dynamic.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/powered_block_vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

class light_block : public powered_block_vehicle
{
protected:
    void SetUp() override
    {
        powered_block_vehicle::SetUp();
        load_definitions({"01_block", "button_push", "small_light", "small_light_infrared", "spotlight",
                          "spotlight_pivot", "searchlight"});
    }

    // The lamp's records of one material in a list drawn with these settings.
    static uint32_t count(const c_mesh_render_list& list, uint32_t material)
    {
        uint32_t n = 0;
        for (const mesh_draw_record& record : list.meshes)
            n += record.material_class == material ? 1 : 0;
        return n;
    }
    static c_mesh_render_list draw(c_scene_vehicle_component_light& lamp, bool night_vision = false,
                                   bool lit = false)
    {
        c_mesh_render_list list;
        list.night_vision = night_vision ? 1 : 0;
        vehicle_component_draw_args draw_args;
        draw_args.show_lit = lit;
        mm_mat4_f64 world;
        lamp.draw(list, world, world, false, draw_args);
        return list;
    }
    // The glowing list's brightness; -1 when it is not drawn.
    static float glow(const c_mesh_render_list& list)
    {
        for (const mesh_draw_record& record : list.meshes)
            if (record.material_class == mesh_draw_record::material_additive)
                return record.intensity;
        return -1.0f;
    }

    // The on state of each of `ticks` ticks of a spawned lamp as a run-length text ("9+26-").
    std::string flicker_runs(c_scene_vehicle_component_light& lamp, uint32_t ticks)
    {
        std::string runs;
        bool current = true;
        uint32_t length = 0;
        for (uint32_t i = 0; i < ticks; ++i)
        {
            tick();
            if (i > 0 && lamp.light_is_on != current)
            {
                runs += std::to_string(length) + (current ? "+" : "-");
                length = 0;
            }
            current = lamp.light_is_on;
            ++length;
        }
        return runs + std::to_string(length) + (current ? "+" : "-");
    }
};

} // namespace

TEST_F(light_block, lamps_bind_their_ports_in_order)
{
    auto fixed = make_component<c_scene_vehicle_component_light>(*definition("spotlight_pivot"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_NE(fixed->input_value.node, nullptr);
    EXPECT_NE(fixed->input_composite.node, nullptr);
    EXPECT_NE(fixed->input_electric.node, nullptr);
    ASSERT_EQ(fixed->get_logic_slot_count(), 2u);
    EXPECT_EQ(fixed->get_logic_slot(0), &fixed->input_value);
    EXPECT_EQ(fixed->get_logic_slot(1), &fixed->input_composite);
    EXPECT_EQ(fixed->get_electric_slot(0), &fixed->input_electric);
    EXPECT_EQ(fixed->input_electric.owner, fixed.get());
    EXPECT_EQ(fixed->as_light(), fixed.get());
    EXPECT_STREQ(fixed->get_error_text().c_str(), "Electric not connected\nMissing On/Off");

    auto head = make_component<c_scene_vehicle_component_light_dynamic>(*definition("searchlight"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->as_light(), head.get());
    ASSERT_EQ(head->get_logic_slot_count(), 3u);
    EXPECT_EQ(head->get_logic_slot(2), &head->input_light_pivot);
    EXPECT_NE(head->input_light_pivot.node, nullptr);
    EXPECT_NE(head->definition->find_sfx_definition(mm_string("light_dynamic")), nullptr);
    EXPECT_FALSE(head->has_properties());
    auto infrared = make_component<c_scene_vehicle_component_light>(*definition("small_light_infrared"));
    EXPECT_TRUE(infrared->has_properties());
}

// An intermittent lamp follows its input for phase + 5 ticks and is dark for
// 5 x (phase mod 5) + 6: at (0, 0, 0) 9 and 26, at (-1, 0, 0) 32 and 16.
TEST_F(light_block, an_intermittent_lamp_flickers_on_its_voxels_phase)
{
    struct
    {
        mm_vec3_s32 voxel;
        uint32_t phase;
        const char* runs;
    } rows[] = {
        {{0, 0, 0}, 4, "9+26-9+26-"},
        {{-1, 0, 0}, 27, "32+16-32+16-"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.phase);
        auto* lamp = spawn<c_scene_vehicle_component_light>("small_light", 1.0f,
                                                             [](c_scene_vehicle_component_light&) {}, row.voxel);
        ASSERT_NE(lamp, nullptr);
        lamp->set_damage(1);
        EXPECT_EQ(lamp->flicker_phase, row.phase);
        lamp->input_value.value = true;
        const uint32_t cycle = row.phase + 5 + 5 * (row.phase % 5) + 6;
        EXPECT_EQ(flicker_runs(*lamp, 2 * cycle), row.runs);
    }
}

// A lamp saved in the middle of its dark run takes up the cycle where it was.
TEST_F(light_block, a_lamp_saved_mid_flicker_resumes_its_counter)
{
    auto* lamp = spawn<c_scene_vehicle_component_light>("small_light");
    ASSERT_NE(lamp, nullptr);
    lamp->set_damage(1);
    lamp->input_value.value = true;
    tick(20);
    const std::vector<uint8_t> saved = component_bytes(*lamp, test_all_flags);
    std::vector<bool> expected;
    for (int i = 0; i < 40; ++i)
    {
        tick();
        expected.push_back(lamp->light_is_on);
    }
    auto resumed = make_component<c_scene_vehicle_component_light>(*definition("small_light"), lamp->voxel_position);
    ASSERT_TRUE(read_component_bytes(*resumed, saved, test_all_flags));
    EXPECT_EQ(resumed->damage_counter, 20u);
    resumed->input_value.value = true;
    vehicle_component_update_args alone;
    for (int i = 0; i < 40; ++i)
    {
        resumed->update(alone);
        EXPECT_EQ(resumed->light_is_on, expected[i]) << i;
    }
}

// A broken lamp is dark and takes no charge, a broken head still turns; a lamp low on power
// glows faintly; with infinite batteries an unconnected lamp glows fully.
TEST_F(light_block, power_damage_and_glow)
{
    auto* lamp = spawn<c_scene_vehicle_component_light>("small_light", 0.005f);
    ASSERT_NE(lamp, nullptr);
    lamp->input_value.value = true;
    tick();
    EXPECT_TRUE(lamp->light_is_on);
    EXPECT_NEAR(glow(draw(*lamp)), 0.025f, 1e-6f);

    lamp->set_damage(2);
    const float before = stores.back().charge;
    tick(5);
    EXPECT_FALSE(lamp->light_is_on);
    EXPECT_FLOAT_EQ(stores.back().charge, before);
    EXPECT_EQ(glow(draw(*lamp)), -1.0f);
    EXPECT_GT(count(draw(*lamp), mesh_draw_record::material_opaque), 0u);
    for (const mesh_draw_record& record : draw(*lamp).meshes)
        EXPECT_EQ(record.extra_pass, 1) << "damaged";

    auto loose = make_component<c_scene_vehicle_component_light>(*definition("small_light"));
    loose->input_value.value = true;
    game_settings_get_game_mode_settings().infinite_batteries = true;
    vehicle_component_update_args alone;
    loose->update(alone);
    EXPECT_EQ(glow(draw(*loose)), 5.0f);

    auto head = make_component<c_scene_vehicle_component_light_dynamic>(*definition("searchlight"));
    head->set_damage(2);
    head->input_light_pivot.value = 1.0f;
    head->update(alone);
    EXPECT_FALSE(head->light_is_on);
    EXPECT_FLOAT_EQ(head->light_rotation, 0.01f);
}

// An infrared lamp's glow goes only into a night-vision list; the glass always shows.
TEST_F(light_block, an_infrared_lamp_glows_only_in_night_vision)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    auto lamp = make_component<c_scene_vehicle_component_light>(*definition("small_light_infrared"));
    lamp->light_is_on = true;
    EXPECT_EQ(glow(draw(*lamp)), 5.0f);
    lamp->ir = true;
    EXPECT_EQ(glow(draw(*lamp)), -1.0f);
    EXPECT_EQ(glow(draw(*lamp, true)), 5.0f);
    EXPECT_GT(count(draw(*lamp), mesh_draw_record::material_glass), 0u);
    lamp->light_is_on = false;
    EXPECT_EQ(glow(draw(*lamp, true, true)), 5.0f) << "previewed lit";
}

// A pivoting lamp fed (2, -3) clamps to (1, -1): 45 degrees of yaw and of pitch. Its light
// carries no roll. The previous transform is the last one.
TEST_F(light_block, a_pivoting_lamp_aims_by_its_composite_input)
{
    auto lamp = make_component<c_scene_vehicle_component_light>(*definition("spotlight_pivot"));
    lamp->input_composite.edit_value().values[0] = 2.0f;
    lamp->input_composite.edit_value().values[1] = -3.0f;
    mm_mat4_f64 body;
    math_mat4_f64_translation(body) = {10.0, 0.0, 0.0};
    lamp->update_light_transform(body);
    EXPECT_FLOAT_EQ(lamp->pivot.x, 1.0f);
    EXPECT_FLOAT_EQ(lamp->pivot.y, -1.0f);
    const double* m = lamp->world_transform.m;
    const double yaw = std::atan2(m[8], m[10]);
    const double pitch = std::asin(m[9]);
    EXPECT_NEAR(std::fabs(yaw), 3.14159265358979 / 4.0, 1e-5);
    EXPECT_NEAR(std::fabs(pitch), 3.14159265358979 / 4.0, 1e-5);
    // Only the beam's direction is kept: the rotation from +Z onto it, mirror-free.
    mm_mat4_f64 onto;
    math_mat4_f64_set_rotation_from_z_to_dir(onto, {float(m[8]), float(m[9]), float(m[10])});
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(m[i], onto.m[i], 1e-6) << i;
    EXPECT_DOUBLE_EQ(m[12], 10.0);

    // A damaged lamp keeps its aim.
    const mm_mat4_f64 last = lamp->world_transform;
    lamp->set_damage(1);
    lamp->input_composite.edit_value().values[0] = 0.0f;
    lamp->update_light_transform(body);
    EXPECT_FLOAT_EQ(lamp->pivot.x, 1.0f);
    EXPECT_FALSE(math_mat4_f64_not_equal(lamp->previous_world_transform, last));
}

// The head turns at most 0.01 rad a tick times the supply: 100 ticks from the middle to 1
// rad at full supply, 200 at half; its motor sounds while it moves.
TEST_F(light_block, the_dynamic_head_turns_at_its_supplys_pace)
{
    for (const float charge : {1.0f, 0.5f})
    {
        SCOPED_TRACE(charge);
        auto* head = spawn<c_scene_vehicle_component_light_dynamic>("searchlight", charge);
        ASSERT_NE(head, nullptr);
        ASSERT_NE(head->pivot_sound.definition, nullptr);
        EXPECT_FLOAT_EQ(head->light_rotation, 0.0f);
        head->input_light_pivot.value = 5.0f;
        const uint32_t ticks = uint32_t(std::lround(100.0f / charge));
        // The first tick sees no supply yet: the network's level comes with its first balance.
        tick(ticks - 3);
        EXPECT_LT(head->light_rotation, 0.99f);
        EXPECT_EQ(head->input_rotation, 1.0f);
        EXPECT_TRUE(head->pivot_sound.state == looped_state_start || head->pivot_sound.state == looped_state_loop);
        // Within the last step the head closes half the gap (times the supply) a tick.
        tick(6);
        EXPECT_NEAR(head->light_rotation, 1.0f, 1e-3f);
        tick(20);
        EXPECT_NEAR(head->light_rotation, 1.0f, 1e-4f);
        EXPECT_TRUE(head->pivot_sound.state == looped_state_end || head->pivot_sound.state == looped_state_idle);
    }
}

// The dynamic lamp's light follows its head: along the head's +Z, turned about the
// definition's axis.
TEST_F(light_block, the_dynamic_lamps_light_turns_with_its_head)
{
    auto head = make_component<c_scene_vehicle_component_light_dynamic>(*definition("searchlight"), {0, 0, 4});
    head->light_rotation = 3.14159265f / 2.0f;
    head->update_light_transform(mm_mat4_f64{});
    const double* m = head->world_transform.m;
    // +Z turned a quarter about +y points along +x.
    EXPECT_NEAR(m[8], 1.0, 1e-6);
    EXPECT_NEAR(m[10], 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(m[14], 1.0);
    head->reset_state();
    EXPECT_EQ(head->light_rotation, 0.0f);
}

// The saved keys: a pivoting lamp's binary record holds the composite port twice, the second
// just before its aim; a plain lamp neither the copy nor the aim. Records of both classes go
// XML, binary and XML unchanged, and cut anywhere fail.
TEST_F(light_block, records_round_trip_and_pivoting_lamps_keep_the_port_twice)
{
    const auto filled = [this](const char* name) {
        auto made = make_component<c_scene_vehicle_component_light>(*definition(name));
        made->ir = true;
        made->light_is_on = true;
        made->damage_counter = 12;
        made->pivot = {0.25f, -0.5f};
        made->input_composite.edit_value().values[3] = 7.0f;
        made->input_electric.emp = 2;
        return made;
    };
    auto plain = filled("spotlight");
    auto pivoting = filled("spotlight_pivot");
    const std::string plain_xml = component_xml(*plain, test_all_flags);
    EXPECT_EQ(plain_xml.find("pivot"), std::string::npos) << plain_xml;
    const std::string pivot_xml = component_xml(*pivoting, test_all_flags);
    const std::size_t first = pivot_xml.find("<input_composite");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(pivot_xml.find("<input_composite", first + 1), std::string::npos) << pivot_xml;

    mm_document port(mm_document_binary, 1);
    serialise_logic_slot(test_context(test_all_flags), port, nullptr, "input_composite", pivoting->input_composite);
    const std::size_t port_size = bytes_of(port).size();
    EXPECT_EQ(component_bytes(*pivoting, test_all_flags).size(),
              component_bytes(*plain, test_all_flags).size() + port_size + 8);

    auto head = make_component<c_scene_vehicle_component_light_dynamic>(*definition("searchlight"));
    head->light_rotation = 0.5f;
    head->input_rotation = 0.75f;
    head->input_light_pivot.value = 0.75f;
    head->light_is_on = true;
    std::vector<c_scene_vehicle_component_light*> lamps = {plain.get(), pivoting.get(), head.get()};
    for (c_scene_vehicle_component_light* lamp : lamps)
    {
        SCOPED_TRACE(lamp->definition->file_name.c_str());
        const std::string xml = component_xml(*lamp, test_all_flags);
        const auto fresh = [&] {
            return std::unique_ptr<c_scene_vehicle_component_base>(
                create_vehicle_component(*lamp->definition, vehicle_voxel_address{}, 1));
        };
        auto from_xml = fresh();
        ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
        const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
        auto from_bytes = fresh();
        ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
        EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        {
            auto cut_read = fresh();
            EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                              test_all_flags))
                << cut;
        }
    }
    auto read_pivot = make_component<c_scene_vehicle_component_light>(*definition("spotlight_pivot"));
    ASSERT_TRUE(read_component_bytes(*read_pivot, component_bytes(*pivoting, test_all_flags), test_all_flags));
    EXPECT_EQ(read_pivot->pivot.y, -0.5f);
    EXPECT_EQ(read_pivot->input_composite.value().values[3], 7.0f);
}

// Point lamps reach their range all round; spot lamps hold their apex and the far ends of
// their cone's corner rays.
TEST_F(light_block, the_lit_volume)
{
    auto point = make_component<c_scene_vehicle_component_light>(*definition("small_light"));
    point->update_light_transform(math_mat4_f64_make_translation(1.0, 2.0, 3.0));
    mm_aabb_f64 box;
    point->get_extra_bounds(box);
    const mm_vec3_f64& at = math_mat4_f64_translation(point->world_transform);
    EXPECT_DOUBLE_EQ(box.min.x, at.x - 20.0);
    EXPECT_DOUBLE_EQ(box.max.z, at.z + 20.0);

    auto spot = make_component<c_scene_vehicle_component_light>(*definition("spotlight"));
    spot->update_light_transform(mm_mat4_f64{});
    spot->get_extra_bounds(box);
    // Aimed along +y (its forward), 40 m with a half-angle of 0.4: the far square spans
    // tan(0.4) x 40 / |(tan, tan, 1)| either side.
    const double t = std::tan(0.4);
    const double along = 40.0 / std::sqrt(1.0 + 2.0 * t * t);
    const mm_vec3_f64& apex = math_mat4_f64_translation(spot->world_transform);
    EXPECT_NEAR(box.min.y, apex.y, 1e-4);
    EXPECT_NEAR(box.max.y, apex.y + along, 1e-3);
    EXPECT_NEAR(box.max.x - apex.x, along * t, 1e-3);
    EXPECT_NEAR(apex.x - box.min.x, along * t, 1e-3);
}

// A lamp drawn through a real body: its meshes at its place, its glow while it is on.
TEST_F(light_block, a_body_draws_its_lamps)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    auto* lamp = spawn<c_scene_vehicle_component_light>("small_light");
    ASSERT_NE(lamp, nullptr);
    lamp->input_value.value = true;
    tick();
    c_mesh_render_list list;
    mm_queue<track_link_instance> links;
    const mm_mat4_f64 world = math_mat4_f64_make_translation(5.0, 0.0, 0.0);
    vehicle_component_draw_args draw_args;
    body->draw(list, links, world, world, draw_args, nullptr, true);
    EXPECT_EQ(glow(list), 5.0f);
    for (const mesh_draw_record& record : list.meshes)
        if (record.material_class == mesh_draw_record::material_additive)
        {
            EXPECT_DOUBLE_EQ(record.world.m[12], 5.0);
            EXPECT_DOUBLE_EQ(record.world.m[13], 0.25);
        }
    // Lamps are detail parts: a draw without detail leaves them out (the button stays).
    c_mesh_render_list without_detail;
    body->draw(without_detail, links, world, world, draw_args, nullptr, false);
    EXPECT_EQ(glow(without_detail), -1.0f);
    EXPECT_LT(without_detail.meshes.size(), list.meshes.size());
}

// The dynamic lamp's meshes turn with its head; the editor's preview stands the head at the
// saved input's angle and keeps that angle.
TEST_F(light_block, the_dynamic_lamp_draws_its_head_turned)
{
    auto head = make_component<c_scene_vehicle_component_light_dynamic>(*definition("searchlight"));
    ASSERT_NE(head, nullptr);
    head->light_rotation = 3.14159265f / 2.0f;
    const c_mesh_render_list turned = draw(*head);
    ASSERT_FALSE(turned.meshes.empty());
    // A quarter turn about +y takes the head's x axis to -z.
    EXPECT_NEAR(turned.meshes.get(0).world.m[0], 0.0, 1e-6);
    EXPECT_NEAR(turned.meshes.get(0).world.m[2], -1.0, 1e-6);

    head->input_rotation = 1.0f;
    block_shape_meshes shapes{};
    c_mesh_render_list preview;
    head->draw_editor(shapes, preview, mm_mat4_f64{}, false, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(head->light_rotation, 1.0f);
    const c_mesh_set& main_set = head->definition->get_primary().mesh_sets[0];
    const c_mesh_set& head_set = head->definition->get_primary().mesh_sets[2];
    uint32_t at_angle = 0;
    for (const mesh_draw_record& record : preview.meshes)
        if (record.geometry.object == head_set.geometry.object && std::fabs(record.world.m[0] - std::cos(1.0)) < 1e-6)
            ++at_angle;
    EXPECT_EQ(at_angle, head_set.opaque_ranges.size() + head_set.glass_ranges.size() +
                            head_set.additive_ranges.size());
    uint32_t main = 0;
    for (const mesh_draw_record& record : preview.meshes)
        main += record.geometry.object == main_set.geometry.object ? 1 : 0;
    EXPECT_GT(main, 0u);
}
