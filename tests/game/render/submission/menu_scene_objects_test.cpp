#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_menu_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/objects/movables/movable_kind.h"
#include "game/world/scene/c_menu_scene.h"

#include "support/anim_rig_fixture.h"
#include "support/data_folder.h"
#include "support/tile_file_text.h"
#include "tools/mesh_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The loose objects and people of the main menu's island: what the island's load makes live,
// how the menu draws them, and what its release leaves.

namespace
{

using character_t = c_scene_object_character;

// The rig slot of the headset, the built-in headgear the seat's style value 11 shows.
constexpr uint32_t rig_headset = 1;

class menu_objects : public testing::Test
{
protected:
    void SetUp() override
    {
        menu = std::make_unique<c_menu_scene>();
        menu->physics.create_world(nullptr, nullptr);
        saved_seasons = game_settings_get().season_flags;
        game_settings_get().season_flags = 0;
    }
    void TearDown() override
    {
        for (character_t* character : characters)
            character->release_render_resources(&requests, nullptr);
        if (!released)
            menu->release(files, requests);
        game_settings_get().season_flags = saved_seasons;
    }

    std::unique_ptr<c_render_draw_lists> walk()
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        mm_mat4_f64 camera;
        math_mat4_f64_translation(camera) = {0.0, 2.0, -10.0};
        renderer_submit_menu_scene(*menu, 1.0f, camera, *lists, shared);
        return lists;
    }

    // A rig of `parts` mesh parts and `bones` bones, so the records tell which rig they came from.
    void load(c_anim_rig& rig, uint32_t parts, uint32_t bones = 6)
    {
        rig.load_from_buffer(requests, anim_fixture_chain_bytes(bones, {}, parts));
        ASSERT_TRUE(rig.is_loaded);
    }

    // A live person standing at `at` with a one-part body rig of `body_bones` bones.
    character_t& add_character(const mm_vec3_f64& at, uint32_t body_bones = 6)
    {
        mm_mat4_f64 place;
        math_mat4_f64_translation(place) = at;
        dynamic_object_data* record =
            menu->dynamic_objects.add_object_without_notify(place, dynamic_object_type_character);
        record->state = 4;
        record->instance = new dynamic_object_instance();
        menu->dynamic_objects.live_records.push_back(record);
        auto* character = new character_t(record, at.x, at.y, at.z, 0);
        record->instance->character = character;
        character->owner_record = record;
        character->appearance = &record->appearance_working;
        character->facing_vector = {0.0f, 0.0f, 1.0f};
        c_anim_rig& body = character->rigs[character_t::rig_body];
        body.load_from_buffer(requests, anim_fixture_chain_bytes(body_bones, {"root", "stomach", "chest", "head",
                                                                              "right_shoulder", "right_hand"}));
        const char* refs[character_t::bone_ref_count] = {"root",  "right_hand", "head", "chest", "stomach",
                                                         "right_shoulder", nullptr, "right_hand"};
        for (uint32_t i = 0; i < character_t::bone_ref_count; ++i)
            if (refs[i] != nullptr)
                character->bones[i] = body.get_bone_ref(refs[i]);
        character->has_rig = true;
        characters.push_back(character);
        return *character;
    }

    // A mesh file of one opaque box and one glowing box.
    void write_glowing_box(const mm_string& path)
    {
        mesh_tool::builder b;
        b.begin_part(0);
        b.box({0.0, 0.0, 0.0}, {1.0, 1.0, 1.0});
        b.begin_part(2);
        b.box({0.0, 1.0, 0.0}, {0.2, 0.2, 0.2});
        ASSERT_TRUE(mesh_tool::write_mesh(b, folder.file("rom/" + std::string(path.c_str()))));
    }

    test_data_folder folder;
    mm_file_system files;
    c_resource_manager_deferred requests;
    c_render_shared_resources shared;
    std::unique_ptr<c_menu_scene> menu;
    std::vector<character_t*> characters;
    uint8_t saved_seasons = 0;
    bool released = false;
};

} // namespace

// A seat's headset (style value 11) goes over the person's own hat, except when the own hat
// is loaded and is itself the headset (rows 11 and 24): then one headset is drawn, not two.
// Body, hat and headset rigs have 1, 2 and 3 parts.
TEST_F(menu_objects, a_person_wearing_the_headset_as_hat_shows_no_second_headset)
{
    struct row
    {
        int32_t hat;
        bool hat_loaded;
        int32_t style;
        uint32_t records;
    };
    const row rows[] = {
        {11, true, 11, 1 + 2},      {24, true, 11, 1 + 2},  {5, true, 11, 1 + 2 + 3},
        {11, false, 11, 1 + 3},     {5, true, 0, 1 + 2},    {5, true, 12, 1 + 2},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "hat " << r.hat << (r.hat_loaded ? " loaded" : "") << ", style " << r.style);
        character_t& person = add_character({3.0, 1.0, 4.0});
        if (r.hat_loaded)
            load(person.rigs[character_t::rig_hat], 2);
        load(person.rigs[rig_headset], 3);
        person.appearance->hat_mesh = r.hat;
        person.appearance->hat_mesh_override = r.style;

        auto lists = walk();
        EXPECT_EQ(lists->skinned_meshes.size(), r.records);
        for (const c_render_skinned_mesh_instance& record : lists->skinned_meshes)
            EXPECT_FLOAT_EQ(record.light_factor, 0.98f);

        person.release_render_resources(&requests, nullptr);
        characters.clear();
        menu->dynamic_objects.destroy_all();
    }
}

// The menu poses its people into arrays of 32 bones: a rig of 33 is not drawn, whether it is
// the body (then nothing is) or a part over a body that fits; nothing reads past the arrays.
// The menu's oil maps are the zero texture: the foam need not be drawn over the foamless sea.
TEST_F(menu_objects, the_menus_sea_shows_no_oil)
{
    EXPECT_EQ(walk()->oil_spill_clear, 1);
}

TEST_F(menu_objects, a_rig_of_more_than_32_bones_is_not_drawn)
{
    struct row
    {
        uint32_t body_bones;
        uint32_t hat_bones;
        uint32_t records;
    };
    const row rows[] = {{32, 32, 1 + 2}, {33, 6, 0}, {32, 33, 1}, {6, 64, 1}};
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "body " << r.body_bones << ", hat " << r.hat_bones);
        character_t& person = add_character({0.0, 1.0, 0.0}, r.body_bones);
        load(person.rigs[character_t::rig_hat], 2, r.hat_bones);
        person.appearance->hat_mesh = 5;

        auto lists = walk();
        EXPECT_EQ(lists->skinned_meshes.size(), r.records);
        EXPECT_EQ(person.drawn_last_frame, r.records > 0 ? 1 : 0);
        if (r.records > 0)
        {
            // The drawn pose is handed back: the head stands above the feet.
            EXPECT_GT(person.head_transforms[0].m[13], person.drawn_transform.m[13] + 0.3);
            EXPECT_DOUBLE_EQ(person.drawn_transform.m[12], 0.0);
        }

        person.release_render_resources(&requests, nullptr);
        characters.clear();
        menu->dynamic_objects.destroy_all();
    }
}

// The island's markers become live objects at its load (a map label makes none); the menu
// draws them untinted, undamageable and with their glow, and its release leaves no record.
TEST_F(menu_objects, the_islands_objects_go_live_at_load_are_drawn_whole_and_are_gone_after_release)
{
    constexpr int32_t marker_type = 4;
    write_glowing_box(movable_kind_mesh(dynamic_object_type_to_movable_kind(marker_type)));
    c_scene_tile_definition tile;
    tile.add_dynamic_marker({5.0, 2.0, 7.0}, marker_type);
    tile.add_dynamic_marker({-5.0, 2.0, 7.0}, c_scene_object_dynamic_marker::item_type_map_label);
    folder.put("rom/data/tiles/cove.xml", tile_file_text(tile));
    ASSERT_TRUE(menu->load_tile(files, requests, mm_string("data/tiles/cove.xml")));

    dynamic_object_store& store = menu->dynamic_objects;
    ASSERT_EQ(store.records.size(), 1u);
    dynamic_object_data& record = *store.records.get(0);
    EXPECT_EQ(record.type, e_dynamic_object_type(marker_type));
    EXPECT_EQ(record.state, 4u);
    EXPECT_EQ(store.live_records.size(), 1u);
    EXPECT_TRUE(store.parked_records.empty());
    ASSERT_NE(record.instance, nullptr);
    ASSERT_NE(record.instance->object, nullptr);
    c_scene_object_movable& object = *record.instance->object;
    EXPECT_NE(object.body, nullptr);
    record.item_data.item = 3;
    record.item_data.color = {255, 0, 0, 255};
    // Moved since the frame before: the walk draws the motion and then catches up.
    math_mat4_f64_translation(object.transform).y = 2.5;

    auto lists = walk();
    ASSERT_EQ(lists->opaque_meshes.size(), 1u);
    EXPECT_TRUE(lists->damageable_meshes.empty());
    EXPECT_EQ(lists->opaque_meshes.at(0)->override_colors[0], 0xffffffffu);
    ASSERT_EQ(lists->additive_meshes.size(), 1u);
    EXPECT_FLOAT_EQ(lists->additive_meshes.at(0)->intensity, 1.0f);
    const c_render_mesh_instance& drawn = *lists->opaque_meshes.at(0);
    EXPECT_NEAR(drawn.transform.m[13] - drawn.previous_transform.m[13], 0.5f, 1e-4f);
    EXPECT_DOUBLE_EQ(object.transform_prev.m[13], 2.5);

    menu->release(files, requests);
    released = true;
    EXPECT_TRUE(store.records.empty());
    EXPECT_TRUE(store.live_records.empty());
    EXPECT_TRUE(store.parked_records.empty());
    EXPECT_TRUE(walk()->opaque_meshes.empty());
}
