#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

class c_scene_vehicle_component_base;

// A short probe of a vehicle part that presses other vehicles' buttons or repairs their
// blocks as a hand would. The owning part moves `segment` and sets `pressed`; the host's
// contact step alone follows it with `pressed_previous` and binds what it holds down.
struct c_button_contact
{
    static constexpr uint32_t kind_repair = 0;
    static constexpr uint32_t kind_press = 1;

    // The block held pressed by this contact; null when none.
    c_scene_vehicle_component_base* bound_component = nullptr;
    // The touched point in the touched block's frame.
    mm_vec3 contact_point{};
    // The probe, start to end, in world space.
    mm_segment_f64 segment;
    // The owning part, which its own contact never touches.
    mm_vec3_s32 source_voxel;
    uint32_t contact_kind = kind_press;
    uint32_t source_vehicle_id = 0;
    uint32_t source_body_id = 0;
    uint8_t pressed = 0;
    uint8_t pressed_previous = 0;
};
