/*
 * Each case builds a weapon block from a generated definition, writes its state fields by hand,
 * draws it and checks the mesh records that come out: how many, their colours, intensities and
 * transforms. No tick runs between draws, so a change from one draw to the next comes from a field
 * the test wrote or from the drawing itself. The fixture makes the block and keeps its definition,
 * and each draw fills a new list. Record order matters, because the breech tests read the block at
 * index 0 and the shell at index 1.
 */
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

using drawn_weapon_t = c_scene_vehicle_component_weapon;

// Generated weapon definitions drawn at the origin and read back from the render list.
class weapon_drawing : public test_generated_definitions
{
protected:
    // Returns null after recording a failure, so callers assert on the result before using it. A
    // failed ASSERT returns without a value, which cannot compile in a function that returns a
    // pointer, hence the EXPECT and the explicit null check.
    std::unique_ptr<drawn_weapon_t> make(const std::string& name)
    {
        // Stored before the block is built, so the definition outlives it. Later growth of the
        // vector moves only the pointers, and the reference taken below stays valid.
        definitions.push_back(load(name));
        const component_definition& definition = *definitions.back();
        auto block = make_component<drawn_weapon_t>(definition);
        EXPECT_NE(block, nullptr) << name;
        if (block != nullptr)
            block->bind_logic_nodes();
        return block;
    }

    static c_mesh_render_list draw(drawn_weapon_t& block, bool editor = false)
    {
        vehicle_component_draw_args args;
        args.editor_pass = editor;
        c_mesh_render_list list;
        block.draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, args);
        return list;
    }

    // The block made last belongs to back(), which the launcher test uses to read and change its
    // definition.
    std::vector<std::unique_ptr<component_definition>> definitions;
};

TEST_F(weapon_drawing, cold_guns_submit_nothing_and_hot_ones_glow)
{
    for (const char* name : {"weapon_gun_mg", "weapon_gun_light", "weapon_gun_heavy"})
    {
        SCOPED_TRACE(name);
        auto gun = make(name);
        ASSERT_NE(gun, nullptr);
        // A chambered round alone must not add a mesh while the gun is cold.
        gun->ammo_loaded = 1;
        EXPECT_TRUE(draw(*gun).meshes.empty());
        gun->heat = 0.5f;
        const c_mesh_render_list hot = draw(*gun);
        ASSERT_EQ(hot.meshes.size(), 1u);
        EXPECT_EQ(hot.meshes.get(0).colors[0], 0xff2d81ffu);
        // 0.0625 is 0.5 to the fourth power, so half heat glows far below half strength.
        EXPECT_FLOAT_EQ(hot.meshes.get(0).intensity, 0.0625f);
        // The editor shows the glow unlit.
        EXPECT_FLOAT_EQ(draw(*gun, true).meshes.get(0).intensity, 0.0f);
    }
}

TEST_F(weapon_drawing, the_rotary_barrel_turns_about_its_axis)
{
    auto gun = make("weapon_gun_rotary");
    ASSERT_NE(gun, nullptr);
    gun->barrel_angle = 0.5f;
    const c_mesh_render_list list = draw(*gun);
    ASSERT_EQ(list.meshes.size(), 1u);
    const mm_mat4_f64& world = list.meshes.get(0).world;
    // m[0] falls to cos(0.5), about 0.878, while m[5] stays 1: the angle is in radians and the
    // turn is about y.
    EXPECT_NEAR(world.m[0], std::cos(0.5), 1e-6);
    EXPECT_NEAR(world.m[5], 1.0, 1e-9);
}

// The flash shows in the two frames after a shot, at the muzzle, then no more.
TEST_F(weapon_drawing, the_muzzle_flash_shows_for_two_frames)
{
    auto gun = make("weapon_gun_mg");
    ASSERT_NE(gun, nullptr);
    // Drawing uses up this count: frames 0 and 1 show the flash and leave 0 for frame 2.
    gun->flash_ticks = 2;
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        const c_mesh_render_list list = draw(*gun);
        if (frame == 2)
        {
            EXPECT_TRUE(list.meshes.empty());
            continue;
        }
        // Without this an empty list would skip the loop below and pass unchecked.
        ASSERT_FALSE(list.meshes.empty());
        for (const mesh_draw_record& record : list.meshes)
        {
            EXPECT_EQ(record.colors[0], 0xff00c8ffu);
            const mm_vec3_f64& at = math_mat4_f64_translation(record.world);
            EXPECT_NEAR(at.y, gun->barrel_length - 0.05, 1e-6);
            EXPECT_NEAR(at.z, -0.03, 1e-6);
        }
    }
}

TEST_F(weapon_drawing, a_half_open_battle_cannon_draws_its_block_back_with_its_shell)
{
    auto gun = make("weapon_gun_battle");
    ASSERT_NE(gun, nullptr);
    gun->breech_open_target = 1;
    gun->breech_open = 0;
    // The breech takes 75 ticks and 37 remain, so it has covered 38/75 of 0.75 m, or 0.38 m,
    // within the 0.01 allowed around 0.375.
    gun->reload_counter = 37;
    gun->ammo_loaded = 1;
    gun->ammo_damage = 3;
    const c_mesh_render_list list = draw(*gun);
    ASSERT_GE(list.meshes.size(), 2u);
    // Mesh 0's record comes first: 0.75 m of travel, halfway.
    EXPECT_NEAR(math_mat4_f64_translation(list.meshes.get(0).world).y, -0.375, 0.01);
    // The shell rides 0.25 m above the block in its damage colour.
    const mesh_draw_record& shell = list.meshes.get(1);
    EXPECT_EQ(shell.colors[0], 0xffdc6464u);
    EXPECT_NEAR(math_mat4_f64_translation(shell.world).y, -0.375 + 0.25, 0.01);
    // Closed and still: the block where it belongs, the shell hidden in the breech.
    gun->reload_counter = 0;
    // The round is still loaded here, so the single record below shows that the closed breech
    // hides it.
    gun->breech_open_target = 0;
    const c_mesh_render_list closed = draw(*gun);
    ASSERT_EQ(closed.meshes.size(), 1u);
    EXPECT_NEAR(math_mat4_f64_translation(closed.meshes.get(0).world).y, 0.0, 1e-9);
}

// The heavy breech swings its block a quarter turn about z, then lowers the shell.
TEST_F(weapon_drawing, an_artillery_breech_swings_then_lowers_its_shell)
{
    auto gun = make("weapon_gun_artillery");
    ASSERT_NE(gun, nullptr);
    gun->ammo_loaded = 1;
    const c_mesh_render_list closed = draw(*gun);
    ASSERT_EQ(closed.meshes.size(), 2u);
    const mm_vec3_f64 block = math_mat4_f64_translation(closed.meshes.get(0).world);
    EXPECT_NEAR(block.x, 0.215, 1e-6);
    EXPECT_NEAR(block.y, -0.41, 1e-6);
    // m[0] is the cosine of the swing: 1 when closed, 0 after the quarter turn.
    EXPECT_NEAR(closed.meshes.get(0).world.m[0], 1.0, 1e-9);
    EXPECT_NEAR(math_mat4_f64_translation(closed.meshes.get(1).world).y, 0.25, 1e-6);

    // Three quarters open: fully swung, the shell half way down its 1.25 m.
    gun->breech_open_target = 1;
    // Integer division gives 62 ticks left, so p is 0.752. The shell moves only in the second half
    // of the opening: 2p - 1 is 0.504, which lowers it 0.63 m from 0.25 to -0.38.
    gun->reload_counter = 250 / 4;
    const c_mesh_render_list moving = draw(*gun);
    ASSERT_EQ(moving.meshes.size(), 2u);
    EXPECT_NEAR(moving.meshes.get(0).world.m[0], 0.0, 1e-6);
    const float p = 1.0f - 62.0f / 250.0f;
    EXPECT_NEAR(math_mat4_f64_translation(moving.meshes.get(1).world).y, 0.25 - 1.25 * (2.0 * p - 1.0), 1e-4);
}

TEST_F(weapon_drawing, a_loader_in_the_editor_shows_the_shell_it_is_set_to_hold)
{
    auto loader = make("weapon_shell_loader_l");
    ASSERT_NE(loader, nullptr);
    loader->ammo_loaded = 0;
    // 5 lies outside the damage types 0 to 4, so even the editor has no shell to show.
    loader->property_ammo_damage = 5;
    EXPECT_TRUE(draw(*loader, true).meshes.empty());
    loader->property_ammo_damage = 3;
    const c_mesh_render_list list = draw(*loader, true);
    ASSERT_FALSE(list.meshes.empty());
    EXPECT_EQ(list.meshes.get(0).colors[0], 0xffdc6464u);
    // Outside the editor an empty loader shows nothing.
    EXPECT_TRUE(draw(*loader).meshes.empty());
}

// The round mesh splits evenly by the capacity; the stock never reaches past the mesh.
TEST_F(weapon_drawing, a_launcher_draws_the_share_of_its_rounds)
{
    auto launcher = make("weapon_launcher_heavy");
    ASSERT_NE(launcher, nullptr);
    ASSERT_EQ(launcher->weapon_capacity(), 4u);
    // Set 2 holds the round mesh; its index count must divide by the capacity of 4 for the quarter
    // share below to be exact.
    const uint32_t total = definitions.back()->mesh_sets[2].index_data.count;
    ASSERT_GT(total, 0u);
    ASSERT_EQ(total % 4, 0u);
    struct case_row
    {
        uint32_t loaded;
        uint32_t indices;
    };
    // One round of four draws a quarter of the indices; nine rounds are held to the full count.
    for (const case_row& row :
         {case_row{0, 0}, case_row{1, total / 4}, case_row{4, total}, case_row{9, total}})
    {
        SCOPED_TRACE(row.loaded);
        launcher->ammo_loaded = row.loaded;
        const c_mesh_render_list list = draw(*launcher);
        ASSERT_EQ(list.meshes.size(), row.indices != 0 ? 1u : 0u);
        if (row.indices != 0)
        {
            EXPECT_EQ(list.meshes.get(0).index_count, row.indices);
        }
    }
    launcher->ammo_loaded = 0;
    EXPECT_EQ(draw(*launcher, true).meshes.size(), 1u);
    // The block reads its definition at draw time, so this takes effect at once. With a capacity
    // of 0 there is no share to work out, and even a loaded launcher draws nothing. It comes last
    // because later draws would see it too.
    definitions.back()->weapon_ammo_capacity = 0;
    launcher->ammo_loaded = 1;
    EXPECT_TRUE(draw(*launcher).meshes.empty());
}

} // namespace
