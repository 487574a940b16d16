#include "game/session/view/monitor_screens.h"

#include "game/session/map/c_map_render_data.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>

namespace
{
constexpr float least_zoom_km = 0.1f;
constexpr float most_zoom_km = 50.0f;
constexpr double map_camera_height = 200.0;
// Looking straight down: a quarter turn about x.
constexpr double look_down = 1.5707963705062866;
} // namespace

void draw_monitor_map(float x, float y, float zoom, float aspect, const mm_color8* ocean, const mm_color8* shallows,
                      const mm_color8* land, const mm_color8* grass, const mm_color8* snow, const mm_color8* sand,
                      const mm_color8* rock, const mm_color8* gravel, void* context, void* target)
{
    auto* data = static_cast<c_map_render_data*>(target);
    if (data == nullptr)
        return;
    // Scripts hand in what they like: not a number draws the nearest map, a bad aspect a square.
    const float km = zoom >= least_zoom_km ? std::min(zoom, most_zoom_km) : least_zoom_km;
    const float width = km * 1000.0f;
    const float height = aspect > 0.0f && aspect < 1e30f ? width / aspect : width;

    mm_camera_orthographic& camera = data->camera;
    camera.set_extents(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f);
    math_mat4_f64_set_rotation_x(camera.transform, look_down);
    math_mat4_f64_translation(camera.transform) = {double(x), map_camera_height, double(y)};
    camera.update(aspect);
    data->map_flags[0] = 0;
    data->map_flags[1] = 0;
    data->aspect = aspect;
    data->width = width;
    data->height = height;

    using t = c_map_render_data;
    mm_color8* colours = data->terrain_colours;
    colours[t::terrain_grass] = *grass;
    colours[t::terrain_snow] = *snow;
    colours[t::terrain_gravel] = *gravel;
    colours[t::terrain_rock] = *rock;
    colours[t::terrain_land] = *land;
    colours[t::terrain_sand] = *sand;
    for (uint32_t band = 0; band < 4; ++band)
        colours[t::terrain_shallows_first + band] = *shallows;
    colours[t::terrain_ocean] = *ocean;

    c_map_render_list& icons = data->icons;
    icons.view_rect[0] = -width * 0.5f;
    icons.view_rect[1] = -height * 0.5f;
    icons.view_rect[2] = width * 0.5f;
    icons.view_rect[3] = height * 0.5f;
    icons.view_centre[0] = double(x);
    icons.view_centre[1] = double(y);
    auto* logic = static_cast<c_game_state_logic*>(context);
    if (logic != nullptr && logic->scene != nullptr)
        logic->map_icons.draw_map(*logic->scene, logic->scene->map_tiles, icons);
    // The script's picture is its own: its detail follows its own view, not the map
    // screen's zoom, and it shows no weather overlay of the map screen's tab.
    c_map_icon_set::detail_for_zoom(height * 0.5f, icons.owner_flags[0], icons.owner_flags[1]);
    icons.environment_textures[0] = nullptr;
    icons.environment_textures[1] = nullptr;
}
