#include "game/render/submission/renderer_submit_scene.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/render/c_resource_object.h"
#include "game/render/frame/scene_frame_values.h"
#include "game/render/submission/scene_submission.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

// Where the studio light stands from the local player's character in the character preview.
const mm_vec3_f64 studio_light_offset{-0.6, -0.3, -1.5};
constexpr float studio_light_range = 20.0f;
// The particle tint is the sky's colour taken this far toward white.
constexpr float tint_toward_white = 0.4f;

uint8_t unit_byte(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

// The lightning's flash as it dims the world's light; none while no lightning is active.
float lightning_flash_level(const c_scene& world)
{
    return world.lightning.is_active() ? world.lightning.glow : 0.0f;
}

const void* oil_spill_texture(const c_oil_spill_map& oil, int32_t index)
{
    // The indices come from saves; the table holds three.
    if (index < 0 || index >= 3)
        return nullptr;
    return static_cast<const c_resource_object_texture*>(oil.textures[index].object);
}

void write_frame_values(scene_submission& s, float view_distance)
{
    c_render_draw_lists& lists = s.lists;
    const c_scene& world = s.world;
    const c_scene_weather_blend& blend = world.weather_blend;
    const float flash = s.world_view() ? lightning_flash_level(world) : 0.0f;
    s.light_scale = s.night_vision() ? 10.0f : 1.0f;
    s.light_factor = s.world_view() ? (1.0f - flash) * s.light_scale : s.light_scale;

    lists.view_distance = view_distance;
    const scene_frame_sources sources{blend, world.ocean, world.ambient_particles, world.wind_particles.max_lifetime,
                                      world.clock.total_ticks, flash};
    scene_write_frame_values(lists, sources, s.light_factor, s.world_view());
    // The frame reads texture objects, not the handles that hold them.
    lists.wave_texture = static_cast<const c_resource_object_texture*>(world.tile_layout.island_distance_texture.object);
    lists.oil_spill_texture_a = oil_spill_texture(world.oil_spill, world.oil_spill.texture_src);
    lists.oil_spill_texture_b = oil_spill_texture(world.oil_spill, world.oil_spill.texture_dst);
    lists.oil_spill_blend = world.oil_spill.progress;
    lists.oil_spill_clear = !world.oil_spill.texture_shows_oil(world.oil_spill.texture_src) &&
                                    !world.oil_spill.texture_shows_oil(world.oil_spill.texture_dst)
                                ? 1
                                : 0;

    const mm_vec3& sky = blend.sky_first_colour;
    const float w = tint_toward_white;
    s.tint = math_color8_to_u32(mm_color8{unit_byte(sky.x + (1.0f - sky.x) * w),
                                          unit_byte(sky.y + (1.0f - sky.y) * w),
                                          unit_byte(sky.z + (1.0f - sky.z) * w), 255});
}

void add_studio_light(scene_submission& s)
{
    mm_vec3_f64 at = s.camera;
    const dynamic_object_data* local = s.world.focus_object;
    if (s.has(render_frame_flag_local_character) && local != nullptr)
    {
        const mm_vec3_f64& p = math_mat4_f64_translation(local->transform);
        at = {p.x + studio_light_offset.x, p.y + studio_light_offset.y, p.z + studio_light_offset.z};
    }
    // Not scaled by night vision: the preview keeps its own lighting. Without a halo: it
    // stands at or beside the eye, where its glow through the fog would be a veil of the
    // sky's colour over the whole view, paling every colour shown (the chosen paint too).
    s.lists.add_light(at, at, {1.0f, 1.0f, 1.0f}, studio_light_range, s.lists.fog_density,
                      s.lists.fog_density_underwater, 0);
}

} // namespace

void renderer_submit_scene(c_resource_manager_deferred& requests, c_scene& world, const mm_mat3& view_rotation,
                           const mm_vec3_f64& camera_position, const player_view_record& camera_state,
                           float view_distance, uint8_t is_underwater, uint8_t is_below_sea_surface,
                           uint8_t pass_switch, uint32_t unused, c_render_draw_lists& lists,
                           uint8_t is_editor_scene, uint8_t editor_shows_world, uint8_t freeze_foam,
                           const c_render_shared_resources* resources)
{
    (void)unused;
    lists.is_underwater = is_underwater;
    lists.is_below_sea_surface = is_below_sea_surface;
    lists.pass_switch = pass_switch;
    lists.is_editor_scene = is_editor_scene;
    lists.editor_shows_world = editor_shows_world;
    lists.freeze_foam = freeze_foam;
    lists.view = camera_state;
    lists.set_origin(camera_position);

    scene_submission s{requests, world, lists};
    s.resources = resources;
    s.camera = camera_position;
    for (uint16_t i = 0; i < 3; ++i)
        s.axes[i] = math_mat3_column(view_rotation, i);
    s.flags = lists.render_flags;
    s.late_october = (game_settings_get_season_flags() & game_settings::season_halloween) != 0;
    s.milliseconds = double(world.clock.total_ticks) * (1000.0 / 60.0);
    s.random.state = world.clock.total_ticks;
    write_frame_values(s, view_distance);
    if (!s.world_view())
        add_studio_light(s);
    math_mat4_f64_translation(s.foam_transform) = {0.0, is_below_sea_surface != 0 ? 0.05 : -0.05, 0.0};

    const bool world_view = s.world_view();
    submit_dynamic_objects(s);
    if (is_editor_scene == 0)
        submit_charge_preview(s);
    if (world_view)
    {
        submit_birds(s);
        submit_fish(s);
        submit_projectiles(s);
        submit_meteors(s);
        // The world's effect batches and underwater batch hold no quads yet: nothing to draw.
        submit_flash_lights(s);
        submit_jets(s);
        submit_sky_bodies(s);
        // The world keeps no smoke-mesh instances yet.
        submit_smoke_emitters(s);
        submit_ambient_field(s);
    }
    s.clip_plane_count = build_scene_clip_planes(camera_position, s.axes[2], is_underwater != 0, s.clip_planes);
    if (world_view)
    {
        submit_world_objects(s);
        submit_particle_system(s);
        submit_water_jets(s);
        if (s.has(render_frame_flag_world_view))
        {
            submit_ropes(s);
            submit_vehicles(s);
        }
        if (world.lightning.is_active())
            submit_lightning(s);
    }
    submit_sky_and_ocean(s, world_view);
    submit_herring_schools(s);
    lists.sort_transparent();
}
