/*
 * Sets up a land creature, works out where it is drawn and chooses the inputs of its animation.
 * construct() looks up the kind's row and seeds the counters from the id; init_runtime() comes
 * after it, because the clips and bone references are taken from that row. A missing row is
 * tolerated throughout: the methods then fall back to plain values or return early. Carrier, seat
 * and life state decide between them both the drawn transform and the clips, with the carrier
 * taking precedence for the transform.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"

#include <algorithm>

#include <numbers>

namespace
{

constexpr int32_t creature_seat_pose_lying = 3;

// The creature's own generator: the same step and draw as the shared one, kept per creature
// so that its behaviour is a function of its id.
uint32_t creature_random_draw(uint32_t& random_state)
{
    // The step relies on unsigned arithmetic wrapping at 32 bits. The draw is bits 16 to 30 of the
    // new state, so 0 to 32767.
    random_state = random_state * 214013u + 2531011u;
    return (random_state >> 16) & 0x7fffu;
}

} // namespace

c_scene_object_creature::~c_scene_object_creature()
{
    // No seat keeps a pointer to a creature that is gone.
    if (seat != nullptr && seat->seated_creature == this)
    {
        seat->seated_creature = nullptr;
        seat->seated_object_id = c_scene_vehicle_component_seat::no_object_id;
    }
    // The call plays on in its pool, which lets it go once nobody else holds it.
    call_sound.release();
    call_sound_source = nullptr;
    anim.clear();
    path.clear();
    ragdoll.entries.clear();
    motion.clear();
}

void c_scene_object_creature::construct(dynamic_object_data* owner, const mm_mat4_f64& at, e_creature_type kind,
                                        float scale, uint32_t id)
{
    construct_with_transform(at, 0, mm_string());
    type = kind;
    type_info = creature_types_get(kind);
    record = owner;
    size = type_info != nullptr ? scale * type_info->size_factor : scale;
    target_position = math_mat4_f64_translation(transform);

    object_id = id;
    link_record.character_id = id;
    // The first step and draw are written out here, the second goes through
    // creature_random_draw(); both counters end up between 0 and 300. Id 0 gives draws of 38 and
    // 7719, so state_counter is 38 and state_ticks is 7719 % 301 = 194. Different ids thus start
    // out of step with each other.
    random_state = id * 214013u + 2531011u;
    state_counter = ((random_state >> 16) & 0x7fffu) % 301u;
    state_ticks = creature_random_draw(random_state) % 301u;
}

void c_scene_object_creature::init_runtime()
{
    anim.current = 0;
    anim.previous = 0;
    if (type_info == nullptr)
        return;
    // Clips may be borrowed from another kind's rig, with the own rig as fallback, but the bones
    // below must come from the own rig.
    const creature_type_info* source = creature_types_get(type_info->anim_source_type);
    anim.init(source != nullptr ? source->rig : type_info->rig);
    neck_bone = type_info->rig.get_bone_ref("neck");
    head_bone = type_info->rig.get_bone_ref("head");
    jaw_bone = type_info->rig.get_bone_ref("jaw");
}

void c_scene_object_creature::set_target_id(uint32_t id)
{
    target_id = id;
    target_character = nullptr;
    target_creature = nullptr;
}

bool c_scene_object_creature::has_type_flag(uint32_t mask) const
{
    // One matching bit of the mask is enough.
    return type_info != nullptr && (type_info->flags & mask) != 0;
}

mm_mat4_f64 c_scene_object_creature::get_world_transform() const
{
    mm_mat4_f64 out = transform;
    if (carrier != nullptr)
    {
        // In the carrier's right hand, held a little above and in front of the palm.
        out = math_mat4_f64_mul(carrier->get_world_transform(true, true),
                                math_mat4_f64_from_mat4(carrier->attachment_matrices[3]));
        // Creatures smaller than 1 are held at the distance for size 1; a size of 2 doubles it to
        // 0.24 up and 0.2 forward.
        const double reach = double(std::max(size, 1.0f));
        const mm_vec3_f64 held = math_mat4_f64_rotate_vec3(out, {0.0, 0.12 * reach, 0.1 * reach});
        out.m[12] += held.x;
        out.m[13] += held.y;
        out.m[14] += held.z;
        // The local player's first-person view is shifted by a correction, and the held creature
        // has to move with it.
        if (carrier->is_local && carrier->first_person && carrier->seat == nullptr)
        {
            out.m[12] += carrier->view_correction.x;
            out.m[13] += carrier->view_correction.y;
            out.m[14] += carrier->view_correction.z;
        }
        return out;
    }
    if (seat != nullptr && body != nullptr)
    {
        // A seated creature faces the way the seat's occupant does: its body half a turn round.
        mm_mat4_f64 half_turn = math_mat4_f64_make_identity();
        math_mat4_f64_set_rotation_y(half_turn, std::numbers::pi);
        out = math_mat4_f64_mul(body->get_transform(), half_turn);
    }
    if (type_info == nullptr)
        return out;
    // The offset is in the creature's own axes, so it is scaled by size and rotated by the final
    // orientation, including a seated creature's half turn. A carried creature has returned above
    // and gets none.
    const mm_vec3_f64 offset = {double(type_info->mesh_offset.x * size), double(type_info->mesh_offset.y * size),
                                double(type_info->mesh_offset.z * size)};
    mm_vec3_f64& at = math_mat4_f64_translation(out);
    const mm_vec3_f64 moved = math_mat4_f64_rotate_vec3(out, offset);
    at.x += moved.x;
    at.y += moved.y;
    at.z += moved.z;
    return out;
}

void c_scene_object_creature::update_animation()
{
    if (type_info == nullptr)
        return;
    creature_anim_inputs inputs;
    inputs.speed = speed;
    inputs.submersion = submersion;
    inputs.walk_rate_factor = type_info->walk_anim_rate;
    inputs.run_rate_factor = type_info->run_anim_rate;
    // A lying seat sets both lying and sitting below, so the animation must tell them apart by the
    // lying input.
    const bool lying = seat != nullptr && seat->definition != nullptr &&
                       seat->definition->seat_pose == creature_seat_pose_lying;
    if (is_alive)
    {
        inputs.picked_up = carrier != nullptr;
        inputs.happy = state == 8;
        inputs.lying = lying;
        inputs.sitting = seat != nullptr;
        inputs.on_ground = on_ground;
    }
    else if (seat != nullptr)
    {
        // A dead creature in a seat keeps its seated clips, but never counts as standing on the
        // ground.
        inputs.sitting = true;
        inputs.lying = lying;
        inputs.on_ground = false;
    }
    else if (carrier != nullptr)
    {
        inputs.picked_up = true;
    }
    else
    {
        // A dead, free creature is a ragdoll: its clips stand still.
        return;
    }
    anim.update(inputs);
}

void c_scene_object_creature::apply_state_sync(const creature_state_sync& sync)
{
    state = sync.state;
    // Set to the same value as the state, so that no state change appears to have happened on this
    // side.
    previous_state = sync.state;
    state_ticks = sync.state_ticks;
    target_position = sync.target_position;
    state_counter = sync.state_counter;
    // Taking over the generator state makes later draws here continue the host's sequence.
    random_state = sync.random_state;
    target_id = sync.target_id;
    chase_object_id = sync.chase_object_id;
}

void c_scene_object_creature::set_state(int32_t value)
{
    state = value;
    if (value == 0)
        set_target_id(no_id);
}
