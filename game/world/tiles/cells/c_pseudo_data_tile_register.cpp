/*
 * Turns a tile template into the records one grid cell keeps and the entries it adds to the
 * world's registries. Registration copies the settings, sorts the markers into named points, fuel
 * points and map markers, pairs edit areas with workbench terminals, and last adds the track nodes
 * and joins them. Marker, workbench and track positions go through one cell offset, which turns
 * template coordinates into world coordinates. Display meshes come from a separate call and keep
 * their template transforms. Both methods append to the cell's queues without clearing them, so a
 * repeated call would double the entries.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/world/objects/markers/c_mineral_manager.h"
#include "game/world/rails/c_rail_network.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/volcanoes/volcano_manager.h"

#include <vector>

namespace
{

// The map-marker kind of a tile marker type; -1 for types that make no map marker.
int32_t tile_register_map_kind(int32_t marker_type)
{
    // Types 0 to 4 keep their number and the later ones are renumbered: 5 becomes 6, while 9
    // becomes 5. A stored kind must therefore not be compared with a tile marker type.
    switch (marker_type)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return marker_type;
    case 5:
        return 6;
    case 9:
        return 5;
    case 10:
        return 7;
    case 11:
        return 8;
    // The caller skips a negative kind, so a new marker type stays off the map until it has a case
    // here.
    default:
        return -1;
    }
}

// Cells lie 1000 m apart: cell (2, -1) shifts by 2000 on x and -1000 on z. Height is not shifted.
mm_mat4_f64 tile_register_cell_offset(int32_t x, int32_t z)
{
    mm_mat4_f64 offset;
    offset.m[12] = 1000.0 * x;
    offset.m[14] = 1000.0 * z;
    return offset;
}

} // namespace

void c_pseudo_data_tile::register_with_world(volcano_manager* volcanoes, dynamic_object_store* objects,
                                             c_mineral_manager* minerals, c_rail_network* rails,
                                             c_scene_tile_definition& definition, bool new_world,
                                             mm_file_system* files, c_resource_manager_deferred* resources)
{
    const mm_mat4_f64 offset = tile_register_cell_offset(x, z);
    // These copies can be read without a live tile; spawn_animals, for one, tests the cell's
    // is_island.
    is_island = definition.is_island;
    is_volcanic = definition.is_volcanic;
    sea_floor_height = definition.sea_floor_height;
    tile_type = definition.tile_type;
    is_purchasable = definition.is_purchasable;
    purchase_cost = definition.purchase_cost;

    for (c_scene_object_tile_marker* marker : definition.tile_markers)
    {
        const mm_vec3_f64 position =
            math_mat4_f64_transform_point(offset, math_mat4_f64_translation(marker->transform));
        // Labels and fluid markers become records of their own and leave the loop early, so they
        // make no map marker.
        if (marker->marker_type == c_scene_object_tile_marker::marker_type_map_label)
        {
            tile_named_point* point = named_points.emplace_back();
            point->position = position;
            point->name = marker->string_data;
            point->value = marker->icon;
            continue;
        }
        if (marker->marker_type == c_scene_object_tile_marker::marker_type_fluid)
        {
            tile_fuel_point* point = fuel_points.emplace_back();
            point->position = position;
            point->fluid_type = marker->fluid_type;
            point->fluid_is_sell = marker->fluid_is_sell;
            continue;
        }
        const int32_t kind = tile_register_map_kind(marker->marker_type);
        if (kind < 0)
            continue;
        tile_map_marker* entry = map_markers.emplace_back();
        entry->transform = math_mat4_f64_mul(offset, marker->transform);
        entry->kind = kind;
        // Only loot markers carry a value; the others store 0 whatever their loot_type holds.
        entry->value = marker->marker_type == c_scene_object_tile_marker::marker_type_loot ? marker->loot_type : 0;
        entry->label = marker->string_data;
        entry->is_in_ocean = marker->is_in_ocean;
    }

    // Only a server building a new world enters; a restored world and a client add neither objects
    // nor deposits here.
    if (new_world && network_is_server())
    {
        if (objects != nullptr)
            spawn_dynamic_markers(definition.dynamic_markers, offset, *objects);
        if (minerals != nullptr)
            for (c_scene_object_mineral_rock* rock : definition.mineral_rocks)
                minerals->add_deposit(offset, *rock);
    }

    // A new world's volcanoes, and a restored world's that its save lacks: the list keeps
    // one per cell, so only a cell's first marker counts either way.
    if (volcanoes != nullptr && files != nullptr)
        for (const c_scene_object_volcano_marker* marker : definition.volcano_markers)
            volcanoes->add_from_marker(*files, resources, x, z, *marker);

    // An area gets at most one workbench, from the first terminal that targets it; an area without
    // such a terminal gets none.
    for (c_scene_object_edit_grid* area : definition.edit_areas)
        for (c_scene_object_interactable* terminal : definition.interactables)
        {
            if (terminal->interact_type != c_scene_object_interactable::interact_type_workbench ||
                !(terminal->target_object_id == area->id))
                continue;
            tile_workbench* bench = workbenches.emplace_back();
            bench->area_transform = math_mat4_f64_mul(offset, area->transform);
            bench->terminal_transform = math_mat4_f64_mul(offset, terminal->transform);
            const mm_vec3_f64 a = math_mat4_f64_translation(bench->area_transform);
            const mm_vec3_f64 b = math_mat4_f64_translation(bench->terminal_transform);
            // The offset runs from area to terminal along the world axes. Subtracting in doubles
            // before narrowing keeps small distances exact far from the origin: 64003.5 - 64000.25
            // gives 3.25.
            bench->offset = mm_vec3{float(b.x - a.x), float(b.y - a.y), float(b.z - a.z)};
            bench->area_id = area->id;
            break;
        }

    if (rails == nullptr)
        return;
    // nodes[i] belongs to train_tracks[i]. All nodes are added before any are joined, because a
    // link may name a track later in the list.
    std::vector<uint32_t> nodes;
    for (c_scene_object_train_track* track : definition.train_tracks)
        nodes.push_back(rails->add_node(
            math_mat4_f64_transform_point(offset, math_mat4_f64_translation(track->transform))));
    // A link is resolved by finding its track's index in this template. A link to a track that is
    // not in the list joins nothing, and a track linked to itself is skipped.
    for (uint32_t i = 0; i < definition.train_tracks.size(); ++i)
        for (const train_track_link& link : definition.train_tracks.get(i)->links)
            for (uint32_t j = 0; j < definition.train_tracks.size(); ++j)
                if (definition.train_tracks.get(j) == link.track && j != i)
                    rails->connect(nodes[i], nodes[j]);
}

void c_pseudo_data_tile::build_display_meshes(c_scene_tile_definition& definition, uint32_t season_flags)
{
    for (c_scene_object_static_mesh* mesh : definition.meshes)
    {
        if (!mesh->is_in_season(season_flags))
            continue;
        auto* display = new tile_display_mesh();
        display->file_name = mesh->file_name;
        display->transform = mesh->transform;
        display->is_volcanic_additive = mesh->is_volcanic_additive;
        display->additive_factor = mesh->additive_factor;
        // The queue owns the new entry from here on. Its mesh handle is still empty; only the file
        // name has been set.
        display_meshes.push_back_owned(display);
    }
}
