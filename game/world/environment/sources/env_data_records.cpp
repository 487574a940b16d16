/*
 * Defines how the saved source records are written and read, and how a meteor hands on its
 * effects. Each `serialise` serves both directions: the document decides whether a call writes the
 * field or fills it, so one list of calls sets the format. The keys and defaults are therefore
 * part of the saved data. Drill rod strings and their holders go through static functions taking
 * the base types, so the live types and their saved forms share one layout.
 */
#include "game/world/environment/sources/env_data_records.h"

#include <utility>

namespace
{
const mm_vec3_f64 env_data_origin;

// The saved flags are single bytes; the document moves them as bools.
void env_data_serialise_flag(mm_document& document, mm_xml_node* node, const char* key, uint8_t& flag)
{
    // Any nonzero flag becomes 1, even when writing: a 4 in memory is 1 afterwards.
    bool value = flag != 0;
    document.serialise_bool(node, key, value, false);
    flag = value ? 1 : 0;
}
} // namespace

meteor_state& meteor_state::operator=(meteor_state&& other) noexcept
{
    // Without this test, assigning a meteor to itself would release the very effects it is meant
    // to keep.
    if (this != &other)
    {
        // The old effects go before the handles are overwritten; afterwards there would be no
        // handle left to take the old loop out of its pool.
        release_effects();
        pos = other.pos;
        vel = other.vel;
        scale = other.scale;
        tsunami_impact = other.tsunami_impact;
        trail = std::move(other.trail);
        glow = std::move(other.glow);
        sound = std::move(other.sound);
    }
    return *this;
}

void meteor_state::release_effects()
{
    sound.remove_and_release();
    trail.release();
    glow.release();
}

// The fields add up to the record's `min_binary_size`: 24 + 24 + 4 + 1 = 53. A field added here
// changes that sum.
void meteor_state::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_vec3_f64(node, "pos", pos, env_data_origin);
    document.serialise_vec3_f64(node, "vel", vel, env_data_origin);
    document.serialise_float(node, "scale", scale, 0.0f);
    document.serialise_bool(node, "tsunami_impact", tsunami_impact, false);
}

void fallout_point::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_vec3_f64(node, "pos", pos, env_data_origin);
    document.serialise_float(node, "radius", radius, 0.0f);
    document.serialise_float(node, "rad", rad, 0.0f);
}

void oil_spill_source::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_vec3_f64(node, "pos", pos, env_data_origin);
    document.serialise_float(node, "radius", radius, 0.0f);
    // The two amounts come from the base record; their keys differ from the member names, so
    // renaming a member must leave the keys alone.
    document.serialise_float(node, "oil", amount, 0.0f);
    document.serialise_float(node, "oil_max", capacity, 0.0f);
}

void vehicle_constraint_ref::serialise_holder(mm_document& document, mm_xml_node* node,
                                              vehicle_drill_rod_holder& holder)
{
    static const mm_vec3_s32 origin;
    document.serialise_vec3_s32(node, "voxel_position", holder.voxel_position, origin);
    document.serialise_u32(node, "vehicle_id", holder.vehicle_id, 0u);
    document.serialise_u32(node, "body_id", holder.body_id, 0u);
    // `reversed` and `storage` are saved under other names, which existing data depends on.
    document.serialise_bool(node, "invert_alignment", holder.reversed, false);
    document.serialise_bool(node, "storage_constraint", holder.storage, false);
}

drill_rod_state::drill_rod_state()
{
    // Both members belong to the base class, so they are set in the body and not in an initialiser
    // list.
    string_id = no_pseudo_id;
    rod_count = 1;
}

void drill_rod_state::serialise_string(mm_document& document, mm_xml_node* node, vehicle_drill_rod_string& rod)
{
    env_data_serialise_flag(document, node, "removed", rod.removed);
    env_data_serialise_flag(document, node, "destroy", rod.destroy);
    // The defaults here and for "segments" match the constructor's values, so a missing key reads
    // as a fresh string: no id, one rod.
    document.serialise_u32(node, "pseudo_id", rod.string_id, no_pseudo_id);
    document.serialise_vec3_f64(node, "p1", rod.end_a, env_data_origin);
    document.serialise_vec3_f64(node, "p2", rod.end_b, env_data_origin);
    document.serialise_u32(node, "segments", rod.rod_count, 1u);
    // The list holds plain base holders, so the lambda passes each one to the shared static
    // function.
    document.serialise_queue_with(node, "vehicle_constraints", "c", rod.holders,
                                  [](mm_document& d, vehicle_drill_rod_holder& holder, mm_xml_node* child)
                                  { vehicle_constraint_ref::serialise_holder(d, child, holder); });
}
