/*
 * Lets contact probes press, hold and release vehicle buttons, on the server only. Each tick drops
 * contacts that nobody else holds, then lets go of buttons out of reach, then acts on contacts
 * whose pressed state changed, using a ray search for the touched block. The results leave as
 * network requests; the block itself is not changed here. bound_component carries a hold from one
 * tick to the next, and pressed_previous keeps a change from acting twice.
 */
#include "game/session/vehicles/button_contact_tick.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/vehicle_block_requests.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"
#include "game/vehicle/world/c_button_contact.h"
#include "game/world/scene/c_scene.h"

#include <cmath>
#include <set>

namespace
{

// A probe holds its button while the button's voxel centre lies within this (m²) of the
// probe's start, and touches blocks nearer than the second.
constexpr double contact_hold_reach = 0.6625;
// Both reaches are squared: 0.5625 is 0.75 m to the touched spot, while the hold reach is about
// 0.81 m to the voxel's centre.
constexpr float contact_touch_reach = 0.5625;
// The largest finite float, so the first real distance beats it.
constexpr float contact_none = 3.4028235e38f;
// Kinds that a probe holds without pressing: a torque block of type 3, water blocks of
// types 21 and 22.
constexpr int32_t contact_silent_torque = 3;
constexpr int32_t contact_silent_water_a = 21;
constexpr int32_t contact_silent_water_b = 22;

// Voxel positions repeat between bodies and vehicles, so all three must match before a block
// counts as the probe's own. Without this the probe could press the part it sits on.
bool contact_is_own_part(const c_button_contact& contact, const c_scene_vehicle_component_base& block,
                         uint32_t vehicle_id)
{
    return vehicle_id == contact.source_vehicle_id && block.body_id == contact.source_body_id &&
           block.voxel_position.x == contact.source_voxel.x && block.voxel_position.y == contact.source_voxel.y &&
           block.voxel_position.z == contact.source_voxel.z;
}

// A block without a definition presses normally. Only the press asks this; the release paths do
// not.
bool contact_presses_silently(c_scene_vehicle_component_base& block)
{
    if (block.definition == nullptr)
        return false;
    if (block.as_torque() != nullptr)
        return block.definition->torque_component_type == contact_silent_torque;
    if (block.as_water() != nullptr)
        return block.definition->water_component_type == contact_silent_water_a ||
               block.definition->water_component_type == contact_silent_water_b;
    return false;
}


} // namespace

// Searches in two passes that share one nearest distance: the voxels of spawned vehicles, then the
// moving parts known to the physics scene. Returns null when nothing is touched. world_point and
// the contact's contact_point are written only when a candidate takes the lead, so after a null
// result they still hold their earlier values.
c_scene_vehicle_component_base* find_contact_component(c_game_state_logic& logic, c_button_contact& contact,
                                                       mm_vec3_f64& world_point)
{
    c_scene& world = *logic.scene;
    float best = contact_none;
    c_scene_vehicle_component_base* found = nullptr;
    mm_ray ray;
    math_ray_from_segment(ray, contact.segment);

    // The first eligible hit on a block decides for it; later hits on the same block are skipped.
    // The insert stands last in the condition below so that only blocks passing the other tests
    // are recorded.
    std::set<const c_scene_vehicle_component_base*> seen;
    for (c_vehicle_local_container_entry* entry : world.vehicles.entries)
    {
        if (entry == nullptr || !entry->is_spawned())
            continue;
        mm_queue<vehicle_raycast_hit> hits;
        entry->group->raycast(contact.segment, hits, 0);
        for (const vehicle_raycast_hit& hit : hits)
        {
            c_scene_vehicle_component_base* block = hit.component;
            if (block == nullptr || block->body == nullptr || block->body->physics_object == nullptr ||
                contact_is_own_part(contact, *block, entry->vehicle_id) || !seen.insert(block).second)
                continue;
            const vehicle_hit_pick pick = vehicle_hit_examine(hit, ray, false);
            if (!pick.accepted)
                continue;
            // hit.distance is a square in voxel units, and 0.0625 is 0.25 squared, which makes it
            // m². A hit 2 voxels away gives 4, then 0.25 m², or 0.5 m along the ray. At 3 voxels,
            // 9 becomes exactly 0.5625 and is refused, as the test is strict.
            const float distance = hit.distance * 0.0625f;
            if (distance < best && distance < contact_touch_reach)
            {
                best = distance;
                found = block;
                const double along = std::sqrt(double(distance));
                // Without an exact point, the spot is found by walking the ray; that takes a plain
                // length, hence the square root above.
                world_point = pick.has_point ? pick.point
                                             : mm_vec3_f64{ray.origin.x + double(ray.direction.x) * along,
                                                           ray.origin.y + double(ray.direction.y) * along,
                                                           ray.origin.z + double(ray.direction.z) * along};
                // Stored in the block's own space, so it still fits when the vehicle has moved by
                // the time of the release.
                math_vec3_from_vec3_f64(contact.contact_point,
                                        math_mat4_f64_inverse_transform_point(vehicle_component_world(*block),
                                                                              world_point));
            }
            // The first accepted hit settles this vehicle, near enough or not, so blocks later in
            // its hit list are not tried.
            break;
        }
    }

    mm_queue<mm_physics_ray_hit> hits;
    world.physics.ray_cast_all(contact.segment, hits, 127, 255);
    for (const mm_physics_ray_hit& hit : hits)
    {
        const void* user = hit.object != nullptr ? hit.object->get_user_data() : nullptr;
        // This test must come before the cast: only a vehicle record's owner may be read as a
        // component.
        if (physics_owner_of(user).kind != physics_owner_vehicle)
            continue;
        auto* block = static_cast<c_scene_vehicle_component_base*>(static_cast<const physics_user_record*>(user)->owner);
        c_scene_vehicle_component_dynamic_base* dynamic = block != nullptr ? block->as_dynamic() : nullptr;
        // A moving part has to beat the best voxel hit but is not held to the touch reach: with
        // nothing found so far, one at 0.6 m² still counts.
        if (dynamic != nullptr && dynamic->pick_moving_part(ray) && hit.squared_distance < best)
        {
            best = hit.squared_distance;
            found = block;
            world_point = hit.point;
            // No local point is worked out for a moving part, so the origin replaces whatever an
            // earlier voxel hit stored.
            contact.contact_point = {0.0f, 0.0f, 0.0f};
        }
    }
    return found;
}

void button_contact_tick(c_game_state_logic& logic, mm_network_api& network)
{
    if (!network_is_server())
        return;
    c_scene& world = *logic.scene;
    mm_queue<mm_shared_data<c_button_contact>>& contacts = world.sources.button_contacts;

    // Contacts whose part let go of them; an empty handle stays for its owner to fill.
    uint32_t i = 0;
    // Erasing moves the next contact into slot i, so the index advances only when nothing was
    // removed.
    while (i < contacts.size())
    {
        const mm_shared_data<c_button_contact>& entry = contacts.get(i);
        // A count of 1 means this list has the last handle.
        if (entry.get() != nullptr && entry.get_block()->count.load(std::memory_order_acquire) == 1)
            contacts.erase(i);
        else
            ++i;
    }

    for (const mm_shared_data<c_button_contact>& entry : contacts)
    {
        c_button_contact* contact = entry.get();
        if (contact == nullptr || contact->bound_component == nullptr)
            continue;
        c_scene_vehicle_component_base& bound = *contact->bound_component;
        mm_vec3_f64 centre;
        // If the centre cannot be worked out, the button is let go as if it were out of reach.
        if (vehicle_component_voxel_centre(bound, centre))
        {
            const double dx = centre.x - contact->segment.start.x;
            const double dy = centre.y - contact->segment.start.y;
            const double dz = centre.z - contact->segment.start.z;
            // At 0.8 m the square is 0.64 and the hold goes on; at 0.82 m it is 0.6724 and the
            // button is released.
            if (dx * dx + dy * dy + dz * dz <= contact_hold_reach)
                continue;
        }
        vehicle_block_address address;
        if (vehicle_block_address_of(world, bound, address))
            push_use_vehicle_button(network, address, bound.voxel_position, false, contact->contact_point, true, bound);
        // Cleared even when no address was found and no request went out, so the contact is free
        // to bind again.
        contact->bound_component = nullptr;
    }

    for (const mm_shared_data<c_button_contact>& entry : contacts)
    {
        c_button_contact* contact = entry.get();
        // Only changes act: 0 to 1 and 1 to 0 pass, while a probe kept pressed is skipped. Buttons
        // out of reach were already let go above.
        if (contact == nullptr || contact->pressed == contact->pressed_previous)
            continue;
        mm_vec3_f64 touched;
        c_scene_vehicle_component_base* block = find_contact_component(logic, *contact, touched);
        vehicle_block_address address;
        // With no block or no address nothing is sent, yet the change is used up below; an
        // existing hold then lasts until the reach test ends it.
        if (block != nullptr && vehicle_block_address_of(world, *block, address))
        {
            // Sent on a change in either direction, since pressed is not looked at for this kind.
            if (contact->contact_kind == c_button_contact::kind_repair)
                network.outgoing_requests.push_repair_vehicle(address.vehicle_id, address.body_index,
                                                              block->voxel_position, touched);
            else if (contact->contact_kind == c_button_contact::kind_press && contact->pressed == 0)
            {
                if (contact->bound_component != nullptr)
                {
                    push_use_vehicle_button(network, address, contact->bound_component->voxel_position, false,
                                        contact->contact_point, false, *contact->bound_component);
                    contact->bound_component = nullptr;
                }
            }
            else if (contact->contact_kind == c_button_contact::kind_press && block->as_dynamic() != nullptr)
            {
                // The point tested is the one the search has just stored. A touch outside the
                // input area is passed on as a door flip and binds nothing.
                if (block->as_dynamic()->accepts_input_at(contact->contact_point))
                {
                    // Bound before the silent test, so blocks that get no press request are still
                    // held and tracked.
                    contact->bound_component = block;
                    if (!contact_presses_silently(*block))
                        push_use_vehicle_button(network, address, block->voxel_position, true, contact->contact_point,
                                            false, *block);
                }
                else
                    push_flip_manual_door(network, address, *block);
            }
        }
        // Updated whatever the outcome, so a press that met nothing is not tried again until
        // pressed changes.
        contact->pressed_previous = contact->pressed;
    }
}
