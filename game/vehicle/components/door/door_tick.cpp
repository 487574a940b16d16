/*
 * Moves the doors each tick: an update settles is_on, sets the joint's motor, then reads how far
 * along its travel the leaf is and derives the seal and the sound from that reading. An opening
 * therefore counts as open by where the leaf is, not by what was asked. In the powered door is_on
 * is the command; in the manual ones it is the lock, and is_open, written by set_open, is the
 * command.
 */
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/components/door/door_hinge.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>

// The doors' tick: the latched command, the joint motor towards it, the opening's seal, the
// charge a moving powered leaf takes, and the "door" loop while the leaf moves.

namespace
{

constexpr float hinge_impulse = 100.0f;

// Tests position, not speed: a leaf stuck at 0.5 counts as moving, and one within the last tenth
// of either end counts as at rest.
bool between_ends(float n)
{
    return n > 0.1f && n < 0.9f;
}

mm_vec3_f64 voxel_centre(const c_scene_vehicle_component_base& door, const vehicle_component_update_args& args)
{
    return component_world_point_get(door, args.physics_object, args.center_of_mass).position;
}

} // namespace

float c_scene_vehicle_component_door::electric_factor() const
{
    return input_electric.get_supply_factor(false);
}

// A flipped door is shut at the high end of its slider. At n = 0.95 it reads as shut while an
// unflipped one reads as open; at 0.5 both are open.
bool c_scene_vehicle_component_door::slider_open_at(float n) const
{
    const bool flipped = definition != nullptr && definition->door_flipped;
    return flipped ? n < 0.9f : n > 0.1f;
}

// Wakes the leaf only when the flag changes, since a sleeping body may not answer its motor. is_on
// is stored last so that the comparison still sees the old value.
void c_scene_vehicle_component_door::latch(mm_physics_scene* scene, uint8_t on)
{
    if (on != is_on && scene != nullptr && leaf != nullptr)
        scene->activate(leaf);
    is_on = on;
}

void c_scene_vehicle_component_door::write_seal(bool open)
{
    // A door in a frame the body could not build has no seal to write.
    if (door_seal != nullptr)
        door_seal->is_open = open ? 1 : 0;
}

void c_scene_vehicle_component_door::update_sound(const vehicle_component_update_args& args, const mm_vec3_f64& p,
                                                  bool moving, float volume, float pitch, bool noisy)
{
    const double at[3] = {p.x, p.y, p.z};
    looped_sound_instance& loop = sound.edit();
    loop.update(moving, at, std::clamp(volume, 0.0f, 1.0f), std::clamp(pitch, 0.0f, 1.0f), 0.0f);
    // Comes after loop.update, so the state and volume are this tick's. The noise reaches less far
    // when quieter: an outer range of 20 at volume 0.5 gives 10.
    if (noisy && args.world != nullptr && args.world->sources != nullptr && loop.definition != nullptr &&
        loop.state != looped_state_idle)
        args.world->sources->add_sound_source(p, loop.definition->range_outer * loop.volume);
}

void c_scene_vehicle_component_door::update(const vehicle_component_update_args& args)
{
    if (definition == nullptr)
        return;
    // Damage overrides the input and holds the door on, which drives it open.
    const uint8_t on = damage > 0 ? 1 : (input_bool.value ? 1 : 0);
    latch(args.scene, on);
    const float f = electric_factor();
    const bool flipped = definition->door_flipped;
    const float v = (on != 0) != flipped ? 1.0f : -1.0f;
    // Supply scales the force, not the target speed, so with none the motor pushes with zero
    // force.
    if (args.scene != nullptr && slider != nullptr)
        args.scene->set_constraint_slider_power(slider, true, slider_force * f, v);

    const float n = slider_fraction();
    write_seal(slider_open_at(n));
    const bool moving = between_ends(n);
    if (moving)
        electric_slot_draw(input_electric, moving_draw);
    // Volume follows supply in full but pitch only by half: a factor of 0.4 gives volume 0.4 and
    // pitch 0.7.
    update_sound(args, voxel_centre(*this, args), moving, f, 0.5f * f + 0.5f, true);
}

// The lock isn't tested here; can_interact holds that rule, so callers have to ask it first.
void c_scene_vehicle_component_door_manual::set_open(mm_physics_scene* scene, bool open)
{
    is_open = open ? 1 : 0;
    if (scene != nullptr && leaf != nullptr)
        scene->activate(leaf);
}

// A lock stops opening but not closing: with is_on at 1, a shut door refuses and an open one can
// still be shut.
bool c_scene_vehicle_component_door_manual::can_interact(uint32_t) const
{
    return is_on == 0 || is_open != 0;
}

void c_scene_vehicle_component_door_manual::update(const vehicle_component_update_args& args)
{
    if (definition == nullptr)
        return;
    // A broken lock holds nothing.
    latch(args.scene, damage > 0 ? 0 : (input_bool.value ? 1 : 0));
    if (args.scene != nullptr && hinge != nullptr)
        args.scene->set_constraint_hinge_power(hinge, true, hinge_impulse, is_open != 0 ? 1.0f : -1.0f);
    const float u = door_hinge_fraction(hinge);
    write_seal(u > 0.1f);
    update_sound(args, voxel_centre(*this, args), between_ends(u), 1.0f, 1.0f, false);
}

void c_scene_vehicle_component_door_manual_sliding::set_open(mm_physics_scene* scene, bool open)
{
    is_open = open ? 1 : 0;
    if (scene != nullptr && leaf != nullptr)
        scene->activate(leaf);
}

bool c_scene_vehicle_component_door_manual_sliding::can_interact(uint32_t) const
{
    return is_on == 0 || is_open != 0;
}

void c_scene_vehicle_component_door_manual_sliding::update(const vehicle_component_update_args& args)
{
    if (definition == nullptr)
        return;
    latch(args.scene, damage > 0 ? 0 : (input_bool.value ? 1 : 0));
    // The players' choice picks the direction, not the lock, so locking an open door leaves it
    // open. Open gives 1 unflipped and -1 flipped.
    const float v = (is_open != 0) != definition->door_flipped ? 1.0f : -1.0f;
    if (args.scene != nullptr && slider != nullptr)
        args.scene->set_constraint_slider_power(slider, true, slider_force, v);
    const float n = slider_fraction();
    write_seal(slider_open_at(n));
    update_sound(args, voxel_centre(*this, args), between_ends(n), 1.0f, 1.0f, true);
}
