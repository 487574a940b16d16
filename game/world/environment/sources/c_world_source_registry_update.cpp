/*
 * Advances the world's sources by one tick: fires grow, catch or die down, flash spots and drill
 * sounds run out, and fallout decays. Entries held by shared handles go once the registry's handle
 * is the last one, so an owner ends a source by letting go of it. Such entries are dropped before
 * their loops use them, which also removes null handles and lets the later code dereference
 * freely. Effects are produced only when a particle system is passed in, while the state moves on
 * without one. Removed drill rod strings are announced to remote peers by the server before they
 * leave the list.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/vehicle/body/hull/vehicle_bodies_compartment.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/sources/world_source_update_args.h"

#include <algorithm>

namespace
{
// The counter runs from 0 to 60, so the water test for fires comes up once in 61 updates.
constexpr uint32_t source_update_fire_cycle_length = 61;
constexpr uint32_t source_update_drill_cycle_length = 65;
constexpr uint32_t source_update_drill_point_last_age = 64;
// Change of magnitude per update: growing from 0.2 to 1 takes about 8000 updates.
constexpr float source_update_growth = 0.0001f;
// A fire beside a burning neighbour goes from level 0 to 1 in about 2000 updates.
constexpr float source_update_catch_rate = 0.0005f;
constexpr float source_update_small_fire = 0.2f;
// Radiation halves in roughly 6900 updates; a point of strength 1 falls below the removal limit
// after about 69000.
constexpr float source_update_fallout_decay = 0.9999f;
constexpr float source_update_fallout_gone = 0.001f;

// A count of 1 is the registry's own handle. An empty handle is reported as unheld too, so that
// callers drop it.
template <typename T>
bool source_update_held_only_here(const mm_shared_data<T>& entry)
{
    return entry.get() == nullptr || entry.get_block()->count.load(std::memory_order_acquire) == 1;
}

template <typename T>
void source_update_drop_unheld(mm_queue<mm_shared_data<T>>& list)
{
    uint32_t i = 0;
    while (i < list.size())
    {
        // After an erase another entry stands in slot i, so the index moves on only when the entry
        // is kept.
        if (source_update_held_only_here(list.get(i)))
            list.erase(i);
        else
            ++i;
    }
}

// The water height over the point: the first compartment holding it, else the sea; false
// when neither is there.
bool source_update_water_height(const world_source_update_args& args, const mm_vec3_f64& point, double& out_height)
{
    float level = 0.0f;
    // The compartment comes first, so a point inside a hull is measured against the level found
    // there and not against the sea outside.
    if (vehicle_bodies_find_compartment(args.vehicle_bodies, point, level) != nullptr)
    {
        out_height = double(level);
        return true;
    }
    if (args.ocean == nullptr)
        return false;
    out_height = args.ocean->get_surface_height(point);
    return true;
}

float source_update_flash_offset()
{
    // The mask leaves 0 to 32767, which maps to -5 to 5: 0 gives -5 and 32767 gives 5.
    return float(mm_rand() & 0x7FFF) / 32767.0f * 10.0f - 5.0f;
}
} // namespace

// The count is in updates: 3 flashes three times. The flash comes before the count is lowered, so
// even 0.5 flashes once.
void c_world_source_registry::add_flash_spot(const mm_vec3_f64& position, float count)
{
    flash_spots.push_back({position, count});
}

void c_world_source_registry::update(const world_source_update_args& args)
{
    fire_cycle = (fire_cycle + 1) % source_update_fire_cycle_length;
    drill_point_cycle = (drill_point_cycle + 1) % source_update_drill_cycle_length;
    // The flag is down for just one update in 65, the one where the cycle wraps to 0.
    refuse_sound_sources = drill_point_cycle != 0;

    source_update_drop_unheld(heat_volumes);
    source_update_drop_unheld(presence_volumes);

    uint32_t i = 0;
    while (i < fires.size())
    {
        // Tested before the dereference below, since an empty handle counts as unheld.
        if (source_update_held_only_here(fires.get(i)))
        {
            fires.erase(i);
            continue;
        }
        world_fire_source& fire = *fires.get(i).get();
        double water = 0.0;
        // The cheap cycle test stands first, so the water search runs only on its turn. The loss
        // of 0.1 far outweighs the 0.0061 a fire can gain in 61 updates, so a submerged fire
        // shrinks.
        if (fire_cycle == 0 && source_update_water_height(args, fire.position, water) && fire.position.y < water)
            fire.magnitude -= 0.1f;

        // At 0.2 or less a spreading fire needs a stronger one near it, or it fades. A fire that
        // does not spread skips this and grows at any size.
        if (fire.magnitude <= source_update_small_fire && fire.spreads != 0)
        {
            const world_fire_source* neighbour = nullptr;
            // The first match is enough; it need not be the nearest. Entries further on in the
            // list have not been pruned yet, so they may still be empty.
            for (uint32_t k = 0; k < fires.size() && neighbour == nullptr; ++k)
            {
                const world_fire_source* other = fires.get(k).get();
                // The neighbour must itself be above 0.2, so small fires cannot keep one another
                // going.
                if (other == nullptr || other == &fire || other->magnitude <= source_update_small_fire ||
                    other->spreads == 0)
                    continue;
                // The neighbour's reach shrinks with its strength: radius 4 at magnitude 0.5, plus
                // this fire's radius of 1, reaches 3.
                const double reach = double(other->radius * other->magnitude + fire.radius);
                if (math_vec3_f64_distance(other->position, fire.position) <= reach)
                    neighbour = other;
            }
            if (neighbour != nullptr)
            {
                // Until the level is full the magnitude stands still: the neighbour stops the
                // fading but does not yet feed the fire. The level is not lowered when the
                // neighbour goes.
                fire.burning_level = std::clamp(fire.burning_level + source_update_catch_rate, 0.0f, 1.0f);
                if (fire.burning_level >= 1.0f)
                {
                    fire.lit = 1;
                    fire.magnitude += source_update_growth;
                }
            }
            else
                fire.magnitude -= source_update_growth;
        }
        else
            fire.magnitude += source_update_growth;
        // The steps above may leave the range, such as 0.05 less 0.1 under water. Clamping here
        // comes before the effects and the explosion test read the value.
        fire.magnitude = std::clamp(fire.magnitude, 0.0f, 1.0f);

        if (fire.magnitude > 0.0f && fire.shows_flames != 0 && args.particles != nullptr)
            fire.fire_effect.emit(fire.position, {}, fire.magnitude, 0.1f, fire.radius, false);

        if (fire.explosive != 0 && fire.lit != 0 && fire.exploded == 0)
        {
            // The flare warns ahead of the blast: with a threshold of 0.8 it shows from 0.7, about
            // 1000 updates earlier at normal growth.
            if (fire.magnitude >= fire.explosion_threshold - 0.1f && args.particles != nullptr)
                fire.flare_effect.emit(fire.position, {}, fire.magnitude, math_color8_from_u32(0xff0a0a0au), 1, 0.6f);
            if (fire.magnitude >= fire.explosion_threshold)
            {
                // Set whether or not there is a particle system, so the fire goes off once only.
                fire.exploded = 1;
                if (args.particles != nullptr)
                    args.particles->queue_explosion(fire.position, fire.explosion_magnitude, 1.0f, 1);
            }
        }
        ++i;
    }

    i = 0;
    while (i < flash_spots.size())
    {
        world_flash_spot& spot = flash_spots.get(i);
        if (args.particles != nullptr)
        {
            const float dx = source_update_flash_offset();
            const float dy = source_update_flash_offset();
            const float dz = source_update_flash_offset();
            // Each axis has its own offset, so flashes scatter through a cube 10 wide round the
            // spot.
            const mm_vec3_f64 at{spot.position.x + double(dx), spot.position.y + double(dy),
                                 spot.position.z + double(dz)};
            args.particles->spawn_effect(particle_effect_flash, at, {}, {1.0f, 1.0f, 1.0f}, 1.0f, 1.0f,
                                         {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f);
        }
        spot.count -= 1.0f;
        if (spot.count <= 0.0f)
            flash_spots.erase(i);
        else
            ++i;
    }

    i = 0;
    while (i < fallout.size())
    {
        mm_aabb_octree_item* item = fallout.get(i);
        fallout_point* point = mm_aabb_octree<fallout_point>::payload_of(item);
        point->rad *= source_update_fallout_decay;
        if (point->rad < source_update_fallout_gone)
        {
            // The item leaves the list and the index together. `point` belongs to the item and
            // must not be used after this.
            fallout.erase(i);
            fallout_index.remove(item);
        }
        else
            ++i;
    }

    source_update_drop_unheld(radiation_sources);
    for (mm_shared_data<vehicle_world_radiation_source>& source : radiation_sources)
    {
        float level = 0.0f;
        // Looked up afresh each update, because source and vehicles may have moved; null when no
        // compartment holds the source.
        source.get()->compartment =
            vehicle_bodies_find_compartment(args.vehicle_bodies, source.get()->position, level);
    }

    i = 0;
    while (i < sound_sources.size())
    {
        vehicle_world_sound_source& point = sound_sources.get(i);
        // An age of 64 is still raised to 65, and the next update erases the entry.
        if (point.age <= source_update_drill_point_last_age)
        {
            point.age += 1;
            ++i;
        }
        else
            sound_sources.erase(i);
    }

    i = 0;
    while (i < drill_rods.size())
    {
        const std::shared_ptr<vehicle_drill_rod_string>& rod = drill_rods.get(i);
        // Empty entries are stepped over and stay in the list; only strings marked for destruction
        // go.
        if (rod == nullptr || rod->destroy == 0)
        {
            ++i;
            continue;
        }
        // Only the server announces the removal, but the string is erased below on either side.
        if (network_is_server() && args.peers != nullptr)
            for (const c_network_message_sink::peer& peer : args.peers->peers)
            {
                // Local peers are passed over, as are those without an update list or set to skip
                // events.
                if (peer.update == nullptr || peer.skip_events != 0 || peer.is_local)
                    continue;
                // Each peer's list gets an event object of its own.
                auto* event = new c_server_to_client_event_remove_drill_rod_data();
                event->value = rod->string_id;
                peer.update->push(event);
            }
        // Comes last, because `rod` refers to this very slot and its id is needed for the
        // messages.
        drill_rods.erase(i);
    }
}
