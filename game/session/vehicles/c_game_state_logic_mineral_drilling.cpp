#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

// The host's mining: drill tips inside a rock wear its cooldown down, and each time it runs out
// a unit goes to the drill's hopper, or is thrown out of the hole as a loose chunk when the
// hopper is full.

namespace
{

// A rock's half extents in its own frame.
constexpr double rock_half_width = 3.0;
constexpr double rock_half_height = 1.0;
// At or below this the next unit comes off.
constexpr float mineral_unit_ready = 0.1f;
constexpr float mineral_unit_cooldown = 120.0f;
constexpr float mineral_wear_per_tick_limit = 10.0f;
constexpr int32_t mineral_coal = 0;
constexpr int32_t mineral_uranium = 5;
constexpr float chunk_speed_low = 3.25f;
constexpr float chunk_speed_range = 4.5f;

// Drops the records only the list still holds; empty handles stay where they are.
void drop_released_drills(mm_queue<mm_shared_data<vehicle_world_drill_segment>>& drills)
{
    uint32_t i = 0;
    while (i < drills.size())
    {
        const mm_shared_data<vehicle_world_drill_segment>& entry = drills.get(i);
        if (entry.get() != nullptr && entry.get_block()->count.load(std::memory_order_acquire) == 1)
            drills.erase(i);
        else
            ++i;
    }
}

bool tip_inside_rock(const mm_mat4_f64& rock_inverse, const mm_vec3_f64& tip)
{
    const mm_vec3_f64 local = math_mat4_f64_transform_point(rock_inverse, tip);
    return std::fabs(local.x) <= rock_half_width && std::fabs(local.y) <= rock_half_height &&
           std::fabs(local.z) <= rock_half_width;
}

float drill_speed(const vehicle_world_drill_segment& drill)
{
    c_scene_vehicle_component_steam* component = drill.owner != nullptr ? drill.owner->as_steam() : nullptr;
    return component != nullptr ? component->speed : 0.0f;
}

mm_vec3_f64 normalised(mm_vec3_f64 v)
{
    return math_vec3_f64_normalize(v);
}

// The unit the drill took: into its hopper while there is room, else thrown from the hole
// along the rock's up axis.
void deliver_unit(mm_network_api& network, const c_mineral_rock& rock, const vehicle_world_drill_segment& drill)
{
    c_scene_vehicle_component_steam* component = drill.owner != nullptr ? drill.owner->as_steam() : nullptr;
    const coal_network* hopper = component != nullptr ? component->coal_island : nullptr;
    // A drill joined to no hopper has nowhere to put the unit, as if its hopper were full.
    if (hopper != nullptr && hopper->get_total() < int64_t(hopper->capacity))
    {
        const uint32_t body_id = component->body != nullptr ? component->body->unique_id : 0;
        const float count = float(hopper->get_count(rock.type) + 1);
        for_each_joined_peer_events(network, [&](c_server_to_client_event_list& events) {
            events.push_set_vehicle_hopper_level(0, drill.vehicle_id, body_id, component->voxel_position, count,
                                                 uint32_t(rock.type));
        });
        return;
    }
    const mm_vec3_f64 axis = normalised({rock.transform.m[4], rock.transform.m[5], rock.transform.m[6]});
    mm_vec3_f64 bore;
    const mm_vec3_f64 direction = normalised(math_vec3_f64_sub(bore, drill.end, drill.start));
    const float speed = float(mm_rand()) / 32767.0f * chunk_speed_range + chunk_speed_low;
    const mm_vec3_f64 from{drill.start.x + 0.5 * direction.x, drill.start.y + 0.5 * direction.y,
                           drill.start.z + 0.5 * direction.z};
    network.outgoing_requests.push_spawn_coal(
        from, {float(axis.x) * speed, float(axis.y) * speed, float(axis.z) * speed}, uint32_t(rock.type));
}

} // namespace

void c_game_state_logic::mineral_drilling_tick(mm_network_api& network)
{
    if (!network_is_server())
        return;
    c_scene& world = *scene;
    mm_queue<mm_shared_data<vehicle_world_drill_segment>>& drills = world.sources.drill_segments;
    drop_released_drills(drills);

    const bool arid = (world.active_content & world_content_arid) != 0;
    for (uint32_t i = 0; i < world.minerals.rocks.size(); ++i)
    {
        c_mineral_rock& rock = world.minerals.rocks.get(i);
        if (rock.type != mineral_coal && rock.type != mineral_uranium && !arid)
            continue;
        const mm_mat4_f64 inverse = math_mat4_f64_inverse(rock.transform);
        for (const mm_shared_data<vehicle_world_drill_segment>& entry : drills)
        {
            vehicle_world_drill_segment* drill = entry.get();
            if (rock.count == 0)
                break;
            if (drill == nullptr || !tip_inside_rock(inverse, drill->end))
                continue;
            drill->contact = true;
            if (rock.cooldown > mineral_unit_ready)
            {
                const float speed = drill_speed(*drill);
                rock.cooldown -= std::min({std::fabs(speed), rock.cooldown, mineral_wear_per_tick_limit});
                continue;
            }
            --rock.count;
            rock.cooldown = mineral_unit_cooldown;
            for_each_joined_peer_update(network, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
                events.push_sync_mineral_deposit(uint16_t(i), rock.count);
            });
            deliver_unit(network, rock, *drill);
        }
    }
}
