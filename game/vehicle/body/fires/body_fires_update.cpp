/*
 * Advances a body's fires by one tick: active fires age, spread over adjoining hull surfaces, list
 * the components they damage and then fall asleep, after which the maps emit particles. Spreading
 * goes through ignite, which appends new fires to the same active list that is being stepped
 * through. A closed door restarts a fire's timer instead of letting it sleep. The damaged list is
 * filled for the caller and lasts until the next update.
 */
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/voxels/c_vehicle_voxel_entry.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"

#include <algorithm>

namespace
{

// The other part of a jointed block: the child of a parent part (definition flag 0x40),
// else the parent.
c_scene_vehicle_component_base* partner_part(c_scene_vehicle_component_base& component)
{
    // Null for a component that is not a multibody or has no definition; the chosen child or
    // parent may be null too, so callers must test the result.
    c_scene_vehicle_component_multibody* part = component.as_multibody();
    if (part == nullptr || component.definition == nullptr)
        return nullptr;
    return (component.definition->flags & 0x40u) != 0 ? static_cast<c_scene_vehicle_component_base*>(part->child)
                                                        : static_cast<c_scene_vehicle_component_base*>(part->parent);
}

bool is_closed_door(const c_vehicle_hull_model& hull, const mm_vec3_s32& voxel, uint32_t kind)
{
    for (const c_vehicle_hull_model::door_record& record : hull.door_records)
    {
        // A record without a door object does not count as closed, so it cannot hold a fire back.
        if (record.kind == kind && record.voxel.x == voxel.x && record.voxel.y == voxel.y &&
            record.voxel.z == voxel.z && record.door != nullptr && record.door->is_open == 0)
            return true;
    }
    return false;
}

// Body metres of the local point (relative to the centre of mass) in the world.
mm_vec3_f64 world_of(const mm_physics_scene_object* object, const mm_vec3& local)
{
    const mm_vec3_f64 p{local.x, local.y, local.z};
    return object != nullptr ? math_mat4_f64_transform_point(object->get_transform(), p) : p;
}

} // namespace

void c_vehicle_body_fires::update(const c_vehicle_hull_model& hull, const voxel_map_type& voxel_map,
                                  const mm_physics_scene_object* physics_object, const mm_vec3& center_of_mass,
                                  fire_ignition_request_list* ignitions, c_vehicle_world_particles* particles,
                                  c_client_to_server_request_queue* requests, uint32_t vehicle_id,
                                  uint32_t body_unique_id)
{
    // The body damages what the fire reached this tick, after this update.
    damaged.clear();
    const int32_t n = int32_t(count());
    // Reports the moment the last fire is gone, once: the next update has previous_count at 0 as
    // well, so the test fails. The total is taken before spreading, so fires put out between
    // updates are noticed here.
    if (n < previous_count && n == 0 && requests != nullptr)
    {
        auto* request = new c_client_to_server_request_extinguish_vehicle_body_fire();
        request->vehicle_id = vehicle_id;
        request->body_id = body_unique_id;
        requests->push(request);
    }

    const voxel_face_kind_table& table = voxel_face_kind_table_get();
    const bool vehicle_damage = game_settings_get_difficulty_settings().vehicle_damage;
    // Fires lit while spreading join the list behind this tick's ones and start ageing
    // next tick.
    const uint32_t due = active.size();
    uint32_t spread = 0;
    bool any_done = false;
    for (uint32_t i = 0; i < due; ++i)
    {
        c_vehicle_fire* fire = active.get(i);
        // The timer stops one past spread_ticks. With spread_ticks at 10, a fresh fire becomes due
        // on its 11th update, and if the tick's quota is used up it waits at 11 and stays due.
        if (fire->timer <= spread_ticks)
            ++fire->timer;
        if (fire->timer <= spread_ticks || spread >= spreads_per_tick)
            continue;
        ++spread;

        const c_vehicle_fire_cell& cell = *fire->cell;
        const mm_vec3_s32 v{cell.x, cell.y, cell.z};
        bool reset = false;
        // Along an edge the candidates are tried in order, and the first one that exists as a hull
        // surface and is no door takes the fire. An open door is passed over in favour of the next
        // candidate.
        for (const voxel_face_edge& edge : table.kinds[fire->table_kind()].edges)
        {
            const uint32_t candidates = edge.neighbours.size();
            // With fewer than two candidates there is nothing besides the back side to spread to.
            if (candidates < 2)
                continue;
            // The last candidate is the back side of this surface.
            for (uint32_t c = 0; c + 1 < candidates; ++c)
            {
                const voxel_face_neighbour& next = edge.neighbours.get(c);
                if (next.kind < 0 || uint32_t(next.kind) >= voxel_face_kind_count)
                    continue;
                const uint32_t kind = uint32_t(next.kind);
                const mm_vec3_s32 w{v.x + next.offset.x, v.y + next.offset.y, v.z + next.offset.z};
                const voxel_face_mask* surface = hull.surfaces.find(w);
                if (surface == nullptr || !surface->has(kind))
                    continue;
                const voxel_face_mask* door = hull.doors.find(w);
                if (door == nullptr || !door->has(kind))
                {
                    ignite(hull, w, kind);
                    break;
                }
                // A door panel never burns; a closed one holds the fire back for a while.
                if (is_closed_door(hull, w, kind))
                {
                    // The break leaves this edge alone; the remaining edges are still tried. The
                    // fire stays active and comes due again after a full wait.
                    fire->timer = 0;
                    reset = true;
                    break;
                }
            }
        }

        const c_vehicle_voxel_entry* entry = voxel_map.find(v);
        if (c_scene_vehicle_component_base* burning = entry != nullptr ? entry->get_component() : nullptr)
        {
            // A component can be listed more than once when several fires in its voxels come due
            // in the same tick.
            damaged.push_back(burning);
            if (c_scene_vehicle_component_base* partner = partner_part(*burning))
            {
                // Both halves of a joint take damage, but the partner may belong to another body
                // with fires of its own, so it is set alight there through a request.
                damaged.push_back(partner);
                if (vehicle_damage && ignitions != nullptr && partner->body != nullptr)
                    fire_ignition_request_append(*ignitions, partner, *partner->body);
            }
        }

        if (!reset)
        {
            // The fire stays in its cell and goes on counting as burning; extinguishing a nearby
            // cell can wake it.
            fire->active = false;
            any_done = true;
        }
    }
    if (any_done)
    {
        // Burnt-out fires leave the list; they keep burning in their maps.
        mm_queue<c_vehicle_fire*> kept;
        for (c_vehicle_fire* fire : active)
        {
            if (fire->active)
                kept.push_back(fire);
        }
        active = std::move(kept);
    }

    outer.emit_particles(outer_effect, physics_object, center_of_mass, particles);
    for (uint32_t i = 0; i < compartments.count; ++i)
    {
        // A map without a matching effect slot is skipped, as the two arrays are sized separately.
        if (i < compartment_effects.count)
            compartments.at(i)->emit_particles(*compartment_effects.at(i), physics_object, center_of_mass, particles);
    }

    previous_count = n;
}

void c_vehicle_fire_map::emit_particles(mm_shared_data<c_vehicle_world_fire_effect>& effect,
                                        const mm_physics_scene_object* physics_object,
                                        const mm_vec3& center_of_mass, c_vehicle_world_particles* particles)
{
    const uint32_t cell_count = count();
    // The accumulator gains one per burning cell a tick and pays 60 times the picked size per
    // emission. From 0, 120 cells allow two picks of size 1; 30 cells allow one, leaving -30, so
    // the next tick emits nothing. The cap keeps a single gain far below the integer limit.
    particle_accumulator += int32_t(std::min<uint32_t>(cell_count, 1u << 24));
    if (effect.get() == nullptr && cell_count != 0 && particles != nullptr)
        effect = particles->create_fire_effect();
    c_vehicle_world_fire_effect* object = effect.get();
    // The accumulator drains even without an effect object, so no backlog builds up to burst out
    // later.
    while (particle_accumulator > 0 && cell_count != 0)
    {
        // The unsigned cast keeps the remainder between 0 and cell_count - 1, and the loop
        // condition rules out a division by zero.
        int32_t rank = int32_t(uint32_t(mm_rand()) % cell_count);
        mm_vec3_s32 position{};
        int32_t size = 1;
        cells.select(cells.root(), cell_octree::root_corner(), cell_octree::extent, 1u << 30, rank, position, size);

        const mm_vec3 local{float(position.x) * 0.25f - center_of_mass.x, float(position.y) * 0.25f - center_of_mass.y,
                            float(position.z) * 0.25f - center_of_mass.z};
        if (object != nullptr && object->has_particles())
        {
            // While particles are alive the centre drifts a thousandth of the way towards each
            // pick, from 0 to 0.002 for a pick at 2, so the anchor does not jump about. With none
            // alive it can move straight to the pick.
            effect_centre.x += (local.x - effect_centre.x) * 0.001f;
            effect_centre.y += (local.y - effect_centre.y) * 0.001f;
            effect_centre.z += (local.z - effect_centre.z) * 0.001f;
        }
        else
        {
            effect_centre = local;
        }
        if (object != nullptr)
        {
            mm_vec3 velocity{};
            if (physics_object != nullptr)
                velocity = physics_object->get_velocity_at_point(local);
            velocity = {velocity.x / 60.0f, velocity.y / 60.0f, velocity.z / 60.0f};
            // The scale has a floor of 1: size 3 gives 0.99 and is raised to 1, size 8 gives 2.64.
            object->emit(world_of(physics_object, local), velocity, std::max(1.0f, 0.33f * float(size)));
        }
        particle_accumulator -= 60 * size;
    }
    // The centre is kept in body space and converted on each call, so the anchor follows the
    // moving body.
    if (object != nullptr && object->has_particles())
        object->set_anchor(world_of(physics_object, effect_centre));
}
