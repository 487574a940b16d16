/*
 * Loads, searches, numbers and empties the typed object lists of one tile. Both loaders clear
 * first, read the XML, filter by season and only then create collision, so no collision is built
 * for an object about to be dropped. On the server the simulation load also keeps a matching state
 * file's payload as raw bytes in saved_state. Work that spans the kinds goes through the list
 * walkers, and the order they use matters: it settles which duplicate a search returns and which
 * number an object gets.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/definition/c_scene_tile_definition_lists.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/world/objects/scene_object_season_filter.h"

#include <algorithm>
#include <cstring>

namespace
{

// The first object of the list that `matches`, or null.
template <class list_t, class match_t>
c_scene_object* tile_definition_first_match(list_t& list, match_t&& matches)
{
    // A linear scan, so of several matching objects the earliest in the list wins.
    for (auto* object : list)
        if (matches(*object))
            return object;
    return nullptr;
}

// Deletes `object` when the list holds that very pointer, moving the last object into its
// slot; `release` runs first on the object. False when the list does not hold it.
template <class object_t, class release_t>
bool tile_definition_swap_remove(mm_queue_owned<object_t>& list, object_t* object, release_t&& release)
{
    // Compares addresses, not ids, so an object of the right kind that belongs to another tile is
    // left untouched and its release never runs.
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list.get(i) == object)
        {
            // Must precede the erase, which deletes the object the callback works on.
            release(*object);
            // The last object now sits in slot i, so the list order has changed and a later
            // renumber_objects can give that object a different number. Returning at once means
            // the moved object needs no second look.
            list.erase_swap_last(i);
            return true;
        }
    return false;
}

// For kinds that hold nothing outside the tile, or whose destructor gives it back.
constexpr auto tile_definition_nothing_to_release = [](auto&) {};

} // namespace

c_scene_object* c_scene_tile_definition::find_object(const mm_string& object_id, int32_t unused)
{
    (void)unused;
    // Each list visited overwrites this, and the walk stops at the first non-null result. When no
    // list matches, the last one visited leaves it null.
    c_scene_object* found = nullptr;
    for_each_list_in_find_order([&](auto& list) {
        found = tile_definition_first_match(list, [&](c_scene_object& object) { return object.id == object_id; });
        return found != nullptr;
    });
    return found;
}

// Follows the same walk as renumber_objects. Zero matches no object numbered there, since
// numbering starts at 1.
c_scene_object* c_scene_tile_definition::find_object_by_id(uint32_t numeric_id)
{
    c_scene_object* found = nullptr;
    for_each_list_in_lookup_order([&](auto& list) {
        found = tile_definition_first_match(list,
                                            [&](c_scene_object& object) { return object.numeric_id == numeric_id; });
        return found != nullptr;
    });
    return found;
}

// Compares the same text id as find_object but walks the lists in lookup order. If objects in two
// different lists share an id, the two methods can therefore return different objects.
c_scene_object* c_scene_tile_definition::find_object_by_name(mm_string object_id)
{
    c_scene_object* found = nullptr;
    for_each_list_in_lookup_order([&](auto& list) {
        found = tile_definition_first_match(list, [&](c_scene_object& object) { return object.id == object_id; });
        return found != nullptr;
    });
    return found;
}

// Replaces all numbers at once, so a number kept from before the call may afterwards name another
// object. With three objects in the first list and two in the next, they get 1 to 3 and 4 to 5,
// and the next object added takes 6.
void c_scene_tile_definition::renumber_objects()
{
    last_numeric_id = 0;
    for_each_list_in_lookup_order([&](auto& list) {
        for (auto* object : list)
            object->numeric_id = take_numeric_id();
        // False keeps the walk going, so that every list is numbered.
        return false;
    });
}

// The as_ calls find the object's kind, which selects the one list to search and what must be
// released before deletion. After a true result the caller's pointer is dangling. A null object,
// or one whose kind has no branch here, gives false.
bool c_scene_tile_definition::remove_object(c_scene_object* object, c_resource_manager_deferred* resources,
                                            mm_physics_scene* physics)
{
    if (object == nullptr)
        return false;
    if (c_scene_object_static_mesh* mesh = object->as_static_mesh())
        return tile_definition_swap_remove(meshes, mesh, [&](c_scene_object_static_mesh& m) {
            // The mesh reference goes back to the resource manager while the object still exists
            // to name it; without a manager this step is skipped.
            if (resources != nullptr)
                resources->release_mesh(m.mesh);
        });
    if (c_scene_object_physics_static* body = object->as_physics_static())
        return tile_definition_swap_remove(physics_objects, body, [&](c_scene_object_physics_static& b) {
            b.remove_from_physics_scene(physics);
        });
    if (c_scene_object_physics_mesh_static* group = object->as_physics_mesh_static())
        return tile_definition_swap_remove(physics_meshes, group, [&](c_scene_object_physics_mesh_static& g) {
            g.remove_from_physics_scene(physics);
        });
    if (c_scene_object_physics_dynamic* box = object->as_physics_dynamic())
        return tile_definition_swap_remove(physics_dynamics, box, [&](c_scene_object_physics_dynamic& b) {
            // The box belongs to the scene, so only the scene can destroy it; this is skipped when
            // there is no box or no scene.
            if (b.body != nullptr && physics != nullptr)
                physics->destroy_box(b.body);
            b.body = nullptr;
        });
    if (c_scene_object_ladder* ladder = object->as_ladder())
        return tile_definition_swap_remove(ladders, ladder, [&](c_scene_object_ladder& l) {
            // The stored pointer is cast back to the box type that destroy_box takes.
            if (l.physics_box != nullptr && physics != nullptr)
                physics->destroy_box(static_cast<mm_physics_scene_object_box*>(l.physics_box));
            // The registry's record must not keep pointing at the destroyed box.
            if (l.ladder_record != nullptr && l.ladder_record->owner == l.physics_box)
                l.ladder_record->owner = nullptr;
            // Cleared last, because the owner check above compares the record against this
            // pointer.
            l.physics_box = nullptr;
        });
    // A track goes through its list's own removal, which also drops the links to it.
    if (c_scene_object_train_track* track = object->as_train_track())
        return remove_train_track(train_tracks, track);
    // Spot lights and audio nodes give their resources and sounds back as they are deleted.
    if (auto* light = object->as_light_omni())
        return tile_definition_swap_remove(lights_omni, light, tile_definition_nothing_to_release);
    if (auto* light = object->as_light_spot())
        return tile_definition_swap_remove(lights_spot, light, tile_definition_nothing_to_release);
    if (auto* light = object->as_light_tube())
        return tile_definition_swap_remove(lights_tube, light, tile_definition_nothing_to_release);
    if (auto* screen = object->as_screen())
        return tile_definition_swap_remove(screens, screen, tile_definition_nothing_to_release);
    // The tile editor's preview vehicle of an area holds render geometry.
    if (auto* area = object->as_edit_grid())
        return tile_definition_swap_remove(edit_areas, area, [&](c_scene_object_edit_grid& a) {
            // Clearing the vehicle needs the resource manager, and it has to happen before the
            // area itself is deleted.
            if (a.preview_vehicle != nullptr && resources != nullptr)
                a.preview_vehicle->clear(*resources);
        });
    if (auto* use = object->as_interactable())
        return tile_definition_swap_remove(interactables, use, tile_definition_nothing_to_release);
    if (auto* node = object->as_logic_two_pos())
        return tile_definition_swap_remove(door_logic_nodes, node, tile_definition_nothing_to_release);
    if (auto* node = object->as_logic_light())
        return tile_definition_swap_remove(light_logic_nodes, node, tile_definition_nothing_to_release);
    if (auto* node = object->as_logic_rotation())
        return tile_definition_swap_remove(rotation_logic_nodes, node, tile_definition_nothing_to_release);
    if (auto* node = object->as_logic_multi_switch())
        return tile_definition_swap_remove(hangar_door_logic_nodes, node, tile_definition_nothing_to_release);
    if (auto* node = object->as_logic_audio())
        return tile_definition_swap_remove(audio_logic_nodes, node, tile_definition_nothing_to_release);
    if (auto* marker = object->as_tile_marker())
        return tile_definition_swap_remove(tile_markers, marker, tile_definition_nothing_to_release);
    if (auto* zone = object->as_tile_zone())
        return tile_definition_swap_remove(mission_zones, zone, tile_definition_nothing_to_release);
    if (auto* marker = object->as_dynamic_marker())
        return tile_definition_swap_remove(dynamic_markers, marker, tile_definition_nothing_to_release);
    if (auto* perch = object->as_perch())
        return tile_definition_swap_remove(perches, perch, tile_definition_nothing_to_release);
    if (auto* fire = object->as_fire())
        return tile_definition_swap_remove(fires, fire, tile_definition_nothing_to_release);
    if (auto* volcano = object->as_volcano_marker())
        return tile_definition_swap_remove(volcano_markers, volcano, tile_definition_nothing_to_release);
    if (auto* rock = object->as_mineral_rock())
        return tile_definition_swap_remove(mineral_rocks, rock, tile_definition_nothing_to_release);
    return false;
}

// Both loaders start here because reading a tile file appends to the lists. As last_numeric_id is
// kept, objects added after a clear continue from the old count until renumber_objects restarts
// it.
void c_scene_tile_definition::clear()
{
    saved_state.free();
    initial_state.free();
    meshes.clear();
    physics_objects.clear();
    physics_meshes.clear();
    physics_dynamics.clear();
    lights_omni.clear();
    lights_spot.clear();
    lights_tube.clear();
    edit_areas.clear();
    screens.clear();
    interactables.clear();
    door_logic_nodes.clear();
    light_logic_nodes.clear();
    hangar_door_logic_nodes.clear();
    audio_logic_nodes.clear();
    rotation_logic_nodes.clear();
    tile_markers.clear();
    mission_zones.clear();
    dynamic_markers.clear();
    perches.clear();
    ladders.clear();
    fires.clear();
    train_tracks.clear();
    volcano_markers.clear();
    mineral_rocks.clear();
    // The rocks live in a tree instead of a list, so they are emptied from the root node down.
    seabed_rocks.clear_node(seabed_rocks.root());
    is_island = false;
    is_volcanic = false;
    tile_type = 0;
    is_purchasable = false;
    purchase_cost = 0;
    // The default is -6, not zero, and a simulated tile whose file cannot be read keeps it.
    sea_floor_height = default_sea_floor_height;
}

// One routine serves both reading and writing, which keeps the keys and their order the same in
// both directions. A list added to for_each_list is covered here and by the season filter without
// further change, but clear names its lists one by one and needs its own line.
void c_scene_tile_definition::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    for_each_list([&](const char* list_key, const char* item_key, auto& list) {
        archive.serialise_queue_with(node, list_key, item_key, list,
                                     [&](auto& object, mm_xml_node* item) { object.serialise_xml(archive, item); });
    });
    archive.serialise_bool(node, "is_island", is_island, false);
    archive.serialise_bool(node, "is_volcanic", is_volcanic, false);
    // The archive works on a signed integer while the member is unsigned, so the value goes
    // through a local and is copied back for the reading case.
    int32_t type = int32_t(tile_type);
    archive.serialise_enum(node, "tile_type", type, 0);
    tile_type = uint32_t(type);
    archive.serialise_bool(node, "is_purchasable", is_purchasable, false);
    archive.serialise_u32(node, "purchase_cost", purchase_cost, 0);
    archive.serialise_float(node, "sea_floor_height", sea_floor_height, default_sea_floor_height);
}

// Adds to whatever the lists already hold, so callers must clear first. The path is taken relative
// to the rom root. On a failed load it returns before touching the definition, leaving the cleared
// state in place.
bool c_scene_tile_definition::read_tile_file(mm_file_system& files, const mm_string& path)
{
    mm_xml_archive archive(false);
    if (!archive.load(files, mm_file_path(mm_file_root_rom, path)))
        return false;
    archive.serialise_child(&archive, "definition", *this, false);
    return true;
}

// Only the mesh statics receive the shared shapes; the physics statics always read through the
// file system alone. With a null `shapes` the mesh statics get no shared store.
void c_scene_tile_definition::create_static_physics(mm_file_system& files, mm_physics_triangle_mesh_shapes* shapes)
{
    for (c_scene_object_physics_static* object : physics_objects)
        object->create_physics(&files);
    for (c_scene_object_physics_mesh_static* object : physics_meshes)
        object->create_physics(&files, shapes);
}

bool c_scene_tile_definition::load_file(mm_file_system& files, const mm_string& path, bool filter_seasonal,
                                        uint32_t season_flags)
{
    clear();
    if (!read_tile_file(files, path))
        return false;
    // Filtering before create_static_physics saves reading collision meshes for objects that will
    // not stay.
    if (filter_seasonal)
        remove_out_of_season(season_flags);
    create_static_physics(files);
    // Runs after the filter, so links are resolved among the tracks that remain.
    resolve_train_track_links(train_tracks);
    return true;
}

// Returns nothing because each failure has a usable outcome: a bad tile file gives an empty tile,
// and a missing or mismatched state file gives an empty saved_state. The state is only stored
// here, not applied to the objects.
void c_scene_tile_definition::load_for_simulation(mm_file_system& files, const mm_string& state_path,
                                                  const mm_string& tile_path, uint32_t season_flags,
                                                  mm_physics_triangle_mesh_shapes* shapes)
{
    clear();
    // A tile file that cannot be read leaves the lists empty: the tile still simulates.
    if (!tile_path.empty())
        read_tile_file(files, tile_path);
    // Unlike in load_file, the season filter is not optional here.
    remove_out_of_season(season_flags);
    create_static_physics(files, shapes);
    // Only the host restores state; a client takes the objects' state from the host.
    if (!network_is_server())
        return;
    saved_state.free();
    mm_byte_buffer bytes;
    // A cell without a readable state file simply starts with no saved state.
    if (!user_file_read(files, state_path, bytes))
        return;
    // An empty file ends here too, since all_of is true for an empty range.
    if (std::all_of(bytes.data, bytes.data + bytes.size, [](uint8_t b) { return b == 0; }))
        return;
    // The stream reads the name first, which leaves its position at the start of the payload.
    mm_stream stream(&bytes, false);
    mm_string written_for;
    stream.serialise_string(written_for);
    // A state file of another tile, even one differing only in case, is not this tile's.
    if (stream.failed || !(written_for == tile_path) || stream.remaining == 0)
        return;
    // Only the payload is kept. If the name and its count take 22 bytes of a 1000-byte file, 978
    // bytes are copied from offset 22. The copy is needed because `bytes` is local to this call.
    saved_state.resize(stream.remaining);
    std::memcpy(saved_state.data, bytes.data + stream.used(), stream.remaining);
}

void c_scene_tile_definition::remove_out_of_season(uint32_t season_flags)
{
    // The two keys go unused here; this walker is shared with serialise, so both cover the same
    // lists.
    for_each_list([&](const char*, const char*, auto& list) { remove_entries_by_settings_flags(list, season_flags); });
}

void c_scene_tile_definition::draw_editor_view(mm_platform_api& platform, const mm_camera& camera,
                                               const c_scene_object* selected)
{
    // Every light gets the selected object, which may be null or of another kind, and omni lights
    // are not drawn here.
    for (c_scene_object_light_spot* light : lights_spot)
        light->draw_editor_gizmo(platform, camera, selected);
    for (c_scene_object_light_tube* light : lights_tube)
        light->draw_editor_gizmo(platform, camera, selected);
}
