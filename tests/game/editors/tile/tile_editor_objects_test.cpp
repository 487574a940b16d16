/*
 * Exercises the tile editor's object operations: recording adds and moves, deleting, duplicating,
 * turning the whole tile, saving to XML, and picking mesh or physics files. The operations work on
 * a tile_editor_scene, which joins the tile, its physics scene, the edit history and the
 * properties panel by pointer. Most tests change the tile through it, then call undo and redo on
 * the shared history and look at what came back. A recorded step takes two history entries, the
 * step and its twin, so one recorded add shows as a size of 2. Undoing an add removes the object,
 * so tests fetch the remade one by id or index instead of using the earlier pointer.
 */
#include "game/editors/tile/tile_editor_objects.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/objects/c_scene_object_construction_info_kinds.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/scene_object_serialise.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/data_folder.h"
#include "support/scripted_chooser.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Builds the string from the stored length, so a comparison covers exactly that many characters.
std::string text(const mm_string& s)
{
    return std::string(s.c_str(), s.length);
}

// A tile being edited: a real physics scene, a panel without a column, an empty history.
class tile_editor_objects : public testing::Test
{
protected:
    // The scene holds just the addresses of the fixture's members, which own the objects. An
    // operation finds its tile, history and panel through these pointers, so they must be set
    // before the first call.
    void SetUp() override
    {
        scene.definition = &tile;
        scene.files = &files;
        scene.deferred = &deferred;
        scene.physics = &physics;
        scene.ladders = &ladders;
        scene.history = &history;
        scene.properties = &properties;
    }
    void TearDown() override
    {
        // Panel rows point straight at fields of the tile, as panel_shows_tile_rows relies on, so
        // the rows are dropped before the tile gives up its resources. The release needs the
        // deferred queue, the physics scene and the ladder registry, which are all still alive
        // here.
        properties.clear();
        tile.release_world_resources(&deferred, &physics, &ladders);
    }

    // The panel shows the tile's own rows (one of them edits the sea-floor height).
    bool panel_shows_tile_rows()
    {
        // The tile's panel is recognised by address, not by label: one f32 row must edit this very
        // tile's sea_floor_height. Rows of another type fail the cast and are passed over, and an
        // empty panel gives false.
        for (c_properties_element* row : properties.rows)
            if (auto* f = dynamic_cast<c_properties_element_f32*>(row); f != nullptr && f->value == &tile.sea_floor_height)
                return true;
        return false;
    }
    c_scene_object* find(const char* id) { return tile.find_object_by_name(mm_string(id)); }

    // Members are destroyed in reverse order of declaration, so the scene and the tile go before
    // the ladders, physics scene and file system they were used with. Keep the tile below those
    // when adding members.
    test_data_folder folder;
    mm_file_system files;
    world_scene physics;
    c_resource_manager_deferred deferred;
    c_ladder_registry ladders;
    c_edit_history history;
    c_properties_element_container properties;
    c_scene_tile_definition tile;
    tile_editor_scene scene;
};

TEST_F(tile_editor_objects, an_added_light_is_removed_by_undo_and_made_again_by_redo_once)
{
    c_scene_object_light_omni* omni = tile.add_light_omni({3.0, 4.0, 5.0});
    const uint32_t numeric_id = omni->numeric_id;
    tile_editor_record_added(scene, *omni);
    // One add gives two entries, the step and its twin.
    ASSERT_EQ(history.entries.size(), 2u);

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(tile.lights_omni.size(), 0u);
    ASSERT_TRUE(history.redo());
    ASSERT_EQ(tile.lights_omni.size(), 1u);
    c_scene_object_light_omni* again = tile.lights_omni.get(0);
    EXPECT_EQ(text(again->id), "omni0");
    EXPECT_EQ(again->numeric_id, numeric_id);
    EXPECT_EQ(again->get_position().z, 5.0);
    // The history holds a single undone step, so a second redo must report false and must not add
    // another light.
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(tile.lights_omni.size(), 1u);

    // A new step after two undos drops both undone steps and their twins.
    tile_editor_record_added(scene, *tile.add_light_spot({}));
    // At this point the history holds three entries: the omni step, the spot step and the spot's
    // twin, the omni's twin having been dropped by the spot's push. Two undos step back over both
    // adds, so the fire's push discards all three and leaves its own pair, a size of 2.
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    tile_editor_record_added(scene, *tile.add_fire({}));
    EXPECT_EQ(history.entries.size(), 2u);
    EXPECT_FALSE(history.redo());
}

TEST_F(tile_editor_objects, redoing_an_add_makes_each_kind_again_with_the_fields_its_create_takes)
{
    // The fields are changed after the object is created and before it is recorded, so the checks
    // show that the record takes the values as they stand at recording time and not those of the
    // creation.
    c_scene_object_tile_zone* zone = tile.add_mission_zone(mm_mat4_f64{});
    zone->size = {2.0f, 3.0f, 4.0f};
    zone->outer_scale = {1.5f, 1.5f, 1.5f};
    zone->outer_offset = {0.0f, 1.0f, 0.0f};
    zone->audio_reverb_gain = 0.5f;
    zone->zone_type = c_scene_object_tile_zone::zone_type_heater;
    c_scene_object_fire* fire = tile.add_fire({1.0, 0.0, 0.0});
    fire->size = 3.0f;
    c_scene_object_ladder* ladder = tile.add_ladder(ladders, {2.0, 0.0, 0.0}, 6.0f);
    c_scene_object_interactable* use = tile.add_interactable(mm_mat4_f64{});
    use->size = {1.0f, 2.0f, 0.5f};
    c_scene_object_screen* screen = tile.add_screen({3.0, 0.0, 0.0});
    screen->width = 2.5f;
    screen->resolution_x = 64;
    c_scene_object_dynamic_marker* marker = tile.add_dynamic_marker({4.0, 0.0, 0.0}, 7);
    c_scene_object_tile_marker* spawn = tile.add_tile_marker({5.0, 0.0, 0.0}, 6);
    c_scene_object_train_track* track = tile.add_train_track(mm_mat4_f64{});
    // A link is not among the things a remade track gets back. It is set here so that the check
    // for zero links has something to lose.
    train_track_link link;
    link.id = mm_string("train_9");
    track->links.push_back(link);

    struct remade_case
    {
        // Good only until the loop undoes this case's add, which removes the object. The check
        // receives the remade object instead.
        c_scene_object* object;
        std::function<void(c_scene_object&)> check;
    };
    const std::vector<remade_case> cases = {
        {zone,
         [](c_scene_object& o) {
             // A fatal assertion inside a lambda leaves just the lambda, so the null check
             // protects the lines below it while the loop still goes on to the next case.
             auto* z = o.as_tile_zone();
             ASSERT_NE(z, nullptr);
             EXPECT_EQ(z->size.z, 4.0f);
             EXPECT_EQ(z->outer_scale.x, 1.5f);
             EXPECT_EQ(z->outer_offset.y, 1.0f);
             EXPECT_EQ(z->audio_reverb_gain, 0.5f);
             EXPECT_EQ(z->zone_type, c_scene_object_tile_zone::zone_type_heater);
         }},
        {fire, [](c_scene_object& o) { EXPECT_EQ(o.as_fire()->size, 3.0f); }},
        {ladder,
         [](c_scene_object& o) {
             EXPECT_EQ(o.as_ladder()->height, 6.0f);
             // The height could be right on a ladder that was never given a record, so the pointer
             // is checked separately.
             EXPECT_NE(o.as_ladder()->ladder_record, nullptr);
         }},
        {use, [](c_scene_object& o) { EXPECT_EQ(o.as_interactable()->size.y, 2.0f); }},
        {screen,
         [](c_scene_object& o) {
             EXPECT_EQ(o.as_screen()->width, 2.5f);
             EXPECT_EQ(o.as_screen()->resolution_x, 64u);
         }},
        {marker, [](c_scene_object& o) { EXPECT_EQ(o.as_dynamic_marker()->item_type, 7); }},
        {spawn, [](c_scene_object& o) { EXPECT_EQ(int32_t(o.as_tile_marker()->marker_type), 6); }},
        {track, [](c_scene_object& o) { EXPECT_EQ(o.as_train_track()->links.size(), 0u); }},
    };
    for (const remade_case& c : cases)
    {
        // The id and position are copied out before the undo, because c.object must not be read
        // once its add has been undone.
        const std::string id = text(c.object->id);
        SCOPED_TRACE(id);
        const mm_vec3_f64 position = c.object->get_position();
        tile_editor_record_added(scene, *c.object);
        ASSERT_TRUE(history.undo());
        ASSERT_EQ(find(id.c_str()), nullptr);
        ASSERT_TRUE(history.redo());
        c_scene_object* again = find(id.c_str());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->get_position().x, position.x);
        c.check(*again);
    }
}

TEST_F(tile_editor_objects, undone_and_redone_moves_put_each_object_at_its_own_transforms)
{
    c_scene_object* a = tile.add_light_omni({1.0, 0.0, 0.0});
    c_scene_object* b = tile.add_light_omni({2.0, 0.0, 0.0});
    c_scene_object* c = tile.add_light_omni({3.0, 0.0, 0.0});
    // The start is recorded while the object is still at its old transform and the end after it
    // has moved, so the two calls must enclose set_position. Without that order, undo and redo
    // would have no two different transforms to switch between.
    auto move = [&](c_scene_object* object, double x) {
        tile_editor_record_move_start(scene, *object);
        object->set_position(&physics, x, 1.0, 0.0);
        tile_editor_record_move_end(scene, *object);
    };
    move(a, 10.0);
    move(b, 20.0);
    // Undo runs backwards: b returns from 20 to 2, then a from 10 to 1. The redos run forwards, a
    // first and then b. The light c is never moved or recorded, so its x of 3 and y of 0 show that
    // no step reaches a neighbour.
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(a->get_position().x, 1.0);
    EXPECT_EQ(b->get_position().x, 2.0);
    ASSERT_TRUE(history.redo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(a->get_position().x, 10.0);
    EXPECT_EQ(b->get_position().x, 20.0);
    EXPECT_EQ(c->get_position().x, 3.0);
    EXPECT_EQ(c->get_position().y, 0.0);
}

TEST_F(tile_editor_objects, undoing_an_add_removes_the_new_object_not_an_older_one_of_its_id)
{
    // Seven meshes get the ids mesh0 to mesh6. Deleting mesh3 leaves six, and the next mesh is
    // again named mesh6, so two meshes now share an id. An undo that looked its object up by id
    // alone could remove the older one.
    for (int i = 0; i < 7; ++i)
        tile.add_static_mesh(&files, &deferred, mm_string("meshes/none.mesh"), {double(i), 0.0, 0.0});
    c_scene_object* older = find("mesh6");
    tile_editor_select(scene, find("mesh3"));
    tile_editor_delete_selected(scene);
    c_scene_object_static_mesh* added = tile.add_static_mesh(&files, &deferred, mm_string("meshes/none.mesh"), {});
    ASSERT_EQ(text(added->id), "mesh6");
    tile_editor_record_added(scene, *added);

    ASSERT_TRUE(history.undo());
    // The size shows that one mesh went, but not which of the two called mesh6, so the loop
    // compares pointers. The address of the added mesh is just compared here and never followed,
    // since the undo has removed that mesh.
    ASSERT_EQ(tile.meshes.size(), 6u);
    bool older_stays = false;
    for (c_scene_object_static_mesh* mesh : tile.meshes)
    {
        EXPECT_NE(mesh, added);
        older_stays = older_stays || mesh == older;
    }
    EXPECT_TRUE(older_stays);
}

TEST_F(tile_editor_objects, deleting_a_recorded_kind_and_undoing_brings_back_what_its_create_takes)
{
    // The values set here fall in two groups. Mass, size, radius, range and file name must return
    // after a delete and undo, while the colours, the halo flag, the spot's fov and texture, and
    // the static object's material and kinematic flag must fall back to the defaults of a newly
    // made object. The checks pin both groups.
    c_scene_object_physics_dynamic* box = tile.add_physics_dynamic(&physics, {1.0, 2.0, 3.0});
    box->mass = 40.0f;
    box->size = {1.0f, 2.0f, 3.0f};
    c_scene_object_light_omni* omni = tile.add_light_omni({4.0, 0.0, 0.0});
    omni->radius = 7.0f;
    omni->color = {0.1f, 0.2f, 0.3f};
    // A second light supplies the default, and its opposite is stored, so the flag is sure to
    // differ from a fresh light's whatever that default is. The second light stays in the tile and
    // serves below as fresh_omni.
    omni->is_render_halo = !tile.add_light_omni({})->is_render_halo;
    c_scene_object_light_spot* spot = tile.add_light_spot({5.0, 0.0, 0.0});
    spot->range = 9.0f;
    spot->fov = 0.3f;
    spot->texture = mm_string("graphics/ies/other.txtr");
    c_scene_object_physics_static* rock =
        tile.add_physics_object(&physics, &files, mm_string("collision/none.phys"), {6.0, 0.0, 0.0});
    rock->physics_material_type = 3;
    rock->is_kinematic = true;
    // This light is never deleted in the loop, so the reference stays good even if its index
    // changes when omni0 goes and comes back.
    const c_scene_object_light_omni& fresh_omni = *tile.lights_omni.get(1);
    c_scene_object_light_spot* fresh_spot = tile.add_light_spot({});
    const mm_vec3 spot_default_color = fresh_spot->color;

    struct deleted_case
    {
        // An id and not a pointer, because the delete and its undo replace the object.
        const char* id;
        std::function<void(c_scene_object&)> check;
    };
    const std::vector<deleted_case> cases = {
        {"physics_dynamic0",
         [&](c_scene_object& o) {
             auto* d = o.as_physics_dynamic();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->mass, 40.0f);
             EXPECT_EQ(d->size.z, 3.0f);
             ASSERT_NE(d->body, nullptr);
             // A body made by the undo may still be waiting in the event queue, so the queue is
             // applied before the scene's boxes are searched for it.
             physics.apply_queued_events();
             bool in_scene = false;
             for (mm_physics_scene_object_box* b : physics.boxes)
                 in_scene = in_scene || b == d->body;
             EXPECT_TRUE(in_scene);
         }},
        {"omni0",
         [&](c_scene_object& o) {
             auto* l = o.as_light_omni();
             ASSERT_NE(l, nullptr);
             EXPECT_EQ(l->radius, 7.0f);
             EXPECT_EQ(l->is_render_halo, fresh_omni.is_render_halo);
             // The stored red of 0.1 must not return, since colour is not among what a recreated
             // light takes.
             EXPECT_NE(l->color.x, 0.1f);
         }},
        {"spot0",
         [&](c_scene_object& o) {
             auto* l = o.as_light_spot();
             ASSERT_NE(l, nullptr);
             EXPECT_EQ(l->range, 9.0f);
             EXPECT_EQ(l->fov, fresh_spot->fov);
             EXPECT_EQ(text(l->texture), text(fresh_spot->texture));
             EXPECT_EQ(l->color.y, spot_default_color.y);
         }},
        {"physics_static0",
         [&](c_scene_object& o) {
             auto* s = o.as_physics_static();
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(text(s->file_name), "collision/none.phys");
             EXPECT_EQ(s->physics_material_type, 0u);
             EXPECT_FALSE(s->is_kinematic);
         }},
    };
    for (const deleted_case& c : cases)
    {
        SCOPED_TRACE(c.id);
        c_scene_object* object = find(c.id);
        ASSERT_NE(object, nullptr);
        // Remembered because the undo has to give back the old number and not draw a new one.
        // Anything that refers to the object by number would otherwise lose it.
        const uint32_t numeric_id = object->numeric_id;
        const mm_vec3_f64 position = object->get_position();
        tile_editor_select(scene, object);
        tile_editor_delete_selected(scene);
        EXPECT_EQ(find(c.id), nullptr);
        EXPECT_EQ(scene.selected_object, nullptr);
        // With the deleted object no longer selected, the panel has to fall back to the tile's
        // rows and keep none that point into the removed object.
        EXPECT_TRUE(panel_shows_tile_rows());

        ASSERT_TRUE(history.undo());
        // The old id must come back too. While omni0 is gone another omni light is still in the
        // tile, so an id made from the count would be omni1 and this lookup would fail.
        c_scene_object* back = find(c.id);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->numeric_id, numeric_id);
        EXPECT_EQ(back->get_position().x, position.x);
        EXPECT_EQ(back->get_position().y, position.y);
        c.check(*back);

        // Redone, the delete takes the object away again, and undone once more brings it back.
        ASSERT_TRUE(history.redo());
        EXPECT_EQ(find(c.id), nullptr);
        ASSERT_TRUE(history.undo());
        ASSERT_NE(find(c.id), nullptr);
        EXPECT_EQ(find(c.id)->numeric_id, numeric_id);
    }
}

TEST_F(tile_editor_objects, deleting_an_unrecorded_kind_cannot_be_undone)
{
    // The list is built in full before the body first runs, so both objects exist when the first
    // is deleted. The casts give the list one element type, which a braced list in a range loop
    // needs.
    for (c_scene_object* object : {static_cast<c_scene_object*>(tile.add_interactable(mm_mat4_f64{})),
                                   static_cast<c_scene_object*>(tile.add_light_tube({}))})
    {
        tile_editor_select(scene, object);
        tile_editor_delete_selected(scene);
    }
    EXPECT_EQ(tile.interactables.size() + tile.lights_tube.size(), 0u);
    // The deletes work but push no entries, so undo has nothing to step back to and returns false.
    EXPECT_EQ(history.entries.size(), 0u);
    EXPECT_FALSE(history.undo());
}

TEST_F(tile_editor_objects, redoing_a_tube_lights_add_gives_back_its_turn)
{
    c_scene_object_light_tube* tube = tile.add_light_tube({1.0, 2.0, 3.0});
    mm_mat3 turn;
    // Entries 0, 1, 3 and 4 make a quarter turn in the plane of x and y, which recording the
    // position alone could not bring back.
    turn.m[0] = 0.0f;
    turn.m[1] = 1.0f;
    turn.m[3] = -1.0f;
    turn.m[4] = 0.0f;
    tube->set_rotation(&physics, turn);
    // Copied by value, since the undo removes the tube. The exact comparison of all 16 numbers
    // covers position as well as turn.
    const mm_mat4_f64 placed = tube->transform;
    tile_editor_record_added(scene, *tube);
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.redo());
    ASSERT_EQ(tile.lights_tube.size(), 1u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(tile.lights_tube.get(0)->transform.m[i], placed.m[i]) << i;
}

TEST_F(tile_editor_objects, removing_a_recorded_object_keeps_another_selection)
{
    c_scene_object_light_omni* kept = tile.add_light_omni({});
    c_scene_object_light_omni* added = tile.add_light_omni({});
    tile_editor_record_added(scene, *added);
    tile_editor_select(scene, kept);
    ASSERT_TRUE(history.undo());
    // Undoing an add may clear the selection just when the removed object is the selected one.
    // Here another light is selected and must stay so.
    EXPECT_EQ(scene.selected_object, kept);

    ASSERT_TRUE(history.redo());
    // The redo made a new light at index 1, so it is fetched from the tile and the pointer named
    // added is left alone.
    tile_editor_select(scene, tile.lights_omni.get(1));
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(scene.selected_object, nullptr);
    // A second container filled directly from the tile gives the expected number of rows, so equal
    // sizes show that no rows of the removed light were left behind or added to.
    c_properties_element_container tile_rows;
    tile.populate_properties(tile_rows);
    EXPECT_EQ(properties.rows.size(), tile_rows.rows.size());
    EXPECT_TRUE(panel_shows_tile_rows());
}

// The saved form of an object with its ids set aside.
std::vector<uint8_t> saved_bytes(c_scene_object& object)
{
    // The object itself is blanked, written and then given its ids back, so two objects that
    // differ in nothing but their ids yield equal bytes. For the time of the call the object has
    // no id, so nothing may look it up by name meanwhile.
    const mm_string id = object.id;
    const uint32_t numeric_id = object.numeric_id;
    object.id = mm_string();
    object.numeric_id = 0;
    mm_document document(mm_document_binary, 1);
    serialise_scene_object(document, nullptr, object);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    object.id = id;
    object.numeric_id = numeric_id;
    // The bytes are copied out because the buffer is local to this function.
    return std::vector<uint8_t>(bytes.data, bytes.data + bytes.size);
}

TEST_F(tile_editor_objects, a_duplicate_copies_every_saved_property_under_its_own_ids_and_is_selected)
{
    for (int i = 0; i < 7; ++i)
        tile.add_static_mesh(&files, &deferred, mm_string("meshes/none.mesh"), {double(i), 0.0, 0.0});
    auto* source = static_cast<c_scene_object_static_mesh*>(find("mesh4"));
    source->seasonal_flags = 5;
    // No object of this tile has this id, so the copy has to carry the parent's name over as it
    // is, without finding the parent.
    source->parent_id = mm_string("omni9");
    // Read before the duplicate is made, since making it moves last_numeric_id on.
    const uint32_t next_numeric_id = tile.last_numeric_id + 1;
    tile_editor_select(scene, source);
    tile_editor_duplicate_selected(scene);

    c_scene_object* copy = scene.selected_object;
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    // Seven meshes already hold mesh0 to mesh6, so the copy becomes mesh7.
    EXPECT_EQ(text(copy->id), "mesh7");
    EXPECT_EQ(copy->numeric_id, next_numeric_id);
    EXPECT_EQ(saved_bytes(*copy), saved_bytes(*source));
    EXPECT_EQ(copy->seasonal_flags, 5u);
    EXPECT_EQ(history.entries.size(), 0u);
}

TEST_F(tile_editor_objects, duplicates_record_only_lights_and_copy_tracks_unlinked)
{
    c_scene_object_train_track* track = tile.add_train_track(mm_mat4_f64{});
    train_track_link link;
    link.id = mm_string("train_9");
    track->links.push_back(link);
    tile_editor_select(scene, track);
    tile_editor_duplicate_selected(scene);
    ASSERT_EQ(tile.train_tracks.size(), 2u);
    // Index 1 is the copy. It must not share the source's link to train_9.
    EXPECT_EQ(tile.train_tracks.get(1)->links.size(), 0u);

    tile_editor_select(scene, tile.add_perch(mm_mat4_f64{}));
    tile_editor_duplicate_selected(scene);
    EXPECT_EQ(tile.perches.size(), 2u);
    EXPECT_EQ(history.entries.size(), 0u);

    c_scene_object_screen* screen = tile.add_screen({});
    tile_editor_select(scene, screen);
    tile_editor_duplicate_selected(scene);
    // A screen is not duplicated at all: the count stays at one and the source stays selected.
    EXPECT_EQ(tile.screens.size(), 1u);
    EXPECT_EQ(scene.selected_object, screen);

    tile_editor_select(scene, tile.add_light_omni({}));
    tile_editor_duplicate_selected(scene);
    ASSERT_EQ(tile.lights_omni.size(), 2u);
    // The history was still empty after the track, the perch and the screen, so these two entries
    // are the light's step and its twin.
    EXPECT_EQ(history.entries.size(), 2u);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(tile.lights_omni.size(), 1u);
}

TEST_F(tile_editor_objects, four_quarter_turns_of_the_tile_bring_every_object_back)
{
    tile.add_light_omni({10.0, 1.0, -20.0});
    tile.add_physics_dynamic(&physics, {-3.0, 2.0, 7.5});
    tile.add_interactable(mm_mat4_f64{});
    c_scene_object_light_tube* tube = tile.add_light_tube({100.0, 0.0, 250.0});
    tile.add_static_mesh(&files, &deferred, mm_string("meshes/none.mesh"), {-40.0, 3.0, 8.0});
    // Transforms are stored by value, since the turns change the objects in place.
    std::vector<std::pair<c_scene_object*, mm_mat4_f64>> before;
    for (c_scene_object* o : {static_cast<c_scene_object*>(tile.meshes.get(0)),
                              static_cast<c_scene_object*>(tile.lights_omni.get(0)),
                              static_cast<c_scene_object*>(tile.physics_dynamics.get(0)),
                              static_cast<c_scene_object*>(tile.interactables.get(0)),
                              static_cast<c_scene_object*>(tube)})
        before.emplace_back(o, o->transform);
    // A quarter turn about y, column-major.
    const float quarter[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    // In column-major order this matrix gives x' = z and z' = -x. The tube at (100, 0, 250)
    // therefore goes to (250, 0, -100), which the next two checks read from elements 12 and 14.
    tile_editor_transform_all_objects(scene, quarter);
    EXPECT_NEAR(tube->transform.m[12], 250.0, 1e-9);
    EXPECT_NEAR(tube->transform.m[14], -100.0, 1e-9);
    // Three more turns complete the circle: the tube's x and z go from (250, -100) to (-100,
    // -250), then (-250, 100), then back to (100, 250).
    for (int i = 0; i < 3; ++i)
        tile_editor_transform_all_objects(scene, quarter);
    for (const auto& [object, transform] : before)
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(object->transform.m[i], transform.m[i], 1e-9) << text(object->id) << " " << i;
    EXPECT_EQ(history.entries.size(), 0u);
}

// Writes nothing of its own.
class silent_object : public c_scene_object
{
public:
    // Counts calls made with a document that is not writing, so a value of 0 shows that no read
    // reached the object.
    int reads = 0;
    void serialise(mm_document& document, mm_xml_node* node) override
    {
        (void)node;
        if (!document.writing)
            ++reads;
    }
};

TEST_F(tile_editor_objects, an_object_in_xml_gets_an_unnamed_element_only_when_it_writes_something)
{
    mm_document written(mm_document_xml, 1);
    silent_object silent;
    serialise_scene_object(written, written.xml_archive(), silent);
    mm_string xml;
    written.to_string(xml, false);
    // An element without a name or content would show up as one of these two tags, so neither may
    // appear when the object writes nothing.
    EXPECT_EQ(text(xml).find("<>"), std::string::npos) << text(xml);
    EXPECT_EQ(text(xml).find("</>"), std::string::npos) << text(xml);
    c_scene_object_light_omni* omni = tile.add_light_omni({1.0, 2.0, 3.0});
    omni->radius = 12.0f;
    serialise_scene_object(written, written.xml_archive(), *omni);
    xml = mm_string();
    written.to_string(xml, false);
    // The element's name is empty, so its tag opens with the bracket, a space and then the first
    // attribute.
    EXPECT_NE(text(xml).find("< id=\"omni0\" radius=\"12\""), std::string::npos) << text(xml);

    // This archive holds no element to read, so the object's serialise must not be reached.
    mm_document none(mm_document_xml, 0);
    serialise_scene_object(none, none.xml_archive(), silent);
    EXPECT_EQ(silent.reads, 0);
}

// Adds a scripted file chooser that answers each pick with a path set by the test. It is
// registered globally, so it has to be unregistered before the fixture that owns it is destroyed.
class tile_editor_pickers : public tile_editor_objects
{
protected:
    void SetUp() override
    {
        tile_editor_objects::SetUp();
        file_chooser_register(&chooser);
    }
    void TearDown() override
    {
        file_chooser_register(nullptr);
        tile_editor_objects::TearDown();
    }
    scripted_chooser chooser;
    mm_vec3_f64 placement{5.0, 6.0, 7.0};
};

TEST_F(tile_editor_pickers, a_picked_mesh_below_rom_is_added_at_the_placement_recorded_and_selected)
{
    // The part after the rom folder becomes the file name, with forward slashes: this path yields
    // meshes/unit_cube.mesh.
    chooser.answer = "C:\\game\\rom\\meshes\\unit_cube.mesh";
    ASSERT_TRUE(tile_editor_pick_mesh(scene, &placement));
    EXPECT_EQ(chooser.opened, (std::vector<std::string>{"rom *.mesh"}));
    ASSERT_EQ(tile.meshes.size(), 1u);
    c_scene_object_static_mesh* mesh = tile.meshes.get(0);
    EXPECT_EQ(text(mesh->file_name), "meshes/unit_cube.mesh");
    EXPECT_EQ(mesh->get_position().z, 7.0);
    EXPECT_EQ(scene.selected_object, mesh);
    EXPECT_EQ(history.entries.size(), 2u);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(tile.meshes.size(), 0u);
}

TEST_F(tile_editor_pickers, a_pick_with_another_extension_or_outside_rom_adds_nothing)
{
    // These paths break different rules: the extension must match in case, a folder that merely
    // begins with rom does not count, a mesh pick refuses .phys, and a bare file name has no rom
    // folder above it.
    for (const char* path : {"/game/rom/meshes/unit_cube.MESH", "/game/romance/unit_cube.mesh",
                             "/game/rom/meshes/unit_cube.phys", "unit_cube.mesh"})
    {
        chooser.answer = path;
        tile_editor_pick_mesh(scene, &placement);
    }
    EXPECT_FALSE(tile_editor_add_mesh_file(scene, mm_string("/game/rom/a.MESH"), placement));
    EXPECT_FALSE(tile_editor_add_physics_file(scene, mm_string("/game/rom/a.mesh"), true, placement));
    EXPECT_EQ(tile.meshes.size() + tile.physics_meshes.size(), 0u);
    EXPECT_EQ(history.entries.size(), 0u);
    EXPECT_EQ(scene.selected_object, nullptr);
    // A refused pick must not stay pending, or a later step could still act on it.
    EXPECT_EQ(scene.pending_pick, 0);
    file_chooser_register(nullptr);
    EXPECT_FALSE(tile_editor_pick_mesh(scene, &placement));
}

TEST_F(tile_editor_pickers, a_picked_physics_file_makes_the_kind_its_flag_names)
{
    chooser.answer = "/data/rom/collision/ramp.phys";
    // The last argument chooses the list: true adds to physics_meshes, false to physics_objects.
    // Both picks get the same file, so the flag alone makes the difference.
    ASSERT_TRUE(tile_editor_pick_physics(scene, &placement, true));
    ASSERT_TRUE(tile_editor_pick_physics(scene, &placement, false));
    EXPECT_EQ(chooser.opened.back(), "rom *.phys");
    ASSERT_EQ(tile.physics_meshes.size(), 1u);
    ASSERT_EQ(tile.physics_objects.size(), 1u);
    EXPECT_EQ(text(tile.physics_meshes.get(0)->id), "physics_mesh0");
    EXPECT_EQ(text(tile.physics_objects.get(0)->file_name), "collision/ramp.phys");
    EXPECT_EQ(scene.selected_object, tile.physics_objects.get(0));
    // The second pick's push dropped the first one's twin.
    EXPECT_EQ(history.entries.size(), 3u);
}

} // namespace
