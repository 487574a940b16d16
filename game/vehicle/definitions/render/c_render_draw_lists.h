#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_mesh_instance.h"
#include "game/vehicle/definitions/render/player_view_record.h"
#include "game/vehicle/definitions/render/render_effect_records.h"
#include "game/vehicle/definitions/render/render_light_records.h"
#include "game/vehicle/definitions/render/render_mesh_records.h"

#include <array>
#include <cstdint>

// The bits of a view's render flags word.
enum e_render_frame_flag : uint32_t
{
    // The local player's character is drawn.
    render_frame_flag_local_character = 1u << 0,
    render_frame_flag_world_view = 1u << 1,
    // The world's sun lights the view; clear, a studio light at the camera does.
    render_frame_flag_world_light = 1u << 2,
    // The character editor's preview: only the local player's character, head and all.
    render_frame_flag_character_preview = 1u << 3,
    render_frame_flag_debug_vehicles = 1u << 4,
    // A secondary view (a camera feed): the main view's motion history is left alone.
    render_frame_flag_secondary_view = 1u << 5,
    render_frame_flag_night_vision = 1u << 6,
};

// The colour grading the tonemap applies to a view.
struct render_colour_grading
{
    int32_t color_mode = 0;
    float color_mode_factor = 0.0f;
    float exposure = 1.0f;
    uint8_t has_film_grain = 0;
    float grain_strength = 0.0f;
    int32_t vignette_mode = 0;
    float vignette_distance_threshold = 1.0f;
    float vignette_strength = 0.0f;
    mm_color8 vignette_color{0, 0, 0, 255};
    float screen_aspect = 1.0f;
    float contrast = 1.0f;
};

// An editor's section plane: the points p (render space) with dot(normal, p) = distance.
// Inactive, it holds distance 0 and normal (1, 0, 0).
struct render_section_plane
{
    uint8_t active = 0;
    double distance = 0.0;
    mm_vec3 normal = {1.0f, 0.0f, 0.0f};
};

// The element counts of 51 of a set's lists: the 24 from `sky_meshes`, the 20 from
// `glass_clip_meshes` and the 7 from `smoke_particles`, in member order.
using c_render_draw_list_counts = std::array<uint32_t, 51>;

class c_resource_object_geometry;
class c_resource_object_texture;
class mm_camera_perspective;

// What one view of the world hands the renderer for a frame: the origin of render space, one
// list per kind of drawable, the view and the frame's values. Submission appends through the
// add operations, culling writes the visible bytes, and the passes read the rest. A set is
// filled once and drawn once; each new set is reserved from the counts the previous one of
// its view recorded.
//
// Render space is world space plus `origin`: every add takes world transforms and boxes in
// double precision, adds the origin to their translation (a box to both corners) and stores
// matrices narrowed to floats, boxes still double.
class c_render_draw_lists
{
public:
    c_render_draw_lists() = default;
    c_render_draw_lists(const c_render_draw_lists&) = delete;
    c_render_draw_lists& operator=(const c_render_draw_lists&) = delete;
    // Each list frees its records, the skinned records' bone palettes with them.
    ~c_render_draw_lists() = default;

    mm_vec3_f64 origin;

    mm_queue<c_render_mesh_instance> sky_meshes;
    mm_queue<c_render_transform_record> spare_a;
    mm_queue<c_render_transform_record> spare_b;
    mm_queue<c_render_transform_record> foam_particles;
    // Drawn under the water depth map's stencil.
    mm_queue<c_render_transform_record> smoke_dissolve_particles;
    mm_queue<c_render_transform_record> smoke_dissolve_particles_b;
    mm_queue<c_render_flagged_transform_record> bubbles;
    // Sprayed water: the world's jet strips.
    mm_queue<c_render_transform_record> water_jets;
    mm_queue<c_render_transform_record> fire_particles;
    mm_queue<c_render_transform_record> flare_particles;
    mm_queue<c_render_transform_record> weather_particles;
    mm_queue<c_render_transform_record> rain_splashes;
    mm_queue<c_render_level_mesh_record> trees;
    mm_queue<c_render_level_mesh_record> foliage;
    mm_queue<c_render_mesh_instance> opaque_meshes;
    mm_queue<c_render_faded_mesh_instance> dither_meshes;
    mm_queue<c_render_clipped_mesh_instance> clip_meshes;
    mm_queue<c_render_mesh_instance> damageable_meshes;
    mm_queue<c_render_mesh_instance> damaged_meshes;
    // Appended directly by the skinned-mesh submission.
    mm_queue<c_render_skinned_mesh_instance> skinned_meshes;
    mm_queue<c_render_skinned_mesh_instance> additive_skinned_meshes;
    mm_queue<c_render_mesh_instance> animated_vertex_meshes;
    mm_queue<c_render_mesh_instance> glass_meshes;
    mm_queue<c_render_skinned_mesh_instance> glass_skinned_meshes;
    mm_queue<c_render_mesh_instance> additive_meshes;
    mm_queue<c_render_mesh_instance> lava_meshes;
    mm_queue<c_render_clipped_mesh_instance> glass_clip_meshes;
    mm_queue<c_render_clipped_mesh_instance> additive_clip_meshes;
    mm_queue<c_render_transform_record> spare_c;
    // Has no add: a submitter appends its records as `add_textured_quad` fills them.
    mm_queue<c_render_transform_pair_record> overlay_textured_quads;
    mm_queue<c_render_transform_pair_record> additive_textured_meshes;
    mm_queue<c_render_transform_pair_record> textured_quads;
    mm_queue<c_render_shadow_caster> shadow_casters;
    mm_queue<c_render_instanced_shadow_caster> shadow_casters_instanced;
    mm_queue<c_render_level_mesh_record> shadow_casters_trees;
    mm_queue<c_render_shadow_caster> depth_meshes;
    mm_queue<c_render_skinned_shadow_instance> skinned_shadow_casters;
    mm_queue<c_render_shadow_caster> interior_volumes;
    mm_queue<c_render_shadow_caster> interior_volumes_b;
    mm_queue<c_render_shadow_caster> waterline_hulls;
    mm_queue<c_render_single_transform_mesh_record> ocean_tiles;
    // The foam of a tile whose mesh is not listed here is drawn over the whole tile.
    mm_queue<c_render_foam_mesh_record> ocean_foam_meshes;
    // [first, end) index pairs, two words each.
    mm_queue<uint32_t> ocean_foam_ranges;
    mm_queue<c_render_owner_record> wind_particles;
    mm_queue<c_render_transform_record> spare_e;
    mm_queue<c_render_transform_record> stars;
    mm_queue<c_render_triple_transform_record> monitors;
    mm_queue<c_render_segment_record> shockwaves;
    mm_queue<c_render_parameter_segment_record> tornadoes;
    mm_queue<c_render_bounded_transform_record> ash_clouds;
    mm_queue<c_render_fish_record> fish;
    mm_queue<c_render_fish_record> fish_b;
    mm_queue<c_render_coloured_mesh_record> smoke_particles;
    mm_queue<c_render_light_record> lights;
    mm_queue<c_render_spot_light_record> spot_lights;
    mm_queue<c_render_tube_light_record> tube_lights;
    mm_queue<c_render_point_record> heatmap_lights;
    // The monitors whose screens are in the view, copied as their blocks drew them.
    mm_queue<monitor_screen_record> monitor_screens;
    mm_queue<c_render_character_marker_record> character_markers;

    // The camera the view was taken with.
    player_view_record view;

    uint32_t render_flags = 0; // e_render_frame_flag
    render_colour_grading colour_grading;
    // Water level at the view point a tick ago and now.
    float water_level_previous = 0.0f;
    float water_level = 0.0f;
    // A camera feed's own picture shape instead of the window's.
    uint8_t has_aspect_override = 0;
    float aspect_override = 1.0f;
    // World space the view leaves out: a monitor's own screen in its camera's feed.
    mm_aabb_f64 exclusion_bounds{};
    // Where the view is drawn; empty for the window.
    c_resource_handle output_target;

    // The camera is under water; below the sea surface; the passes' own switch.
    uint8_t is_underwater = 0;
    uint8_t is_below_sea_surface = 0;
    uint8_t pass_switch = 0;
    // An editor's preview; with the world around it; hand-held needles and foam held still.
    uint8_t is_editor_scene = 0;
    uint8_t editor_shows_world = 0;
    uint8_t freeze_foam = 0;
    render_section_plane section_plane;

    // The sky, ambient, light and underwater colours of the world for this view.
    mm_vec3 sky_color_horizon;
    mm_vec3 sky_color_zenith;
    mm_vec3 backdrop_color_horizon;
    mm_vec3 backdrop_color_zenith;
    mm_vec3 light_color;
    float light_intensity = 0.0f;
    mm_vec3 underwater_color;
    float particle_light_offset = 0.0f;
    // The lights' fog densities above and under water, then the fog density again for the
    // vehicles' laser beams.
    float fog_density = 1.0f;
    float fog_density_underwater = 0.0005f;
    float laser_fog_density = 0.15f;
    uint32_t wind_max_tick = 240;
    // Packed RGBA.
    uint32_t ambient_color_low = 0xffffffffu;
    uint32_t ambient_color_high = 0xffffffffu;
    mm_mat3 sun_rotation;
    mm_mat3 rain_rotation;
    float rain_area_size = 75.0f;
    float wind_intensity = 1.0f;
    float wind_values[3] = {3.0f, 0.1f, 0.8f};
    float wind_blend_factor = 1.0f;
    // An index the passes read; -1 for none.
    int32_t index = -1;
    float ash_density_scale = 1.0f;
    float oil_spill_blend = 1.0f;
    // The weight of the latest-tick transform when meshes are drawn; 1 draws the latest.
    float interpolation_factor = 1.0f;
    float render_scale = 1.0f;
    float view_distance = 8000.0f;
    float ash_density = 0.0f;
    mm_vec3 ash_color;
    mm_vec3_f64 wave_origin;
    float wave_magnitude = 0.0f;
    uint32_t whirlpool_factor = 0;
    uint32_t wave_tick = 0;
    uint32_t animation_tick = 0;
    // The ocean's sea map, which calms the waves near land; null for waves everywhere.
    const c_resource_object_texture* wave_texture = nullptr;
    // Textures as the world names them; not owned.
    const void* oil_spill_texture_a = nullptr;
    const void* oil_spill_texture_b = nullptr;
    // Neither oil map holds a texel the sea shows as oil, so foamless sea shows nothing of the
    // foam's drawing; 0 when not known.
    uint8_t oil_spill_clear = 0;
    mm_vec3 wind_normal_a;
    mm_vec3 wind_normal_b;

    // The culling's statistics: records tested and found visible, never reset by it.
    uint32_t records_tested = 0;
    uint32_t records_visible = 0;
    // A heatmap light or a lava mesh is visible; the box around them, in render space.
    uint8_t has_heatmap = 0;
    mm_aabb_f64 heatmap_bounds{};

    // Render space is centred on the camera: per axis, minus the camera position rounded to a
    // whole kilometre, halves towards minus infinity.
    void set_origin(const mm_vec3_f64& camera_position);
    void get_origin(mm_vec3_f64& out) const { out = origin; }

    c_render_mesh_instance& add_sky_mesh(const c_resource_object_geometry* mesh, const mm_mat4_f64& transform,
                                         const mm_mat4_f64& previous, float parameter, uint32_t color);
    c_render_transform_record& add_foam_particles(const c_resource_object_geometry* mesh, uint32_t index_count,
                                                  const mm_mat4_f64& transform);
    c_render_transform_record& add_smoke_particles_masked(const c_resource_object_geometry* mesh,
                                                          uint32_t index_count, const mm_mat4_f64& transform);
    c_render_transform_record& add_smoke_particles(const c_resource_object_geometry* mesh, uint32_t index_count,
                                                   const mm_mat4_f64& transform);
    c_render_flagged_transform_record& add_bubbles(const c_resource_object_geometry* mesh, uint32_t index_count,
                                                   const mm_mat4_f64& transform, uint32_t color);
    c_render_transform_record& add_water_jets(const c_resource_object_geometry* mesh, uint32_t index_count,
                                              const mm_mat4_f64& transform);
    c_render_transform_record& add_fire(const c_resource_object_geometry* mesh, uint32_t index_count,
                                        const mm_mat4_f64& transform);
    c_render_transform_record& add_flare(const c_resource_object_geometry* mesh, uint32_t index_count,
                                         const mm_mat4_f64& transform);
    // `blend` moves the particles' colour towards light grey.
    c_render_transform_record& add_weather_particles(const c_resource_object_geometry* mesh, uint32_t index_count,
                                                     const mm_mat4_f64& transform, float blend);
    // Drawn dark grey.
    c_render_transform_record& add_weather_particles_flagged(const c_resource_object_geometry* mesh,
                                                             uint32_t index_count, const mm_mat4_f64& transform);
    c_render_transform_record& add_rain_splashes(const c_resource_object_geometry* mesh, uint32_t index_count,
                                                 const mm_mat4_f64& transform);
    // `list` 0 appends to the trees, 1 to the foliage; the level is kept at most 2.
    c_render_level_mesh_record& add_foliage(uint8_t list, int32_t kind, int32_t level, uint32_t word_a,
                                            uint32_t word_b, const mm_mat4_f64& transform,
                                            const mm_mat4_f64& previous, const mm_aabb_f64& box, float parameter,
                                            const void* reference);
    // Every field but the mesh, range, transforms and box is the caller's to set on the record.
    c_render_mesh_instance& add_opaque_mesh(const c_resource_object_geometry* mesh, uint32_t first_index,
                                            uint32_t index_count, const mm_mat4_f64& transform,
                                            const mm_mat4_f64& previous, const mm_aabb_f64& box);
    c_render_faded_mesh_instance& add_faded_mesh(const c_resource_object_geometry* mesh,
                                                 const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                 const mm_aabb_f64& box, float light_factor, uint32_t color,
                                                 float fade_alpha);
    // `flags`: preview, force colour, disable colour replace, front face.
    c_render_clipped_mesh_instance& add_clipped_mesh(const c_resource_object_geometry* mesh, uint32_t first_index,
                                                     uint32_t index_count, const mm_mat4_f64& transform,
                                                     const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                     float light_factor, const void* reference,
                                                     const uint8_t (&flags)[4], const c_clip_plane& clip);
    c_render_mesh_instance& add_damageable_mesh(const c_resource_object_geometry* mesh, uint32_t first_index,
                                                uint32_t index_count, const mm_mat4_f64& transform,
                                                const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                float light_factor, const uint32_t (&colors)[3], uint8_t front_face);
    // Drawn with a depth offset over the damageable mesh it marks.
    c_render_mesh_instance& add_damaged_mesh(const c_resource_object_geometry* mesh, uint32_t first_index,
                                             uint32_t index_count, const mm_mat4_f64& transform,
                                             const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                             uint8_t front_face);
    // The palettes hold `bone_count` matrices each, copied into the record.
    c_render_skinned_mesh_instance& add_skinned_additive(const c_resource_object_geometry* mesh,
                                                         const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                         float intensity, uint32_t color, uint8_t force_color,
                                                         const mm_mat4* bones, const mm_mat4* previous_bones,
                                                         uint32_t bone_count);
    c_render_mesh_instance& add_animated_vertices_mesh(const c_resource_object_geometry* mesh, uint32_t first_index,
                                                       uint32_t index_count, const mm_mat4_f64& transform,
                                                       const mm_mat4_f64& previous, float parameter, uint32_t color,
                                                       uint8_t front_face);
    // Sorted by the squared distance from `camera` to the latest translation.
    c_render_mesh_instance& add_glass_mesh(const mm_vec3_f64& camera, const c_resource_object_geometry* mesh,
                                           uint32_t first_index, uint32_t index_count,
                                           const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                           const mm_aabb_f64& box, float light_factor, uint32_t color,
                                           uint8_t front_face);
    c_render_skinned_mesh_instance& add_skinned_glass(const mm_vec3_f64& camera, const c_resource_object_geometry* mesh,
                                                      const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                      const mm_aabb_f64& box, float light_factor, uint32_t color,
                                                      const mm_mat4* bones, const mm_mat4* previous_bones,
                                                      uint32_t bone_count);
    c_render_mesh_instance& add_additive_mesh(const mm_vec3_f64& camera, const c_resource_object_geometry* mesh,
                                              uint32_t first_index, uint32_t index_count,
                                              const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                              const mm_aabb_f64& box, float light_factor, uint32_t color,
                                              float intensity, uint8_t front_face, uint8_t force_color);
    c_render_mesh_instance& add_lava_mesh(const mm_vec3_f64& camera, const c_resource_object_geometry* mesh,
                                          uint32_t first_index, uint32_t index_count, const mm_mat4_f64& transform,
                                          const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor,
                                          uint32_t color, float intensity);
    // `parameter` and `flag` as the glass and additive clip materials read them.
    c_render_clipped_mesh_instance& add_clipped_glass(const c_resource_object_geometry* mesh, uint32_t first_index,
                                                      uint32_t index_count, const mm_mat4_f64& transform,
                                                      const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                      float light_factor, const void* reference,
                                                      const uint8_t (&flags)[4], const c_clip_plane& clip,
                                                      float parameter, uint8_t flag);
    c_render_clipped_mesh_instance& add_clipped_additive(const c_resource_object_geometry* mesh,
                                                         uint32_t first_index, uint32_t index_count,
                                                         const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                         const mm_aabb_f64& box, float light_factor,
                                                         const void* reference, const uint8_t (&flags)[4],
                                                         const c_clip_plane& clip, float parameter, uint8_t flag);
    // A quad `mesh` with `texture`; `words` is its colour as float bits.
    c_render_transform_pair_record& add_additive_textured(const c_resource_object_texture* texture,
                                                          const c_resource_object_geometry* mesh, uint32_t kind,
                                                          const mm_mat4_f64& transform, const uint32_t (&words)[3]);
    c_render_transform_pair_record& add_textured_quad(const c_resource_object_texture* texture,
                                                      const c_resource_object_geometry* mesh, uint32_t kind,
                                                      const mm_mat4_f64& transform, const uint32_t (&words)[3]);
    c_render_shadow_caster& add_shadow_caster(const c_resource_object_geometry* mesh, uint32_t first_index,
                                              uint32_t index_count, const mm_mat4_f64& transform,
                                              const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                              uint8_t front_face, uint8_t optional);
    c_render_level_mesh_record& add_tree_shadow_caster(int32_t kind, int32_t level, uint32_t word_a,
                                                       uint32_t word_b, const mm_mat4_f64& transform,
                                                       const mm_mat4_f64& previous, const mm_aabb_f64& box);
    c_render_shadow_caster& add_depth_mesh(const c_resource_object_geometry* mesh, uint32_t first_index,
                                           uint32_t index_count, const mm_mat4_f64& transform,
                                           const mm_mat4_f64& previous, const mm_aabb_f64& box, uint8_t flag);
    c_render_skinned_shadow_instance& add_skinned_shadow_caster(const c_resource_object_geometry* mesh,
                                                                const mm_mat4_f64& transform,
                                                                const mm_mat4_f64& previous, const mm_aabb_f64& box,
                                                                const mm_mat4* bones, uint32_t bone_count,
                                                                uint8_t front_face, uint8_t optional);
    c_render_shadow_caster& add_interior_volume(const c_resource_object_geometry* mesh, const mm_mat4_f64& transform,
                                                const mm_mat4_f64& previous, const mm_aabb_f64& box);
    c_render_shadow_caster& add_interior_volume_b(const c_resource_object_geometry* mesh,
                                                  const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                  const mm_aabb_f64& box);
    // `height`: where the water stands in the hull.
    c_render_shadow_caster& add_waterline_hull(const c_resource_object_geometry* mesh, const mm_mat4_f64& transform,
                                               const mm_mat4_f64& previous, const mm_aabb_f64& box, float height);
    c_render_single_transform_mesh_record& add_ocean_tile(const c_resource_object_geometry* mesh,
                                                          const mm_mat4_f64& transform, const mm_aabb_f64& box,
                                                          uint32_t word);
    c_render_owner_record& add_wind_particles(const void* owner, uint32_t kind, uint32_t count);
    c_render_transform_record& add_stars(const c_resource_object_geometry* mesh, const mm_mat4_f64& transform,
                                         float factor);
    // The screen's size is stored without the origin.
    c_render_triple_transform_record& add_monitor(const c_resource_handle& video_target,
                                                  const c_resource_handle& overlay_target,
                                                  const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                  const mm_mat4_f64& screen, uint8_t video_flag,
                                                  uint8_t cull_front, float alpha);
    c_render_segment_record& add_shockwave(const mm_vec3_f64& start, const mm_vec3_f64& end, float radius,
                                           const void* reference);
    c_render_parameter_segment_record& add_tornado(uint32_t word, const mm_vec3_f64& start, const mm_vec3_f64& end,
                                                   uint32_t kind, const void* reference, uint32_t color,
                                                   const double (&values)[6], const mm_aabb_f64& box);
    c_render_bounded_transform_record& add_volcanic_ash(const c_resource_object_geometry* mesh, uint32_t word,
                                                        const mm_mat4_f64& transform, const mm_aabb_f64& box,
                                                        float parameter, uint32_t value, const mm_vec3_f64& base,
                                                        const mm_vec3_f64& top, const void* reference_a,
                                                        const void* reference_b);
    c_render_fish_record& add_fish(const c_resource_object_geometry* mesh, const mm_mat4_f64& transform,
                                   const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor,
                                   float animation_scale, float animation_rate, float time_phase_offset);
    c_render_fish_record& add_fish_b(const c_resource_object_geometry* mesh, const mm_mat4_f64& transform,
                                     const mm_mat4_f64& previous, const mm_aabb_f64& box, float light_factor,
                                     float animation_scale, float animation_rate, float time_phase_offset);
    c_render_coloured_mesh_record& add_smoke_mesh(const c_resource_object_geometry* mesh,
                                                  const mm_mat4_f64& transform, const mm_mat4_f64& previous,
                                                  uint32_t color);
    // A point light when start and end are equal. `halo` is the kind byte callers give.
    c_render_light_record& add_light(const mm_vec3_f64& start, const mm_vec3_f64& end, const mm_vec3& color,
                                     float range, float fog_density_light, float fog_density_light_underwater, uint8_t halo,
                                     uint8_t flare = 0);
    // The light's camera is copied as it is (already in render space). Nothing is added
    // without the shadow map (`references[2]`).
    c_render_spot_light_record* add_spot_light(const mm_camera_perspective& camera, const mm_aabb_f64& box,
                                               const mm_vec3_f64& position, const void* reference, float value,
                                               const uint32_t (&words)[3], const float (&floats)[3],
                                               const void* const (&references)[3]);
    // From -length / 2 to +length / 2 along the transform's third axis.
    c_render_tube_light_record& add_tube_light(const mm_mat4_f64& transform, float length, float range,
                                               const mm_vec3& color);
    c_render_point_record& add_heatmap_light(const mm_vec3_f64& position, float range);
    monitor_screen_record& add_copied_record(const monitor_screen_record& record);
    // World positions, as they are.
    c_render_character_marker_record& add_character_marker(uint16_t id, const mm_vec3_f64& position,
                                                           const mm_vec3_f64& previous_position, uint8_t byte);

    // The glass and the additive lists, nearest the camera point first; lists of fewer than
    // two records are left alone.
    void sort_transparent();

    void get_counts(c_render_draw_list_counts& out) const;
    // For each counted list short of its count: room for the count rounded up to a power of
    // two, at least 32. A count of 0 reserves nothing.
    void reserve(const c_render_draw_list_counts& counts);

    // Into render space.
    mm_mat4 to_render(const mm_mat4_f64& transform) const;
    mm_aabb_f64 to_render(const mm_aabb_f64& box) const;
    mm_vec3 to_render(const mm_vec3_f64& point) const;

private:
    // Calls f on each counted list of `lists` in member order.
    template <class Lists, class F>
    static void for_each_counted_list(Lists& lists, F&& f);
};
