#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <cstdint>

class c_anim_rig;
class c_render_shared_resources;
class c_resource_manager_deferred;
class c_scene;

// A plane of the walk's clip list: a box is kept when its corner furthest along `normal`
// has normal · corner ≥ `d`.
struct scene_clip_plane
{
    mm_vec3 normal{0.0f, 1.0f, 0.0f};
    double d = 0.0;
};

// Nothing entirely 120 m below both the sea and the camera; under water also nothing more
// than 120 m ahead along `third_axis`. Returns the number of planes written.
uint32_t build_scene_clip_planes(const mm_vec3_f64& camera, const mm_vec3& third_axis, bool underwater,
                                 scene_clip_plane (&out)[2]);
bool scene_clip_planes_keep(const scene_clip_plane* planes, uint32_t count, const mm_aabb_f64& box);

// The working bones of the skinned submissions: the local pose, the skinning palette and the
// bind-space pose. One set per thread, so a preview drawn on the main thread never shares
// them with the session's walk on the logic thread; identity when first used.
struct render_scene_bones
{
    mm_mat4 local[64];
    mm_mat4 palette[64];
    mm_mat4 model[64];
};
render_scene_bones& render_scene_bone_arrays();

// Three arrays of `capacity` bone matrices a walk poses into: the local pose, the skinning
// palette and the bind-space pose.
struct render_bone_set
{
    mm_mat4* local = nullptr;
    mm_mat4* palette = nullptr;
    mm_mat4* model = nullptr;
    uint32_t capacity = 0;
};
// The game walk's working bones as a set of 64.
render_bone_set render_scene_bone_set();

// A rig's vertices index a palette of at most 64 bones (fewer for a walk with smaller
// arrays); a rig file with more would read past the programs' arrays. Such a rig is refused,
// logged once per rig and capacity.
bool render_rig_fits_bone_arrays(const c_anim_rig& rig, uint32_t capacity = 64);

// Poses `rig` into the working bones: clip B blended over clip A by `weight`, the root bone
// scaled by `root_scale` in its own frame, then the skinning palette. Returns the bone count;
// 0 for a rig not loaded or one that does not fit the arrays.
uint32_t scene_pose_rig(const c_anim_rig& rig, float weight, int32_t clip_a, int32_t clip_b, uint16_t frame_a,
                        uint16_t frame_b, float root_scale);
// The same into another set of arrays.
uint32_t scene_pose_rig(const render_bone_set& bones, const c_anim_rig& rig, float weight, int32_t clip_a,
                        int32_t clip_b, uint16_t frame_a, uint16_t frame_b, float root_scale);
// The skinning palette again from the working local pose, after a caller changed bones of it.
uint32_t scene_skin_posed_rig(const c_anim_rig& rig);
uint32_t scene_skin_posed_rig(const render_bone_set& bones, const c_anim_rig& rig);

// One walk of `renderer_submit_scene`: what every step reads besides the world.
struct scene_submission
{
    scene_submission(c_resource_manager_deferred& r, c_scene& w, c_render_draw_lists& l)
        : requests(r), world(w), lists(l)
    {
    }

    c_resource_manager_deferred& requests;
    c_scene& world;
    c_render_draw_lists& lists;
    // Null: nothing that needs a shared mesh is drawn.
    const c_render_shared_resources* resources = nullptr;
    mm_vec3_f64 camera;
    // The view rotation's columns: right, up, third.
    mm_vec3 axes[3] = {};
    uint32_t flags = 0;
    float light_scale = 1.0f;
    float light_factor = 1.0f;
    // The particle tint, packed.
    uint32_t tint = 0xffffffffu;
    // Every foam mesh is drawn with it.
    mm_mat4_f64 foam_transform;
    scene_clip_plane clip_planes[2];
    uint32_t clip_plane_count = 0;
    // The late-October season is running; the seasonal glows pulse with `milliseconds`, the
    // world clock's time.
    bool late_october = false;
    double milliseconds = 0.0;
    // The walk's own draws (a muzzle flash's roll, a dial's jitter), seeded from the world's
    // tick: the logic's shared generator, which peers keep in step, is left alone.
    mm_random random;

    bool has(uint32_t bit) const { return (flags & bit) != 0; }
    bool world_view() const { return has(render_frame_flag_world_light); }
    bool night_vision() const { return has(render_frame_flag_night_vision); }
    bool secondary_view() const { return has(render_frame_flag_secondary_view); }
    // A light with the frame's two light-range factors, kind byte 1.
    c_render_light_record& add_light(const mm_vec3_f64& start, const mm_vec3_f64& end, const mm_vec3& color,
                                     float range);
    // A point light at `at` whose light-range factors grow from nothing at 1 m from the
    // camera to full at 50 m (strobes, muzzle flashes), so it does not flood a view held at it.
    c_render_light_record& add_light_faded_near_camera(const mm_vec3_f64& at, const mm_vec3& color, float range);
};

// The walk's steps by kind, each under the gate the walk gives it.
void submit_dynamic_objects(scene_submission& s);
class c_scene_object_character;
class dynamic_object_data;
// A character record of the walk; `characters_seen` counts those before it.
void submit_character(scene_submission& s, dynamic_object_data& record, c_scene_object_character& character,
                      uint32_t characters_seen);
class c_scene_object_movable;
// How a live object's mesh is drawn: its additive parts' intensity, whether it takes damage
// decals, and its tint.
struct dynamic_object_mesh_style
{
    float intensity = 0.0f;
    bool damageable = true;
    uint32_t color = 0xffffffffu;
};
// A live object's mesh: scaled by its record, faded over the last 60 ticks of its lifespan
// (not drawn after), a repeated prop once per copy.
void submit_dynamic_object_mesh(c_render_draw_lists& lists, const mm_vec3_f64& camera, const dynamic_object_data& record,
                                const c_scene_object_movable& object, const dynamic_object_mesh_style& style);
class c_scene_object_animal;
class c_scene_object_creature;
void submit_animal(scene_submission& s, dynamic_object_data& record, c_scene_object_animal& animal);
void submit_creature(scene_submission& s, dynamic_object_data& record, c_scene_object_creature& creature);
void submit_charge_preview(scene_submission& s);
void submit_birds(scene_submission& s);
// The small fish of the wildlife, each in its own frame.
void submit_fish(scene_submission& s);
void submit_projectiles(scene_submission& s);
void submit_meteors(scene_submission& s);
void submit_flash_lights(scene_submission& s);
void submit_jets(scene_submission& s);
void submit_smoke_emitters(scene_submission& s);
void submit_ambient_field(scene_submission& s);
class c_ambient_particle_field;
// The field's rain, snow, specks and splashes; their quads are rebuilt first through
// `requests` unless it is null.
void submit_ambient_particles(c_render_draw_lists& lists, c_resource_manager_deferred* requests,
                              c_ambient_particle_field& field, const mm_vec3 (&axes)[3]);
void submit_particle_system(scene_submission& s);
// The hand-held hoses' and extinguishers' spray, rebuilt for the view unless a secondary one.
void submit_water_jets(scene_submission& s);
void submit_ropes(scene_submission& s);
void submit_vehicles(scene_submission& s);
void submit_lightning(scene_submission& s);
void submit_herring_schools(scene_submission& s);
// The world's fixed geometry (scene_world_geometry.h): the sun, moon and stars; the tiles,
// trees, deposits, volcanoes and tornadoes; the sky sphere, then the ocean with the world.
void submit_sky_bodies(scene_submission& s);
void submit_world_objects(scene_submission& s);
void submit_sky_and_ocean(scene_submission& s, bool world_geometry);

class c_resource_mesh;
class c_resource_object_geometry;
template <class T> class mm_shared_data;

// The geometry of a mesh's first sub-mesh; null while the mesh is empty or not read yet.
const c_resource_object_geometry* scene_first_geometry(const mm_shared_data<c_resource_mesh>& mesh);
// A box of half-size `r` on each axis around `p`.
mm_aabb_f64 scene_box_around(const mm_vec3_f64& p, double r);
// `m` × a scale by (x, y, z) in its own frame.
mm_mat4_f64 scene_scaled(const mm_mat4_f64& m, double x, double y, double z);
mm_vec3 scene_scaled(const mm_vec3& v, float f);
double scene_distance(const mm_vec3_f64& a, const mm_vec3_f64& b);

// The share of a strobe's or muzzle flash's light-range factors at `distance` metres from the
// camera: 0 at 1 m rising to 1 at 50 m.
float scene_light_distance_fraction(double distance);

// The rules of single kinds, apart for their callers and tests.
// How much wider and longer a tracer is drawn at `distance` metres: ln(1 + 0.002 d) + 1.
float scene_tracer_widening(double distance);
// A meteor's intensity at `altitude` with flicker noise `noise`: full up to 1000 m, none from
// 10000 m.
float scene_meteor_intensity(double altitude, float noise);
// A dynamic object's alpha at age `age` of `lifespan` ticks (0: no lifespan): it fades over
// its last 60 ticks.
float scene_lifespan_alpha(uint32_t age, uint32_t lifespan);
// A strobe's brightness at light phase counter `n`: sin(π n / 10) below 10, else 0.
float scene_strobe_brightness(uint32_t n);
// A strobe light item switched on, in `frame` at phase counter `n`: full brightness at the
// start of its ten-tick flash, its light-range factors by the camera's distance.
void scene_add_strobe_light(scene_submission& s, const mm_mat4_f64& frame, uint32_t n);
class c_inventory_item;
// A strobe the view shows: the plain one, the infrared one only through night vision.
bool scene_item_is_strobe(const c_inventory_item& item, bool night_vision);
