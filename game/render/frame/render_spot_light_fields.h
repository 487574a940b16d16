#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"
#include "game/vehicle/definitions/render/render_light_records.h"

#include <cstdint>

class c_resource_object_target;
class c_resource_object_texture;

// What the frame reads in a spot light record, whose fields the lists name only by width:
// the latest, previous and cone-volume matrices; the range as its value; the colour as its
// floats; the volume flag as its first word; the light profile and the shadow map as its
// first and third references. The cone's full angle is its camera's field of view.
inline const mm_mat4& spot_light_transform(const c_render_spot_light_record& r)
{
    return r.matrices[0];
}
inline const mm_mat4& spot_light_previous_transform(const c_render_spot_light_record& r)
{
    return r.matrices[1];
}
inline const mm_mat4& spot_light_cone_transform(const c_render_spot_light_record& r)
{
    return r.matrices[2];
}
inline float spot_light_range(const c_render_spot_light_record& r)
{
    return r.value;
}
inline float spot_light_angle(const c_render_spot_light_record& r)
{
    return r.camera.field_of_view;
}
inline mm_vec3 spot_light_color(const c_render_spot_light_record& r)
{
    return {r.floats[0], r.floats[1], r.floats[2]};
}
inline bool spot_light_has_volume(const c_render_spot_light_record& r)
{
    return r.words[0] != 0;
}
inline const c_resource_object_texture* spot_light_profile(const c_render_spot_light_record& r)
{
    return static_cast<const c_resource_object_texture*>(r.references[0]);
}
inline const c_resource_object_target* spot_light_shadow_map(const c_render_spot_light_record& r)
{
    return static_cast<const c_resource_object_target*>(r.references[2]);
}
