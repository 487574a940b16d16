#include "game/session/host/host_request_reach.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/network_messages.h"
#include "game/session/host/host_request_as.h"
#include "game/session/host/host_request_check_context.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/scene/c_scene.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <algorithm>
#include <limits>

namespace
{

// The vehicle, body and object fields of a bomb that name nothing.
constexpr uint32_t no_id = 0xffffffffu;
constexpr double infinity = std::numeric_limits<double>::infinity();

double squared_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

bool within_reach(const host_request_check_context& context, const mm_vec3_f64& place)
{
    return squared_distance(place, context.sender.position) <= host_request_reach * host_request_reach;
}

// Where a bomb goes: its transform is taken in the frame of the vehicle or object it names,
// and near enough for reach wherever on the vehicle. None when what it names is missing:
// the dispatch then places nothing, so nothing is lost by refusing.
std::optional<mm_vec3_f64> bomb_place(const c_scene& world, const c_client_to_server_request_place_bomb& bomb)
{
    const mm_vec3_f64& local = math_mat4_f64_translation(bomb.transform);
    if (bomb.vehicle_id != no_id && bomb.body_id != no_id)
    {
        mm_mat4_f64 vehicle;
        if (!world.vehicles.get_vehicle_transform(bomb.vehicle_id, vehicle))
            return std::nullopt;
        return math_mat4_f64_transform_point(vehicle, local);
    }
    if (bomb.object_id != no_id)
    {
        const dynamic_object_data* record = world.dynamic_objects.find(bomb.object_id);
        if (record == nullptr)
            return std::nullopt;
        return math_mat4_f64_transform_point(record->transform, local);
    }
    return local;
}

// A body that still burns here is put out only by a player near it, anywhere along it.
// Every peer that saw the body go out asks, the far ones too (those the host's own answer
// put out among them): once this copy burns no more, or it has no such body, the answer
// only brings the peers' copies to what the host holds, so it is let through from anywhere.
bool fire_within_reach(const host_request_check_context& context,
                       const c_client_to_server_request_extinguish_vehicle_body_fire& request)
{
    const c_vehicle_local_container_entry* entry = context.world.vehicles.find_entry(request.vehicle_id);
    const c_scene_vehicle_body* body =
        entry != nullptr && entry->is_spawned() ? entry->group->find_body_by_id(request.body_id) : nullptr;
    mm_aabb_f64 bounds;
    if (body == nullptr || body->fires.count() == 0 || !body->get_local_bounds(bounds))
        return true;
    const mm_vec3_f64 at = body_world_point_local(body, context.sender.position);
    const mm_vec3_f64 nearest{std::clamp(at.x, bounds.min.x, bounds.max.x), std::clamp(at.y, bounds.min.y, bounds.max.y),
                              std::clamp(at.z, bounds.min.z, bounds.max.z)};
    return squared_distance(at, nearest) <= host_request_reach * host_request_reach;
}

// Where the request itself says it acts; none for kinds that act nowhere in particular.
std::optional<mm_vec3_f64> carried_place(const host_request_check_context& context,
                                         const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_launch_flare::request_kind:
        return host_request_as<c_client_to_server_request_launch_flare>(request).position;
    case c_client_to_server_request_launch_glowstick::request_kind:
        return host_request_as<c_client_to_server_request_launch_glowstick>(request).position;
    case c_client_to_server_request_place_bomb::request_kind:
        // Out of reach when what it is fixed to is missing.
        return bomb_place(context.world, host_request_as<c_client_to_server_request_place_bomb>(request))
            .value_or(mm_vec3_f64{infinity, infinity, infinity});
    case c_client_to_server_request_spawn_grenade::request_kind:
        return host_request_as<c_client_to_server_request_spawn_grenade>(request).position;
    case c_client_to_server_request_spawn_coal::request_kind:
        return host_request_as<c_client_to_server_request_spawn_coal>(request).position;
    case c_client_to_server_request_damage_raycast::request_kind:
        return host_request_as<c_client_to_server_request_damage_raycast>(request).ray_start;
    default:
        return std::nullopt;
    }
}

} // namespace

e_host_request_rule host_request_check_reach(const host_request_check_context& context,
                                             const c_client_to_server_request& request,
                                             const std::optional<mm_vec3_f64>& target_place)
{
    if (request.kind == c_client_to_server_request_spawn_projectile::request_kind)
    {
        // The muzzle is given from the shooter's character, who must be the sender.
        const auto& projectile = host_request_as<c_client_to_server_request_spawn_projectile>(request);
        const bool own = projectile.shooter_peer_id == context.sender.peer_id;
        return own && squared_distance(projectile.muzzle_position, {}) <= host_request_reach * host_request_reach
                   ? host_request_rule_none
                   : host_request_rule_reach;
    }
    if (request.kind == c_client_to_server_request_extinguish_vehicle_body_fire::request_kind)
        return fire_within_reach(context, host_request_as<c_client_to_server_request_extinguish_vehicle_body_fire>(request))
                   ? host_request_rule_none
                   : host_request_rule_reach;
    if (target_place.has_value() && !within_reach(context, *target_place))
        return host_request_rule_reach;
    const std::optional<mm_vec3_f64> place = carried_place(context, request);
    if (place.has_value() && !within_reach(context, *place))
        return host_request_rule_reach;
    return host_request_rule_none;
}

e_host_request_rule host_request_check_reach(const host_request_check_context& context,
                                             const c_network_message_client_to_server_request_spawn_vehicle& message)
{
    // A spawn not tied to a workbench is a developer's, placed anywhere.
    if (message.edit_grid_id.empty() || within_reach(context, math_mat4_f64_translation(message.transform)))
        return host_request_rule_none;
    return host_request_rule_reach;
}
