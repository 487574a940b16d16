/*
 * Ties a fish to its physics contact record, its saved form and its states. The constructor points
 * the record back at the fish, serialise covers the steering and timer fields, and set_state turns
 * a state into a swim power and a blend target. Velocities, capsule and swim power stay out of the
 * saved form.
 */
#include "game/world/wildlife/wildlife_fish.h"

#include "game/world/creatures/fish_types.h"

namespace
{

const mm_mat4_f64 wildlife_fish_identity = math_mat4_f64_make_identity();
const mm_vec3 wildlife_fish_heading_default{0.0f, 0.0f, 1.0f};

} // namespace

bool fish_species_is_valid(int32_t species)
{
    return species >= 0 && uint32_t(species) < fish_type_count;
}

wildlife_fish::wildlife_fish()
{
    contact_record.kind = contact_kind;
    // Holds this object's own address, so a fish has to stay where it was built; the header
    // deletes copying.
    contact_record.owner = this;
    motion_state.construct();
}

wildlife_fish::~wildlife_fish()
{
    motion_state.clear();
}

float wildlife_fish::length() const
{
    // The species is checked before it indexes the table; a scale of 0 gives 0 as well.
    return fish_species_is_valid(species) ? fish_types[uint32_t(species)].length * scale : 0.0f;
}

void wildlife_fish::serialise(mm_document& document, mm_xml_node* node)
{
    // The swim power is not among these keys, so after a load set_state needs force to bring it in
    // line with the state.
    document.serialise_int(node, "fish_type", species, 0);
    document.serialise_int(node, "fish_state", state, 0);
    document.serialise_mat4_f64(node, "transform", transform, wildlife_fish_identity);
    document.serialise_u32(node, "uid", uid, 0u);
    document.serialise_int(node, "scare_timer", scare_timer, 300);
    document.serialise_int(node, "jump_timer", jump_timer, 180);
    document.serialise_int(node, "out_of_water_timer", out_of_water_timer, 2000);
    document.serialise_float(node, "scale", scale, 1.0f);
    document.serialise_float(node, "turn_factor", turn_factor, 0.0f);
    document.serialise_float(node, "door_stuck", door_stuck, 0.0f);
    document.serialise_vec3(node, "target_heading", target_heading, wildlife_fish_heading_default);
    document.serialise_vec3(node, "flee_heading", flee_heading, wildlife_fish_heading_default);
    document.serialise_u32(node, "despawn_ticks", despawn_ticks, 0u);
}

void wildlife_fish::set_swim(float power, float blend_target)
{
    swim_power = power;
    swim_power_blend.set_target(blend_target);
}

void wildlife_fish::set_state(int32_t new_state, bool force)
{
    // Without this return, setting fleeing again would put scare_timer back to 300.
    if (new_state == state && !force)
        return;
    state = new_state;
    switch (new_state)
    {
    case fish_state_swimming:
        set_swim(1.0f, 1.0f);
        break;
    case fish_state_fleeing:
        scare_timer = 300;
        set_swim(2.0f, 1.0f);
        break;
    case fish_state_stranded:
        set_swim(2.0f, 0.5f);
        break;
    case fish_state_dead:
        set_swim(0.0f, 0.0f);
        break;
    default:
        break;
    }
}
