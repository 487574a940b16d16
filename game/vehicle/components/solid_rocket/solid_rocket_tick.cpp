// One tick of a rocket section: the main nozzle's burn with its sound, light, particles
// and exhaust link; then on every section the leak, the fins and the weight of the fuel.

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec3_f64_offset.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/keep_world_emitter.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

constexpr float burn_scale = 400.0f;
constexpr float thrust_per_unit = 60.0f;
constexpr float thrust_maximum = 1000.0f;
constexpr double leak_per_cell = 100.0;
constexpr float weight_per_voxel = 10.0f;
constexpr float weight_maximum = 100.0f;
// Fuel units over which the effects fade out at the end of the burn.
constexpr float fade_units = 100.0f;
constexpr float glow_step = 0.025f;
constexpr uint32_t flash_ticks = 30;
constexpr float flash_range = 30.0f;
constexpr uint32_t effect_exhaust = 2;
constexpr uint32_t effect_exhaust_damaged = 3;
constexpr uint32_t effect_strip = 4;
constexpr uint32_t effect_strip_damaged = 5;

// A count from a float of a file, held within 32 bits; not a number or below 0 gives 0.
uint32_t saturate_count(float value)
{
    // The largest 32-bit count has no exact float, so this rounds up to 4294967296. The test below
    // must therefore be "at or above": any float below that bound is 4294967040 or less and
    // converts without overflow.
    constexpr float most = float(std::numeric_limits<uint32_t>::max());
    if (!(value > 0.0f))
        return 0;
    return value >= most ? std::numeric_limits<uint32_t>::max() : uint32_t(value);
}

} // namespace

// Fuel units one tick burns, growing with the square of the definition's side distance. With
// burn_rate 0.5 a side of 1 gives 0.5 * 1 * 400 = 200, returned as 201; a side of 3 gives 1800,
// returned as 1801. The added unit keeps the result above 0 even for a zero or negative rate, so a
// triggered burn still reaches its end.
uint32_t c_scene_vehicle_component_solid_rocket::get_burn_per_tick() const
{
    const float s = definition != nullptr ? float(definition->door_side_dist) : 1.0f;
    const uint32_t n = saturate_count(burn_rate * (s * s) * burn_scale);
    // Adding 1 to a saturated count would wrap to 0 and stall the burn.
    return n == std::numeric_limits<uint32_t>::max() ? n : n + 1;
}

bool c_scene_vehicle_component_solid_rocket::is_burning() const
{
    // Tests for inequality, which works because both the burn and the leak in update stop exactly
    // on the capacity.
    return rocket_island != nullptr && triggered != 0 && rocket_island->fuel_burned != rocket_island->fuel_capacity;
}

void c_scene_vehicle_component_solid_rocket::update(const vehicle_component_update_args& args)
{
    if (definition == nullptr)
        return;
    // The section's place, axes and velocity in the world, worked out once and used by the nozzle,
    // the fins and the weight.
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    rocket_fuel_network* store = rocket_island;
    // Only the host with a scene and a body applies impulses. Fuel use, sound and effects below
    // don't depend on this flag.
    const bool host = network_is_server() && args.scene != nullptr && args.physics_object != nullptr;

    if (store != nullptr && main_nozzle != 0 && get_kind() == kind_nozzle)
    {
        const uint32_t capacity = store->fuel_capacity;
        // Published before this tick's burn and leak, so the output shows the fuel left at the
        // start of the tick. The comparison keeps the unsigned subtraction from wrapping.
        if (output_fuel.node != nullptr)
            output_fuel.value = store->fuel_burned < capacity ? float(capacity - store->fuel_burned) : 0.0f;
        // The switch latches: turning it off later does not stop the burn, as nothing in this
        // function clears the trigger. A section with a compartment ignores its own switch here.
        if (triggered == 0 && compartment == nullptr && input_on.value)
            triggered = 1;

        const mm_vec3& force_dir = definition->force_dir;
        // Thrust pushes against the definition's force direction, hence the negated components.
        const mm_vec3 thrust_axis = at.to_world({-force_dir.x, -force_dir.y, -force_dir.z});
        if (triggered != 0 && store->fuel_burned < capacity)
        {
            // The last tick takes only what is left, so the count lands on the capacity. With 500
            // units at 201 per tick the burn takes 201, 201 and then 98.
            const uint32_t n = std::min(get_burn_per_tick(), capacity - store->fuel_burned);
            if (host)
            {
                mm_vec3 thrust;
                // Proportional to the fuel really burnt, so a short last tick pushes less: 10
                // units ask for 600, while 201 units ask for 12060, far over the limit of 1000
                // passed along with it.
                math_vec3_mul_scalar(thrust, thrust_axis, thrust_per_unit * float(n));
                args.scene->apply_impulse_clamped(args.physics_object, thrust, at.offset, true, thrust_maximum,
                                                  args.island_mass);
            }
            // Outside the host check, so a machine that applies no impulse still counts its fuel
            // down and ends its effects.
            store->fuel_burned += n;
        }

        // Fade factor of the effects: 1 while at least 100 units remain, 0.4 with 40 left, 0 when
        // empty. The inner minimum prevents wrapping below zero.
        const float v = std::min(1.0f, float(capacity - std::min(store->fuel_burned, capacity)) / fade_units);
        // Read after the burn, so the tick that uses the last unit already counts as not burning.
        // A leak further down shows here only on the next tick.
        const bool burning = is_burning();
        // Bits 1, 2 and 4 flip the local x, y and z axes, so a mirrored section sends its exhaust
        // the right way. Flags of 3 flip x and y and leave z alone.
        const uint8_t mirror = definition->mirror_flags;
        const mm_vec3 ay = at.to_world({0.0f, (mirror & 2u) != 0 ? -1.0f : 1.0f, 0.0f});
        const mm_vec3 axes[3] = {at.to_world({(mirror & 1u) != 0 ? -1.0f : 1.0f, 0.0f, 0.0f}), ay,
                                 at.to_world({0.0f, 0.0f, (mirror & 4u) != 0 ? -1.0f : 1.0f})};
        const mm_vec3_f64& nozzle = at.position;
        const mm_vec3_f64 exhaust_point = math_vec3_f64_offset(nozzle, ay, 0.25f);

        const double sound_at[3] = {nozzle.x, nozzle.y, nozzle.z};
        sound.update(burning, sound_at);

        c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
        bool link_made = false;
        if (particles != nullptr)
        {
            const float value = burning ? 0.1f : 0.0f;
            const float magnitude = burning ? std::clamp(0.1f * v, 0.0f, 1.0f) : 0.0f;
            // Starts an eighth of a unit along the exhaust axis, then steps back by a sixtieth of
            // a second of the section's motion. At a speed of 60 that is one whole unit.
            const mm_vec3_f64 emit_at =
                math_vec3_f64_offset(math_vec3_f64_offset(nozzle, ay, 0.125f), at.velocity, -1.0f / 60.0f);
            const mm_vec3 spread{0.25f, 0.0f, 0.25f};
            const mm_vec3 lateral[3] = {axes[1], axes[0], axes[2]};
            if (burning)
            {
                const c_flash_light* light = flash_light.get();
                // An expired light may still be held by the handle, so both cases ask for a new
                // one.
                if (light == nullptr || light->expired != 0)
                    flash_light = particles->add_flash_light(exhaust_point, {5.0f, 3.0f, 1.0f}, flash_range,
                                                             flash_ticks);
                const bool damaged = damage > 0;
                keep_world_emitter(exhaust_emitter, *particles, ay, damaged ? effect_exhaust_damaged : effect_exhaust);
                // The handle is checked again because it can still be empty after the call above.
                // This emitter is fed only during the burn, unlike the strip emitter below.
                if (!particles->emission_paused && exhaust_emitter.get() != nullptr)
                    exhaust_emitter.get()->emit(emit_at, at.velocity, spread, value, magnitude, lateral, 1.0f);
                keep_world_emitter(strip_emitter, *particles, ay, damaged ? effect_strip_damaged : effect_strip);
            }
            if (c_flash_light* light = flash_light.get(); light != nullptr && light->expired == 0)
            {
                // Saved before the position is overwritten, so the light keeps where it was last
                // tick.
                light->previous_position = light->position;
                light->ticks_left = light->total_ticks;
                light->position = exhaust_point;
                light->colour = {5.0f * v, 3.0f * v, v};
                // Flickers between 20 and 60 at full strength, shrinking with the fade: with 40
                // units left it lies between 8 and 24.
                light->range = (20.0f + 40.0f * math_random_float(0.0f, 1.0f)) * v;
            }
            // A magnitude of 0 closes the strip once the burn is over.
            if (!particles->emission_paused && strip_emitter.get() != nullptr)
                strip_emitter.get()->emit(emit_at, at.velocity, spread, value, magnitude, lateral, 1.0f);
            if (burning && exhaust_link.get() == nullptr)
            {
                exhaust_link = particles->add_exhaust_link(nozzle, ay, 0.0f);
                glow = 0.0f;
                // Holds the glow at 0 for the tick that makes the link; the rise starts on the
                // next one.
                link_made = true;
            }
        }
        // About 40 ticks of 0.025 from dark to full, and as many back down after the burn. The
        // link outlives the burn until its glow reaches 0 and is released here.
        if (burning && exhaust_link.get() != nullptr && !link_made)
            glow = std::min(1.0f, glow + glow_step);
        else if (!burning && exhaust_link.get() != nullptr)
        {
            glow = std::max(0.0f, glow - glow_step);
            if (glow <= 0.0f)
                exhaust_link.release();
        }
        // Fetched again because the step above may just have released the link.
        if (c_exhaust_link* link = exhaust_link.get())
        {
            link->position = nozzle;
            link->direction = ay;
            link->size = glow * (1.0f + 0.4f * math_random_float(0.0f, 1.0f)) * float(definition->door_up_dist);
        }
    }

    // A damaged section loses fuel whether or not it is triggered or has a nozzle, on top of any
    // burn this tick. Side 1 and length 2 lose 200 units per tick.
    if (store != nullptr && damage > 0 && store->fuel_burned < store->fuel_capacity)
    {
        const double s = double(definition->door_side_dist);
        const double leak = leak_per_cell * s * s * double(definition->door_up_dist);
        const uint32_t left = store->fuel_capacity - store->fuel_burned;
        // Compared as doubles before converting, so a huge leak empties the store instead of
        // overflowing the count. A fraction of a unit is dropped.
        store->fuel_burned = leak >= double(left) ? store->fuel_capacity : store->fuel_burned + uint32_t(leak);
    }

    if (has_fins())
        update_fins(args, at);

    if (host && store != nullptr && store->fuel_capacity > 0 && store->fuel_burned < store->fuel_capacity)
    {
        // Taken after the burn and the leak, so the weight matches the fuel now left. The check
        // above also rules out a division by zero.
        const float share = float(store->fuel_capacity - store->fuel_burned) / float(store->fuel_capacity);
        // Negative, as it pulls down along y. With 16 voxels, a fuel factor of 1 and half the fuel
        // left it is -10 * 16 * 0.5 = -80.
        const float weight = -weight_per_voxel * float(definition->voxels.size()) * store->fuel_factor * share;
        args.scene->apply_impulse_clamped(args.physics_object, {0.0f, weight, 0.0f}, at.offset, false, weight_maximum,
                                          args.island_mass);
    }
}
