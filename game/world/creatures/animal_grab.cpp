/*
 * Ties a character or a vehicle body to an animal's jaws with a fixed constraint. Both kinds of
 * hold keep that constraint in the animal's one grab_constraint field, while grabbed_character and
 * grabbed_body tell which kind it is. A character hold is also recorded on the character and in
 * its owner record, so a release has to undo all of these. Each grab first ends earlier holds of
 * its own kind, then picks a body and builds the joint frames.
 */
#include "game/world/creatures/animal_grab.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/attachments/character_detach_all.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <cmath>
#include <limits>

namespace
{

// The jaw frame: a quarter turn about x, then the given offset scaled by the animal's size.
mm_mat4_f64 animal_grab_jaw_frame(float size, double side)
{
    const float angle = float(3.14159265358979323846 / 2.0);
    const double c = double(std::cos(angle));
    const double s = double(std::sin(angle));
    mm_mat4_f64 frame;
    // Only the turn and the offset are written; the other elements keep the matrix's default
    // values.
    frame.m[5] = c;
    frame.m[6] = s;
    frame.m[9] = -s;
    frame.m[10] = c;
    // The offset grows with the animal: at size 2 and side -0.14 it is (-0.28, 3.5, 0.5).
    frame.m[12] = side * double(size);
    frame.m[13] = 1.75 * double(size);
    frame.m[14] = 0.25 * double(size);
    return frame;
}

// Mirrors the hold into the character's owner record; a character without one is still held, but
// nothing is recorded there.
void animal_grab_set_attachment(c_scene_object_character& character, uint32_t object_id, bool attached)
{
    if (character.owner_record == nullptr)
        return;
    character.owner_record->attach_state.animal.scene_object_id = object_id;
    character.owner_record->attach_state.animal.is_attached = attached;
}

uint32_t animal_grab_object_id(const c_scene_object_animal& animal)
{
    return animal.record != nullptr ? animal.record->id : animal.numeric_id;
}

} // namespace

// The hold is recorded even when no constraint could be made, so the release must cope with a null
// grab_constraint.
uint32_t animal_grab_character(mm_physics_scene& scene, c_scene_object_animal& animal,
                               c_scene_object_character& character)
{
    character_detach_all(scene, character);
    // Both ends must be free: this animal may hold someone else, and another animal may hold this
    // character. If this animal already held the same character, the first release clears
    // held_by_animal and the second is skipped.
    if (animal.grabbed_character != nullptr)
        animal_release_character(scene, animal);
    if (character.held_by_animal != nullptr)
        animal_release_character(scene, *character.held_by_animal);
    character.attachment_state = character_attachment_held;
    // The ragdoll has to exist before its bodies are counted and one is chosen for the jaws.
    character.create_ragdoll(scene);
    const uint32_t count = character.ragdoll_bodies.size();
    if (count > 0 && animal.body != nullptr)
    {
        // The ragdoll's size comes from the rig file: a short one is held by its last body.
        const uint32_t index = count > 8 ? 8 : count - 1;
        // With 12 bodies index 8 is taken, with 5 bodies index 4.
        mm_physics_scene_object* held = character.ragdoll_bodies.get(index).body;
        if (held != nullptr)
            animal.grab_constraint = scene.create_constraint_fixed(
                animal.body, held, animal_grab_jaw_frame(animal.size_multiplier, -0.14), mm_mat4_f64{}, true);
    }
    const uint32_t id = animal_grab_object_id(animal);
    animal_grab_set_attachment(character, id, true);
    character.held_by_animal = &animal;
    animal.grabbed_character = &character;
    return id;
}

void animal_release_character(mm_physics_scene& scene, c_scene_object_animal& animal)
{
    // The constraint goes first, because destroying the ragdoll below can remove the body it is
    // tied to.
    if (animal.grab_constraint != nullptr)
    {
        scene.destroy_constraint_fixed(animal.grab_constraint);
        animal.grab_constraint = nullptr;
    }
    c_scene_object_character* character = animal.grabbed_character;
    if (character == nullptr)
        return;
    // If something else has changed the attachment state since the grab, that state and the
    // ragdoll are left as they are.
    if (character->attachment_state == character_attachment_held)
    {
        character->attachment_state = character_attachment_none;
        // A character without an owner record has no health to read and counts as living, so its
        // ragdoll is destroyed.
        if (character->owner_record == nullptr || character->owner_record->pseudo_health > 0.0f)
            character->destroy_ragdoll(scene);
    }
    // Cleared whatever the state, so no back pointer outlives the hold.
    if (character->held_by_animal == &animal)
        character->held_by_animal = nullptr;
    animal_grab_set_attachment(*character, 0, false);
    animal.grabbed_character = nullptr;
}

void animal_grab_vehicle(mm_physics_scene& scene, c_scene_object_animal& animal, c_scene_vehicle_group& vehicle)
{
    animal_release_vehicle(scene, animal);
    c_scene_vehicle_body* heaviest = nullptr;
    // This is the smallest positive normal float, not the most negative one, so a body of mass 0
    // can't win. The comparison is strict: of masses 300, 900 and 900 the second body is kept.
    float heaviest_mass = std::numeric_limits<float>::min();
    for (c_scene_vehicle_body* body : vehicle.bodies)
    {
        if (body == nullptr || body->physics_object == nullptr)
            continue;
        if (body->physics_object->mass > heaviest_mass)
        {
            heaviest_mass = body->physics_object->mass;
            heaviest = body;
        }
    }
    if (heaviest == nullptr || animal.body == nullptr)
        return;
    const mm_mat4_f64 jaw = animal_grab_jaw_frame(animal.size_multiplier, 0.0);
    // The jaw frame is taken to the world through the animal, then into the vehicle body's space.
    // Both joint frames therefore coincide at the moment of the grab, and the vehicle is held
    // where it is instead of being pulled to the jaws. Without rotation, at size 1, with the
    // animal at the origin and the body at z = 5, the offset is (0, 1.75, -4.75).
    const mm_mat4_f64 frame_b = math_mat4_f64_mul(math_mat4_f64_inverse(heaviest->physics_object->get_transform()),
                                                  math_mat4_f64_mul(animal.body->get_transform(), jaw));
    animal.grab_constraint = scene.create_constraint_fixed(animal.body, heaviest->physics_object, jaw, frame_b, true);
    animal.grabbed_body = heaviest;
}

void animal_release_vehicle(mm_physics_scene& scene, c_scene_object_animal& animal)
{
    // Tests the body and not the constraint, since the constraint may belong to a held character.
    if (animal.grabbed_body == nullptr)
        return;
    if (animal.grab_constraint != nullptr)
        scene.destroy_constraint_fixed(animal.grab_constraint);
    animal.grab_constraint = nullptr;
    animal.grabbed_body = nullptr;
}
