/*
 * Turns a loaded addon component into something in the world and records what was made. The
 * record's transform, position and tags are filled first, because the vehicle and fire branches
 * read them back. The component type then decides whether zone data is copied, a vehicle file is
 * spawned or a dynamic object is created, and the scripts are told last, once the record is
 * complete. Vehicle components need their file name set beforehand, and the finite check repeats
 * the same transform calculation without spawning anything.
 */
#include "game/world/addons/spawn_addon_component.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_log_text.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/services/items/item_types.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/addon_vehicle_spawn.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/addons/c_spawned_addon_component.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/tiles/tile_layout_sea_floor.h"

#include <cstdio>
#include <string>

namespace
{

// The mask keeps 15 bits, so the result runs from 0 to 1 with both ends possible.
float random_fraction()
{
    return float(mm_rand() & 32767) / 32767.0f;
}

// Works out where a component goes. The local offset is applied in both modes, even when the
// component's own spawn transform is left out.
mm_mat4_f64 spawn_transform_of(const c_playlist_location_component& component, const mm_mat4_f64& placement,
                               bool compose)
{
    mm_mat4_f64 transform =
        compose ? math_mat4_f64_mul(placement, math_mat4_f64_from_mat4(component.spawn_transform)) : placement;
    const mm_vec3 offset = component.spawn_local_offset;
    // The offset goes through the whole transform, so it follows the rotation. With an unrotated
    // transform at (100, 0, 0) and an offset of (0, 2, 0), the result is (100, 2, 0).
    math_mat4_f64_translation(transform) =
        math_mat4_f64_transform_point(transform, {double(offset.x), double(offset.y), double(offset.z)});
    return transform;
}

// Characters are placed without rotation: only the position survives. The transform is a by-value
// copy, so the record keeps the full one.
dynamic_object_data* spawn_character(c_playlist_location_component& component, mm_mat4_f64 transform,
                                     dynamic_object_store& objects)
{
    // Must be read before the reset to identity below, which wipes the translation.
    const mm_vec3_f64 position = math_mat4_f64_translation(transform);
    math_mat4_f64_set_identity(transform);
    math_mat4_f64_translation(transform) = position;
    if (component.character_type != 1 && component.character_type != 2)
        component.character_type = 2;
    dynamic_object_data* record =
        objects.add_character(transform, int32_t(component.character_type),
                              int32_t(component.character_outfit_category), uint32_t(mm_rand() % 65535), 0.0f, 0.0f);
    if (component.character_special_outfit != 0)
    {
        c_inventory_item outfit;
        item_type_make_item(component.character_special_outfit, outfit);
        // Hue and saturation are drawn in separate statements, which fixes the order of the two
        // random numbers; full brightness keeps the outfit from coming out dark.
        const float hue = random_fraction();
        const float saturation = random_fraction();
        math_color8_from_hsv(outfit.color, hue, saturation, 1.0f);
        record->set_inventory_slot(10, outfit);
    }
    return record;
}

// The kinds that make a dynamic object; null for the others.
dynamic_object_data* spawn_object(c_spawned_addon_component& record, c_playlist_location_component& component,
                                  const mm_mat4_f64& transform, const addon_spawn_targets& targets)
{
    dynamic_object_store& objects = *targets.objects;
    switch (component.component_type)
    {
    case addon_component_type_object:
        return objects.add_object(transform, e_dynamic_object_type(component.dynamic_object_type));
    case addon_component_type_character:
        return spawn_character(component, transform, objects);
    case addon_component_type_flare: {
        dynamic_object_data* flare = objects.add_object(transform, dynamic_object_type_flare);
        flare->flare_state = component.is_flare_lit ? 2 : 1;
        math_color8_from_hsv(flare->flare_color, component.flare_hue, 1.0f, 1.0f);
        return flare;
    }
    case addon_component_type_fire: {
        dynamic_object_data* fire = objects.add_object(transform, dynamic_object_type_fire);
        // Fires have no size field of their own in the component; the zone radius serves as one.
        fire->fire_size = component.zone_radius;
        fire->is_fire_lit = component.is_fire_lit;
        fire->is_explosion = component.is_explosion;
        fire->explosion_ignition_point = 1.0f;
        fire->explosion_magnitude = component.explosion_magnitude;
        fire->fire_vehicle_parent_id = component.vehicle_parent_id;
        // Taken from the record, so the caller must have copied the component's parent transform
        // there already.
        fire->parent_relative_transform = record.parent_relative_transform;
        return fire;
    }
    case addon_component_type_loot: {
        dynamic_object_data* loot = objects.add_object(transform, dynamic_object_type_loot);
        loot->loot_type = int32_t(component.loot_type);
        return loot;
    }
    case addon_component_type_animal: {
        const uint32_t type = component.animal_type;
        // Types 0 and 4 share species 0 and differ only in the first argument below, 11 against 1.
        // Type 1 gives species 1, type 5 gives species 4, and every other value falls to species
        // 3.
        const int32_t species = type == 0 || type == 4 ? 0 : type == 1 ? 1 : type == 5 ? 4 : 3;
        return objects.add_animal(type == 4 ? 11.0f : 1.0f, transform, species);
    }
    case addon_component_type_creature: {
        const creature_type_info* info = creature_types_get(int32_t(component.creature_type));
        // Outside the known kinds, or without the arid content, the store makes nothing.
        if (info == nullptr)
            return nullptr;
        mm_mat4_f64 raised = transform;
        // Lifts the creature by its scaled leg height and body radius plus a small gap: legs of
        // 1.0, a radius of 0.5 and a factor of 2 give 3.06. Only this copy is raised; the record's
        // transform stays at the unraised height.
        math_mat4_f64_translation(raised).y += double((info->leg_height + info->body_radius) * info->size_factor) + 0.06;
        return objects.add_creature(1.0f, raised, int32_t(component.creature_type));
    }
    default:
        return nullptr;
    }
}

// False when the vehicle's file could not be read: the record then has no vehicle.
bool spawn_vehicle(c_spawned_addon_component& record, const c_playlist_location_component& component,
                   const mm_mat4_f64& transform, const addon_spawn_targets& targets)
{
    c_vehicle_spawn_record* vehicle =
        addon_vehicle_add_file(*targets.vehicle_spawns, *targets.files, component.vehicle_file_name,
                               int32_t(component.vehicle_file_store), transform);
    // The list marks a record whose file it could not read; the world removes it.
    if (vehicle == nullptr || vehicle->despawn_pending)
        return false;
    // Uses the record's world position, which has to be final by now, sea floor height included.
    addon_vehicle_apply_component(*vehicle, component, record.spawn_position_world);
    record.global_vehicle_id = vehicle->id;
    record.own_vehicle = vehicle;
    return true;
}

} // namespace

void spawn_addon_component(c_spawned_addon_component& record, c_playlist_location_component& component,
                           const mm_mat4_f64& placement, bool compose, const addon_spawn_targets& targets,
                           uint32_t addon_index)
{
    record.unique_id = component.id;
    record.component_type = int32_t(component.component_type);
    record.display_name = component.display_name;
    record.show_zone_on_map = component.show_zone_on_map;
    record.transform = spawn_transform_of(component, placement, compose);
    // Adds the sea floor height at the component's x and z to its y, so y acts as a height above
    // the floor. This has to happen before the position is copied into the record below.
    if (component.is_sea_floor_object && targets.tile_layout != nullptr)
        math_mat4_f64_translation(record.transform).y +=
            double(tile_layout_sea_floor_height(*targets.tile_layout, math_mat4_f64_translation(record.transform).x,
                                                math_mat4_f64_translation(record.transform).z));
    record.spawn_position_world = math_mat4_f64_translation(record.transform);
    record.parent_relative_transform = component.vehicle_parent_transform;
    record.tag_list.clear();
    // The component's name doubles as its comma-separated tags; the record keeps both the pieces
    // and the unsplit text.
    component.name.split(",", record.tag_list);
    record.tags = component.name;

    // Stays 0 for zones, vehicle buttons and components that made no object; the scripts are still
    // told of those, with id 0.
    uint32_t announced_id = 0;
    switch (component.component_type)
    {
    case addon_component_type_zone:
    case addon_component_type_cargo_zone:
        record.zone_box = component.spawn_bounds;
        record.zone_radius = component.zone_radius;
        record.zone_type = int32_t(component.zone_type);
        break;
    case addon_component_type_vehicle:
        // Leaving here skips the script call at the end, while the fields filled above stay in the
        // record.
        if (!spawn_vehicle(record, component, record.transform, targets))
            return;
        announced_id = record.global_vehicle_id;
        break;
    case addon_component_type_vehicle_button:
        record.vehicle_button_name = component.vehicle_button_name;
        break;
    default:
        if (dynamic_object_data* object = spawn_object(record, component, record.transform, targets))
        {
            object->bounds = component.spawn_bounds;
            object->is_mission = true;
            // Flares, fires and loot do not get the display name as their network name.
            if (component.component_type != addon_component_type_flare && component.component_type != addon_component_type_fire &&
                component.component_type != addon_component_type_loot)
                object->network_name = component.display_name;
            record.dynamic_object_id = object->id;
            record.spawned_object = object;
            announced_id = object->id;
        }
        break;
    }
    if (targets.scripts != nullptr)
        targets.scripts->on_spawn_addon_component(announced_id, record.display_name, component.component_type,
                                                  addon_index);
}

// Goes through the same transform function as the spawn, so both judge the same placement. The
// parent transform is tested too, since the spawn copies it into the record.
bool addon_component_spawn_is_finite(const c_playlist_location_component& component, const mm_mat4_f64& placement,
                                     bool compose, const c_playlist& playlist)
{
    if (physics_all_finite(spawn_transform_of(component, placement, compose), component.vehicle_parent_transform))
        return true;
    // The addon's name is free text, so it is escaped before it goes into the log line.
    const std::string line = "Addon \"" + log_text_escaped(playlist.name) + "\": component " +
                             std::to_string(component.id) + " would spawn at a place that is not a number; not spawned";
    log_output_write(log_level_file, line.c_str());
    return false;
}

// Has to run before the component is spawned, because the vehicle branch opens the file by the
// name and store set here. Id 12 in folder "a/b" gives "a/b/vehicle_12.xml".
void addon_component_name_vehicle_file(c_playlist_location_component& component, const c_playlist& playlist)
{
    if (component.component_type != addon_component_type_vehicle)
        return;
    // Room enough for any 32-bit id: 8 characters of prefix, at most 10 digits, 4 of extension and
    // the ending zero make 23.
    char leaf[40];
    std::snprintf(leaf, sizeof leaf, "vehicle_%u.xml", unsigned(component.id));
    component.vehicle_file_name = playlist.folder_path;
    component.vehicle_file_name.append(mm_string("/"));
    component.vehicle_file_name.append(mm_string(leaf));
    component.vehicle_file_store = uint32_t(playlist.file_store);
}
