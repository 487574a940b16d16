#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <cmath>

namespace
{

// How far from the cell centre, on x and on z, a parked vehicle still counts for its area.
constexpr double static_vehicle_reach = 500.0;

bool static_vehicle_in_cell(const c_vehicle_spawn_record& record, const mm_vec3_f64& centre)
{
    return std::fabs(record.edit_grid_position.x - centre.x) < static_vehicle_reach &&
           std::fabs(record.edit_grid_position.z - centre.z) < static_vehicle_reach;
}

// A record made for the area, or one standing at the centre of its box.
bool static_vehicle_belongs(const c_vehicle_spawn_record& record, c_scene_object_edit_grid& area)
{
    if (record.edit_grid_id.equals(area.id))
        return true;
    const mm_aabb_f64& box = area.get_bounds();
    const mm_vec3_f64& at = math_mat4_f64_translation(record.transform);
    return float(at.x) == float(box.min.x + double(area.size.x) * 0.5) &&
           float(at.y) == float(box.min.y + double(area.size.y) * 0.5) &&
           float(at.z) == float(box.min.z + double(area.size.z) * 0.5);
}

} // namespace

void c_pseudo_data_tile::apply_activation_extras(tile_cell_world& world)
{
    if (!tile)
        return;
    spawn_static_vehicles(world);
    link_fuel_points(world);
    spawn_animals(world);
}

void c_pseudo_data_tile::spawn_static_vehicles(tile_cell_world& world)
{
    if (world.vehicle_spawns == nullptr)
        return;
    c_vehicle_spawn_list& spawns = *world.vehicle_spawns;
    const mm_vec3_f64 centre = tile_cell_to_world(x, z);
    for (c_scene_object_edit_grid* area : tile->definition.edit_areas)
    {
        if (!area->is_static || area->spawned_static_vehicle_id != 0 || area->default_vehicle.empty())
            continue;
        // Records already on their way out neither count nor link: the area would be left
        // without its vehicle.
        bool found_first = false;
        for (c_vehicle_spawn_record* record : spawns.records)
        {
            if (record->despawn_pending || !static_vehicle_belongs(*record, *area) ||
                !static_vehicle_in_cell(*record, centre))
                continue;
            if (found_first && record->is_static)
                record->mark_despawn();
            found_first = true;
        }
        for (c_vehicle_spawn_record* record : spawns.records)
            if (!record->despawn_pending && record->edit_grid_id.equals(area->id) &&
                static_vehicle_in_cell(*record, centre))
            {
                area->spawned_static_vehicle_id = record->id;
                break;
            }
        if (area->spawned_static_vehicle_id != 0 || world.files == nullptr)
            continue;

        // Only a name inside "data/debris/" is opened, and only from the game's data.
        mm_string path;
        if (!area->get_vehicle_path(path))
            continue;
        c_vehicle_spawn_record* record = spawns.add_from_file(*world.files, path, mm_file_root_rom, area->transform);
        // An unreadable file leaves a record marked to go: the next activation tries again.
        if (record == nullptr || record->despawn_pending)
            continue;
        record->edit_grid_id = area->id;
        record->edit_grid_position = math_mat4_f64_translation(area->transform);
        record->on_map = false;
        record->player_created = false;
        record->is_editable = false;
        record->is_invulnerable = false;
        record->is_static = true;
        record->is_render_vehicle = !area->is_invisible_vehicle;
        area->spawned_static_vehicle_id = record->id;
    }
}
