/*
 * Checks the records an addon is made of, without any files. The first test compares the name,
 * icon, colour and default box of each component kind with a table, unknown kinds included. The
 * others build locations and components by hand to check id lookup and numbering, picking along a
 * vertical segment, and the local offset in a turned frame. Picks and transforms are tested
 * together, since a component is hit where its local transform puts it.
 */
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/c_playlist.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using addon_component_kinds = test_localisation;

struct records_kind_case
{
    uint32_t kind;
    const char* script_name;
    const char* display_name;
    const char* icon;
    // Negative: the fixed cyan.
    float hue;
    mm_aabb_f64 bounds;
};

// Takes half the edge: 0.5 gives a cube of edge 1 around the origin.
mm_aabb_f64 records_cube(double half)
{
    return {{-half, -half, -half}, {half, half, half}};
}

// Hues share one saturation and value and are opaque. Alpha is set apart, as the conversion is
// given only hue, saturation and value.
mm_color8 records_hue(float hue)
{
    mm_color8 colour;
    math_color8_from_hsv(colour, hue, 0.75f, 0.95f);
    colour.a = 255;
    return colour;
}

// Compares exactly, so a bound such as 0.11 has to be held as a double; a float 0.11 widened to
// double would differ. The kind is printed because one table drives all the checks.
void records_expect_box(const mm_aabb_f64& got, const mm_aabb_f64& want, uint32_t kind)
{
    EXPECT_EQ(got.min.x, want.min.x) << kind;
    EXPECT_EQ(got.min.y, want.min.y) << kind;
    EXPECT_EQ(got.min.z, want.min.z) << kind;
    EXPECT_EQ(got.max.x, want.max.x) << kind;
    EXPECT_EQ(got.max.y, want.max.y) << kind;
    EXPECT_EQ(got.max.z, want.max.z) << kind;
}

// The location owns the component; the pointer returned is for filling in its fields and stays
// good only as long as the location keeps it.
c_playlist_location_component* records_component(c_playlist_location& location, uint32_t id, uint32_t kind)
{
    c_playlist_location_component* component = new c_playlist_location_component;
    component->id = id;
    component->component_type = kind;
    location.components.push_back_owned(component);
    return component;
}

// Runs from y = 10 down to y = -10, so the higher of two boxes on the line is met first.
mm_segment_f64 records_down_through(double x, double z)
{
    return {{x, 10.0, z}, {x, -10.0, z}};
}

} // namespace

TEST_F(addon_component_kinds, names_icons_colours_and_boxes_of_every_kind)
{
    // Kinds 0 and 10 share name, icon and colour but not the box. Kinds 9 and 13 share name, icon
    // and box but not the colour. 13 and 4000000000 stand for any number past the known kinds and
    // must give the same answers.
    const records_kind_case cases[] = {
        {0, "zone", "Zone", "zone", 0.0f, {{-5.0, -2.5, -2.5}, {5.0, 2.5, 2.5}}},
        {1, "object", "Object", "object", 0.9f, records_cube(0.5)},
        {2, "character", "Character", "character", 0.5f, {{-0.11, -0.8, -0.11}, {0.11, 0.8, 0.11}}},
        {3, "vehicle", "Vehicle", "vehicle_control", 0.6f, records_cube(2.5)},
        {4, "flare", "Flare", "flare", 0.11f, records_cube(0.5)},
        {5, "fire", "Fire", "fire", 0.16f, records_cube(1.0)},
        {6, "loot", "Loot", "lootbox", 0.7f, records_cube(0.5)},
        {7, "button", "Vehicle Button", "vehiclebutton", 0.65f, records_cube(0.5)},
        {8, "animal", "Animal", "shark", 0.8f, {{-0.19, -1.75, -0.19}, {0.19, 1.75, 0.19}}},
        {9, "", "Mission Component", "component", -1.0f, records_cube(0.5)},
        {10, "zone", "Zone", "zone", 0.0f, records_cube(5.0)},
        {11, "zone", "GRAPH NODE", "graph_node", -1.0f, records_cube(0.5)},
        {12, "creature", "Creature", "creature", 0.8f, records_cube(0.5)},
        {13, "", "Mission Component", "component", 0.1f, records_cube(0.5)},
        {4000000000u, "", "Mission Component", "component", 0.1f, records_cube(0.5)},
    };
    for (const records_kind_case& c : cases)
    {
        EXPECT_STREQ(addon_component_type_name(c.kind).c_str(), c.script_name) << c.kind;
        EXPECT_STREQ(addon_component_type_display_name(c.kind).c_str(), c.display_name) << c.kind;
        EXPECT_STREQ(addon_component_type_icon_name(c.kind).c_str(), c.icon) << c.kind;
        // Kinds 9 and 11 take the fixed colour; the others are worked out from their hue.
        const mm_color8 want = c.hue < 0.0f ? mm_color8{60, 244, 244, 255} : records_hue(c.hue);
        EXPECT_EQ(math_color8_to_u32(addon_component_type_color(c.kind)), math_color8_to_u32(want)) << c.kind;
        records_expect_box(addon_component_type_default_bounds(c.kind), c.bounds, c.kind);
    }
    // Kind 13's hue is its own, not kind 9's fixed colour nor kind 0's.
    EXPECT_NE(math_color8_to_u32(addon_component_type_color(13)), math_color8_to_u32(addon_component_type_color(9)));
}

TEST(playlist_records, find_component_takes_the_earlier_location_and_ids_count_up)
{
    c_playlist playlist;
    c_playlist_location* first = new c_playlist_location;
    c_playlist_location* second = new c_playlist_location;
    playlist.locations.push_back_owned(first);
    playlist.locations.push_back_owned(second);
    records_component(*first, 4, 1);
    c_playlist_location_component* earlier = records_component(*first, 7, 1);
    // Id 7 is now in both locations, with different types, so the lookup must go by list order and
    // stop at the first match.
    records_component(*second, 7, 2);
    EXPECT_EQ(playlist.find_component(7), earlier);
    EXPECT_EQ(playlist.find_component(5), nullptr);

    // The counter holds the last id given out, so 7 leads to 8 and then 9. Locations have a
    // counter of their own, which still starts from zero and gives 1.
    playlist.component_id_counter = 7;
    EXPECT_EQ(playlist.new_component_id(), 8u);
    EXPECT_EQ(playlist.new_component_id(), 9u);
    EXPECT_EQ(playlist.component_id_counter, 9u);
    EXPECT_EQ(playlist.new_location_id(), 1u);
    EXPECT_EQ(playlist.location_id_counter, 1u);
}

TEST(playlist_records, a_zone_is_picked_by_its_unit_box_and_hits_come_nearest_first)
{
    c_playlist_location location;
    c_playlist_location_component* zone = records_component(location, 1, addon_component_type_zone);
    zone->spawn_bounds = {{-5.0, -2.5, -2.5}, {5.0, 2.5, 2.5}};
    mm_queue<c_playlist_location_component_hit> hits;
    // A stale entry goes in first: a pick must empty the list before adding its hits, or the size
    // below would be 2.
    hits.push_back({});
    // x = 0.4 lies inside the unit box, which reaches 0.5 on each side, and the segment enters at
    // its top, y = 0.5. The stored bounds would have given 2.5.
    EXPECT_TRUE(location.pick_components(records_down_through(0.4, 0.0), hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.get(0).component_id, 1u);
    EXPECT_EQ(hits.get(0).component_type, uint32_t(addon_component_type_zone));
    EXPECT_NEAR(hits.get(0).position.y, 0.5, 1e-6);
    // Inside the stored bounds, outside the unit box.
    EXPECT_FALSE(location.pick_components(records_down_through(2.0, 0.0), hits));
    EXPECT_TRUE(hits.empty());

    // Two objects on one vertical line, the lower one listed first; corners stored swapped
    // still make a box.
    c_playlist_location picks;
    c_playlist_location_component* low = records_component(picks, 10, addon_component_type_object);
    low->spawn_bounds = {{0.5, 0.5, 0.5}, {-0.5, -0.5, -0.5}};
    // m[13] is the y translation. This box spans y from -3.5 to -2.5 and the other from 2.5 to
    // 3.5, so the segment meets component 11 at y = 3.5 and component 10 only at y = -2.5, the
    // reverse of list order.
    low->spawn_transform.m[13] = -3.0f;
    c_playlist_location_component* high = records_component(picks, 11, addon_component_type_object);
    high->spawn_bounds = records_cube(0.5);
    high->spawn_transform.m[13] = 3.0f;
    ASSERT_TRUE(picks.pick_components(records_down_through(0.0, 0.0), hits));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits.get(0).component_id, 11u);
    EXPECT_EQ(hits.get(1).component_id, 10u);
    EXPECT_LT(hits.get(0).distance, hits.get(1).distance);
    // The order must turn round when the arguments are swapped and be equal for the same hit, as a
    // sort needs.
    EXPECT_EQ(addon_component_hit_compare(hits.get(0), hits.get(1)), sort_compare_before);
    EXPECT_EQ(addon_component_hit_compare(hits.get(1), hits.get(0)), sort_compare_after);
    EXPECT_EQ(addon_component_hit_compare(hits.get(0), hits.get(0)), sort_compare_equal);
}

TEST(playlist_records, the_local_offset_moves_along_the_component_axes)
{
    // A quarter turn about y: the component's x axis points along world -z.
    c_playlist_location location;
    c_playlist_location_component* object = records_component(location, 3, addon_component_type_object);
    object->spawn_bounds = records_cube(0.5);
    // The matrix is stored by columns: m[0] to m[2] are the x axis, now (0, 0, -1), m[8] to m[10]
    // the z axis, now (1, 0, 0), and m[12] puts the component at x = 10.
    float* m = object->spawn_transform.m;
    m[0] = 0.0f;
    m[2] = -1.0f;
    m[8] = 1.0f;
    m[10] = 0.0f;
    m[12] = 10.0f;
    // One unit along the component's x axis is one unit along world -z, so the place becomes (10,
    // 0, -1). Adding the offset in world axes would give (11, 0, 0).
    object->spawn_local_offset = {1.0f, 0.0f, 0.0f};
    const mm_mat4_f64 local = object->get_local_transform();
    // local is kept in a variable of its own, so at stays valid even where it refers into the
    // matrix.
    const mm_vec3_f64& at = math_mat4_f64_translation(local);
    EXPECT_DOUBLE_EQ(at.x, 10.0);
    EXPECT_DOUBLE_EQ(at.z, -1.0);
    EXPECT_DOUBLE_EQ(local.m[2], -1.0);
    mm_queue<c_playlist_location_component_hit> hits;
    // The moved cube spans z from -1.5 to -0.5: the segment at z = -1 goes through it and the one
    // at z = 0, where the cube would be without the offset, misses.
    EXPECT_TRUE(location.pick_components(records_down_through(10.0, -1.0), hits));
    EXPECT_FALSE(location.pick_components(records_down_through(10.0, 0.0), hits));
}
