/*
 * Owns the live objects behind one dynamic object record: it builds them, ticks them, measures
 * them and takes them down. Each create method first empties the slot it fills, and the tick skips
 * slots that are empty. Flares, fires and glows are shared handles to effects, and the tick moves
 * flares and glows along with the movable. Release takes bodies and radio links out of the world
 * before deleting, while destroy, which the destructor runs, only deletes. Live objects keep
 * pointers to the record, so the record has to outlive them.
 */
#include "game/world/dynamic/dynamic_object_instance.h"

#include "game/world/creatures/creature_water_context.h"

#include "game/vehicle/body/physics/physics_owner_record.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/characters/character_idle_behaviour.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/sources/world_fire_follow_vehicle.h"

#include <algorithm>

namespace
{

// Velocities below this squared length do not wake a new body.
constexpr float dynamic_object_rest_velocity_squared = 1.1920929e-7f;
// A network peer's character has a view of its own of this size and format.
constexpr uint32_t dynamic_object_view_target_size = 256;
constexpr uint32_t dynamic_object_view_target_format = 2;
// Has to equal the record's unset char_network_peer_id, or characters without a peer would be
// given a view target too.
constexpr uint16_t dynamic_object_no_peer = 0xFFFF;
// How fast a new glow light comes up to full strength, per tick.
constexpr float dynamic_object_glow_rise = 0.005f;

// Takes the slot by reference so that it ends up null. Deleting null does nothing, so a slot can
// be emptied any number of times.
template <typename T> void dynamic_object_instance_delete(T*& slot)
{
    delete slot;
    slot = nullptr;
}

// Gives up this instance's share of the effect before the holder goes; the effect itself can live
// on through other shares. A null holder is accepted.
template <typename T> void dynamic_object_instance_empty(dynamic_object_effect_holder<T>*& holder)
{
    if (holder != nullptr)
        holder->handle.release();
    dynamic_object_instance_delete(holder);
}

// The arguments are half extents: 0.5 gives a box 1 wide, centred on the object's origin.
mm_aabb_f64 dynamic_object_symmetric_box(double x, double y, double z)
{
    mm_aabb_f64 box;
    box.min = {-x, -y, -z};
    box.max = {x, y, z};
    return box;
}

} // namespace

dynamic_object_instance::~dynamic_object_instance()
{
    destroy();
}

void dynamic_object_instance::create_character(const dynamic_object_instantiation_context& context,
                                               dynamic_object_data& record, character_appearance& appearance,
                                               const mm_mat4_f64& transform, const c_inventory_item& outfit_item)
{
    const mm_vec3_f64& at = math_mat4_f64_translation(transform);
    dynamic_object_instance_delete(character);
    character = new c_scene_object_character(&record, at.x, at.y, at.z, record.char_type);
    c_scene_object_character& made = *character;
    made.is_local = record.is_local_player;
    // The cast turns the no-peer id 0xFFFF into -1.
    made.peer_id = int16_t(record.char_network_peer_id);
    // Keeps the address and not a copy, so the appearance passed in must live as long as the
    // character.
    made.appearance = &appearance;
    made.physics_user.kind = physics_owner_character;
    made.physics_user.owner = &record;
    // The rig and the look need both the resources and the files; if either is missing, only the
    // arm chains are set up.
    if (context.resources != nullptr && context.files != nullptr)
    {
        made.load_rig(*context.resources, *context.files);
        made.apply_appearance(*context.resources, *context.files, outfit_item);
    }
    else
        made.setup_arm_chains();
    // Another peer's player is moved by that peer: its bodies follow, they do not push.
    if (context.physics != nullptr)
        made.create_physics(*context.physics, record.char_type == 0 && !made.is_local);
    // The test is for a peer id alone, so a local player who has one gets a view target as well.
    if (record.char_network_peer_id != dynamic_object_no_peer && context.resources != nullptr)
        context.resources->create_object_target(dynamic_object_view_target_size, dynamic_object_view_target_size,
                                                dynamic_object_view_target_format, 0, made.view_target);
    // Players and ordinary AI survivors get a radio link; type 2 does not. The list is given an
    // address inside the character, so the link must be removed before the character is deleted,
    // as release does.
    if ((record.char_type == 0 || record.char_type == 1) && context.radios != nullptr)
        context.radios->add(&made.radio_link);
    made.assign_sounds(context.audio, context.sound_table, context.sound_table_size);
    // The current look, the seat look and the AI target all start from the record's angles, so
    // none of them begins at a different direction.
    made.look_yaw = made.seat_look_yaw = made.ai_controller.target_yaw = record.char_orientation.x;
    made.look_pitch = made.seat_look_pitch = made.ai_controller.target_pitch = record.char_orientation.y;
    made.facing_vector = record.char_tail_offset;
    made.has_rig = true;
    made.reset_network_samples();
}

// Builds the physical body of props and items, and of flares through create_flare. A previous
// movable is only deleted here, so one that still has bodies in the scene should go through
// release first.
void dynamic_object_instance::create_object(const dynamic_object_instantiation_context& context,
                                            dynamic_object_data& record, const mm_mat4_f64& transform,
                                            e_movable_kind kind, const mm_vec3& velocity, float scale,
                                            uint32_t amount)
{
    movable_construct_params params;
    params.files = context.files;
    params.resources = context.resources;
    params.owner_record = &record;
    params.object_id = record.id;
    params.physics = context.physics;
    params.transform = transform;
    params.kind = kind;
    params.size_scale = scale;
    params.amount = amount;
    dynamic_object_instance_delete(object);
    object = new c_scene_object_movable();
    object->construct(params);
    object->set_rotation(context.physics, math_mat3_from_mat4_f64(transform));
    // Both transforms start equal, so a glow light that reads the previous one on its first tick
    // sees no jump.
    object->transform_prev = object->transform;
    // The limit is on the squared length, so it stands for a speed of about 0.00035. A slower
    // start leaves the body as construct made it, neither woken nor given a velocity.
    if (math_vec3_length_squared(velocity) > dynamic_object_rest_velocity_squared && object->body != nullptr &&
        context.physics != nullptr)
    {
        context.physics->activate(object->body);
        context.physics->set_linear_velocity(object->body, velocity);
    }
}

// The holder is made before the registry is checked, so the slot can be filled while its handle is
// empty. Update therefore tests the handle as well, while the bounds need only the slot.
void dynamic_object_instance::create_fire(c_world_source_registry* registry, c_particle_system* particles,
                                          const dynamic_object_fire_params& params)
{
    dynamic_object_instance_empty(fire);
    fire = new dynamic_object_fire_holder();
    if (registry == nullptr || particles == nullptr)
        return;
    fire->handle = registry->add_fire(*particles, params.size);
    world_fire_source* made = fire->handle.get();
    if (made == nullptr)
        return;
    made->explosive = params.explosion ? 1 : 0;
    made->explosion_magnitude = params.explosion_magnitude;
    made->explosion_threshold = params.ignition_point;
    made->exploded = params.detonated ? 1 : 0;
    made->fire_id = int32_t(params.id);
    made->position = math_mat4_f64_translation(params.transform);
    made->radius = params.size;
    made->magnitude = params.magnitude;
    made->vehicle_id = params.parent_vehicle_id;
    // Relative to the parent vehicle, unlike the position above, which is the fire's place in the
    // world at creation.
    made->transform = params.parent_relative_transform;
    c_world_source_registry::set_fire_lit(*made, params.lit);
}

// A flare is two things: a movable that falls and collides, and an effect record that gives the
// light and smoke. Update copies the movable's position into the effect on each tick.
void dynamic_object_instance::create_flare(const dynamic_object_instantiation_context& context,
                                           dynamic_object_data& record, const mm_mat4_f64& transform,
                                           const dynamic_object_flare_params& params)
{
    create_object(context, record, transform, params.kind, params.velocity, 1.0f, 1);
    dynamic_object_instance_empty(flare);
    flare = new dynamic_object_flare_holder();
    // The movable already exists at this point, so without a flare registry or particles the
    // object is still there, only without its effect.
    if (context.flares == nullptr || context.particles == nullptr)
        return;
    flare->handle = context.flares->add_flare(*context.particles, math_mat4_f64_translation(transform),
                                              params.colour, uint32_t(params.state), params.smoke ? 1 : 0,
                                              params.parachute ? 1 : 0, params.infrared ? 1 : 0, params.gun_flare);
}

void dynamic_object_instance::update(const dynamic_object_tick_context& context)
{
    mm_physics_scene* physics = context.physics;
    // All three are needed, and the idle behaviour sits under the same test, so a character with
    // one of them missing does not advance at all in this tick.
    if (character != nullptr && physics != nullptr && context.noises != nullptr &&
        context.vehicle_bodies != nullptr)
    {
        character_update_idle_behaviour(context.reference_character, *character);
        character->update(context.resources, *physics, *context.noises, context.ocean, context.weather,
                          context.splashes, *context.vehicle_bodies);
    }
    const std::span<c_scene_vehicle_body* const> bodies = context.vehicle_body_span;
    if (animal != nullptr && physics != nullptr)
    {
        animal_update_context args;
        args.ocean = context.ocean;
        args.splashes = context.splashes;
        args.resources = context.resources;
        args.vehicle_bodies = bodies;
        args.particles = context.particles;
        args.tick = context.tick;
        animal->update(*physics, args);
    }
    if (creature != nullptr && physics != nullptr)
    {
        creature_water_context water;
        water.resources = context.resources;
        water.splashes = context.splashes;
        water.ocean = context.ocean;
        water.vehicle_bodies = bodies;
        creature->update(*physics, water);
    }
    if (object != nullptr)
    {
        // Without splashes the movable itself is not stepped, but the flare and glow below still
        // take their position from its transform.
        if (context.splashes != nullptr)
            object->update(physics, context.resources, context.ocean, *context.splashes, bodies);
        // Read after the movable's update, so the effects sit where the object is in this tick and
        // not one tick behind.
        const mm_vec3_f64& position = math_mat4_f64_translation(object->transform);
        if (flare != nullptr && flare->handle.get() != nullptr && physics != nullptr)
        {
            c_flare_record& effect = *flare->handle.get();
            effect.position = position;
            // With no weather in the context the flare is given the wind of a freshly made sample.
            c_weather_sample sample;
            if (context.weather != nullptr)
                context.weather->sample_at_position(sample, position, true);
            effect.update(*physics, object->body, sample.wind_velocity, nullptr, nullptr);
        }
        if (glow != nullptr && glow->handle.get() != nullptr)
        {
            flare_glow_light& light = *glow->handle.get();
            light.previous_position = math_mat4_f64_translation(object->transform_prev);
            light.position = position;
            // A light starting at 0 rises by 0.005 per tick, reaches full strength after about 200
            // ticks and is then held at 1.
            light.intensity = std::min(light.intensity + dynamic_object_glow_rise, 1.0f);
        }
    }
    // Needs no movable: a fire record has only its effect, which is moved by the vehicle it burns
    // on.
    if (fire != nullptr && fire->handle.get() != nullptr && context.vehicles != nullptr)
        world_fire_follow_vehicle(*fire->handle.get(), *context.vehicles);
}

// The first filled slot decides, in the order character, animal, creature, movable, fire, so a
// flare is measured by its movable. With none of these filled `out` is left untouched, and the
// caller must have given it a value.
void dynamic_object_instance::get_local_bounds(mm_aabb_f64& out) const
{
    if (character != nullptr)
    {
        // Half extents, so the character's box is about 0.44 wide and 1.6 tall.
        out = dynamic_object_symmetric_box(double(0.22f), double(0.8f), double(0.22f));
        return;
    }
    if (animal != nullptr)
    {
        const float species = animal->type == animal_type_whale ? 5.0f : animal->type == animal_type_kraken ? 10.0f
                                                                                                             : 1.0f;
        // A whale with a multiplier of 2 gives 2 * 5 = 10, so its half height is 26.25 and its
        // half width about 1.9.
        const double c = double(animal->size_multiplier * species);
        out = dynamic_object_symmetric_box(double(0.19f) * c, 2.625 * c, double(0.19f) * c);
        return;
    }
    if (creature != nullptr)
    {
        // A fixed box of 5 each way; the creature's scale plays no part in it.
        out = dynamic_object_symmetric_box(2.5, 2.5, 2.5);
        return;
    }
    if (object != nullptr)
    {
        // The movable's size is its full extent, so a size of 3 reaches from -1.5 to 1.5.
        out = dynamic_object_symmetric_box(double(object->size.x) * 0.5, double(object->size.y) * 0.5,
                                           double(object->size.z) * 0.5);
        return;
    }
    if (fire != nullptr)
        out = dynamic_object_symmetric_box(0.5, 0.5, 0.5);
}

// The orderly way down, for when the physics scene is at hand. Each object first gives back what
// it has in the scene and the lists, and only then is it deleted. Slots end up null, so calling
// this twice does no harm.
void dynamic_object_instance::release(c_resource_manager_deferred* resources, mm_physics_scene& physics,
                                      c_vehicle_world_radios* radios)
{
    if (object != nullptr)
    {
        if (object->box_body != nullptr)
            physics.destroy_box(object->box_body);
        if (object->cylinder_body != nullptr)
            physics.destroy_cylinder(object->cylinder_body);
        // Cleared before the delete below, so the movable's own clean-up cannot reach bodies that
        // are already gone. `body` is cleared along with them and not destroyed separately.
        object->box_body = nullptr;
        object->cylinder_body = nullptr;
        object->body = nullptr;
        // The movable gives its mesh back to where it came from when it is deleted.
        dynamic_object_instance_delete(object);
    }
    if (character != nullptr)
    {
        // The list holds the address of a member of this character, so the link has to go before
        // the character's memory does.
        if (radios != nullptr)
            radios->remove(&character->radio_link);
        character->release_render_resources(resources, &physics);
        dynamic_object_instance_delete(character);
    }
    if (animal != nullptr)
    {
        if (resources != nullptr)
            animal->release_render_resources(*resources);
        animal->destroy_physics(physics);
        animal->destroy();
        dynamic_object_instance_delete(animal);
    }
    if (creature != nullptr)
    {
        creature->destroy_physics(physics);
        dynamic_object_instance_delete(creature);
    }
    dynamic_object_instance_empty(fire);
    // The flare's sounds stop and its glow fades once the registry's share goes too.
    dynamic_object_instance_empty(flare);
    dynamic_object_instance_empty(glow);
}

// Deletes without a physics scene, resources or radio list, so a live object that is registered
// with them should go through release first. After release the slots are null, and the
// destructor's call here finds nothing to do.
void dynamic_object_instance::destroy()
{
    dynamic_object_instance_empty(glow);
    dynamic_object_instance_empty(flare);
    dynamic_object_instance_empty(fire);
    dynamic_object_instance_delete(object);
    dynamic_object_instance_delete(creature);
    dynamic_object_instance_delete(animal);
    dynamic_object_instance_delete(character);
}

// Maps a saved type number to the movable kind that create_object builds. Several types can share
// one kind: 3, 7, 8 and 12 all give 1, and both 6 and 25 give 19.
e_movable_kind dynamic_object_type_to_movable_kind(int32_t type)
{
    switch (type)
    {
    case 3:
    case 7:
    case 8:
    case 12: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6:
    case 25: return 19;
    case 9: return 4;
    case 10: return 5;
    case 11: return 6;
    case dynamic_object_type_coal: return 98;
    case dynamic_object_type_meteorite: return 145;
    case dynamic_object_type_drill_rod: return movable_kind_drill_rod;
    default: break;
    }
    // Both runs are shifted down by six: 13 to 23 become 7 to 17, and 26 to 56 become 20 to 50.
    // Loot, 24, lies between them and falls through to 0, as do characters and flares.
    if ((type >= 13 && type <= 23) || (type >= 26 && type <= 56))
        return type - 6;
    return 0;
}

// Resource 0 gives 98, the same kind as a coal object. Resources 1 to 11 follow on from 151, so 1
// gives 152 and 11 gives 162, and a larger number gives 0.
e_movable_kind resource_kind_to_movable_kind(uint32_t resource_kind)
{
    if (resource_kind == 0)
        return 98;
    if (resource_kind <= 11)
        return e_movable_kind(151 + resource_kind);
    return 0;
}
