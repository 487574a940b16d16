/*
 * Covers what an editor needs from a tile definition: picking objects along a ray, editing the
 * tile's settings through property rows and moving all objects at once. The picks compare hits
 * with distances worked out by hand from each object's shape. The settings are changed only
 * through the rows' callbacks and then read back from the tile and from the XML it writes. The
 * move is checked on objects that store more than one position.
 */
#include "game/world/objects/properties/c_properties_element_bool.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/properties/c_properties_element_f32.h"
#include "game/world/objects/properties/c_properties_element_mode.h"
#include "game/world/objects/properties/c_properties_element_u32.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/tile_definition_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Lights and fires are picked as spheres of radius 2.5 and the rock as one of radius 2, whatever
// the light's own radius. The light at y = 5 is never hit, since each ray passes it at more than
// 2.5.
TEST(tile_editor_support, a_pick_appends_each_object_on_the_ray_with_its_kinds_value)
{
    c_scene_tile_definition tile;
    c_scene_object* near_light = tile.add_light_omni({10, 0, 0});
    c_scene_object* far_light = tile.add_light_omni({20, 0.5, 0});
    tile.add_light_omni({10, 5, 0});
    c_scene_object* rock = tile.add_mineral_rock({40, 0, 0});
    c_scene_object* fire = tile.add_fire({-30, 0, 0});

    struct pick_case
    {
        const char* what;
        mm_ray ray;
        std::vector<std::pair<c_scene_object*, float>> hits;
    };
    // The light's centre lies 0.5 off the ray, so half the chord is sqrt(6.25 - 0.25), about
    // 2.449. The ray enters at about 17.551 and the expected value is its square, about 308.
    const float far_entry = 20.0f - std::sqrt(2.5f * 2.5f - 0.25f);
    // Hits are listed in the order pick appends them. Objects behind the origin are left out: the
    // fire at x = -30 is missed along +x, and is hit from x = 10 along -x at 40 - 2.5 = 37.5.
    const pick_case cases[] = {
        {"along +x: squared distances to the spheres' near sides",
         {{0, 0, 0}, {1, 0, 0}},
         {{near_light, 7.5f * 7.5f}, {far_light, far_entry * far_entry}, {rock, 38.0f * 38.0f}}},
        {"from inside a light: its far side", {{10, 0, 0}, {-1, 0, 0}}, {{near_light, 2.5f * 2.5f}, {fire, 37.5f * 37.5f}}},
        {"a miss", {{0, 0, 0}, {0, 0, 1}}, {}},
    };
    for (const pick_case& c : cases)
    {
        mm_queue<scene_object_hit> hits;
        // A marker entry that has to survive the pick. It shifts the real hits by one, hence the i
        // + 1 below.
        hits.push_back(scene_object_hit{nullptr, -1.0f});
        tile.pick(hits, c.ray);
        ASSERT_EQ(hits.size(), c.hits.size() + 1) << c.what;
        EXPECT_EQ(hits.get(0).object, nullptr) << "the queue is not cleared: " << c.what;
        for (uint32_t i = 0; i < c.hits.size(); ++i)
        {
            EXPECT_EQ(hits.get(i + 1).object, c.hits[i].first) << c.what << " " << i;
            EXPECT_NEAR(hits.get(i + 1).distance, c.hits[i].second, 1e-3f) << c.what << " " << i;
        }
    }
}

// Interactables and zones give the squared distance the segment test returns, as the
// spheres do, so what lies nearer along the ray sorts first whatever its kind.
TEST(tile_editor_support, interactables_and_zones_sort_with_the_spheres_by_squared_distance)
{
    c_scene_tile_definition tile;
    const auto at_x = [](double x) {
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = {x, 0.0, 0.0};
        return transform;
    };
    // Near faces at 3, 4 (the light's sphere of 2.5), 5 and 6 m.
    c_scene_object* near_use = tile.add_interactable(at_x(3.25));
    c_scene_object* light = tile.add_light_omni({6.5, 0.0, 0.0});
    c_scene_object* far_use = tile.add_interactable(at_x(5.25));
    tile_zone_params params;
    // A size of 2 puts the near face 1 before the centre at 7, so the zone is entered at 6 and
    // gives 36.
    params.size = {2.0f, 2.0f, 2.0f};
    params.outer_scale = {1.0f, 1.0f, 1.0f};
    c_scene_object* zone = scene_object_create_tile_zone(tile.mission_zones, 9, mm_string("bay"), at_x(7.0), params);

    mm_queue<scene_object_hit> hits;
    tile.pick(hits, mm_ray{{0.0, 0.0, 0.0}, {1.0f, 0.0f, 0.0f}});
    std::vector<scene_object_hit> sorted;
    for (const scene_object_hit& hit : hits)
        sorted.push_back(hit);
    // Pick returns hits grouped by kind and not by distance, so the caller has to sort them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const scene_object_hit& a, const scene_object_hit& b) { return a.distance < b.distance; });
    const std::vector<std::pair<c_scene_object*, float>> expected = {
        {near_use, 9.0f}, {light, 16.0f}, {far_use, 25.0f}, {zone, 36.0f}};
    ASSERT_EQ(sorted.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(sorted[i].object, expected[i].first) << i;
        EXPECT_NEAR(sorted[i].distance, expected[i].second, 1e-3f) << i;
    }
}

TEST(tile_editor_support, the_tiles_rows_write_its_settings_and_the_file_keeps_them)
{
    c_scene_tile_definition tile;
    c_properties_element_container rows;
    tile.populate_properties(rows);
    ASSERT_EQ(rows.rows.size(), 6u);
    // The rows are known by position and type. A cast gives null if a row of another kind stands
    // there, and the assertion below stops the test before any is used.
    auto* type = dynamic_cast<c_properties_element_mode*>(rows.rows.get(0));
    auto* island = dynamic_cast<c_properties_element_bool*>(rows.rows.get(1));
    auto* volcanic = dynamic_cast<c_properties_element_bool*>(rows.rows.get(2));
    auto* floor = dynamic_cast<c_properties_element_f32*>(rows.rows.get(3));
    auto* purchasable = dynamic_cast<c_properties_element_bool*>(rows.rows.get(4));
    auto* cost = dynamic_cast<c_properties_element_u32*>(rows.rows.get(5));
    ASSERT_TRUE(type && island && volcanic && floor && purchasable && cost);
    EXPECT_STREQ(type->label.c_str(), "tile type");
    ASSERT_EQ(type->options.size(), 12u);
    EXPECT_STREQ(type->options.get(7).name.c_str(), "oil rig");
    EXPECT_STREQ(type->options.get(11).name.c_str(), "wind farm");

    // From here on the tile is changed only through the rows; each callback gets the user data
    // stored in its own row.
    type->setter(type->user_data, 9);
    island->callback(island->user_data, true);
    volcanic->callback(volcanic->user_data, true);
    floor->callback(floor->user_data, -7.5f);
    purchasable->callback(purchasable->user_data, true);
    cost->callback(cost->user_data, 2500);
    // Starts at a value that is no option, so a getter that writes nothing is noticed.
    int32_t shown = -1;
    type->getter(type->user_data, &shown);
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(tile.purchase_cost, 2500u);
    const std::string written = tile_definition_xml(tile);
    // The text is matched as a whole, so the order of the attributes and the number format count
    // too.
    EXPECT_NE(written.find("<definition is_island=\"true\" is_volcanic=\"true\" tile_type=\"9\" "
                           "is_purchasable=\"true\" purchase_cost=\"2500\" sea_floor_height=\"-7.5\">"),
              std::string::npos)
        << written;
}

// The offsets can be held exactly in binary, which allows exact comparison: the mesh goes from x =
// 1 to 11 and from z = 3 to -17.
TEST(tile_editor_support, translating_moves_every_object_and_a_doors_targets_but_not_the_cells)
{
    c_scene_tile_definition tile;
    c_scene_object_static_mesh* mesh = tile.add_static_mesh(nullptr, nullptr, mm_string("meshes/none.mesh"), {1, 2, 3});
    c_scene_object_logic_two_pos* door = tile.add_door_logic({});
    // The two end positions are stored in the door apart from its transform, so moving the
    // transform alone would leave the door travelling to its old place.
    door->position_a = {5, 0, 0};
    door->position_b = {5, 3, 0};
    c_scene_object* rock = tile.add_mineral_rock({-4, 0, 8});
    rock->tile_x = 2;
    rock->tile_z = -1;

    tile.translate_objects(nullptr, {10, 0.5, -20});
    EXPECT_EQ(mesh->get_position().x, 11.0);
    EXPECT_EQ(mesh->get_position().z, -17.0);
    EXPECT_EQ(mesh->transform_prev.m[12], 11.0) << "the mesh's last drawn transform moves with it";
    EXPECT_EQ(door->get_position().y, 0.5);
    EXPECT_EQ(door->position_a.x, 15.0);
    EXPECT_EQ(door->position_b.y, 3.5);
    EXPECT_EQ(door->position_b.z, -20.0);
    EXPECT_EQ(rock->get_position().z, -12.0);
    // The cell is kept although the rock has moved; translating shifts positions and does not
    // place the tile anew.
    EXPECT_EQ(rock->tile_x, 2);
    EXPECT_EQ(rock->tile_z, -1);
}
