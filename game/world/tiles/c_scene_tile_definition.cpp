/*
 * Loads, saves, searches and filters the objects placed on a tile, along with the tile's settings.
 * Two templates walk the object lists: one in file order for clearing, serialising and season
 * filtering, the other in lookup order for finding and removing, where the first success ends the
 * walk. Loading clears the tile, parses the file, filters it, and only then builds physics and
 * links the tracks. A new list has to be added to both templates, or some of these operations will
 * pass over it.
 */
#include "game/world/tiles/c_scene_tile_definition.h"

#include "game/world/scene_object_season_filter.h"

// The strings are the element names of the tile file, so changing one breaks the match with files
// already written. Item names repeat, as "light" does for three lists, and only the list name
// tells those apart.
template <class fn_t>
void c_scene_tile_definition::for_each_list(fn_t&& fn)
{
    fn("meshes", "mesh", meshes);
    fn("physics_objects", "physics_object", physics_objects);
    fn("physics_meshes", "physics_mesh", physics_meshes);
    fn("physics_dynamics", "physics_object", physics_dynamics);
    fn("lights_omni", "light", lights_omni);
    fn("lights_spot", "light", lights_spot);
    fn("lights_tube", "light", lights_tube);
    fn("screens", "screen", screens);
    fn("edit_areas", "edit_area", edit_areas);
    fn("interactables", "interactable", interactables);
    fn("door_logic_nodes", "logic", door_logic_nodes);
    fn("light_logic_nodes", "logic", light_logic_nodes);
    fn("rotation_logic_nodes", "logic", rotation_logic_nodes);
    fn("hangar_door_logic_nodes", "logic", hangar_door_logic_nodes);
    fn("audio_logic_nodes", "logic", audio_logic_nodes);
    fn("tile_markers", "markers", tile_markers);
    fn("mission_zones", "zone", mission_zones);
    fn("dynamic_markers", "dynamic_marker", dynamic_markers);
    fn("ladders", "ladder", ladders);
    fn("perches", "perch", perches);
    fn("fires", "fire", fires);
    fn("train_tracks", "track", train_tracks);
    fn("volcano_markers", "volcano", volcano_markers);
    fn("mineral_rocks", "rock", mineral_rocks);
}

// The || chain stops at the first list for which fn returns true. Rotation nodes come after the
// hangar door and audio nodes here, unlike in file order, so if an audio node and a rotation node
// share an id, the audio node is found.
template <class fn_t>
bool c_scene_tile_definition::for_each_list_in_lookup_order(fn_t&& fn)
{
    return fn(meshes) || fn(physics_objects) || fn(physics_meshes) || fn(physics_dynamics) || fn(lights_omni) ||
           fn(lights_spot) || fn(lights_tube) || fn(screens) || fn(edit_areas) || fn(interactables) ||
           fn(door_logic_nodes) || fn(light_logic_nodes) || fn(hangar_door_logic_nodes) || fn(audio_logic_nodes) ||
           fn(rotation_logic_nodes) || fn(tile_markers) || fn(mission_zones) || fn(dynamic_markers) ||
           fn(ladders) || fn(perches) || fn(fires) || fn(train_tracks) || fn(volcano_markers) ||
           fn(mineral_rocks);
}

c_scene_object* c_scene_tile_definition::find_object(const mm_string& object_id, int32_t unused)
{
    (void)unused;
    c_scene_object* found = nullptr;
    // The result is ignored because found already carries the answer; returning true only ends the
    // walk. With duplicate ids the earliest object in lookup order wins.
    for_each_list_in_lookup_order([&](auto& list) {
        for (auto* object : list)
            if (object->id == object_id)
            {
                found = object;
                return true;
            }
        return false;
    });
    return found;
}

bool c_scene_tile_definition::remove_object(c_scene_object* object, c_resource_manager_deferred* resources,
                                            mm_physics_scene* physics)
{
    (void)resources;
    (void)physics;
    return for_each_list_in_lookup_order([&](auto& list) {
        // Matches by address, not by id, so another object with the same id is left alone. The
        // loop returns right after the removal and never goes on with indices that have shifted.
        for (uint32_t i = 0; i < list.size(); ++i)
            if (static_cast<c_scene_object*>(list.get(i)) == object)
            {
                list.remove_at(i);
                return true;
            }
        return false;
    });
}

void c_scene_tile_definition::populate_properties(c_properties_element_container& container)
{
    (void)container;
}

// Also prepares for a load: reading appends to the lists, so objects left from an earlier tile
// would mix with the new ones.
void c_scene_tile_definition::clear()
{
    for_each_list([](const char*, const char*, auto& list) { list.clear(); });
    is_island = false;
    is_volcanic = false;
    tile_type = 0;
    is_purchasable = false;
    purchase_cost = 0;
    sea_floor_height = default_sea_floor_height;
}

void c_scene_tile_definition::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    for_each_list([&](const char* list_key, const char* item_key, auto& list) {
        archive.serialise_queue_with(node, list_key, item_key, list,
                                     [&](auto& object, mm_xml_node* item) { object.serialise_xml(archive, item); });
    });
    // The last argument of each setting equals the value clear() gives it; keep the two in step
    // when a default changes.
    archive.serialise_bool(node, "is_island", is_island, false);
    archive.serialise_bool(node, "is_volcanic", is_volcanic, false);
    // The archive takes the enum as a signed integer by reference, so the unsigned field goes
    // through a local and is copied back. When writing, the copy back changes nothing.
    int32_t type = int32_t(tile_type);
    archive.serialise_enum(node, "tile_type", type, 0);
    tile_type = uint32_t(type);
    archive.serialise_bool(node, "is_purchasable", is_purchasable, false);
    archive.serialise_u32(node, "purchase_cost", purchase_cost, 0);
    archive.serialise_float(node, "sea_floor_height", sea_floor_height, default_sea_floor_height);
}

bool c_scene_tile_definition::load_file(mm_file_system& files, const mm_string& path, bool filter_seasonal,
                                        uint32_t season_flags)
{
    clear();
    mm_xml_archive archive(false);
    if (!archive.load(files, mm_file_path(mm_file_root_rom, path)))
        return false;
    archive.serialise_child(&archive, "definition", *this, false);
    // Filtering comes before the physics so that no collision mesh is read for an object about to
    // be dropped.
    if (filter_seasonal)
        remove_out_of_season(season_flags);
    for (c_scene_object_physics_static* object : physics_objects)
        object->create_physics(&files);
    for (c_scene_object_physics_mesh_static* object : physics_meshes)
        object->create_physics(&files);
    // Runs last, so links are resolved among the tracks that survived the season filter.
    resolve_train_track_links(train_tracks);
    return true;
}

void c_scene_tile_definition::remove_out_of_season(uint32_t season_flags)
{
    for_each_list([&](const char*, const char*, auto& list) { remove_entries_by_settings_flags(list, season_flags); });
}

void c_scene_tile_definition::draw_editor_view(mm_platform_api& platform, const mm_camera& camera,
                                               const c_scene_object* selected)
{
    for (c_scene_object_light_spot* light : lights_spot)
        light->draw_editor_gizmo(platform, camera, selected);
    for (c_scene_object_light_tube* light : lights_tube)
        light->draw_editor_gizmo(platform, camera, selected);
}
