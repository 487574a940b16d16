/*
 * Carries the changing values of live objects to and from a document, whose writing flag decides
 * the direction, so one set of calls serves both ways. apply_live_state goes over incoming bytes
 * twice: a trial pass reads them into throwaway values, and only if that succeeds does a second
 * pass change the live object. Both passes must pick the same slot and visit the same keys in the
 * same order, which is why the key lists are shared helpers.
 */
#include "game/world/dynamic/dynamic_object_live_state.h"

#include "engine/net/records/c_character_attachments.h"
#include "engine/net/records/rigid_body_state.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/dynamic/dynamic_object_store.h"

namespace
{

// The character's keys over values and bodies; null bodies read without applying.
void live_state_character_keys(mm_physics_scene& physics, mm_document& document, mm_xml_node* node, float& health,
                               c_character_attachments& attachments, mm_physics_scene_object* capsule,
                               mm_physics_scene_object* crouched, mm_physics_scene_object* sphere)
{
    document.serialise_float(node, "character_health", health, 0.0f);
    document.serialise_child(node, "attach_state", attachments);
    // The trial pass hands in null for all three bodies and still goes through these keys, so the
    // position in the data advances as in the real pass.
    serialise_rigid_body_state(physics, document, node, "capsule", capsule);
    serialise_rigid_body_state(physics, document, node, "capsule_crouched", crouched);
    serialise_rigid_body_state(physics, document, node, "sphere", sphere);
}

// The fire's keys over a copy of its values.
struct live_state_fire_values
{
    float magnitude = 0.0f;
    float size = 0.0f;
    // Holds the fire's burning_level. The threshold for exploding travels separately, as
    // ignition_point.
    float ignition = 0.0f;
    bool lit = false;
    // Taken from the fire's own transform field and written back to it.
    mm_mat4 relative_transform;
    uint32_t parent_id = 0;
    bool explosion = false;
    bool detonated = false;
    float ignition_point = 0.0f;
    float explosion_magnitude = 0.0f;

    // Used by the live fire and by the trial pass alike, so a key added here reaches both. The
    // last argument of each call is the default for that key.
    void serialise(mm_document& document, mm_xml_node* node)
    {
        static const mm_mat4 identity;
        document.serialise_float(node, "magnitude", magnitude, 0.0f);
        document.serialise_float(node, "size", size, 0.0f);
        document.serialise_float(node, "ignition", ignition, 0.0f);
        document.serialise_bool(node, "is_lit", lit, false);
        document.serialise_mat4(node, "relative_transform", relative_transform, identity);
        document.serialise_u32(node, "parent_id", parent_id, 0u);
        document.serialise_bool(node, "is_explosion_node", explosion, false);
        document.serialise_bool(node, "is_explosion_detonated", detonated, false);
        document.serialise_float(node, "explosion_ignition_point", ignition_point, 0.0f);
        document.serialise_float(node, "explosion_magnitude", explosion_magnitude, 0.0f);
    }
};

// Stand-alone copy of an animal's values: target_forward carries its swim_direction,
// target_location its target_position and state its behaviour_state.
struct live_state_animal_values
{
    mm_vec3 target_forward{};
    mm_vec3_f64 target_location;
    int32_t state = 0;

    void serialise(mm_document& document, mm_xml_node* node)
    {
        static const mm_vec3 zero;
        static const mm_vec3_f64 zero_f64;
        document.serialise_vec3(node, "target_forward", target_forward, zero);
        document.serialise_vec3_f64(node, "target_location", target_location, zero_f64);
        document.serialise_int(node, "state", state, 0);
    }
};

// A holder alone does not prove a fire, because create_fire leaves it empty without a registry or
// particles; both cases come back as null here.
world_fire_source* live_state_fire_of(const dynamic_object_instance& instance)
{
    return instance.fire != nullptr ? instance.fire->handle.get() : nullptr;
}

} // namespace

// Health and attachments belong to the owner record, while the three bodies belong to the
// character. Without an owner, writing stores zero health and default attachments; reading still
// goes through those two keys but drops them, and the bodies take their states as usual.
void serialise_character_live_state(mm_physics_scene& physics, c_scene_object_character& character,
                                    mm_document& document, mm_xml_node* node)
{
    dynamic_object_data* owner = character.owner_record;
    float health = owner != nullptr ? owner->pseudo_health : 0.0f;
    c_character_attachments attachments;
    if (owner != nullptr)
        attachments = owner->attach_state;
    live_state_character_keys(physics, document, node, health, attachments, character.capsule,
                              character.capsule_crouched, character.sphere);
    // The bodies were already handled inside the call above; only the two values read into locals
    // still have to be copied back.
    if (!document.writing && owner != nullptr)
    {
        owner->pseudo_health = health;
        owner->attach_state = attachments;
    }
}

// The body's state is all that travels for a movable; its kind, scale and amount are not part of
// it.
void serialise_object_live_state(mm_physics_scene& physics, c_scene_object_movable& movable, mm_document& document,
                                 mm_xml_node* node)
{
    serialise_rigid_body_state(physics, document, node, "physics", movable.body);
}

// Copies the fire into plain values, runs the shared key list over them and, when reading, copies
// them back. The detour lets the trial pass use the same list without having a fire.
void serialise_fire_live_state(world_fire_source& fire, mm_document& document, mm_xml_node* node)
{
    live_state_fire_values values;
    values.magnitude = fire.magnitude;
    values.size = fire.radius;
    values.ignition = fire.burning_level;
    // The fire keeps its flags as numbers and the document as booleans, so a flag that is read
    // back is exactly 0 or 1.
    values.lit = fire.lit != 0;
    values.relative_transform = fire.transform;
    values.parent_id = fire.vehicle_id;
    values.explosion = fire.explosive != 0;
    values.detonated = fire.exploded != 0;
    values.ignition_point = fire.explosion_threshold;
    values.explosion_magnitude = fire.explosion_magnitude;
    values.serialise(document, node);
    // Writing ends here, so saving a fire leaves its fields untouched.
    if (document.writing)
        return;
    fire.magnitude = values.magnitude;
    fire.radius = values.size;
    fire.burning_level = values.ignition;
    fire.lit = values.lit ? 1 : 0;
    fire.transform = values.relative_transform;
    fire.vehicle_id = values.parent_id;
    fire.explosive = values.explosion ? 1 : 0;
    fire.exploded = values.detonated ? 1 : 0;
    fire.explosion_threshold = values.ignition_point;
    fire.explosion_magnitude = values.explosion_magnitude;
}

// Same pattern as for the fire: copy out, serialise, and copy back only when reading.
void serialise_animal_live_state(c_scene_object_animal& animal, mm_document& document, mm_xml_node* node)
{
    live_state_animal_values values;
    values.target_forward = animal.swim_direction;
    values.target_location = animal.target_position;
    values.state = animal.behaviour_state;
    values.serialise(document, node);
    if (document.writing)
        return;
    animal.swim_direction = values.target_forward;
    animal.target_position = values.target_location;
    animal.behaviour_state = values.state;
}

// Handles one slot only, the first present in the order character, object, fire, animal. A
// glowstick, which has both an object and a glow, therefore carries just its object's body. With
// none of the four, as for a record holding only a creature, it returns false and leaves the
// document alone.
bool serialise_instance_live_state(mm_physics_scene& physics, dynamic_object_instance& instance,
                                   mm_document& document, mm_xml_node* node)
{
    if (instance.character != nullptr)
        serialise_character_live_state(physics, *instance.character, document, node);
    else if (instance.object != nullptr)
        serialise_object_live_state(physics, *instance.object, document, node);
    else if (world_fire_source* fire = live_state_fire_of(instance))
        serialise_fire_live_state(*fire, document, node);
    else if (instance.animal != nullptr)
        serialise_animal_live_state(*instance.animal, document, node);
    else
        return false;
    return true;
}

// Trial read that reports whether the data covers every key this instance would read. Its branches
// must stay in the order used by serialise_instance_live_state; otherwise the bytes would be
// checked against a different set of keys from the one applied later.
bool dynamic_object_live_state_reads_whole(mm_physics_scene& physics, const dynamic_object_instance& instance,
                                           const mm_byte_buffer& data)
{
    mm_document document(mm_document_binary, 0);
    document.from_buffer(data);
    // Rigid-body states read with no body apply nothing.
    mm_physics_scene& scratch = physics;
    if (instance.character != nullptr)
    {
        float health = 0.0f;
        c_character_attachments attachments;
        live_state_character_keys(scratch, document, nullptr, health, attachments, nullptr, nullptr, nullptr);
    }
    else if (instance.object != nullptr)
        serialise_rigid_body_state(scratch, document, nullptr, "physics", nullptr);
    else if (live_state_fire_of(instance) != nullptr)
        live_state_fire_values{}.serialise(document, nullptr);
    else if (instance.animal != nullptr)
        live_state_animal_values{}.serialise(document, nullptr);
    else
        return false;
    return !document.failed();
}

// Data for an unknown id, or for a record with no live objects at the moment, is dropped and not
// kept for later.
void dynamic_object_store::apply_live_state(mm_physics_scene& physics, uint32_t id, const mm_byte_buffer& data)
{
    dynamic_object_data* record = find(id);
    if (record == nullptr || record->instance == nullptr)
        return;
    // Bytes cut short change nothing, rather than the values read before the cut.
    if (!dynamic_object_live_state_reads_whole(physics, *record->instance, data))
        return;
    // The trial pass used up its own document, so a second one starts again from the first byte.
    mm_document document(mm_document_binary, 0);
    document.from_buffer(data);
    // The result needs no check: an instance without a slot to fill has already failed the trial
    // read.
    serialise_instance_live_state(physics, *record->instance, document, nullptr);
}
