#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_serialise_traits.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"

#include <cstdint>

// The world-level sources saved as "env_data" and sent to joining peers.

// A falling meteor.
struct meteor_state
{
    static constexpr uint32_t min_binary_size = 53;

    mm_vec3_f64 pos;
    mm_vec3_f64 vel;
    float scale = 0.0f;
    bool tsunami_impact = false;
    // Not saved: the trail and glow while it falls, and its sound.
    mm_shared_data<c_vehicle_world_emitter> trail;
    mm_shared_data<c_vehicle_world_emitter> glow;
    c_audio_positional_sound_handle sound;

    meteor_state() = default;
    // The loop is taken out of its pool however the list lets the meteor go (cleared,
    // reread, torn down with the world), not only when it lands. Move-only, so no copy
    // leaves a second holder of the loop; a moved-from meteor holds nothing to take out.
    ~meteor_state() { release_effects(); }
    meteor_state(meteor_state&& other) noexcept = default;
    meteor_state& operator=(meteor_state&& other) noexcept;
    meteor_state(const meteor_state&) = delete;
    meteor_state& operator=(const meteor_state&) = delete;

    // "pos", "vel", "scale", "tsunami_impact", every default 0 or false.
    void serialise(mm_document& document, mm_xml_node* node);

private:
    // The loop out of its pool, then the trail and the glow.
    void release_effects();
};

// A point of radioactive fallout.
struct fallout_point
{
    static constexpr uint32_t min_binary_size = 32;
    static constexpr float default_radius = 200.0f;

    mm_vec3_f64 pos;
    float radius = 0.0f;
    float rad = 0.0f;

    // "pos", "radius", "rad" (the radiation at the point), every default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// An oil deposit under the sea floor: `amount` is the oil left, `capacity` the most it held.
struct oil_spill_source : vehicle_world_oil_deposit
{
    static constexpr uint32_t min_binary_size = 36;

    mm_vec3_f64 pos;
    float radius = 0.0f;

    // "pos", "radius", "oil", "oil_max", every default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The saved form of a drill rod holder: a voxel of a vehicle body that a drill rod string
// is fixed to, and the constraint's two flags. The rig pointer is not saved.
struct vehicle_constraint_ref : vehicle_drill_rod_holder
{
    static constexpr uint32_t min_binary_size = 22;

    // "voxel_position", "vehicle_id", "body_id", "invert_alignment", "storage_constraint",
    // every default 0 or false.
    static void serialise_holder(mm_document& document, mm_xml_node* node, vehicle_drill_rod_holder& holder);
    void serialise(mm_document& document, mm_xml_node* node) { serialise_holder(document, node, *this); }
};

// The saved form of a drill rod string.
struct drill_rod_state : vehicle_drill_rod_string
{
    static constexpr uint32_t min_binary_size = 60;
    static constexpr uint32_t no_pseudo_id = 0xFFFFFFFFu;

    // A string as the registry makes one: no id yet, one rod.
    drill_rod_state();

    // "removed", "destroy", "pseudo_id" (default -1), "p1", "p2", "segments" (default 1),
    // then the holders as "vehicle_constraints"/"c".
    static void serialise_string(mm_document& document, mm_xml_node* node, vehicle_drill_rod_string& rod);
    void serialise(mm_document& document, mm_xml_node* node) { serialise_string(document, node, *this); }
};

// A string's holders list is read with the holder's smallest saved size.
template <>
inline constexpr uint32_t mm_binary_size_hint<vehicle_drill_rod_holder> = vehicle_constraint_ref::min_binary_size;
