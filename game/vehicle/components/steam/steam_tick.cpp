/*
 * Dispatches each tick to the step of the block's kind and holds helpers for ambient temperature,
 * looped sound, load weight and count messages. `update` works out the block's world point once
 * and passes it down, so one tick's exchanges, effects and forces use the same position. Most
 * helpers check their world, scene or sink pointers and do without what is missing.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

// One tick: the kind chooses its step; the rules several kinds share live here.

namespace
{

// The surrounding temperature is sampled on ticks whose four low bits are zero.
constexpr uint32_t ambient_tick_mask = 15;
// The weight impulse is clamped to this length (times the island's mass).
constexpr float weight_impulse_limit = 100.0f;

} // namespace

// The steps get their place from `at` and the world from `args`. A duct has no step of its own: it
// reports its pool's total, or 0 without a pool, and applies the weight.
void c_scene_vehicle_component_steam::update(const vehicle_component_update_args& args)
{
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const int32_t kind = get_kind();
    switch (kind)
    {
    case steam_boiler:
        update_boiler(args, at);
        break;
    case steam_condenser:
        update_condenser(args, at);
        break;
    case steam_turbine:
        update_turbine(args, at);
        break;
    case steam_piston:
        update_piston(at);
        break;
    case steam_train_engine:
        update_train_engine(at);
        break;
    case steam_coal_furnace:
    case steam_electric_furnace:
    case steam_diesel_furnace:
        update_furnace(args, at, kind);
        break;
    case steam_hopper:
        update_hopper(args, at);
        break;
    case steam_duct:
        number_outputs[0].value = coal_island != nullptr ? float(coal_island->get_total()) : 0.0f;
        apply_weight(args, at);
        break;
    case steam_dispenser:
        update_dispenser(args, at);
        break;
    case steam_smelter:
        update_smelter(args, at);
        break;
    case steam_drill:
        update_drill(args, at);
        break;
    default:
        // An unknown kind keeps its state.
        break;
    }
}

// Sampling and smoothing are separate: the target changes at most every 16 ticks (0, 16, 32),
// while the value advances on every call. Callers should run it once a tick before reading
// `ambient_temperature`. Without a world, clock or environment the last target stays in force.
void c_scene_vehicle_component_steam::step_ambient(const vehicle_component_update_args& args,
                                                   const component_world_point& at)
{
    const vehicle_world* world = args.world;
    if (world != nullptr && world->clock != nullptr && world->environment != nullptr &&
        (world->clock->get_tick_total() & ambient_tick_mask) == 0)
    {
        const float around = world->environment->get_temperature(at.position);
        if (around != ambient_temperature.target)
            ambient_temperature.set_target(around);
    }
    ambient_temperature.update();
}

// Call it with `running` false as well, since that is how the loop learns to stop. `index` is not
// checked against the number of loops. `heard` also registers the sound with the world's sources.
void c_scene_vehicle_component_steam::drive_sound(const vehicle_component_update_args& args, uint32_t index,
                                                  bool running, const component_world_point& at, float volume,
                                                  float pitch, bool heard)
{
    if (sounds == nullptr)
        return;
    looped_sound_instance& sound = sounds->loops[index];
    const double position[3] = {at.position.x, at.position.y, at.position.z};
    // Must precede the checks below, which read the state and volume of the updated sound.
    sound.update(running, position, volume, pitch, 0.0f);
    if (!heard || sound.definition == nullptr || sound.state == looped_state_idle || args.world == nullptr ||
        args.world->sources == nullptr)
        return;
    // Range shrinks with loudness: an outer range of 100 at volume 0.5 registers as 50.
    args.world->sources->add_sound_source(at.position, sound.definition->range_outer * sound.volume);
}

// Only the server applies the force. It uses the pool's fill and this block's own voxels, so
// blocks sharing a pool each carry their part instead of the whole load.
void c_scene_vehicle_component_steam::apply_weight(const vehicle_component_update_args& args,
                                                   const component_world_point& at)
{
    if (!network_is_server() || coal_island == nullptr || args.scene == nullptr || args.physics_object == nullptr)
        return;
    const int64_t total = coal_island->get_total();
    // A pool of no capacity (counts from a file or announcements alone) weighs nothing.
    if (total < 1 || coal_island->capacity == 0)
        return;
    // Negative is downward: 100 voxels on a half-full pool give -500 before the clamp.
    const float load = -10.0f * get_voxel_count() * float(total) / float(coal_island->capacity);
    args.scene->apply_impulse_clamped(args.physics_object, {0.0f, load, 0.0f}, at.offset, false,
                                      weight_impulse_limit, args.island_mass);
}

// Only sends the message and leaves the pool as it is; without a sink nothing happens. The count
// travels as a float, exact for whole numbers up to 16,777,216.
void c_scene_vehicle_component_steam::announce_count(const vehicle_component_update_args& args, int32_t kind,
                                                     int32_t count) const
{
    if (args.message_sink != nullptr)
        args.message_sink->push_set_vehicle_hopper_level(args.vehicle_id, args.unique_id, voxel_position,
                                                         float(count), uint32_t(kind));
}
