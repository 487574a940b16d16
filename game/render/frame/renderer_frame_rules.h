#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

struct c_render_transform_record;

// The per-light and per-record rules of the frame that need no GL: which side of a light's
// volume the camera is on, how big a flare is drawn and how it fades, and the animation
// phases and colours the frame hands the materials.

// Inside an omni light's sphere when d2 < 1.1 r²: its sphere is then drawn from within.
bool omni_light_camera_inside(float distance_squared, float range);
// `local` is the camera in the tube light's own frame.
bool tube_light_camera_inside(const mm_vec3& local, float length, float radius);
// Within `range` ahead of the apex (half a unit behind `position`) and within half the full
// cone `angle` of `direction`.
bool spot_light_camera_inside(const mm_vec3& camera, const mm_vec3& position, const mm_vec3& direction, float range,
                              float angle);

// A light's flare in the blended stage: false (no flare) for a black light; else its size at
// distance `distance` and its colour. A light whose flare would never show (a zero fade
// distance) gets size 0.
bool light_flare(const mm_vec3& color, float range, float fog_density, float view_distance, float distance,
                 float& size, mm_vec3& flare_color);

// A spot light's glow into the light volumes: false while the camera is not in front of it
// (a <= 0.1). `world` is the billboard facing the camera.
bool spot_light_flare(const mm_vec3& camera, const mm_vec3& position, const mm_vec3& direction, float angle,
                      float range, const mm_vec3& color, mm_mat4& world, mm_vec3& flare_color,
                      float& fade);
// A flare-flagged light's glow into the light volumes; its colour may be black.
void light_volume_flare(const mm_vec3& camera, const mm_vec3& position, float range, const mm_vec3& color,
                        mm_mat4& world, mm_vec3& flare_color, float& fade);

// The trees' sway phase, once round every 600 ticks.
float tree_time_phase(uint32_t animation_tick);
// A fish's swim phase at its animation rate; a rate of 0 or less holds it at 0.
float fish_time_phase(uint32_t animation_tick, float rate);
// The glowing fish's light phase, once round every 120 ticks.
float fish_light_phase(uint32_t animation_tick);
// A weather record's colour: the flagged add's dark grey, else the particle colour moved
// towards light grey by the record's blend.
mm_vec3 weather_particle_color(const c_render_transform_record& record, const mm_vec3& particle_color);
