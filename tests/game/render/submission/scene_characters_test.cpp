#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/items/c_item_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/frame/spot_light_bounds.h"
#include "game/render/frame/render_spot_light_fields.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/effects/c_particle_emitter.h"
#include "game/world/scene/c_scene.h"

#include "support/anim_rig_fixture.h"
#include "support/data_folder.h"
#include "tools/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// How a character is dressed, lit and posed when the walk draws it: the parts its look shows,
// the glows, the canopy, the first-person hands, the held item, the head lamp, the look and
// the pose it hands back to the logic.

namespace
{

using character_t = c_scene_object_character;

constexpr uint32_t world_flags = render_frame_flag_world_view | render_frame_flag_world_light;
constexpr uint32_t first_person = world_flags | render_frame_flag_local_character;

// The body's bones, a chain from the root up; the character's references point into it.
constexpr uint32_t bone_stomach = 1;
constexpr uint32_t bone_chest = 2;
constexpr uint32_t bone_head = 3;
constexpr uint32_t bone_right_hand = 5;
constexpr uint32_t bone_pelvis = 6;

class scene_characters : public testing::Test
{
protected:
    void SetUp() override
    {
        world = std::make_unique<c_scene>();
        world->physics.create_world(nullptr, nullptr);
        world->physics.apply_queued_events();
        saved_seasons = game_settings_get().season_flags;
        game_settings_get().season_flags = 0;
    }
    void TearDown() override
    {
        game_settings_get().season_flags = saved_seasons;
        world->focus_object = nullptr;
        // The rigs' meshes and the lamp's shadow target go back through the queue.
        for (character_t* character : characters)
            character->release_render_resources(&requests, nullptr);
        shared.release(requests);
    }

    std::unique_ptr<c_render_draw_lists> walk(uint32_t flags, uint8_t editor = 0)
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        lists->render_flags = flags;
        renderer_submit_scene(requests, *world, mm_mat3{}, {0.0, 0.0, 0.0}, view, 8000.0f, 0, 0, 0, 0, *lists, editor,
                              0, 0, &shared);
        return lists;
    }

    // A rig of `parts` mesh parts, so the records a walk makes tell which rig they came from.
    void load(c_anim_rig& rig, uint32_t parts, uint32_t bones = 6)
    {
        rig.load_from_buffer(requests, anim_fixture_chain_bytes(bones, {}, parts));
        ASSERT_TRUE(rig.is_loaded);
        ASSERT_EQ(rig.parts.count, parts);
    }

    // A live character facing +z at `at`, with a one-part body rig and the look of its record,
    // chosen (as the wardrobe or the world's generation leaves it).
    character_t& add_character(uint32_t id, const mm_vec3_f64& at, uint32_t body_bones = 7)
    {
        mm_mat4_f64 place;
        math_mat4_f64_translation(place) = at;
        auto* record = new dynamic_object_data(id, place, dynamic_object_type_character);
        record->state = 4;
        record->instance = new dynamic_object_instance();
        auto* character = new character_t(record, at.x, at.y, at.z, 0);
        record->instance->character = character;
        character->owner_record = record;
        character->appearance = &record->appearance_working;
        record->appearance_working.is_generated = true;
        character->facing_vector = {0.0f, 0.0f, 1.0f};
        c_anim_rig& body = character->rigs[character_t::rig_body];
        body.load_from_buffer(requests, anim_fixture_chain_bytes(body_bones, {"root", "stomach", "chest", "head",
                                                                              "right_shoulder", "right_hand", "pelvis"}));
        const char* refs[character_t::bone_ref_count] = {
            "root",    "right_hand", "head",    "chest",   "stomach", "right_shoulder", nullptr, "right_hand",
            nullptr,   nullptr,      nullptr,   nullptr,   nullptr,   nullptr,          "pelvis"};
        for (uint32_t i = 0; i < character_t::bone_ref_count; ++i)
            if (refs[i] != nullptr)
                character->bones[i] = body.get_bone_ref(refs[i]);
        character->has_rig = true;
        world->dynamic_objects.records.push_back_owned(record);
        characters.push_back(character);
        return *character;
    }

    static dynamic_object_data& record_of(character_t& character) { return *character.owner_record; }
    static character_appearance& look_of(character_t& character) { return *character.appearance; }

    // The selected slot holds `item`.
    static void hold(character_t& character, uint32_t item, uint32_t slot = 2)
    {
        c_character_inventory& inventory = record_of(character).inventory_data;
        inventory.slots[slot] = c_inventory_item(item);
        inventory.selected_slot = slot;
    }

    c_resource_manager_deferred requests;
    std::unique_ptr<c_scene> world;
    c_render_shared_resources shared;
    player_view_record view;
    std::vector<character_t*> characters;
    uint8_t saved_seasons = 0;
};

struct part_row
{
    const char* name;
    int32_t style;
    int32_t clothing;
    int32_t outfit;
    // Skinned records: the body's one, then the parts of the rig the row shows.
    uint32_t records;
};

} // namespace

// The look decides the parts: the style value picks the own hat or one of the seat's helmets
// through its table, a covered head shows neither (the helicopter helmet is worn over
// anything), the hazmat suit brings its gas mask, and values outside the table show nothing.
TEST_F(scene_characters, the_look_and_its_style_value_choose_the_rigs)
{
    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    // Part counts tell the rigs apart: hat 1, pilot helmet 2, headset 3, helicopter helmet 4,
    // gas mask 5.
    load(c.rigs[character_t::rig_hat], 1);
    load(c.rigs[0], 2);
    load(c.rigs[1], 3);
    load(c.rigs[2], 4);
    load(c.rigs[character_t::rig_gas_mask], 5);
    // The other headgear rigs are loaded too and never shown by these rules.
    for (uint32_t slot = 3; slot < 7; ++slot)
        load(c.rigs[slot], 7);

    const part_row rows[] = {
        {"own hat", 0, 0, 0, 1 + 1},
        {"headset", 11, 0, 0, 1 + 3},
        {"pilot helmet", 12, 0, 0, 1 + 2},
        {"helicopter helmet", 58, 0, 0, 1 + 4},
        {"another code", 13, 0, 0, 1},
        {"past the table", 59, 0, 0, 1},
        {"forged", 200, 0, 0, 1},
        {"negative", -5, 0, 0, 1},
        // A raised hood hides the body and the headset but not the helicopter helmet.
        {"headset under a hood", 11, 60, 0, 0},
        {"helicopter helmet under a hood", 58, 60, 0, 4},
        // The hazmat suit replaces the body and the hat and brings the gas mask.
        {"hazmat suit", 0, 0, 11, 5},
    };
    for (const part_row& r : rows)
    {
        SCOPED_TRACE(r.name);
        character_appearance& look = look_of(c);
        look.hat_mesh_override = r.style;
        look.clothing_mesh = r.clothing;
        look.special_outfit_mesh = r.outfit;
        EXPECT_EQ(walk(world_flags)->skinned_meshes.size(), r.records);
    }
}

// The character stands where its world transform puts it (not at the origin); the local
// player's own body in first person is moved by its eye correction unless it sits, and its
// head is shrunk to a quarter.
TEST_F(scene_characters, the_body_stands_at_the_world_transform_and_the_eyes_correction)
{
    character_t& local = add_character(1, {3.0, 2.0, 1.0});
    world->focus_object = &record_of(local);
    local.is_local = true;
    local.first_person = true;
    local.view_correction = {0.25f, 0.0f, -0.5f};

    auto lists = walk(first_person);
    ASSERT_EQ(lists->skinned_meshes.size(), 1u);
    const c_render_skinned_mesh_instance& body = *lists->skinned_meshes.at(0);
    EXPECT_NEAR(body.transform.m[12], 3.25f, 1e-5f);
    EXPECT_NEAR(body.transform.m[13], 1.94f, 1e-5f);
    EXPECT_NEAR(body.transform.m[14], 0.5f, 1e-5f);
    EXPECT_EQ(body.hidden_bone, int32_t(bone_head));
    EXPECT_FLOAT_EQ(body.hidden_bone_scale, 0.25f);

    local.first_person = false;
    auto outside_eyes = walk(first_person);
    EXPECT_NEAR(outside_eyes->skinned_meshes.at(0)->transform.m[12], 3.0f, 1e-5f);
}

// The look turns the spine: a pitch of 0.5 tilts the head by the whole 0.5 about x over the
// chest's tenth and its own nine tenths; the drawn pose goes back to the character for the
// logic (chest, head and hand matrices, the hand of the frame before, the head's world frame).
TEST_F(scene_characters, the_look_tilts_the_head_and_the_drawn_pose_goes_back_to_the_character)
{
    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    c.look_pitch = 0.5f;
    walk(world_flags);

    const mm_mat4& head = c.attachment_matrices[1];
    EXPECT_NEAR(head.m[5], std::cos(0.5f), 1e-5f);
    EXPECT_NEAR(std::fabs(head.m[6]), std::sin(0.5f), 1e-5f);
    const mm_mat4& chest = c.attachment_matrices[0];
    EXPECT_NEAR(chest.m[5], std::cos(0.05f), 1e-5f);
    // Bones stand 0.1 m apart up the chain; the chest is not turned below its own frame.
    EXPECT_NEAR(chest.m[13], 0.3f, 1e-5f);
    EXPECT_NEAR(c.head_transforms[0].m[12], 5.0, 1e-5);
    EXPECT_NEAR(c.skinning_matrices[bone_right_hand].m[12], c.attachment_matrices[3].m[12], 1e-6f);
    EXPECT_FLOAT_EQ(c.head_point.y, head.m[13]);

    // The hand of the frame before is kept; a second view of the same tick leaves it.
    c.attachment_matrices[3].m[12] = 7.0f;
    walk(world_flags);
    EXPECT_FLOAT_EQ(c.attachment_matrices[4].m[12], 7.0f);
    c.attachment_matrices[3].m[12] = 9.0f;
    walk(world_flags | render_frame_flag_secondary_view);
    EXPECT_FLOAT_EQ(c.attachment_matrices[4].m[12], 7.0f);
}

// While the reach is on, the right arm takes its solved hold: fully at a reach of 1, half way
// (the shorter arc) at 0.5, not at all at 0.
TEST_F(scene_characters, the_reach_blends_the_arm_into_its_hold)
{
    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    // The shoulder's solved pose: a turn of 1 rad about x at its rest offset.
    mm_mat4& solved = c.right_arm.bone_matrices[0];
    math_mat4_set_euler(solved, 1.0f, 0.0f, 0.0f);
    math_mat4_translation(solved) = {0.0f, 0.1f, 0.0f};
    for (float h : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(h);
        c.reach_blend.current = h;
        walk(world_flags);
        const mm_mat4& shoulder = c.attachment_matrices[2];
        EXPECT_NEAR(shoulder.m[5], std::cos(h), 1e-4f);
        // The shoulder stays where the chain puts it, 0.5 m up.
        EXPECT_NEAR(shoulder.m[13], 0.5f, 1e-5f);
    }
}

// The hand's hold is turned by the held item's grip before the reach blends it in: a pistol's
// hand rotation of -0.8 about x, half of it at a reach of 0.5; an item without one leaves it.
TEST_F(scene_characters, the_hand_in_its_hold_takes_the_held_items_grip)
{
    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    for (mm_mat4& bone : c.right_arm.bone_matrices)
        math_mat4_translation(bone) = {0.0f, 0.1f, 0.0f};
    const float pistol_turn = c_item_data::get(c_item_data::item_equipment_pistol).hand_rotation_offset.x;
    ASSERT_FLOAT_EQ(pistol_turn, -0.8f);
    struct row
    {
        uint32_t item;
        float reach;
        float turn;
    };
    const row rows[] = {
        {c_item_data::item_equipment_pistol, 1.0f, pistol_turn},
        {c_item_data::item_equipment_pistol, 0.5f, pistol_turn * 0.5f},
        {c_item_data::item_equipment_compass, 1.0f, 0.0f},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.item << " at " << r.reach);
        hold(c, r.item);
        c.reach_blend.current = r.reach;
        walk(world_flags);
        const mm_mat4& hand = c.attachment_matrices[3];
        EXPECT_NEAR(hand.m[5], std::cos(r.turn), 1e-5f);
        EXPECT_NEAR(std::fabs(hand.m[6]), std::fabs(std::sin(r.turn)), 1e-5f);
    }
}

// A ragdoll's bodies pose the drawn bones: the root from its body relative to the character,
// the others turned relative to their parent's body at their rest offset; the look turns
// nothing then.
TEST_F(scene_characters, a_ragdoll_poses_the_bones_from_its_bodies)
{
    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    c.look_pitch = 0.5f;
    mm_physics_scene_object_capsule root(0.1f, 0.2f, {5.0, 1.94, 0.0}, 1.0f, 0, 0, false, false, 1);
    mm_physics_scene_object_capsule stomach(0.1f, 0.2f, {5.0, 2.04, 0.0}, 1.0f, 0, 0, false, false, 1);
    math_mat4_f64_set_euler(root.transform, 0.2, 0.0, 0.0);
    math_mat4_f64_set_euler(stomach.transform, 0.6, 0.0, 0.0);
    character_ragdoll_entry& r = *c.ragdoll_bodies.emplace_back();
    r.bone = 0;
    r.body = &root;
    character_ragdoll_entry& s = *c.ragdoll_bodies.emplace_back();
    s.bone = bone_stomach;
    s.body = &stomach;
    s.parent_body = &root;

    auto lists = walk(world_flags);
    ASSERT_EQ(lists->skinned_meshes.size(), 1u);
    EXPECT_NEAR(c.skinning_matrices[0].m[13], 2.0f, 1e-5f);
    EXPECT_NEAR(c.skinning_matrices[0].m[5], std::cos(0.2f), 1e-5f);
    // The stomach sits at its rest offset in the root's turned frame and turns with its body.
    EXPECT_NEAR(c.skinning_matrices[bone_stomach].m[13], 2.0f + 0.1f * std::cos(0.2f), 1e-5f);
    EXPECT_NEAR(c.skinning_matrices[bone_stomach].m[5], std::cos(0.6f), 1e-5f);
    // The head rests on the stomach's turn alone.
    EXPECT_NEAR(c.attachment_matrices[1].m[5], std::cos(0.6f), 1e-5f);
    c.ragdoll_bodies.clear();
}

// Skeleton costumes glow at half intensity; the hazmat suits only in late October, pulsing
// with the clock, each character a phase of one further along.
TEST_F(scene_characters, costumes_glow_and_the_seasonal_glow_pulses_per_character)
{
    character_t& first = add_character(1, {5.0, 0.0, 0.0});
    character_t& second = add_character(2, {-5.0, 0.0, 0.0});
    for (character_t* c : {&first, &second})
        load(c->rigs[character_t::rig_clothing], 1);

    look_of(first).clothing_mesh = 19;
    look_of(second).clothing_mesh = 1;
    auto skeleton = walk(world_flags);
    ASSERT_EQ(skeleton->additive_skinned_meshes.size(), 1u);
    EXPECT_FLOAT_EQ(skeleton->additive_skinned_meshes.at(0)->intensity, 0.5f);

    look_of(first).clothing_mesh = 5;
    look_of(second).clothing_mesh = 13;
    EXPECT_TRUE(walk(world_flags)->additive_skinned_meshes.empty());

    game_settings_get().season_flags = game_settings::season_halloween;
    world->clock.total_ticks = 0;
    auto october = walk(world_flags);
    ASSERT_EQ(october->additive_skinned_meshes.size(), 2u);
    const float at_0 = std::pow((std::sin(0.0f) + 1.0f) * 0.5f, 4.0f);
    const float at_1 = std::pow((std::sin(1.0f) + 1.0f) * 0.5f, 4.0f);
    EXPECT_NEAR(october->additive_skinned_meshes.at(0)->intensity, at_0, 1e-5f);
    EXPECT_NEAR(october->additive_skinned_meshes.at(1)->intensity, at_1, 1e-5f);
}

// The canopy shows while the parachute is the selected item, scaled by its deployment about a
// point 0.25 m above the chest, which stays where it is.
TEST_F(scene_characters, the_canopy_grows_about_a_point_above_the_chest)
{
    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    load(c.rigs[character_t::rig_parachute], 2);
    record_of(c).parachute_factor = 0.5f;
    EXPECT_EQ(walk(world_flags)->skinned_meshes.size(), 1u);

    hold(c, c_item_data::item_outfit_parachute, 10);
    auto lists = walk(world_flags);
    ASSERT_EQ(lists->skinned_meshes.size(), 3u);
    const mm_mat4& canopy = lists->skinned_meshes.at(1)->transform;
    EXPECT_FLOAT_EQ(canopy.m[0], 0.5f);
    EXPECT_FLOAT_EQ(canopy.m[5], 0.5f);
    // The pivot: the chest 0.3 m up the chain, then 0.25 m; half of it stays behind.
    const float pivot_y = 0.3f + 0.25f;
    EXPECT_NEAR(canopy.m[13], -0.06f + pivot_y * 0.5f, 1e-5f);
    EXPECT_NEAR(canopy.m[12], 5.0f, 1e-5f);
}

namespace
{

struct hands_row
{
    const char* name;
    uint32_t item;
    bool female;
    int32_t outfit;
    int32_t clothing;
    bool clothing_loaded;
    uint32_t flags;
    // Parts of the hand rig drawn (0: none) and its tint.
    uint32_t parts;
    mm_color8 tint;
};

} // namespace

// The local player's first-person hands: the held item's rig by gender, empty hands for a
// line not yet fastened and for two-handed items, the skin tint replaced by gloves and
// costumes; nothing in the preview or for an item outside the table.
TEST_F(scene_characters, first_person_hands_take_the_items_rig_and_the_looks_tint)
{
    character_t& c = add_character(1, {0.0, 0.0, 0.0});
    world->focus_object = &record_of(c);
    constexpr uint32_t flashlight = c_item_data::item_equipment_flashlight;
    constexpr uint32_t rope = c_item_data::item_equipment_rope;
    uint32_t two_handed = 0;
    for (uint32_t i = 1; i < c_item_data::item_count && two_handed == 0; ++i)
        if (c_item_data::get(i).has_flag(item_flag_two_handed))
            two_handed = i;
    ASSERT_NE(two_handed, 0u);
    load(shared.male_hand_rigs[0], 1);
    load(shared.male_hand_rigs[flashlight], 2);
    load(shared.female_hand_rigs[flashlight], 3);
    load(shared.male_hand_rigs[rope], 4);
    load(shared.male_hand_rigs[two_handed], 5);
    // A hand rig past the bone arrays is not drawn.
    load(shared.male_hand_rigs[c_item_data::item_equipment_compass], 6, 65);
    load(c.rigs[character_t::rig_clothing], 1);
    look_of(c).color_skin = {200, 150, 100, 255};

    const mm_color8 skin{200, 150, 100, 255};
    const hands_row rows[] = {
        {"held flashlight", flashlight, false, 0, 0, true, first_person, 2, skin},
        {"female", flashlight, true, 0, 0, true, first_person, 3, skin},
        {"loose rope", rope, false, 0, 0, true, first_person, 1, skin},
        {"two-handed", two_handed, false, 0, 0, true, first_person, 1, skin},
        {"diving gloves", flashlight, false, 1, 0, true, first_person, 2, {23, 23, 23, 255}},
        {"hazmat gloves", flashlight, false, 11, 0, true, first_person, 2, {51, 43, 39, 255}},
        {"parachute keeps the skin", flashlight, false, 7, 0, true, first_person, 2, skin},
        {"undead costume", flashlight, false, 1, 17, true, first_person, 2, {159, 166, 122, 255}},
        {"skeleton costume", flashlight, false, 0, 19, true, first_person, 2, {0, 0, 0, 255}},
        {"santa costume", flashlight, false, 0, 21, true, first_person, 2, {247, 247, 247, 255}},
        {"costume not loaded", flashlight, false, 0, 21, false, first_person, 2, skin},
        {"bone arrays", c_item_data::item_equipment_compass, false, 0, 0, true, first_person, 0, skin},
        {"forged item", 300, false, 0, 0, true, first_person, 0, skin},
        {"preview", flashlight, false, 0, 0, true, first_person | render_frame_flag_character_preview, 0, skin},
        {"seen from outside", flashlight, false, 0, 0, true, world_flags, 0, skin},
    };
    for (const hands_row& r : rows)
    {
        SCOPED_TRACE(r.name);
        hold(c, r.item);
        character_appearance& look = look_of(c);
        look.is_male = !r.female;
        look.special_outfit_mesh = r.outfit;
        look.clothing_mesh = r.clothing;
        c.rigs[character_t::rig_clothing].is_loaded = r.clothing_loaded;
        auto lists = walk(r.flags);
        // The body and the clothing are drawn white; only the hands take a tint.
        uint32_t hands = 0;
        uint32_t tint = 0;
        for (uint32_t i = 0; i < lists->skinned_meshes.size(); ++i)
        {
            const c_render_skinned_mesh_instance& record = *lists->skinned_meshes.at(i);
            if (record.color == 0xffffffffu)
                continue;
            ++hands;
            tint = record.color;
            EXPECT_EQ(record.hidden_bone, -1);
        }
        EXPECT_EQ(hands, r.parts);
        if (r.parts != 0)
        {
            EXPECT_EQ(tint, math_color8_to_u32(r.tint));
        }
    }
    c.rigs[character_t::rig_clothing].is_loaded = true;
}

// The held item's hand mesh is drawn in the right hand, at the item's grip offset from it; a
// forged item type draws nothing.
TEST_F(scene_characters, the_held_item_is_drawn_in_the_right_hand)
{
    test_data_folder folder;
    mm_file_system files;
    mesh_tool::builder b;
    b.begin_part(0);
    b.box({-0.05, -0.05, -0.05}, {0.05, 0.05, 0.05});
    ASSERT_TRUE(mesh_tool::write_mesh(b, folder.file("rom/meshes/scene_held_item.mesh")));
    constexpr uint32_t flashlight = c_item_data::item_equipment_flashlight;
    requests.load_mesh(files, mm_string("meshes/scene_held_item.mesh"), shared.hand_item_meshes[flashlight]);

    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    hold(c, flashlight);
    record_of(c).inventory_data.slots[2].color = {10, 20, 30, 255};
    auto lists = walk(world_flags);
    ASSERT_EQ(lists->damageable_meshes.size(), 1u);
    const c_render_mesh_instance& item = *lists->damageable_meshes.at(0);
    EXPECT_EQ(item.override_colors[0], math_color8_to_u32({10, 20, 30, 255}));
    // The hand stands 0.6 m up the chain from the lowered root.
    const mm_vec3& offset = c_item_data::get(flashlight).held_offset_male;
    const float dx = item.transform.m[12] - 5.0f, dy = item.transform.m[13] - (0.6f - 0.06f),
                dz = item.transform.m[14];
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz),
                std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z), 1e-4f);

    hold(c, 300);
    EXPECT_TRUE(walk(world_flags)->damageable_meshes.empty());
}

namespace
{

struct slot_row
{
    const char* name;
    uint32_t slot;
    uint32_t item;
    uint32_t held_slot;
    // The worn mesh: drawn or not, where in the world, turned by `angle` about y (chest) or z
    // (hip); and the lights it gives.
    uint32_t meshes;
    mm_vec3 at;
    float angle;
    bool about_y;
    uint32_t lights;
};

} // namespace

// What is carried and not in the hands hangs on the body: large equipment at the chest (slot 1
// in front of the chest bone, turned about its y axis), small equipment round the pelvis
// (turned about its z axis); nothing for the held slot unless the hands hold a two-handed item,
// nothing for loose resources, outfits and forged kinds; a worn strobe that is on flashes.
TEST_F(scene_characters, carried_items_hang_at_the_chest_or_the_hip_by_their_class)
{
    test_data_folder folder;
    mm_file_system files;
    mesh_tool::builder b;
    b.begin_part(0);
    b.box({-0.05, -0.05, -0.05}, {0.05, 0.05, 0.05});
    ASSERT_TRUE(mesh_tool::write_mesh(b, folder.file("rom/meshes/scene_worn.mesh")));
    const mm_string path("meshes/scene_worn.mesh");
    constexpr uint32_t torch = c_item_data::item_equipment_welding_torch;
    constexpr uint32_t compass = c_item_data::item_equipment_compass;
    constexpr uint32_t pistol = c_item_data::item_equipment_pistol;
    constexpr uint32_t strobe = c_item_data::item_equipment_strobe_light;
    constexpr uint32_t diving = c_item_data::item_outfit_diving;
    ASSERT_EQ(c_item_data::get(torch).attachment(), item_attachment_chest);
    ASSERT_EQ(c_item_data::get(compass).attachment(), item_attachment_hip);
    ASSERT_TRUE(c_item_data::get(pistol).has_flag(item_flag_two_handed));
    for (uint32_t item : {torch, compass, pistol, strobe, diving})
        requests.load_mesh(files, path, shared.item_meshes[item]);
    requests.load_mesh(files, path, shared.ore_meshes[0]);

    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    // The chest bone stands 0.3 m up the chain from the lowered root, the pelvis 0.7 m.
    const float chest = 0.3f - 0.06f;
    const float hips = 0.7f - 0.06f;
    const slot_row rows[] = {
        {"chest", 1, torch, 0, 1, {5.0f, chest - 0.1f, 0.15f}, 0.5f, true, 0},
        {"hip", 2, compass, 0, 1, {5.15f, hips, -0.06f}, -1.0f, false, 0},
        {"hip, back left", 7, compass, 2, 1, {4.94f, hips, -0.13f}, 0.3f, false, 0},
        {"held", 2, compass, 2, 0, {}, 0.0f, false, 0},
        {"held in both hands", 2, pistol, 2, 1, {5.15f, hips, -0.06f}, -1.0f, false, 0},
        {"coal", 3, c_item_data::item_equipment_coal, 0, 0, {}, 0.0f, false, 0},
        {"outfit", 4, diving, 0, 0, {}, 0.0f, false, 0},
        {"forged", 5, 300, 0, 0, {}, 0.0f, false, 0},
        {"strobe on", 4, strobe, 0, 1, {5.15f, hips, 0.04f}, -2.2f, false, 1},
    };
    for (const slot_row& r : rows)
    {
        SCOPED_TRACE(r.name);
        c_character_inventory& inventory = record_of(c).inventory_data;
        for (c_inventory_item& slot : inventory.slots)
            slot = c_inventory_item();
        inventory.slots[r.slot] = c_inventory_item(r.item);
        inventory.slots[r.slot].is_active = true;
        inventory.selected_slot = r.held_slot;
        record_of(c).tick_counter = 5;
        auto lists = walk(world_flags);
        ASSERT_EQ(lists->damageable_meshes.size(), r.meshes);
        EXPECT_EQ(lists->lights.size(), r.lights);
        if (r.meshes == 0)
            continue;
        const mm_mat4& m = lists->damageable_meshes.at(0)->transform;
        EXPECT_NEAR(m.m[12], r.at.x, 1e-4f);
        EXPECT_NEAR(m.m[13], r.at.y, 1e-4f);
        EXPECT_NEAR(m.m[14], r.at.z, 1e-4f);
        // The turn keeps the axis it is about.
        EXPECT_NEAR(m.m[0], std::cos(r.angle), 1e-5f);
        EXPECT_NEAR(m.m[5], r.about_y ? 1.0f : std::cos(r.angle), 1e-5f);
        EXPECT_NEAR(m.m[10], r.about_y ? std::cos(r.angle) : 1.0f, 1e-5f);
    }
}

// A look never chosen (a new player before the wardrobe's Complete) is drawn nowhere but in
// its owner's wardrobe preview; a chosen or generated one wherever the view shows it.
TEST_F(scene_characters, a_look_never_chosen_is_drawn_only_in_its_owners_preview)
{
    character_t& local = add_character(1, {0.0, 0.0, 0.0});
    character_t& other = add_character(2, {5.0, 0.0, 0.0});
    world->focus_object = &record_of(local);
    const uint32_t preview = render_frame_flag_local_character | render_frame_flag_character_preview;
    struct row
    {
        const char* name;
        bool local_set;
        bool other_set;
        uint32_t flags;
        uint32_t drawn;
    };
    const row rows[] = {
        {"both chosen, own eyes", true, true, first_person, 2},
        {"other unchosen", true, false, first_person, 1},
        {"own unchosen", false, true, first_person, 1},
        {"own unchosen in the wardrobe", false, true, preview, 1},
        {"other unchosen from outside", true, false, world_flags, 0},
        {"other chosen from outside", true, true, world_flags, 1},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        look_of(local).is_generated = r.local_set;
        look_of(other).is_generated = r.other_set;
        EXPECT_EQ(walk(r.flags)->skinned_meshes.size(), r.drawn);
    }
    // A character with no look at all is not drawn either.
    other.appearance = nullptr;
    EXPECT_TRUE(walk(world_flags)->skinned_meshes.empty());
    other.appearance = &record_of(other).appearance_working;
}

// From the own eyes the player's body is drawn while it stands, and left out while it sits,
// so its legs do not cover the seat's vehicle; others are drawn seated or not.
TEST_F(scene_characters, the_own_body_is_left_out_of_its_own_view_while_seated)
{
    character_t& local = add_character(1, {0.0, 0.0, 0.0});
    character_t& other = add_character(2, {5.0, 0.0, 0.0});
    world->focus_object = &record_of(local);
    c_scene_vehicle_component_seat seat;
    struct row
    {
        const char* name;
        bool local_seated;
        bool other_seated;
        // Skinned records: one a drawn body.
        uint32_t drawn;
    };
    const row rows[] = {
        {"both standing", false, false, 2},
        {"own seated", true, false, 1},
        {"other seated", false, true, 2},
        {"both seated", true, true, 1},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        local.seat = r.local_seated ? &seat : nullptr;
        other.seat = r.other_seated ? &seat : nullptr;
        const auto lists = walk(first_person);
        ASSERT_EQ(lists->skinned_meshes.size(), r.drawn);
        EXPECT_EQ(local.drawn_last_frame, r.local_seated ? 0 : 1);
    }
    local.seat = nullptr;
    other.seat = nullptr;
}

namespace
{

struct held_detail_row
{
    const char* name;
    uint32_t item;
    bool on;
    uint32_t counter;
    uint32_t flags;
    // The hand mesh and the compass needle; lights and their colour and range.
    uint32_t meshes;
    uint32_t lights;
    mm_vec3 color;
    float range;
};

} // namespace

// What a held item adds: the compass its needle, a strobe switched on its flash through the
// first ten ticks of its cycle (the infrared one only through night vision), the welding
// torches their blue flame.
TEST_F(scene_characters, held_items_add_their_details_and_lights)
{
    test_data_folder folder;
    mm_file_system files;
    mesh_tool::builder b;
    b.begin_part(0);
    b.box({-0.05, -0.05, -0.05}, {0.05, 0.05, 0.05});
    ASSERT_TRUE(mesh_tool::write_mesh(b, folder.file("rom/meshes/scene_detail.mesh")));
    const mm_string path("meshes/scene_detail.mesh");
    for (uint32_t item : {8u, 23u, 24u, 26u, 27u})
        requests.load_mesh(files, path, shared.hand_item_meshes[item]);
    requests.load_mesh(files, path, shared.detail_meshes[c_render_shared_resources::detail_compass_needle]);

    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    const mm_vec3 strobe{24.0f, 22.0f, 16.0f};
    const mm_vec3 flame{0.1f, 0.15f, 1.0f};
    const held_detail_row rows[] = {
        {"compass", 8, false, 0, world_flags, 2, 0, {}, 0.0f},
        {"strobe at its peak", 23, true, 5, world_flags, 1, 1, strobe, 30.0f},
        {"strobe between flashes", 23, true, 10, world_flags, 1, 0, {}, 0.0f},
        {"strobe off", 23, false, 5, world_flags, 1, 0, {}, 0.0f},
        {"infrared strobe", 24, true, 5, world_flags, 1, 0, {}, 0.0f},
        {"infrared strobe in night vision", 24, true, 5, world_flags | render_frame_flag_night_vision, 1, 1, strobe,
         30.0f},
        {"underwater torch", 26, true, 0, world_flags, 1, 1, flame, 0.5f},
        {"welding torch", 27, true, 0, world_flags, 1, 1, flame, 0.5f},
        {"welding torch off", 27, false, 0, world_flags, 1, 0, {}, 0.0f},
    };
    for (const held_detail_row& r : rows)
    {
        SCOPED_TRACE(r.name);
        hold(c, r.item);
        record_of(c).inventory_data.slots[2].is_active = r.on;
        record_of(c).tick_counter = r.counter;
        auto lists = walk(r.flags);
        EXPECT_EQ(lists->damageable_meshes.size(), r.meshes);
        ASSERT_EQ(lists->lights.size(), r.lights);
        if (r.lights == 0)
            continue;
        const c_render_light_record& light = *lists->lights.at(0);
        EXPECT_FLOAT_EQ(light.color.x, r.color.x);
        EXPECT_FLOAT_EQ(light.color.z, r.color.z);
        EXPECT_FLOAT_EQ(light.range, r.range);
        // Within the item's reach of the hand, 0.6 m up the chain.
        EXPECT_NEAR(light.start.y, 0.54f, 0.6f);
    }
}

namespace
{

struct instrument_row
{
    const char* name;
    uint32_t item;
    int32_t value;
    uint32_t fire_countdown;
    bool paused;
    // The geiger counter's needle turn about y in the item frame (jitter within 0.05 unless
    // paused) and its screen's glow; nothing to draw is a glow of 0.
    double dial;
    float screen;
    // The pistol's slide along x in the item frame; the muzzle flash's scale (0: none).
    double slide;
    double flash;
};

// A mesh file of one box, of `kind` (0 opaque, 2 glowing), named apart so it is its own mesh.
void write_box_mesh(const test_data_folder& folder, const std::string& name, uint16_t kind)
{
    mesh_tool::builder b;
    b.begin_part(kind);
    b.box({-0.01, -0.01, -0.01}, {0.01, 0.01, 0.01});
    ASSERT_TRUE(mesh_tool::write_mesh(b, folder.file("rom/meshes/" + name + ".mesh")));
}

const c_render_mesh_instance* record_of_mesh(const mm_queue<c_render_mesh_instance>& list,
                                             const mm_shared_data<c_resource_mesh>& mesh)
{
    const c_resource_object_geometry* geometry = scene_first_geometry(mesh);
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list.at(i)->mesh == geometry)
            return list.at(i);
    return nullptr;
}

// `detail` in the frame of `item`.
mm_mat4_f64 relative_to(const c_render_mesh_instance& item, const c_render_mesh_instance& detail)
{
    return math_mat4_f64_mul(math_mat4_f64_inverse(math_mat4_f64_from_mat4(item.transform)),
                             math_mat4_f64_from_mat4(detail.transform));
}

} // namespace

// The geiger counter's needle swings by its reading and trembles unless the game is paused,
// its screen glows with the reading up to the top reading's brightness; a gun's slide kicks
// back after a shot and comes home by the end of its flash length (an empty pistol's stays
// back), and the muzzle flashes with its light on the tick after the shot only.
TEST_F(scene_characters, held_instruments_and_guns_move_their_parts_by_reading_and_shot)
{
    test_data_folder folder;
    mm_file_system files;
    for (const char* name : {"scene_hand", "scene_dial", "scene_slide", "scene_flash"})
        write_box_mesh(folder, name, 0);
    write_box_mesh(folder, "scene_screen", 2);
    using shared_t = c_render_shared_resources;
    for (uint32_t item : {30u, 35u, 37u, 39u})
        requests.load_mesh(files, mm_string("meshes/scene_hand.mesh"), shared.hand_item_meshes[item]);
    requests.load_mesh(files, mm_string("meshes/scene_dial.mesh"), shared.detail_meshes[shared_t::detail_geiger_dial]);
    requests.load_mesh(files, mm_string("meshes/scene_screen.mesh"),
                       shared.detail_meshes[shared_t::detail_geiger_screen]);
    requests.load_mesh(files, mm_string("meshes/scene_slide.mesh"),
                       shared.detail_meshes[shared_t::detail_pistol_slide]);
    requests.load_mesh(files, mm_string("meshes/scene_flash.mesh"),
                       shared.effect_meshes[shared_t::effect_muzzle_flash]);

    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    constexpr double pi = 3.14159265358979323846;
    const double pistol_kick = 0.04 * std::sin(pi * std::sqrt(1.0 / 6.0));
    const instrument_row rows[] = {
        {"geiger at 0", 30, 0, 0, false, 0.7, 0.0f, 0.0, 0.0},
        {"geiger at 0, paused", 30, 0, 0, true, 0.7, 0.0f, 0.0, 0.0},
        {"geiger at 5", 30, 5, 0, false, -0.7, 60.0f, 0.0, 0.0},
        {"geiger at 5, paused", 30, 5, 0, true, -0.7, 60.0f, 0.0, 0.0},
        {"geiger at 10, paused", 30, 10, 0, true, -2.1, 60.0f, 0.0, 0.0},
        {"pistol the tick after its shot", 35, 8, 5, false, 0.0, 0.0f, pistol_kick, 0.4},
        {"pistol two ticks after", 35, 8, 4, false, 0.0, 0.0f, 0.04 * std::sin(pi * std::sqrt(2.0 / 6.0)), 0.0},
        {"pistol after its flash length", 35, 8, 0, false, 0.0, 0.0f, 0.0, 0.0},
        {"empty pistol", 35, 0, 0, false, 0.0, 0.0f, 0.04, 0.0},
        {"smg the tick after its shot", 37, 30, 2, false, 0.0, 0.0f, 0.0, 0.3},
        {"smg after its flash length", 37, 30, 0, false, 0.0, 0.0f, 0.0, 0.0},
        {"rifle the tick after its shot", 39, 20, 6, false, 0.0, 0.0f, 0.0, 0.6},
        {"rifle two ticks after", 39, 20, 5, false, 0.0, 0.0f, 0.0, 0.0},
    };
    const mm_vec3_f64 muzzles[] = {{-0.24, 0.02, -0.055}, {-0.35, 0.0, 0.0}, {-0.47, 0.0, 0.0}};
    for (const instrument_row& r : rows)
    {
        SCOPED_TRACE(r.name);
        hold(c, r.item);
        record_of(c).inventory_data.slots[2].uses = r.value;
        c.fire_countdown = r.fire_countdown;
        auto lists = std::make_unique<c_render_draw_lists>();
        lists->render_flags = world_flags;
        renderer_submit_scene(requests, *world, mm_mat3{}, {0.0, 0.0, 0.0}, view, 8000.0f, 0, 0, 0, 0, *lists, 0, 0,
                              r.paused ? 1 : 0, &shared);
        const c_render_mesh_instance* hand = record_of_mesh(lists->damageable_meshes, shared.hand_item_meshes[r.item]);
        ASSERT_NE(hand, nullptr);

        const c_render_mesh_instance* dial =
            record_of_mesh(lists->damageable_meshes, shared.detail_meshes[shared_t::detail_geiger_dial]);
        const c_render_mesh_instance* screen =
            record_of_mesh(lists->additive_meshes, shared.detail_meshes[shared_t::detail_geiger_screen]);
        ASSERT_EQ(dial != nullptr, r.item == 30);
        if (dial != nullptr)
        {
            const mm_mat4_f64 turn = relative_to(*hand, *dial);
            EXPECT_NEAR(math_mat4_f64_translation(turn).z, -0.049, 1e-4);
            EXPECT_NEAR(std::atan2(turn.m[8], turn.m[0]), r.dial, r.paused ? 1e-4 : 0.0501);
        }
        ASSERT_EQ(screen != nullptr, r.screen > 0.0f);
        if (screen != nullptr)
        {
            EXPECT_FLOAT_EQ(screen->intensity, r.screen);
        }

        const c_render_mesh_instance* slide =
            record_of_mesh(lists->damageable_meshes, shared.detail_meshes[shared_t::detail_pistol_slide]);
        ASSERT_EQ(slide != nullptr, r.item == 35);
        if (slide != nullptr)
        {
            EXPECT_NEAR(math_mat4_f64_translation(relative_to(*hand, *slide)).x, r.slide, 1e-4);
        }

        const c_render_mesh_instance* flash =
            record_of_mesh(lists->additive_meshes, shared.effect_meshes[shared_t::effect_muzzle_flash]);
        ASSERT_EQ(flash != nullptr, r.flash > 0.0);
        ASSERT_EQ(lists->lights.size(), r.flash > 0.0 ? 1u : 0u);
        if (flash == nullptr)
            continue;
        const mm_mat4_f64 at = relative_to(*hand, *flash);
        const mm_vec3_f64& muzzle = muzzles[(r.item - 35) / 2];
        EXPECT_NEAR(math_mat4_f64_translation(at).x, muzzle.x, 1e-4);
        EXPECT_NEAR(math_mat4_f64_translation(at).y, muzzle.y, 1e-4);
        // Its own y axis, grown by the flash scale, points out of the barrel along -x.
        EXPECT_NEAR(at.m[4], -r.flash, 1e-4);
        EXPECT_EQ(flash->override_colors[0], math_color8_to_u32({255, 200, 100, 255}));
        const c_render_light_record& light = *lists->lights.at(0);
        EXPECT_FLOAT_EQ(light.color.x, float(0.5 * r.flash * 24.0));
        EXPECT_FLOAT_EQ(light.range, float(2.0 * r.flash));
    }
}

// A burning character's smoke and fire start from the main view's walk, once a tick; a
// character not burning makes none, and a monitor's view of the world starts none.
TEST_F(scene_characters, a_burning_character_emits_its_smoke_and_fire_from_the_walk)
{
    character_t& burning = add_character(1, {5.0, 0.0, 0.0});
    character_t& plain = add_character(2, {-5.0, 0.0, 0.0});
    burning.is_burning = true;
    auto emitted = [](const character_t& c) {
        const auto* emitter = static_cast<const c_particle_emitter*>(c.burn_emitter.get());
        return emitter != nullptr ? emitter->particles.size() : 0u;
    };

    for (character_t* c : {&burning, &plain})
        c->effects_armed = true;
    walk(world_flags | render_frame_flag_secondary_view);
    EXPECT_EQ(emitted(burning), 0u);
    EXPECT_EQ(world->sources.fires.size(), 0u);

    walk(world_flags);
    EXPECT_GT(emitted(burning), 0u);
    EXPECT_NE(burning.fire_source.get(), nullptr);
    EXPECT_EQ(emitted(plain), 0u);
    EXPECT_EQ(plain.fire_source.get(), nullptr);
    EXPECT_EQ(world->sources.fires.size(), 1u);
    // Armed once: the next walk of the same tick adds nothing.
    const uint32_t first = emitted(burning);
    walk(world_flags);
    EXPECT_EQ(emitted(burning), first);
}

namespace
{

struct lamp_row
{
    const char* name;
    bool switched_on;
    bool local;
    uint8_t editor;
    uint32_t flags;
    uint32_t lights;
    uint32_t volume;
    float colour;
};

} // namespace

// The head lamp: a shadowed spot light of range 150 from the lamp frame while the record's
// lamp is on; no haze volume for the player's own lamp; none in an editor.
TEST_F(scene_characters, the_head_lamp_shines_by_its_switch)
{
    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    const float night = 0.195f * 10.0f;
    const lamp_row rows[] = {
        {"off", false, false, 0, world_flags, 0, 0, 0.0f},
        {"on", true, false, 0, world_flags, 1, 1, 0.195f},
        {"night vision", true, false, 0, world_flags | render_frame_flag_night_vision, 1, 1, night},
        {"own lamp", true, true, 0, first_person, 1, 0, 0.195f},
        {"editor", true, false, 1, world_flags, 0, 0, 0.0f},
    };
    for (const lamp_row& r : rows)
    {
        SCOPED_TRACE(r.name);
        record_of(c).is_flashlight = r.switched_on;
        world->focus_object = r.local ? &record_of(c) : nullptr;
        auto lists = walk(r.flags, r.editor);
        ASSERT_EQ(lists->spot_lights.size(), r.lights);
        if (r.lights == 0)
            continue;
        const c_render_spot_light_record& lamp = *lists->spot_lights.at(0);
        EXPECT_FLOAT_EQ(spot_light_range(lamp), 150.0f);
        EXPECT_FLOAT_EQ(spot_light_angle(lamp), 1.4612058f);
        EXPECT_EQ(spot_light_has_volume(lamp) ? 1u : 0u, r.volume);
        EXPECT_FLOAT_EQ(spot_light_color(lamp).x, r.colour);
        EXPECT_FLOAT_EQ(spot_light_color(lamp).z, r.colour / 0.195f * 0.15f);
        // The lamp frame follows the head drawn the walk before: near the head, not at the origin.
        EXPECT_NEAR(spot_light_transform(lamp).m[12], 5.0f, 0.2f);
        EXPECT_GE(spot_light_transform(lamp).m[13], 0.2f);
    }
    // The shadow target is asked for once.
    EXPECT_FALSE(c.lamp_shadow_target.empty());
}

// Forged values and oversized rigs draw nothing more than the body and crash nothing: a style
// of 200, a held item of 300, a 65-bone canopy, and a 65-bone body draws nothing at all.
TEST_F(scene_characters, forged_values_and_oversized_rigs_draw_nothing_more)
{
    character_t& c = add_character(1, {5.0, 0.0, 0.0});
    world->focus_object = &record_of(c);
    look_of(c).hat_mesh_override = 200;
    load(c.rigs[character_t::rig_hat], 1);
    load(c.rigs[character_t::rig_parachute], 1, 65);
    record_of(c).parachute_factor = 1.0f;
    hold(c, 300);
    load(shared.male_hand_rigs[0], 1);
    auto lists = walk(first_person);
    EXPECT_EQ(lists->skinned_meshes.size(), 1u);
    EXPECT_TRUE(lists->damageable_meshes.empty());

    hold(c, c_item_data::item_outfit_parachute, 10);
    EXPECT_EQ(walk(first_person)->skinned_meshes.size(), 1u);

    add_character(2, {-5.0, 0.0, 0.0}, 65);
    EXPECT_EQ(walk(first_person)->skinned_meshes.size(), 1u);
}
