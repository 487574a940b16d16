/*
 * Lets a creature hold a movable or a character in its mouth by a fixed constraint between its
 * body and what it holds. The mouth frame gives the grip point in the creature's space for both
 * cases. Pointers on both sides, the saved attachment and the collision exceptions are set on
 * taking hold and undone on letting go. A character is turned into a ragdoll and held by the body
 * nearest the mouth, and grabbing one first ends other holds on either side.
 */
#include "game/world/characters/attachments/creature_carry.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <initializer_list>
#include <limits>

namespace
{

void creature_carry_set_attachment(c_scene_object_creature& creature, uint32_t object_id, bool attached)
{
    if (creature.record == nullptr)
        return;
    creature.record->attach_state.carrying_object.scene_object_id = object_id;
    creature.record->attach_state.carrying_object.is_attached = attached;
}

// The creature's bodies and sensor stop (or start again) touching the held movable.
void creature_carry_ignore_movable(mm_physics_scene& scene, c_scene_object_creature& creature,
                                   c_scene_object_movable& movable, bool ignore)
{
    // The exceptions are set pair by pair, so letting go has to come through here again with false
    // for the same movable.
    if (movable.body == nullptr)
        return;
    for (mm_physics_scene_object* body : {creature.body, creature.wheel_front, creature.wheel_rear})
        if (body != nullptr)
            scene.set_ignore_collision_check(body, movable.body, ignore);
    if (creature.ground_sensor != nullptr)
        scene.set_ghost_ignore_collisions(creature.ground_sensor, movable.body, ignore);
}

void creature_carry_set_animal_attachment(c_scene_object_character& character, uint32_t object_id, bool attached)
{
    if (character.owner_record == nullptr)
        return;
    character.owner_record->attach_state.animal.scene_object_id = object_id;
    character.owner_record->attach_state.animal.is_attached = attached;
}

} // namespace

// The result is in the creature's space; multiply the creature's transform by it to get the world
// pose. The mouth offset is added along the creature's axes, the second, small one along the
// head's: at size 2 that is (0, -0.05, -0.2) turned by the head.
mm_mat4 creature_mouth_hold_frame(const c_scene_object_creature& creature)
{
    mm_mat4 hold = creature.head_matrix;
    const float scale = creature.size;
    mm_vec3& at = math_mat4_translation(hold);
    if (creature.type_info != nullptr)
    {
        const mm_vec3& mouth = creature.type_info->mouth_item_offset;
        at = {at.x + mouth.x * scale, at.y + mouth.y * scale, at.z + mouth.z * scale};
    }
    const mm_vec3 ahead = math_mat4_rotate_vec3(creature.head_matrix, {0.0f, -0.025f * scale, -0.1f * scale});
    at = {at.x + ahead.x, at.y + ahead.y, at.z + ahead.z};
    return hold;
}

// Expects the creature to hold nothing yet, as dragged_object and drag_joint are overwritten.
void creature_pick_up_movable(mm_physics_scene& scene, c_scene_object_creature& creature,
                              c_scene_object_movable& movable)
{
    creature.dragged_object = &movable;
    // Woken so that a resting body takes part in the simulation again.
    if (movable.body != nullptr)
        scene.activate(movable.body);
    movable.is_carried = 1;
    movable.creature_carrier = &creature;
    creature.impact_cooldown = 10;
    const mm_mat4_f64 hold = math_mat4_f64_from_mat4(creature_mouth_hold_frame(creature));
    if (movable.body != nullptr)
    {
        // Moved to the mouth before the joint is made: the creature's transform times hold is
        // where the joint wants the movable's origin, so it starts without a jerk.
        scene.set_transform(movable.body, math_mat4_f64_mul(creature.transform, hold));
        if (creature.body != nullptr)
            creature.drag_joint = scene.create_constraint_fixed(creature.body, movable.body, hold, mm_mat4_f64{}, true);
    }
    // Otherwise the held movable would keep colliding with the creature that holds it.
    creature_carry_ignore_movable(scene, creature, movable, true);
    creature_carry_set_attachment(creature, movable.object_id, true);
}

void creature_drop_movable(mm_physics_scene& scene, c_scene_object_creature& creature)
{
    // A held character is no movable, so it stays held and only the saved attachment is cleared.
    c_scene_object_movable* movable =
        creature.dragged_object != nullptr ? creature.dragged_object->as_movable() : nullptr;
    if (movable != nullptr)
    {
        if (creature.drag_joint != nullptr)
        {
            scene.destroy_constraint_fixed(creature.drag_joint);
            creature.drag_joint = nullptr;
        }
        creature.dragged_object = nullptr;
        movable->creature_carrier = nullptr;
        movable->is_carried = 0;
        creature_carry_ignore_movable(scene, creature, *movable, false);
    }
    creature_carry_set_attachment(creature, 0, false);
}

uint32_t creature_grab_character(mm_physics_scene& scene, c_scene_object_creature& creature,
                                 c_scene_object_character& character)
{
    character_detach_all(scene, character);
    if (creature.dragged_object != nullptr)
    {
        if (creature.dragged_object->as_character() != nullptr)
            creature_release_character(scene, creature);
        else if (creature.dragged_object->as_movable() != nullptr)
            creature_drop_movable(scene, creature);
    }
    // Releases come before anything new is set: creature_release_character resets the attachment
    // state and may destroy the ragdoll, both of which are set up further down.
    if (character.held_by_creature != nullptr)
        creature_release_character(scene, *character.held_by_creature);
    creature.impact_cooldown = 10;
    character.attachment_state = character_attachment_held;
    // Has to exist before the search below, which picks among its bodies.
    character.create_ragdoll(scene);

    const mm_mat4 hold = creature_mouth_hold_frame(creature);
    const mm_vec3& local = math_mat4_translation(hold);
    const mm_vec3_f64 point =
        math_mat4_f64_transform_point(creature.transform, {double(local.x), double(local.y), double(local.z)});
    uint32_t nearest = 0;
    // Squared distances are enough to compare. Infinity doubles as the sign that no body was
    // found: then no joint is made, nearest stays 0 and the hold is still recorded.
    double best = std::numeric_limits<double>::infinity();
    for (uint32_t i = 0; i < character.ragdoll_bodies.size(); ++i)
    {
        const mm_physics_scene_object_capsule* body = character.ragdoll_bodies.get(i).body;
        if (body == nullptr)
            continue;
        const mm_vec3_f64& at = math_mat4_f64_translation(body->get_transform());
        const double dx = at.x - point.x;
        const double dy = at.y - point.y;
        const double dz = at.z - point.z;
        const double distance = dx * dx + dy * dy + dz * dz;
        if (distance < best)
        {
            best = distance;
            nearest = i;
        }
    }
    if (best < std::numeric_limits<double>::infinity() && creature.body != nullptr)
    {
        mm_physics_scene_object* held = character.ragdoll_bodies.get(nearest).body;
        creature.drag_joint =
            scene.create_constraint_fixed(creature.body, held, math_mat4_f64_from_mat4(hold), mm_mat4_f64{}, true);
        // Just this one pair is exempted; ragdoll_hold_index remembers it so that the release can
        // undo it.
        scene.set_ignore_collision_check(creature.body, held, true);
    }
    creature_carry_set_animal_attachment(character, creature.object_id, true);
    character.ragdoll_hold_index = nearest;
    character.held_by_creature = &creature;
    creature.dragged_object = &character;
    return creature.object_id;
}

// For a held character; a movable goes through creature_drop_movable, which also clears the
// movable's carrier fields.
void creature_release_character(mm_physics_scene& scene, c_scene_object_creature& creature)
{
    // The joint is attached to a ragdoll body, so it must go before destroy_ragdoll removes that
    // body.
    if (creature.drag_joint != nullptr)
    {
        scene.destroy_constraint_fixed(creature.drag_joint);
        creature.drag_joint = nullptr;
    }
    c_scene_object_character* character =
        creature.dragged_object != nullptr ? creature.dragged_object->as_character() : nullptr;
    if (character != nullptr)
    {
        // The ragdoll may have changed since the grab, so the stored index is checked against the
        // present size before use.
        if (creature.body != nullptr && character->ragdoll_hold_index < character->ragdoll_bodies.size() &&
            character->ragdoll_bodies.get(character->ragdoll_hold_index).body != nullptr)
            scene.set_ignore_collision_check(
                creature.body, character->ragdoll_bodies.get(character->ragdoll_hold_index).body, false);
        if (character->attachment_state == character_attachment_held)
        {
            character->attachment_state = character_attachment_none;
            // A character without a record counts as alive. At pseudo_health 0 the ragdoll is
            // kept, so a dead one drops from the mouth and stays limp.
            const bool alive = character->owner_record == nullptr || character->owner_record->pseudo_health > 0.0f;
            if (alive)
                character->destroy_ragdoll(scene);
        }
        // Cleared whatever the state, so no back pointer outlives the hold.
        if (character->held_by_creature == &creature)
            character->held_by_creature = nullptr;
        creature_carry_set_animal_attachment(*character, 0, false);
        creature.set_state(0);
    }
    creature.dragged_object = nullptr;
}
