/*
 * Links a character to the one thing it carries and undoes that link again. A pick-up sets the
 * pointers on both sides, saves the attachment in the carrier's owner record and, for characters
 * and creatures, moves the carried one onto the carrier, joins the capsules and makes the
 * carrier's ghosts ignore it. Dropping finds out the kind of the carried object and hands over to
 * the matching helper, which reverses those steps. A thrown character is the exception: its links
 * stay until a delayed release, while a movable gets its impulse at once.
 */
#include "game/world/characters/attachments/character_carry.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{

// The mass of bodies that must follow a constraint without pushing their carrier about;
// zero would make them static.
constexpr float character_carry_weightless = 0.00000001f;

// Pick-ups pass the carried object's id with true, a drop passes 0 with false. A carrier without
// an owner record has nowhere to save this, and the carry itself works without it.
void character_carry_set_attachment(c_scene_object_character& character, uint32_t object_id, bool attached)
{
    if (character.owner_record == nullptr)
        return;
    character.owner_record->attach_state.carrying_object.scene_object_id = object_id;
    character.owner_record->attach_state.carrying_object.is_attached = attached;
}

// Covers up to four pairs, two ghosts against two bodies; missing ones are skipped. A drop must
// pass the same creature with false, or the pairs would go on ignoring each other.
void character_carry_ghosts_ignore_creature(mm_physics_scene& scene, c_scene_object_character& character,
                                            c_scene_object_creature& creature, bool ignore)
{
    for (mm_physics_ghost_object* ghost : {character.feet_ghost, character.body_ghost})
        if (ghost != nullptr)
            for (mm_physics_scene_object* body : {creature.body, creature.wheel_front})
                if (body != nullptr)
                    scene.set_ghost_ignore_collisions(ghost, body, ignore);
}

void character_carry_drop_character(mm_physics_scene& scene, c_scene_object_character& character,
                                    c_scene_object_character& carried, bool throw_it)
{
    // A throw only prepares the release: the carry offset is set along the heading and the
    // function returns with joint, links and ignored collisions untouched. While a drop is
    // pending, a repeated throw leaves the offset alone.
    if (throw_it)
    {
        if (!character.drop_pending)
        {
            // Unit vector on the ground plane: a yaw of 0 gives (0, 0, 1), a quarter turn gives
            // (1, 0, 0).
            const mm_vec3 heading{std::sin(character.look_yaw), 0.0f, std::cos(character.look_yaw)};
            character.set_carry_offset(scene, heading);
        }
        return;
    }
    if (character.carry_joint != nullptr)
    {
        scene.destroy_constraint_fixed(character.carry_joint);
        character.carry_joint = nullptr;
    }
    character.attachment_state = character_attachment_none;
    character.carried = nullptr;
    const mm_vec3_f64 front = character_point_in_front(character);
    // The joint is gone by now, so this move does not pull the carrier along.
    carried.set_position(&scene, front.x, front.y, front.z);
    carried.attachment_state = character_attachment_none;
    carried.carrier = nullptr;
    carried.set_physics_mass_mode(&scene, true);
    // Undoes the ignore set at pick-up, after the carried character has been moved to the point in
    // front.
    character_ghosts_ignore_character(scene, character, carried, false);
    carried.impact_grace_ticks = 10;
}

void character_carry_drop_movable(mm_physics_scene& scene, c_scene_object_character& character,
                                  c_scene_object_movable& movable)
{
    if (character.carry_joint != nullptr)
    {
        scene.destroy_constraint_fixed(character.carry_joint);
        character.carry_joint = nullptr;
    }
    character.attachment_state = character_attachment_none;
    character.carried = nullptr;
    movable.carrier = nullptr;
    movable.is_carried = 0;
    if (movable.owner_record != nullptr)
        movable.owner_record->time_alive = 0;
    // The throw decision rests on throw_ticks here, not on the caller's flag, which is not passed
    // in: 10 ticks just let go, 11 throw.
    if (character.throw_ticks <= 10 || movable.body == nullptr)
        return;
    const mm_mat4_f64& at = movable.body->get_transform();
    // The grab point is stored in the body's own axes. Only the rotation is applied, giving an
    // offset from the body's origin along world axes; the translation is added in d below.
    const mm_vec3_f64 g = math_mat4_f64_rotate_vec3(
        at, {double(movable.grab_point.x), double(movable.grab_point.y), double(movable.grab_point.z)});
    const mm_vec3_f64 position = math_mat4_f64_translation(at);
    const mm_vec3_f64 from = character.get_position();
    const mm_vec3_f64 d{position.x + g.x - from.x, position.y + g.y - from.y, position.z + g.z - from.z};
    // d / |d| x |d| is d itself, and stays finite when the grab point sits on the character.
    const double factor = double(std::min(12.0f * movable.mass, 250.0f)) *
                          double(std::min<uint32_t>(character.throw_ticks, 125));
    // The impulse points from the carrier to the grab point and grows with that distance, the mass
    // and the ticks held. A mass of 5 held for 50 ticks gives 60 x 50 = 3000 per unit of distance.
    // The mass term stops growing at 250 (a mass of about 20.8) and the ticks at 125, so the
    // factor never exceeds 31250.
    const mm_vec3 impulse{float(d.x * factor), float(d.y * factor), float(d.z * factor)};
    // Applied at the grab point's offset rather than at the origin, so an off-centre grip also
    // sets the movable spinning.
    scene.apply_impulse(movable.body, impulse, {float(g.x), float(g.y), float(g.z)}, true);
    // The carrier recoils with a quarter of the horizontal impulse and none of the vertical: a
    // throw of (400, 100, 0) pushes it by (-100, 0, 0).
    if (character.capsule != nullptr)
        scene.apply_impulse(character.capsule, {-0.25f * impulse.x, 0.0f, -0.25f * impulse.z}, {0.0f, 0.0f, 0.0f},
                            true);
}

void character_carry_drop_creature(mm_physics_scene& scene, c_scene_object_character& character,
                                   c_scene_object_creature& creature)
{
    if (character.carry_joint != nullptr)
    {
        scene.destroy_constraint_fixed(character.carry_joint);
        character.carry_joint = nullptr;
    }
    character.attachment_state = character_attachment_none;
    character.carried = nullptr;
    creature.carrier = nullptr;
    const mm_vec3_f64 front = character_point_in_front(character);
    creature.set_position(&scene, front.x, front.y, front.z);
    // Replaces the mode 4 set at pick-up.
    creature.set_physics_mode(scene, 0);
    character_carry_ghosts_ignore_creature(scene, character, creature, false);
}

} // namespace

mm_vec3_f64 character_point_in_front(c_scene_object_character& character)
{
    const mm_vec3_f64 at = character.get_position();
    // With a yaw of 0 the point lies 0.5 along +z; with a quarter turn it lies 0.5 along +x.
    return {at.x + 0.5 * double(std::sin(character.look_yaw)), at.y, at.z + 0.5 * double(std::cos(character.look_yaw))};
}

void character_ghosts_ignore_character(mm_physics_scene& scene, c_scene_object_character& carrier,
                                       c_scene_object_character& carried, bool ignore)
{
    for (mm_physics_ghost_object* ghost : {carrier.feet_ghost, carrier.body_ghost})
    {
        if (ghost == nullptr)
            continue;
        // The casts give the three pointers one common type, which the braced list needs; a null
        // pointer stays null and is skipped.
        for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(carried.capsule),
                                              static_cast<mm_physics_scene_object*>(carried.capsule_crouched),
                                              static_cast<mm_physics_scene_object*>(carried.sphere)})
            if (body != nullptr)
                scene.set_ghost_ignore_collisions(ghost, body, ignore);
        // Ghost against ghost needs its own call. With the three bodies above, each carrier ghost
        // has up to five pairs to set.
        for (mm_physics_ghost_object* other : {carried.feet_ghost, carried.body_ghost})
            if (other != nullptr)
                scene.set_ghost_ignore_collisions_ghost(ghost, other, ignore);
    }
}

void character_pick_up_character(mm_physics_scene& scene, c_scene_object_character* carrier,
                                 c_scene_object_character* carried)
{
    // Comparing the two pointers keeps a character from being joined to itself. A refused pick-up
    // returns before anything has changed.
    if (carrier == nullptr || carried == nullptr || carrier == carried ||
        carrier->attachment_state != character_attachment_none)
        return;
    if (carried->ladder != nullptr)
        character_detach_from_ladder(scene, *carried, {0.0f, 0.0f, 0.0f});
    carrier->carried = carried;
    carried->carrier = carrier;
    carrier->attachment_state = character_attachment_carrying_character;
    // Must come before the state is overwritten below, as the old state is the sign that the
    // character is still following someone.
    if (carried->attachment_state == character_attachment_following)
        character_stop_following(scene, *carried);
    carried->attachment_state = character_attachment_being_carried;
    carried->animator.set_override_clip(nullptr);
    // The owner record's id is preferred; numeric_id stands in when the carried character has no
    // record.
    character_carry_set_attachment(*carrier, carried->owner_record != nullptr ? carried->owner_record->id : carried->numeric_id, true);
    const mm_vec3_f64 at = carrier->get_position();
    // Moved onto the carrier before the joint is made. Both joint frames are the same default, so
    // the capsules are held at one place and the joint starts with no gap to close.
    carried->set_position(&scene, at.x, at.y, at.z);
    if (carrier->capsule != nullptr && carried->capsule != nullptr)
        carrier->carry_joint =
            scene.create_constraint_fixed(carrier->capsule, carried->capsule, mm_mat4_f64{}, mm_mat4_f64{}, true);
    // Both mode flags are cleared first, so that apply_physics_mode_flags below works from the
    // carried state.
    carried->physics_kinematic = 0;
    carried->physics_dynamic = 0;
    if (carried->capsule != nullptr)
        scene.set_mass(carried->capsule, 2.5f);
    if (carried->capsule_crouched != nullptr)
        scene.set_mass(carried->capsule_crouched, character_carry_weightless);
    if (carried->sphere != nullptr)
        scene.set_mass(carried->sphere, character_carry_weightless);
    carried->apply_physics_mode_flags(scene);
    // Has to follow the mode flags: the capsule holds 2.5 while they are applied, and this later
    // call leaves it with the tiny mass.
    if (carried->capsule != nullptr)
        scene.set_mass(carried->capsule, character_carry_weightless);
    character_ghosts_ignore_character(scene, *carrier, *carried, true);
    carried->impact_grace_ticks = 10;
}

// Expects a character that carries nothing, as the links are written without a check. No joint is
// made, and collisions are left as they are.
void character_pick_up_movable(mm_physics_scene& scene, c_scene_object_character& character,
                               c_scene_object_movable& movable)
{
    character.carried = &movable;
    character.attachment_state = character_attachment_carrying_object;
    // Wakes the body, since a sleeping one would not respond to being carried.
    if (movable.body != nullptr)
        scene.activate(movable.body);
    movable.is_carried = 1;
    movable.carrier = &character;
    // The movable's axes in the carrier's heading frame, so they turn with the carrier.
    const mm_mat4_f64& at = movable.body != nullptr ? movable.body->get_transform() : movable.transform;
    // The angle is negated to take the carrier's heading out of the world axes.
    const double c = std::cos(-double(character.look_yaw));
    const double s = std::sin(-double(character.look_yaw));
    // The movable's own z and y axes in world space; two axes are enough to fix its orientation,
    // the third being their cross product.
    const mm_vec3_f64 axes[2] = {math_mat4_f64_rotate_vec3(at, {0.0, 0.0, 1.0}),
                                 math_mat4_f64_rotate_vec3(at, {0.0, 1.0, 0.0})};
    // With a yaw of a quarter turn, c is 0 and s is -1, so a world axis of (1, 0, 0), which is the
    // carrier's heading, is stored as (0, 0, 1): straight ahead.
    for (uint32_t i = 0; i < 2; ++i)
        character.carried_axes[i] = {float(axes[i].x * c + axes[i].z * s), float(axes[i].y),
                                     float(-axes[i].x * s + axes[i].z * c)};
    character_carry_set_attachment(character, movable.object_id, true);
}

void character_pick_up_creature(mm_physics_scene& scene, c_scene_object_character* character,
                                c_scene_object_creature* creature)
{
    if (character == nullptr || creature == nullptr)
        return;
    // Must run before the new links are set. It makes an earlier carrier drop the creature, and
    // run later it would undo this pick-up instead.
    creature_detach_all(scene, *creature);
    character->carried = creature;
    creature->carrier = character;
    character->attachment_state = character_attachment_carrying_creature;
    character_carry_set_attachment(*character, creature->object_id, true);
    const mm_vec3_f64 at = character->get_position();
    creature->set_position(&scene, at.x, at.y, at.z);
    if (character->capsule != nullptr && creature->body != nullptr)
        character->carry_joint =
            scene.create_constraint_fixed(character->capsule, creature->body, mm_mat4_f64{}, mm_mat4_f64{}, true);
    creature->set_physics_mode(scene, 4);
    character_carry_ghosts_ignore_creature(scene, *character, *creature, true);
    creature->impact_cooldown = 10;
}

void character_drop_carried(mm_physics_scene& scene, c_scene_object_character& character, bool throw_it)
{
    c_scene_object* carried = character.carried;
    if (carried == nullptr)
        return;
    // A thrown character keeps its links until the delayed release ends them; the saved
    // attachment goes now, as the release does not clear it.
    if (c_scene_object_character* other = carried->as_character())
        character_carry_drop_character(scene, character, *other, throw_it);
    else if (c_scene_object_movable* movable = carried->as_movable())
        character_carry_drop_movable(scene, character, *movable);
    else if (c_scene_object_creature* creature = carried->as_creature())
        character_carry_drop_creature(scene, character, *creature);
    // Reached for every kind of carried object, also when a thrown character is still linked and
    // waiting for its release.
    character.throw_held = false;
    character_carry_set_attachment(character, 0, false);
}
