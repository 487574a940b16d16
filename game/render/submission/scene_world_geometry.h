#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/render/submission/ocean_patch_node.h"

#include <cstdint>

class c_mineral_manager;
class c_render_draw_lists;
class c_render_shared_resources;
class c_resource_manager_deferred;
class c_scene_ocean;
class c_scene_sky;
class c_scene_tile_definition;
class c_scene_weather;
class c_tree_manager;
class c_world_tile_layout;
struct c_render_light_record;
struct scene_clip_plane;
struct scene_submission;
class volcano_manager;

// What the world's fixed geometry is drawn with: the game view's walk and the menu's scene
// both fill one, since the menu world is not a full world.
struct scene_geometry_walk
{
    explicit scene_geometry_walk(c_render_draw_lists& l) : lists(l) {}

    c_render_draw_lists& lists;
    // Null: nothing that needs a shared mesh is drawn.
    const c_render_shared_resources* resources = nullptr;
    mm_vec3_f64 camera;
    // The view rotation's columns: right, up, third.
    mm_vec3 axes[3] = {};
    float light_scale = 1.0f;
    float light_factor = 1.0f;
    // None: every seabed rock is kept.
    const scene_clip_plane* clip_planes = nullptr;
    uint32_t clip_plane_count = 0;

    // A light with the frame's two light-range factors, kind byte 1.
    c_render_light_record& add_light(const mm_vec3_f64& start, const mm_vec3_f64& end, const mm_vec3& color,
                                     float range);
};

// The game view's walk as the geometry steps see it.
scene_geometry_walk scene_geometry_walk_of(const scene_submission& s);

// The fog level of a fog density: 0 in clear air, 4 in the thickest fog.
float scene_fog_level(float fog_density);
// How bright the stars are at fog level `w` and `day_fraction`: none from w 1 up, none at noon.
float scene_star_intensity(float w, double day_fraction);
// The sun's colour as the quads take it: its length held within 0.5 and 1, then scaled by
// the light factor over the normalisation value.
mm_vec3 scene_sun_color(const mm_vec3& color, float light_factor, float normalisation);

// The sun and the moon as four additive quads, each pair blending the textures of the two
// fog levels around the fog density's.
void submit_sun_and_moon(scene_geometry_walk& w, const c_scene_sky& sky, const mm_vec3& sun_color,
                         float sun_normalisation, float fog_density);
void submit_stars(scene_geometry_walk& w, const c_scene_sky& sky, float fog_density, double day_fraction);
// The sky sphere centred on the camera.
void submit_sky_sphere(scene_geometry_walk& w, c_scene_sky& sky);

// A patch of the ocean's quadtree as drawn: its node, transform (foam offset not added), box
// (before the wave bounds) and level of detail.
struct ocean_patch_draw
{
    ocean_patch_node node;
    mm_mat4_f64 transform;
    mm_aabb_f64 box{};
    uint32_t level = 0;
};
// The root's size in cells for a view distance.
int32_t ocean_root_size(float view_distance);
// The patches around `camera` out to `view_distance`, split finest at the camera.
void ocean_collect_patches(const mm_vec3_f64& camera, float view_distance, mm_queue<ocean_patch_draw>& out);
// The patches as ocean tiles, their boxes widened by the ocean's wave bounds and their height
// moved by `height_offset` (the foam offset).
void submit_ocean_patches(scene_geometry_walk& w, const c_scene_ocean& ocean, float view_distance,
                          double height_offset);

// The objects of a placed tile definition: static meshes at `intensity` where they have none
// of their own, switched-on omni, spot and tube lights.
void submit_tile_objects(scene_geometry_walk& w, c_scene_tile_definition& definition);
// The tile's seabed rocks that the walk's clip planes keep, each with the shared rock mesh of
// its kind, drawn and casting shadows.
void submit_seabed_rocks(scene_geometry_walk& w, const c_scene_tile_definition& definition);
// Every visible tile of the layout: a live one's objects, terrain quarters and seabed rocks,
// any other its display meshes.
void submit_world_tiles(scene_geometry_walk& w, c_world_tile_layout& layout);

// Whether a tree or foliage instance at `position` is drawn snowy.
bool scene_tree_is_snowy(const c_scene_weather& weather, const mm_vec3_f64& position, bool december);
// The standing and burnt instance lists of the visible cells, and their fires' light volumes.
void submit_foliage(scene_geometry_walk& w, const c_tree_manager& trees, const c_scene_weather& weather,
                    bool december);
// The fallen trees, by state and level of detail, with their fires as heatmap lights.
void submit_fallen_trees(scene_geometry_walk& w, const c_tree_manager& trees, const c_scene_weather& weather,
                         bool december);

// The fill level of a deposit of `amount` units: 0 below 30 %, 1 below 60 %, else 2.
uint32_t scene_deposit_level(uint32_t amount);
// Deposits within 1000 m, by kind and fill level.
void submit_deposits(scene_geometry_walk& w, const c_mineral_manager& minerals);
void submit_volcanoes(scene_geometry_walk& w, const volcano_manager& volcanoes);
// The tornadoes; their debris quads are rebuilt through `requests` unless `rebuild` is false.
void submit_tornadoes(scene_geometry_walk& w, c_scene_weather& weather, c_resource_manager_deferred& requests,
                      bool rebuild);
