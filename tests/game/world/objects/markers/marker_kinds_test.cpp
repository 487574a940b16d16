/*
 * Exercises the objects a tile places as markers: fires, perches, dynamic markers, train tracks
 * and mineral rocks. Most tests build an object with its create function into an owning list and
 * then drive one path through it, such as serialising, picking, property rows, spawning or
 * registering with the world. The list owns the object, so the returned pointer is good only while
 * the list still holds it. Link resolution is first called by hand on a list of tracks, and the
 * final test shows that loading a tile file does the same work.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/objects/markers/c_mineral_manager.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/effects/c_particle_system.h"

#include "support/data_folder.h"
#include "support/document_text.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The turn is in radians. The position ends up in m[12], m[13] and m[14], and the sine of the turn
// in m[8], which is where the checks below look for them.
mm_mat4_f64 markers_at(double x, double y, double z, double turn_about_y = 0.0)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, turn_about_y);
    math_mat4_f64_translation(m) = {x, y, z};
    return m;
}

// Writes the object into a document of the format and reads it back into `into`.
void markers_round_trip(int32_t format, c_scene_object& from, c_scene_object& into)
{
    // The second argument is 1 for the document being written and 0 for the one being read. The
    // objects have a single serialise method for both directions, so the document decides whether
    // keys are stored or loaded.
    mm_document out(format, 1);
    from.serialise(out, out.node(out.archive, mm_string("object")));
    mm_byte_buffer bytes;
    out.to_buffer(bytes);
    mm_document in(format, 0);
    // A failed assertion returns from this helper only, and the calling test carries on. `into`
    // then still has the values it was built with, so the caller's own checks would report the
    // loss as well.
    ASSERT_TRUE(in.from_buffer(bytes));
    into.serialise(in, in.node(in.archive, mm_string("object")));
    // Asked after the object has been serialised, so that trouble met while reading its keys
    // counts too, not just trouble in parsing the bytes.
    EXPECT_FALSE(in.failed());
}

// Markers, rocks and perches put their choice row after the other rows, so it is found at the end.
// Needs at least one row, and gives null when the last row is of another type, which callers
// assert on before using it.
c_properties_element_mode* markers_last_mode_row(c_properties_element_container& rows)
{
    return dynamic_cast<c_properties_element_mode*>(rows.rows.get(rows.rows.size() - 1));
}

} // namespace

TEST(marker_kinds, each_kind_round_trips_its_keys_through_xml_and_binary)
{
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        // Names the format in a failure message, since both passes run the same checks.
        SCOPED_TRACE(format);
        mm_queue_owned<c_scene_object_fire> fires;
        c_scene_object_fire* fire = scene_object_create_fire(fires, markers_at(1, 2, 3), 4, mm_string("fire_1"), 2.5f);
        // Magnitude is not an argument of the create function and has to be set afterwards. 0.75
        // and 2.5 are exact in binary floating point, so even the trip through text can be
        // compared for equality.
        fire->magnitude = 0.75f;
        // Read into a freshly built object rather than back into the source, so a key that was not
        // stored shows up as a wrong value.
        c_scene_object_fire fire_read;
        markers_round_trip(format, *fire, fire_read);
        EXPECT_EQ(fire_read.magnitude, 0.75f);
        EXPECT_EQ(fire_read.size, 2.5f);
        EXPECT_EQ(text_of(fire_read.id), "fire_1");
        EXPECT_DOUBLE_EQ(fire_read.transform.m[13], 2.0);

        mm_queue_owned<c_scene_object_perch> perches;
        c_scene_object_perch* perch = scene_object_create_perch(perches, markers_at(0, 0, 0), 1, mm_string("p"));
        perch->perch_type = 2;
        c_scene_object_perch perch_read;
        markers_round_trip(format, *perch, perch_read);
        EXPECT_EQ(perch_read.perch_type, 2);

        mm_queue_owned<c_scene_object_dynamic_marker> markers;
        c_scene_object_dynamic_marker* marker =
            scene_object_create_dynamic_marker(markers, markers_at(0, 0, 0), 1, mm_string("m"), 69);
        c_scene_object_dynamic_marker marker_read;
        markers_round_trip(format, *marker, marker_read);
        EXPECT_EQ(marker_read.item_type, 69);

        mm_queue_owned<c_scene_object_train_track> tracks;
        c_scene_object_train_track* track = scene_object_create_train_track(tracks, markers_at(0, 0, 0), 1, mm_string("t"));
        // Only the ids are given here. The track pointers belong to link resolution, which this
        // test does not run, so the round trip covers the names and their order.
        track->links.emplace_back()->id = mm_string("north");
        track->links.emplace_back()->id = mm_string("south");
        c_scene_object_train_track track_read;
        markers_round_trip(format, *track, track_read);
        ASSERT_EQ(track_read.links.size(), 2u);
        EXPECT_EQ(text_of(track_read.links.get(1).id), "south");

        mm_queue_owned<c_scene_object_mineral_rock> rocks;
        c_scene_object_mineral_rock* rock = scene_object_create_mineral_rock(rocks, markers_at(0, 0, 0), 1, mm_string("r"));
        rock->ore_type = 4;
        c_scene_object_mineral_rock rock_read;
        markers_round_trip(format, *rock, rock_read);
        EXPECT_EQ(rock_read.ore_type, 4);
    }
}

// The state is one float, taken over whole or not at all. With 3 of its 4 bytes present the
// magnitude stays at 0.5; with all 4 it becomes 0.25.
TEST(marker_kinds, a_fire_keeps_its_state_when_the_stream_runs_short)
{
    c_scene_object_fire fire;
    fire.magnitude = 0.5f;
    struct state_case
    {
        uint32_t bytes;
        float expected;
    };
    const float stored = 0.25f;
    const state_case cases[] = {{3, 0.5f}, {4, stored}};
    for (const state_case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        mm_byte_buffer buffer;
        buffer.resize(c.bytes);
        // Copies just the bytes the case allows, so the short buffer holds the true beginning of
        // the value and a partial read would be noticed.
        std::memcpy(buffer.data, &stored, c.bytes);
        mm_stream stream(&buffer, false);
        // Set again for each case, so that no case depends on what the one before it left behind.
        fire.magnitude = 0.5f;
        fire.serialise_state(nullptr, stream);
        EXPECT_EQ(fire.magnitude, c.expected);
    }
    // The same method writes when the stream is a writing one. Four bytes means the magnitude
    // alone is state; size and id are not part of it.
    const std::vector<uint8_t> written = stream_written([&](mm_stream& s) { fire.serialise_state(nullptr, s); });
    EXPECT_EQ(written.size(), 4u);
}

// The registry and the fire object share the world fire. The registry's clean-up pass drops an
// entry only once the object has let go of it, so removal takes two steps: destroy the object,
// then run the pass.
TEST(marker_kinds, a_fire_registers_its_world_fire_and_lets_go_of_it)
{
    c_particle_system particles;
    c_world_source_registry sources;
    mm_queue_owned<c_scene_object_fire> fires;
    c_scene_object_fire* fire = scene_object_create_fire(fires, markers_at(0, 0, 0), 1, mm_string("f"), 3.0f);
    // Creation alone touches no world; the source appears with add_to_world.
    EXPECT_EQ(fire->fire_source.get(), nullptr);
    fire->add_to_world(sources, particles);
    ASSERT_EQ(sources.fires.size(), 1u);
    EXPECT_EQ(fire->fire_source.get(), sources.fires.get(0).get());
    EXPECT_EQ(sources.fires.get(0).get()->radius, 3.0f);
    // The fire still holds its source here, so the pass must leave the entry in place.
    sources.remove_released_fires();
    EXPECT_EQ(sources.fires.size(), 1u);
    // Destroys the fire object and with it its hold on the source. `fire` dangles from here on.
    fires.clear();
    sources.remove_released_fires();
    EXPECT_TRUE(sources.fires.empty());
}

TEST(marker_kinds, a_fire_is_picked_in_a_world_aligned_cube)
{
    mm_queue_owned<c_scene_object_fire> fires;
    // Turned 45 degrees: a turning box would reach 0.707 m along x.
    c_scene_object_fire* fire =
        scene_object_create_fire(fires, markers_at(0, 0, 10, 3.14159265358979 * 0.25), 1, mm_string("f"), 1.0f);
    struct pick_case
    {
        const char* name;
        mm_vec3_f64 origin;
        mm_vec3 direction;
        bool hits;
        float distance;
    };
    // A size of 1 is the full edge, so the cube about z = 10 spans 9.5 to 10.5 and x -0.5 to 0.5.
    // A ray from z = 0 along +z therefore enters after 9.5. A start at x 0.45 is within the half
    // edge and one at 0.6 is not. A start inside reports 0 and not the distance to the way out.
    const pick_case cases[] = {
        {"straight at the face", {0.0, 0.0, 0.0}, {0.0f, 0.0f, 1.0f}, true, 9.5f},
        {"just inside the cube's edge", {0.45, 0.0, 0.0}, {0.0f, 0.0f, 1.0f}, true, 9.5f},
        {"outside the cube, inside the turned box", {0.6, 0.0, 0.0}, {0.0f, 0.0f, 1.0f}, false, 0.0f},
        {"from inside", {0.1, 0.1, 10.1}, {1.0f, 0.0f, 0.0f}, true, 0.0f},
        {"away from it", {0.0, 0.0, 0.0}, {0.0f, 0.0f, -1.0f}, false, 0.0f},
    };
    for (const pick_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mm_queue<scene_object_hit> hits;
        mm_ray ray;
        ray.origin = c.origin;
        ray.direction = c.direction;
        EXPECT_EQ(scene_object_pick_fire(fire, hits, ray), c.hits);
        // A miss must add nothing to the list. This is an assertion because the first entry is
        // read next.
        ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
        if (c.hits)
        {
            EXPECT_EQ(hits.get(0).object, fire);
            EXPECT_NEAR(hits.get(0).distance, c.distance, 1e-4f);
        }
    }
}

TEST(marker_kinds, markers_spawn_their_objects_except_map_labels)
{
    mm_queue_owned<c_scene_object_dynamic_marker> markers;
    // Stands in the same place as the coal marker, so the item type is what makes the difference
    // when one of the two is skipped.
    scene_object_create_dynamic_marker(markers, markers_at(1, 0, 2), 1, mm_string("label"),
                                       c_scene_object_dynamic_marker::item_type_map_label);
    c_scene_object_dynamic_marker* coal =
        scene_object_create_dynamic_marker(markers, markers_at(1, 0, 2, 3.14159265358979 * 0.5), 2, mm_string("coal"), 69);
    dynamic_object_store store;
    // The tile is moved but not turned. The spawned position is the sum of both: 1000 + 1 gives
    // 1001 and -2000 + 2 gives -1998.
    const mm_mat4_f64 tile = markers_at(1000, 0, -2000);
    spawn_dynamic_markers(markers, tile, store);
    ASSERT_EQ(store.records.size(), 1u);
    const dynamic_object_data* spawned = store.records.get(0);
    EXPECT_EQ(spawned->type, dynamic_object_type_coal);
    expect_near(math_mat4_f64_translation(spawned->transform), {1001.0, 0.0, -1998.0});
    // Turned as the marker is.
    EXPECT_NEAR(std::fabs(coal->transform.m[8]), 1.0, 1e-12);
    // Exact equality can be asked for because the tile adds no turn of its own. The check before
    // it makes sure the marker really is turned by a quarter, so that two unturned matrices cannot
    // pass.
    EXPECT_EQ(spawned->transform.m[8], coal->transform.m[8]);

    // Coal has no box in the editor; a ball and the small items have theirs.
    expect_near(dynamic_marker_extents(69), mm_vec3{0.0f, 0.0f, 0.0f});
    expect_near(dynamic_marker_extents(4), mm_vec3{0.55f, 0.55f, 0.55f});
    expect_near(dynamic_marker_extents(71), mm_vec3{0.25f, 0.25f, 0.25f});
    expect_near(dynamic_marker_extents(32), mm_vec3{2.25f, 1.05f, 1.2f});
}

TEST(marker_kinds, property_rows_of_the_kinds)
{
    c_scene_object plain;
    c_properties_element_container base_rows;
    plain.populate_properties(base_rows);
    // Counted from a plain object instead of written as a number, so the checks on rocks and fires
    // survive a change to the common rows.
    const uint32_t base_count = base_rows.rows.size();

    // A marker shows only its placement and its type.
    mm_queue_owned<c_scene_object_dynamic_marker> markers;
    c_scene_object_dynamic_marker* marker =
        scene_object_create_dynamic_marker(markers, markers_at(0, 0, 0), 1, mm_string("m"), 4);
    c_properties_element_container marker_rows;
    marker->populate_properties(marker_rows);
    ASSERT_EQ(marker_rows.rows.size(), 4u);
    auto* name = dynamic_cast<c_properties_element_string*>(marker_rows.rows.get(0));
    ASSERT_NE(name, nullptr);
    // The row holds the address of the marker's own id, so the marker has to outlive its rows.
    EXPECT_EQ(name->value, &marker->id);
    EXPECT_NE(dynamic_cast<c_properties_element_xyz_f64*>(marker_rows.rows.get(1)), nullptr);
    EXPECT_NE(dynamic_cast<c_properties_element_rotation_f64*>(marker_rows.rows.get(2)), nullptr);
    c_properties_element_mode* type = markers_last_mode_row(marker_rows);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->options.size(), 51u);
    EXPECT_EQ(text_of(type->options.get(0).name), "Ball");
    // An option's place in the list and its value differ: entry 49 stands for item type 69. The
    // setter and getter below deal in values, not places.
    EXPECT_EQ(type->options.get(49).value, 69);
    type->setter(type->user_data, 57);
    int32_t shown = 0;
    type->getter(type->user_data, &shown);
    EXPECT_EQ(marker->item_type, 57);
    EXPECT_EQ(shown, 57);

    mm_queue_owned<c_scene_object_mineral_rock> rocks;
    c_scene_object_mineral_rock* rock = scene_object_create_mineral_rock(rocks, markers_at(0, 0, 0), 1, mm_string("r"));
    c_properties_element_container rock_rows;
    rock->populate_properties(rock_rows);
    // Rocks keep the common rows and add one, unlike dynamic markers, which show four rows of
    // their own choosing.
    EXPECT_EQ(rock_rows.rows.size(), base_count + 1);
    c_properties_element_mode* ore = markers_last_mode_row(rock_rows);
    ASSERT_NE(ore, nullptr);
    std::vector<int32_t> values;
    for (const c_properties_element_mode::option& option : ore->options)
        values.push_back(option.value);
    // The choices have a gap: 3 is not offered, so the place in the list cannot serve as the ore
    // type.
    EXPECT_EQ(values, (std::vector<int32_t>{0, 1, 2, 4, 5}));
    ore->setter(ore->user_data, 5);
    EXPECT_EQ(rock->ore_type, 5);

    mm_queue_owned<c_scene_object_perch> perches;
    c_scene_object_perch* perch = scene_object_create_perch(perches, markers_at(0, 0, 0), 1, mm_string("p"));
    c_properties_element_container perch_rows;
    perch->populate_properties(perch_rows);
    c_properties_element_mode* kind = markers_last_mode_row(perch_rows);
    ASSERT_NE(kind, nullptr);
    ASSERT_EQ(kind->options.size(), 1u);
    EXPECT_EQ(text_of(kind->options.get(0).name), "bird");

    mm_queue_owned<c_scene_object_fire> fires;
    c_scene_object_fire* fire = scene_object_create_fire(fires, markers_at(0, 0, 0), 1, mm_string("f"), 1.0f);
    c_properties_element_container fire_rows;
    fire->populate_properties(fire_rows);
    ASSERT_EQ(fire_rows.rows.size(), base_count + 2);
    // A fire adds two rows after the common ones, and the size is the second of them, hence
    // base_count + 1.
    auto* size = dynamic_cast<c_properties_element_f32*>(fire_rows.rows.get(base_count + 1));
    ASSERT_NE(size, nullptr);
    size->callback(size->user_data, 4.5f);
    EXPECT_EQ(fire->size, 4.5f);
}

// Resolution renames duplicate ids, looks up each link by id and drops those that name no track.
// Removing a track later also has to drop the links to it, or they would point at a track that is
// no longer listed.
TEST(marker_kinds, track_links_resolve_by_id_and_follow_removal)
{
    // Seeds the generator so that runs repeat, while the checks below still accept the whole range
    // of numbers.
    mm_srand(1234);
    mm_queue_owned<c_scene_object_train_track> tracks;
    // Shares its id with the next track. The earlier one is renamed and the later one keeps the
    // id, so a link to "junction" has a single answer.
    c_scene_object_train_track* first = scene_object_create_train_track(tracks, markers_at(0, 0, 0), 1, mm_string("junction"));
    c_scene_object_train_track* second = scene_object_create_train_track(tracks, markers_at(5, 0, 0), 2, mm_string("junction"));
    c_scene_object_train_track* source = scene_object_create_train_track(tracks, markers_at(9, 0, 0), 3, mm_string("end"));
    source->links.emplace_back()->id = mm_string("missing");
    source->links.emplace_back()->id = mm_string("junction");
    source->links.emplace_back()->id = mm_string("end");
    resolve_train_track_links(tracks);

    const std::string renamed = text_of(first->id);
    // A search from the end limited to position 0 finds the prefix only at the very start. The
    // prefix is 10 characters long, so the number is read from index 10.
    ASSERT_EQ(renamed.rfind("duplicate_", 0), 0u);
    const int number = std::stoi(renamed.substr(10));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 59999);
    EXPECT_EQ(text_of(second->id), "junction");
    // Of the three links "missing" is gone, and the other two keep their order. A track may link
    // to itself, as "end" does.
    ASSERT_EQ(source->links.size(), 2u);
    EXPECT_EQ(source->links.get(0).track, second);
    EXPECT_EQ(source->links.get(1).track, source);

    EXPECT_TRUE(remove_train_track(tracks, second));
    ASSERT_EQ(source->links.size(), 1u);
    EXPECT_EQ(source->links.get(0).track, source);
    EXPECT_EQ(tracks.size(), 2u);
    c_scene_object_train_track stranger;
    // A track that is not in the list gives false and leaves the list alone.
    EXPECT_FALSE(remove_train_track(tracks, &stranger));
    EXPECT_EQ(tracks.size(), 2u);
}

TEST(marker_kinds, deposits_come_from_the_tiles_rocks)
{
    mm_queue_owned<c_scene_object_mineral_rock> rocks;
    c_scene_object_mineral_rock* rock =
        scene_object_create_mineral_rock(rocks, markers_at(3, 1, 2, 3.14159265358979 * 0.5), 1, mm_string("r"));
    rock->ore_type = 2;
    c_mineral_manager manager;
    EXPECT_EQ(manager.refill_countdown, 18000u);
    // The deposit takes its ore type from the rock and its place from tile and rock together: 1000
    // + 3 gives x 1003. The count of 100 and the cooldown of 120 are what a new deposit starts
    // with.
    const c_mineral_rock& deposit = manager.add_deposit(markers_at(1000, 0, 0), *rock);
    EXPECT_EQ(deposit.type, 2);
    EXPECT_EQ(deposit.count, 100u);
    EXPECT_EQ(deposit.cooldown, 120.0f);
    expect_near(math_mat4_f64_translation(deposit.transform), {1003.0, 1.0, 2.0});
    EXPECT_NEAR(std::fabs(rock->transform.m[8]), 1.0, 1e-12);
    EXPECT_EQ(deposit.transform.m[8], rock->transform.m[8]);
}

using marker_tile_files = test_data_files;

TEST_F(marker_tile_files, a_loaded_tile_has_its_track_links_resolved)
{
    // The file goes under rom/ but is loaded by a path without it. "gone" names no track in this
    // tile, so one of the two links of "a" has to disappear during loading.
    put("rom/data/tiles/tracks.xml", "<?xml version=\"1.0\"?><definition><train_tracks>"
                                     "<track id=\"a\"><links><link id=\"b\"/><link id=\"gone\"/></links></track>"
                                     "<track id=\"b\"/></train_tracks></definition>");
    c_scene_tile_definition tile;
    ASSERT_TRUE(tile.load_file(m_files, mm_string("data/tiles/tracks.xml"), false, 0));
    ASSERT_EQ(tile.train_tracks.size(), 2u);
    const c_scene_object_train_track* a = tile.train_tracks.get(0);
    ASSERT_EQ(a->links.size(), 1u);
    // Points into the tile's own list, so the link is good for as long as the tile keeps that
    // track.
    EXPECT_EQ(a->links.get(0).track, tile.train_tracks.get(1));
}
