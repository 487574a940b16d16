/*
 * Exercises interactables and tile zones that live in a tile definition: reading from XML, linking
 * by id, purchase rules, saved state, derived boxes and ray hits. Objects refer to each other by
 * string id, and attach_to_parent resolves those ids against the tile it is given, so the tests
 * fill the tile first and attach afterwards. Zones keep boxes and an inverse transform derived
 * from their fields. The last test turns a heater zone into a heat volume held in a registry.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Builds a cube with sides of 2 in the tile's own list and returns a pointer to that entry, so the
// tile has to outlive it. The numeric id is 1 for each call; the tests tell these objects apart by
// their string id.
c_scene_object_interactable* zone_test_interactable(c_scene_tile_definition& tile, const char* id, uint32_t type)
{
    c_scene_object_interactable* interactable = scene_object_create_interactable(
        tile.interactables, 1, mm_string(id), mm_mat4_f64{}, mm_vec3{2.0f, 2.0f, 2.0f});
    interactable->interact_type = type;
    return interactable;
}

} // namespace

TEST(interactable, a_file_without_a_label_says_use_and_uses_reach_the_target)
{
    mm_xml_archive archive(false);
    ASSERT_TRUE(archive.parse(mm_string("<interactable target_object_id=\"hub\"><size x=\"2\" y=\"4\" z=\"6\"/></interactable>")));
    c_scene_tile_definition tile;
    auto* read = new c_scene_object_interactable();
    read->serialise_xml(archive, archive.child_element(&archive, "interactable"));
    // The list takes over the object made with new above, so the raw pointer is used from here on
    // but not deleted.
    tile.interactables.push_back_owned(read);
    EXPECT_EQ(read->label, mm_string("use"));
    // The box is centred on the object, so a y size of 4 reaches up to 2.
    EXPECT_EQ(read->local_box.max.y, 2.0) << "the pick box follows the read size";

    c_scene_object_logic_multi_switch* hub =
        scene_object_create_logic_multi_switch(tile.hangar_door_logic_nodes, 2, mm_string("hub"), mm_mat4_f64{});
    read->trigger();
    EXPECT_FALSE(hub->pending) << "not linked yet";
    // Attaching looks up target_object_id in the tile and finds the hub. Before this the same
    // trigger call has nothing to reach and leaves the hub untouched.
    read->attach_to_parent(nullptr, nullptr, &tile);
    read->trigger();
    EXPECT_TRUE(hub->pending);
}

TEST(interactable, purchase_rules_enable_the_counter_until_bought_and_what_it_guards_after)
{
    c_scene_tile_definition tile;
    c_scene_object_interactable* counter = zone_test_interactable(tile, "counter", 3);
    c_scene_object_interactable* guarded = zone_test_interactable(tile, "guarded", 0);
    guarded->purchase_interactable_id = mm_string("counter");
    c_scene_object_tile_zone* zone = scene_object_create_tile_zone(tile.mission_zones, 3, mm_string("bay"),
                                                                   mm_mat4_f64{}, tile_zone_params{});
    zone->purchase_interactable_id = mm_string("counter");
    c_scene_object_tile_zone* named_wrong = scene_object_create_tile_zone(tile.mission_zones, 4, mm_string("dock"),
                                                                          mm_mat4_f64{}, tile_zone_params{});
    // "bay" exists in the tile, but as a zone. Purchase ids are matched against interactables, so
    // this zone stays enabled.
    named_wrong->purchase_interactable_id = mm_string("bay");

    // The enabled flags are worked out while attaching, so the interactables and zones have to be
    // in the tile before the first call.
    for (c_scene_object_interactable* i : tile.interactables)
        i->attach_to_parent(nullptr, nullptr, &tile);
    for (c_scene_object_tile_zone* z : tile.mission_zones)
        z->attach_to_parent(nullptr, nullptr, &tile);
    EXPECT_TRUE(counter->is_enabled);
    EXPECT_FALSE(guarded->is_enabled);
    EXPECT_FALSE(zone->is_enabled);
    EXPECT_TRUE(named_wrong->is_enabled) << "a purchase id naming no interactable changes nothing";

    // Only the flag is set here. Attaching again applies the rules to it: the counter turns itself
    // off, and the objects that name it turn on.
    counter->is_purchased = true;
    for (c_scene_object_interactable* i : tile.interactables)
        i->attach_to_parent(nullptr, nullptr, &tile);
    zone->attach_to_parent(nullptr, nullptr, &tile);
    EXPECT_FALSE(counter->is_enabled);
    EXPECT_TRUE(guarded->is_enabled);
    EXPECT_TRUE(zone->is_enabled);
}

// The running state is two bytes, the purchase and then the enabled flag, as the tile's
// saved state holds them: written out byte for byte, and read from bytes made here.
TEST(interactable, its_running_state_is_the_purchase_byte_then_the_enabled_byte)
{
    c_scene_tile_definition tile;
    c_scene_object_interactable* counter = zone_test_interactable(tile, "counter", 3);
    struct state_case
    {
        bool purchased;
        bool enabled;
        std::vector<uint8_t> bytes;
    };
    // The first two cases have different bytes and so fix their order; {1, 1} would look the same
    // either way round.
    const state_case cases[] = {{true, false, {1, 0}}, {false, true, {0, 1}}, {true, true, {1, 1}}};
    for (const state_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.purchased << c.enabled);
        counter->is_purchased = c.purchased;
        counter->is_enabled = c.enabled;
        EXPECT_EQ(stream_written([&](mm_stream& s) { counter->serialise_state(nullptr, s); }), c.bytes);
        // Both flags are inverted before reading, so a read that skipped one of them would leave
        // the wrong value. The same method writes or reads depending on the stream it gets.
        counter->is_purchased = !c.purchased;
        counter->is_enabled = !c.enabled;
        stream_reading reading(c.bytes);
        counter->serialise_state(nullptr, reading.stream);
        EXPECT_FALSE(reading.stream.failed);
        EXPECT_EQ(counter->is_purchased, c.purchased);
        EXPECT_EQ(counter->is_enabled, c.enabled);
    }
}

TEST(tile_zone, boxes_and_inverse_follow_every_change)
{
    c_scene_tile_definition tile;
    tile_zone_params params;
    params.size = {4.0f, 2.0f, 6.0f};
    params.outer_scale = {1.0f, 1.0f, 1.0f};
    c_scene_object_tile_zone* zone =
        scene_object_create_tile_zone(tile.mission_zones, 1, mm_string("bay"), mm_mat4_f64{}, params);
    EXPECT_EQ(zone->outer_box.min.x, zone->inner_box.min.x);
    // Half of the z size 6, times an outer scale of 1.
    EXPECT_EQ(zone->outer_box.max.z, 3.0);

    zone->outer_offset = {1.0f, 0.0f, 0.0f};
    zone->outer_scale = {0.0f, 2.0f, 1.0f};
    // Plain field writes do not touch the derived boxes, so this call has to follow them. Each
    // outer side is the offset plus the scaled half size: on x 1 + 2 * 0 = 1, on y 0 + 1 * 2 = 2.
    zone->update_zone_geometry();
    EXPECT_EQ(zone->outer_box.min.x, 1.0) << "scale 0 collapses onto the offset";
    EXPECT_EQ(zone->outer_box.max.x, 1.0);
    EXPECT_EQ(zone->outer_box.max.y, 2.0);

    zone->set_position(nullptr, 10.0, 0.0, 0.0);
    // Element 12 holds the x translation. set_position refreshes the inverse by itself, unlike the
    // field writes above.
    EXPECT_EQ(zone->inverse_transform.m[12], -10.0);

    // Rays starting inside the zone and inside an interactable hit at 0.
    mm_queue<scene_object_hit> hits;
    // The zone stands at x 10, so this ray starts at 0.5 in zone space. That is within the inner
    // box, -2 to 2, while the outer box is flat at 1.
    EXPECT_TRUE(tile_zone_ray_hit(zone, hits, mm_ray{{10.5, 0.0, 0.0}, {0.0f, 0.0f, 1.0f}}));
    c_scene_object_interactable* button = zone_test_interactable(tile, "button", 0);
    button->set_position(nullptr, 0.0, 5.0, 0.0);
    EXPECT_TRUE(interactable_ray_hit(button, hits, mm_ray{{0.0, 5.5, 0.0}, {1.0f, 0.0f, 0.0f}}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits.get(0).distance, 0.0f);
    EXPECT_EQ(hits.get(1).distance, 0.0f);
    // The box now spans y 4.75 to 5.25, so a ray at 5.4 passes above it. The earlier box, 4 to 6,
    // would have been hit.
    button->set_size(0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(interactable_ray_hit(button, hits, mm_ray{{0.0, 5.4, 5.0}, {0.0f, 0.0f, -1.0f}}))
        << "a resize changes the pick box at once";
}

TEST(tile_zone, a_heater_instantiated_twice_holds_one_heat_volume)
{
    c_scene_tile_definition tile;
    tile_zone_params params;
    params.size = {3.0f, 3.0f, 3.0f};
    params.zone_type = c_scene_object_tile_zone::zone_type_heater;
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = mm_vec3_f64{5.0, 0.0, 0.0};
    c_scene_object_tile_zone* heater = scene_object_create_tile_zone(tile.mission_zones, 1, mm_string("room"), at, params);
    // A zone with default parameters adds no volume, so the count below belongs to the heater
    // alone.
    scene_object_create_tile_zone(tile.mission_zones, 2, mm_string("hall"), at, tile_zone_params{});
    c_world_source_registry registry;
    instantiate_tile_zones(nullptr, nullptr, tile, registry);
    instantiate_tile_zones(nullptr, nullptr, tile, registry);
    ASSERT_EQ(registry.heat_volumes.size(), 1u);
    const c_heat_volume* volume = heater->heat_volume.get();
    // Compares addresses: the zone and the registry hold the same volume, not two equal ones.
    ASSERT_EQ(volume, registry.heat_volumes.get(0).get());
    EXPECT_NE(volume->kind, c_heat_volume::kind_sphere);
    EXPECT_EQ(volume->heat, 1.0f);
    EXPECT_EQ(volume->size.x, 3.0f);
    EXPECT_EQ(volume->inverse_transform.m[12], -5.0);
}
