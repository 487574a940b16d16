/*
 * Steps three kinds of block that work on the item pool behind coal_island, which may be null and
 * is checked before use. The hopper changes no count here: it publishes the total, registers one
 * intake zone and keeps that zone's matrix in step with the body. The dispenser ramps
 * dispense_rate on every peer, but throws items and lowers counts only where network_is_server
 * holds. The smelter does all its work there, counting in convert_counter until a recipe is due.
 * Rates, timers and counters advance by a fixed step per call, so calling twice in a tick doubles
 * the pace.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>

// The bulk blocks: a hopper takes loose items through a zone over its top, a dispenser
// throws single items out, a smelter converts by recipe; all weigh with their pool's fill.
// Only the host changes counts, and it announces each new count to the peers.

namespace
{

constexpr uint32_t dust_effect = 27;

// The inputs and the output are item kinds, the indexes passed to get_count and announce_count.
// One run takes input_count of the first input, a single piece of the second if there is one, and
// yields one output: steel turns 10 of kind 0 and 1 of kind 6 into 1 of kind 7.
struct recipe
{
    int32_t input;
    int32_t input_count;
    // The second input (steel's iron ingot), -1 for none.
    int32_t extra_input;
    int32_t output;
    // The counter must exceed this, so 300 lets a run start on the 301st counted update.
    uint32_t ticks;
};

// By e_mineral_converter_type.
constexpr recipe recipes[] = {
    {1, 10, -1, 6, 300},  // iron
    {2, 10, -1, 8, 300},  // aluminium
    {4, 10, -1, 3, 300},  // gold dirt
    {3, 10, -1, 9, 300},  // impure gold
    {9, 10, -1, 10, 600}, // gold
    {5, 25, -1, 11, 1800}, // uranium
    {0, 10, 6, 7, 300},   // steel
};

// A wait of 10 to 30 ticks, from the shared generator every peer draws alike.
float random_dispense_wait()
{
    // The remainder spans 0 to 32767, so both ends are reached: 0 gives 10 and 32767 gives 30.
    return float(mm_rand() % 32768) / 32767.0f * 20.0f + 10.0f;
}

// The matrix is stored column by column: r[0] to r[2] is where the block's x axis lands. With r =
// {0,0,-1, 0,1,0, 1,0,0}, the vector (1,0,0) becomes (0,0,-1).
mm_vec3 rotate_by_block(const int32_t (&r)[9], const mm_vec3& v)
{
    return {float(r[0]) * v.x + float(r[3]) * v.y + float(r[6]) * v.z,
            float(r[1]) * v.x + float(r[4]) * v.y + float(r[7]) * v.z,
            float(r[2]) * v.x + float(r[5]) * v.y + float(r[8]) * v.z};
}

// Moves k along the given direction, then back by a sixtieth of the velocity, one tick's travel at
// 60 ticks a second: a speed of 30 along x takes 0.5 off x.
mm_vec3_f64 offset_by(const mm_vec3_f64& p, const mm_vec3& along, float k, const mm_vec3& velocity)
{
    return {p.x + double(along.x * k) - double(velocity.x) / 60.0,
            p.y + double(along.y * k) - double(velocity.y) / 60.0,
            p.z + double(along.z * k) - double(velocity.z) / 60.0};
}

} // namespace

void c_scene_vehicle_component_steam::update_hopper(const vehicle_component_update_args& args,
                                                    const component_world_point& at)
{
    const int64_t total = coal_island != nullptr ? coal_island->get_total() : 0;
    // A missing pool or a zero capacity reads as empty, which avoids the division by zero. The
    // draw code places the hopper's surface from this fraction.
    fill_fraction = coal_island != nullptr && coal_island->capacity > 0
                        ? float(double(total) / double(coal_island->capacity))
                        : 0.0f;
    number_outputs[0].value = float(total);

    const bool has_sources = args.world != nullptr && args.world->sources != nullptr;
    // Runs only while the handle is empty, so the box, filter and ids below are written once, at
    // registration.
    if (intake_zone.get() == nullptr && has_sources && definition != nullptr)
    {
        // A one-voxel slab on the top face, in the body's frame.
        const mm_vec3_s32& low = definition->voxel_min;
        const mm_vec3_s32& high = definition->voxel_max;
        const mm_vec3 corner_a = rotate_by_block(
            rotation, {float(low.x) - 0.5f, float(high.y) + 0.5f, float(low.z) - 0.5f});
        const mm_vec3 corner_b = rotate_by_block(
            rotation, {float(high.x) + 0.5f, float(high.y) + 1.5f, float(high.z) + 0.5f});
        const mm_vec3 place{float(voxel_position.x) * 0.25f, float(voxel_position.y) * 0.25f,
                            float(voxel_position.z) * 0.25f};
        // Voxels are 0.25 wide. Unrotated, with high.y = 1 and voxel_position.y = 4, the slab runs
        // from 1.5 to 2.5 voxels above the block's origin, so from y = 1.375 to 1.625.
        const mm_vec3 a{corner_a.x * 0.25f + place.x, corner_a.y * 0.25f + place.y, corner_a.z * 0.25f + place.z};
        const mm_vec3 b{corner_b.x * 0.25f + place.x, corner_b.y * 0.25f + place.y, corner_b.z * 0.25f + place.z};
        intake_zone = args.world->sources->add_intake_zone();
        vehicle_world_intake_zone& zone = *intake_zone.get();
        // A rotation can swap which corner is the lower one on an axis, so the bounds are sorted
        // again.
        zone.box_min = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        zone.box_max = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        zone.item_filter = ore_filter;
        zone.owner = this;
        zone.vehicle_id = args.vehicle_id;
        zone.body_id = args.unique_id;
    }
    // The box stays in the body's frame, so only the matrix has to be refreshed as the body moves.
    if (vehicle_world_intake_zone* zone = intake_zone.get())
        zone->world_matrix = args.physics_object != nullptr ? args.physics_object->transform : mm_mat4_f64{};
    apply_weight(args, at);
}

void c_scene_vehicle_component_steam::update_dispenser(const vehicle_component_update_args& args,
                                                       const component_world_point& at)
{
    // Entry 0 is the "in" coupling, because build_couplings follows the order of
    // dispenser_entries; reordering that table would change what feeds this block.
    const c_vehicle_component_coupling* feed = couplings.size() > 0 ? couplings.get(0) : nullptr;
    if (feed == nullptr || feed->partner == nullptr)
        return;
    const bool fed = feed->partner->as_steam() != nullptr;
    const bool infinite = game_settings_get_game_mode_settings().infinite_fuel;

    const int32_t kind = find_smallest_stack(ore_filter);
    if (kind < 0)
        dispense_rate = 0.0f;
    else
    {
        const int32_t count = coal_island != nullptr ? coal_island->get_count(kind) : 0;
        const bool flowing = damage == 0 && switch_input.value && fed && coal_island != nullptr && count >= 1;
        // The rate moves by 0.01 per update, so it takes 100 updates from rest to full flow and as
        // many to fade out after the switch goes off.
        dispense_rate = math_clamp_or_low(dispense_rate + (flowing ? 0.01f : -0.01f), 0.0f, 1.0f);
        if (dispense_rate > 0.0f)
        {
            const mm_vec3 up = at.to_world({0.0f, 1.0f, 0.0f});
            c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
            c_vehicle_world_emitter* emitter = effect_emitter.get();
            if (particles != nullptr && (emitter == nullptr || !emitter->alive))
            {
                effect_emitter = particles->create_emitter(at.velocity, dust_effect);
                emitter = effect_emitter.get();
            }
            if (emitter != nullptr)
            {
                const mm_vec3 axes[3] = {up, at.to_world({1.0f, 0.0f, 0.0f}), at.to_world({0.0f, 0.0f, 1.0f})};
                emitter->emit(offset_by(at.position, up, 0.0625f, at.velocity), at.velocity, {0.25f, 0.0f, 0.25f},
                              0.5f * dispense_rate, 0.5f * dispense_rate, axes, 1.0f);
            }
            // With infinite fuel an item can still be thrown at a count of 0 while the rate fades
            // out.
            if (network_is_server() && (count >= 1 || infinite))
            {
                if (dispense_timer <= 0.0f)
                {
                    if (!infinite)
                    {
                        // Without infinite fuel this point needs count >= 1, and count is 0
                        // without a pool, so coal_island cannot be null here.
                        coal_island->set_count(kind, count - 1);
                        announce_count(args, kind, count - 1);
                    }
                    dispense_timer = random_dispense_wait();
                    // Gives 0.25 to 0.75, scaled by the rate: at half rate the item leaves 0.125
                    // to 0.375 faster than the block, along its up axis.
                    const float r = float(mm_rand() % 32768) / 32767.0f * 0.5f + 0.25f;
                    const float push = dispense_rate * r;
                    const mm_vec3 velocity{at.velocity.x + up.x * push, at.velocity.y + up.y * push,
                                           at.velocity.z + up.z * push};
                    if (args.requests != nullptr)
                        args.requests->push_spawn_coal(offset_by(at.position, up, 0.1875f, at.velocity), velocity,
                                                       uint32_t(kind));
                }
                else
                    dispense_timer -= dispense_rate;
            }
        }
    }
    // Starting at 0.02 rather than 0.01 keeps the sound off for the first step of the ramp.
    drive_sound(args, 0, dispense_rate > 0.015f, at, dispense_rate, 1.0f, false);
}

void c_scene_vehicle_component_steam::update_smelter(const vehicle_component_update_args& args,
                                                     const component_world_point& at)
{
    if (!network_is_server() || coal_island == nullptr || coal_island->get_total() < 1)
        return;
    // The counter keeps rising while input is short, so a smelter that has waited long enough
    // converts as soon as the pool holds the items.
    if (convert_counter < convert_counter_most)
        ++convert_counter;
    // A recipe outside the list converts nothing.
    if (convert_type >= 0 && convert_type < int32_t(std::size(recipes)))
    {
        const recipe& r = recipes[convert_type];
        const int32_t input = coal_island->get_count(r.input);
        // A recipe without a second input reads as having one piece, so the shared test below
        // passes.
        const int32_t extra = r.extra_input >= 0 ? coal_island->get_count(r.extra_input) : 1;
        if (convert_counter > r.ticks && input >= r.input_count && extra >= 1)
        {
            // Restarting the count at once keeps the next update from converting the same items
            // again before the announced counts are applied.
            convert_counter = 0;
            // The counts change when the peers (this one included) apply the announcements.
            announce_count(args, r.input, input - r.input_count);
            if (r.extra_input >= 0)
                announce_count(args, r.extra_input, extra - 1);
            announce_count(args, r.output, coal_island->get_count(r.output) + 1);
        }
    }
    apply_weight(args, at);
}
