/*
 * Carries out requests that put new things into the world: animals, creatures, AI survivors,
 * vehicles from files, grenades and coal. The switch at the end picks the case by the request's
 * kind; the record is then added to the world's dynamic objects or vehicle spawns, and helpers
 * fill in what the adding call does not take. Grenades and coal go through shared functions for
 * thrown objects, which start from the request's position and velocity. This code pushes no events
 * to peers itself; a spawned vehicle is also reported to the scripts.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/platform/mm_platform.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/records/resource_kind.h"
#include "game/app/server/server_request_objects.h"
#include "game/app/server/server_request_sends.h"
#include "game/services/items/item_types.h"
#include "game/session/host/host_request_as.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/scene/c_scene.h"

#include <numbers>

namespace
{
// A shark above this scale is a megalodon, of which one swims at a time.
constexpr float megalodon_scale = 10.0f;
// The companions a megalodon comes with, and how far from it they start.
constexpr float companion_scales[] = {0.5f, 1.0f, 1.5f};
// Applied to X and Z separately, so a companion at a corner of the square starts about 141 away.
constexpr float companion_spread = 100.0f;
// No player: the scripts read -1.
constexpr uint16_t no_peer = 0xFFFF;
// A survivor the host's AI runs.
constexpr int32_t ai_survivor_type = 1;

// Looks for a live animal of the kind; null entries and destroyed records do not count. With
// megalodon set the scale must also exceed megalodon_scale: a shark of 12 counts, one of exactly
// 10 or a companion of 1.5 does not. Without it any size counts.
bool swims(const c_scene& world, int32_t kind, bool megalodon)
{
    for (const dynamic_object_data* record : world.dynamic_objects.live_records)
        if (record != nullptr && !record->is_destroyed() && record->type == dynamic_object_type_animal &&
            record->animal_type == kind && (!megalodon || record->animal_scale > megalodon_scale))
            return true;
    return false;
}

// Sharks and whales swim level: their spawn is turned a quarter about Z.
mm_mat4_f64 level_rotation(const mm_vec3_f64& position)
{
    mm_mat4_f64 transform = math_mat4_f64_make_identity();
    math_mat4_f64_set_rotation_z(transform, std::numbers::pi / 2.0);
    // The position goes in after the rotation, so setting the rotation cannot overwrite it.
    math_mat4_f64_translation(transform) = position;
    return transform;
}

void spawn_animal(server_request_context& context, const c_client_to_server_request_debug_spawn_animal& request)
{
    c_scene& world = context.world;
    const int32_t kind = int32_t(request.animal_kind);
    const bool megalodon = kind == animal_type_shark && request.scale > megalodon_scale;
    // Tested before anything is added, so a refused megalodon brings no companions either. Sharks
    // up to and including scale 10 are not limited, and a kraken is held back only by another
    // kraken.
    if ((megalodon && swims(world, animal_type_shark, true)) ||
        (kind == animal_type_kraken && swims(world, animal_type_kraken, false)))
        return;
    const mm_vec3_f64 at = math_mat4_f64_translation(request.transform);
    if (megalodon)
        for (float scale : companion_scales)
        {
            // Each companion gets its own random offsets at the megalodon's height. Their scales
            // stay under the megalodon limit, so they do not block a later one.
            const mm_vec3_f64 near{at.x + math_random_float(-companion_spread, companion_spread), at.y,
                                   at.z + math_random_float(-companion_spread, companion_spread)};
            world.dynamic_objects.add_animal(scale, level_rotation(near), animal_type_shark);
        }
    mm_mat4_f64 transform = request.transform;
    // For these two kinds the request's rotation is dropped and only its position is used; other
    // kinds keep the whole transform.
    if (kind == animal_type_shark || kind == animal_type_whale)
        transform = level_rotation(at);
    world.dynamic_objects.add_animal(request.scale, transform, kind);
}

// The record is made first, completed field by field and launched last, so the launch works on the
// finished item, rotation and lifespan.
void spawn_coal(server_request_context& context, const c_client_to_server_request_spawn_coal& request)
{
    dynamic_object_data* record = server_make_thrown_object_record(context, dynamic_object_type_equipment,
                                                                   request.position, request.velocity);
    const float pi = std::numbers::pi_v<float>;
    mm_mat4_f64& transform = record->transform;
    // Each axis gets a random angle between -pi and pi, so pieces do not all lie the same way. The
    // position is written again afterwards, so it holds whatever the rotation call does to the
    // matrix.
    math_mat4_f64_set_euler(transform, math_random_float(-pi, pi), math_random_float(-pi, pi),
                            math_random_float(-pi, pi));
    math_mat4_f64_translation(transform) = request.position;
    // This replaces the whole item, so uses has to be set after it. Here uses carries the resource
    // kind rather than a count, and the same kind decides the lifespan.
    record->item_data = c_inventory_item(item_type_bulk_resource);
    record->item_data.uses = int32_t(request.resource_kind);
    record->lifespan = resource_kind_lifespan(request.resource_kind);
    server_launch_thrown_object(context, *record);
}
// An AI survivor of the requested look, holding the requested item in a random colour.
void debug_spawn_character(server_request_context& context,
                           const c_client_to_server_request_debug_spawn_character& request)
{
    dynamic_object_data* record = context.world.dynamic_objects.add_character(
        request.transform, ai_survivor_type, int32_t(request.outfit), request.color_seed, request.orientation.x,
        request.orientation.y);
    if (record == nullptr)
        return;
    record->visual_data.is_male = request.visual_flag;
    // Item type 0 means no item: the survivor is already in the world and stays as it is.
    if (request.item_type == 0)
        return;
    c_inventory_item item;
    item_type_make_item(request.item_type, item);
    // Comes after the item is made, so this colour is the one that stays. Hue and saturation are
    // random while value is fixed at 1: saturation 0 gives white, saturation 1 a pure hue. Alpha
    // is then set to fully opaque.
    math_color8_from_hsv(item.color, math_random_float(0.0f, 1.0f), math_random_float(0.0f, 1.0f), 1.0f);
    item.color.a = 255;
    // Whatever its type, the item goes into the outfit slot and replaces anything already there.
    record->inventory_data.slots[c_character_inventory::outfit_slot] = item;
}

// A vehicle from a file of the player's own folder, as a developer spawns one.
void debug_spawn_vehicle(server_request_context& context, const c_client_to_server_request_debug_spawn_vehicle& request)
{
    c_vehicle_spawn_record* record = context.world.vehicle_spawns.add_from_file(
        context.platform.file_system, request.file_name, c_vehicle_spawn_list::root_user, request.transform);
    // The callback needs the new record's id, so it runs only when the file gave a record;
    // otherwise the request ends here without a reply.
    if (record != nullptr && context.world.scripts != nullptr)
        context.world.scripts->dispatch_on_vehicle_spawn(record->id, no_peer,
                                                         math_mat4_f64_translation(request.transform), 0);
}
} // namespace

// True means the kind has a case here, even if nothing was spawned, as when a second megalodon is
// refused.
bool server_request_spawning(server_request_context& context, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_debug_spawn_animal::request_kind:
        spawn_animal(context, host_request_as<c_client_to_server_request_debug_spawn_animal>(request));
        return true;
    case c_client_to_server_request_spawn_creature::request_kind:
    {
        const auto& r = host_request_as<c_client_to_server_request_spawn_creature>(request);
        // Unlike animals, creatures get no one-at-a-time check here, and the requested transform
        // is passed on unchanged.
        context.world.dynamic_objects.add_creature(r.scale, r.transform, int32_t(r.creature_kind));
        return true;
    }
    case c_client_to_server_request_debug_spawn_character::request_kind:
        debug_spawn_character(context, host_request_as<c_client_to_server_request_debug_spawn_character>(request));
        return true;
    case c_client_to_server_request_debug_spawn_vehicle::request_kind:
        debug_spawn_vehicle(context, host_request_as<c_client_to_server_request_debug_spawn_vehicle>(request));
        return true;
    case c_client_to_server_request_spawn_grenade::request_kind:
    {
        const auto& r = host_request_as<c_client_to_server_request_spawn_grenade>(request);
        // A grenade needs nothing beyond its type, position and velocity, so the fill callback is
        // empty. Coal has more to set before its launch and therefore makes and launches its
        // record in separate steps.
        server_make_thrown_object(context, dynamic_object_type_grenade, r.position, r.velocity,
                                  [](dynamic_object_data&) {});
        return true;
    }
    case c_client_to_server_request_spawn_coal::request_kind:
        spawn_coal(context, host_request_as<c_client_to_server_request_spawn_coal>(request));
        return true;
    default:
        return false;
    }
}
