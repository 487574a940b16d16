/*
 * Draws the editor's debug shapes for the objects of a tile definition, with the selected object
 * picked out by colour, opacity or extra detail. Two bits of the flags steer it: one turns on the
 * object shapes, the other the collision shapes. Without the object bit, only the static collision
 * shapes can appear and the function returns early, so the lights argument then has no effect. The
 * selection is compared by pointer and may be null. Static meshes, omni lights and volcano markers
 * are also filtered by the current season flags.
 */
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/objects/logic/c_scene_object_logic_two_pos.h"
#include "game/world/objects/meshes/scene_object_mesh_lists.h"
#include "game/world/tiles/definition/tile_marker_drawing.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <algorithm>

namespace
{

// These are separate bits of one mask and are tested independently, so 0x140 asks for both objects
// and collision shapes.
constexpr uint32_t tile_debug_flag_objects = 0x40;
constexpr uint32_t tile_debug_flag_collision = 0x100;

mm_color8 tile_debug_pick(bool is_selected, mm_color8 normal, mm_color8 chosen)
{
    return is_selected ? chosen : normal;
}

// A cylinder about the local Z axis stood upright on the object's position.
mm_mat4_f64 tile_debug_upright(const mm_vec3_f64& base, float height)
{
    // Each group of four elements holds one axis. The local Y axis becomes (0, 0, -1) and the
    // local Z axis (0, 1, 0), while X stays as it was: a quarter turn about X. Both signs matter,
    // since changing just one would turn the rotation into a mirroring.
    mm_mat4_f64 m;
    m.m[5] = 0.0;
    m.m[6] = -1.0;
    m.m[9] = 1.0;
    m.m[10] = 0.0;
    // The cylinder is centred on its transform, so it is raised by half its height to rest on the
    // base. A base at y 10 with height 4 puts the centre at 12, and the shape spans 10 to 14.
    math_mat4_f64_translation(m) = {base.x, base.y + height * 0.5, base.z};
    return m;
}

// The four node kinds drawn as a metre box each.
template <class list_t>
void tile_debug_node_boxes(mm_platform_api& platform, const mm_camera& camera, list_t& list,
                           const c_scene_object* selected, mm_color8 normal, mm_color8 chosen)
{
    // A null selection equals no node, so the whole list is then drawn in the normal colour.
    for (auto* node : list)
        platform.draw_box_wire(camera, node->transform, {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5},
                               tile_debug_pick(node == selected, normal, chosen));
}

mm_color8 tile_debug_zone_colour(uint32_t zone_type, bool is_selected)
{
    // Indexed by zone type. The alpha of 0 is a placeholder that is overwritten below before the
    // colour is returned.
    static const mm_color8 by_type[] = {
        {0, 128, 255, 0}, {0, 255, 128, 0}, {0, 255, 220, 0}, {50, 240, 85, 0}, {255, 129, 45, 0}};
    // The bound must match the length of the table. A type of 5 or more takes the first colour
    // instead of reading past the end.
    mm_color8 colour = zone_type < 5 ? by_type[zone_type] : by_type[0];
    colour.a = is_selected ? 150 : 75;
    return colour;
}

} // namespace

void c_scene_tile_definition::draw_debug(mm_platform_api& platform, const mm_camera& camera, c_scene_object* selected,
                                         bool draw_lights, uint32_t debug_flags)
{
    const bool objects = (debug_flags & tile_debug_flag_objects) != 0;
    const bool shapes = (debug_flags & tile_debug_flag_collision) != 0;
    if (!objects)
    {
        // This path passes true because the collision bit has just been tested; the call near the
        // end of the function passes the bit itself.
        if (shapes)
            scene_object_lists_draw_static_physics(physics_objects, physics_meshes, platform, camera, selected, true);
        return;
    }
    const uint32_t seasons = game_settings_get_season_flags();

    // Mesh boxes only help to find the selection among them.
    if (selected != nullptr)
        for (c_scene_object_static_mesh* mesh : meshes)
        {
            // The resource pointer can be null, so the test below checks it before reading the
            // bounds. Bounds whose minimum x exceeds the maximum describe no volume and are
            // skipped too.
            const c_resource_mesh* resource = mesh->mesh.get();
            if (!mesh->is_in_season(seasons) || resource == nullptr || resource->bounds.min.x > resource->bounds.max.x)
                continue;
            platform.draw_box_wire(camera, mesh->transform, resource->bounds.min, resource->bounds.max,
                                   tile_debug_pick(mesh == selected, {255, 255, 0, 255}, {255, 255, 255, 255}));
        }
    for (c_scene_object_edit_grid* area : edit_areas)
        platform.draw_box_wire_centered(camera, area->transform, {area->size.x, area->size.y, area->size.z},
                                        tile_debug_pick(area == selected, {255, 0, 255, 255}, {255, 255, 0, 255}));
    for (c_scene_object_interactable* use : interactables)
        platform.draw_box_wire(camera, use->transform, use->local_box.min, use->local_box.max,
                               tile_debug_pick(use == selected, {255, 0, 0, 255}, {0, 255, 0, 255}));
    // The door nodes have their own drawing function, which also receives this tile definition;
    // the other four node kinds need only their boxes.
    draw_logic_two_pos_editor(platform, camera, door_logic_nodes, selected, *this);
    tile_debug_node_boxes(platform, camera, hangar_door_logic_nodes, selected, {130, 130, 255, 255},
                          {85, 245, 255, 255});
    tile_debug_node_boxes(platform, camera, rotation_logic_nodes, selected, {130, 0, 65, 255}, {255, 30, 145, 255});
    tile_debug_node_boxes(platform, camera, light_logic_nodes, selected, {150, 150, 15, 255}, {255, 255, 0, 255});
    tile_debug_node_boxes(platform, camera, audio_logic_nodes, selected, {0, 0, 255, 255}, {0, 255, 255, 255});
    for (c_scene_object_screen* screen : screens)
    {
        // Each channel is clamped before the conversion, since converting a float outside the
        // range of uint8_t is undefined. A channel of 1.5 gives 255 and one of 0.5 gives 127. The
        // selected screen gets no special colour.
        const mm_vec4& c = screen->background_color;
        const mm_color8 colour{uint8_t(std::clamp(c.x, 0.0f, 1.0f) * 255.0f),
                               uint8_t(std::clamp(c.y, 0.0f, 1.0f) * 255.0f),
                               uint8_t(std::clamp(c.z, 0.0f, 1.0f) * 255.0f), 255};
        platform.draw_box_wire_centered(camera, screen->transform, {screen->width, screen->height, 0.1}, colour);
    }
    draw_tile_markers(tile_markers, platform, camera, selected);
    for (c_scene_object_tile_zone* zone : mission_zones)
    {
        const mm_color8 colour = tile_debug_zone_colour(zone->zone_type, zone == selected);
        // The solid outer box and the wire inner box share one colour, so the alpha chosen for the
        // selection applies to both.
        platform.draw_box_solid(camera, zone->transform, zone->outer_box.min, zone->outer_box.max, colour);
        platform.draw_box_wire(camera, zone->transform, zone->inner_box.min, zone->inner_box.max, colour);
    }
    // The helper expects a dynamic marker, so the selection is converted first. The null test is
    // needed because the conversion is a member call.
    draw_dynamic_marker_boxes(platform, camera, dynamic_markers,
                              selected != nullptr ? selected->as_dynamic_marker() : nullptr);
    for (c_scene_object_ladder* ladder : ladders)
    {
        const double h = ladder->height;
        platform.draw_box_wire(camera, ladder->transform, {-0.375, 0.0, -0.125}, {0.375, h, 0.125},
                               tile_debug_pick(ladder == selected, {130, 130, 255, 255}, {85, 245, 255, 255}));
        // A second box, deeper and raised by half a unit. For a height of 3 the frame above spans
        // 0 to 3 and this one 0.5 to 3.5.
        platform.draw_box_wire(camera, ladder->transform, {-0.375, 0.5, -0.375}, {0.375, h + 0.5, 0.375},
                               {255, 255, 255, 255});
    }
    for (c_scene_object_perch* perch : perches)
    {
        const bool is_selected = perch == selected;
        platform.draw_box_solid(camera, perch->transform, {-0.5, 0.0, -0.5}, {0.5, 1.0, 0.5},
                                {242, 0, 255, uint8_t(is_selected ? 100 : 50)});
        if (is_selected)
            platform.draw_box_wire_centered(camera, perch->transform, {0.1, 0.1, 0.1}, {255, 0, 0, 255});
    }
    for (c_scene_object_fire* fire : fires)
    {
        // The selected fire shows its real size. The others show a sphere of 2.5, the same radius
        // that pick tests.
        if (fire == selected)
            platform.draw_sphere(camera, fire->transform, fire->size, 6, {128, 128, 255, 255});
        else
            platform.draw_sphere(camera, fire->transform, 2.5f, 6, {255, 255, 255, 255});
    }
    for (c_scene_object_train_track* track : train_tracks)
    {
        const mm_color8 colour{127, 63, 255, 255};
        platform.draw_sphere(camera, track->transform, 0.8f, 6, colour);
        // A link may have no track at its end and is then skipped. Two tracks that link to each
        // other draw the same line twice, which does not change its look.
        for (const train_track_link& link : track->links)
            if (link.track != nullptr)
                platform.draw_line(camera, math_mat4_f64_translation(track->transform),
                                   math_mat4_f64_translation(link.track->transform), colour);
    }
    for (c_scene_object_volcano_marker* volcano : volcano_markers)
        if (volcano->is_in_season(seasons))
            platform.draw_cylinder_wire(camera,
                                        tile_debug_upright(math_mat4_f64_translation(volcano->transform), volcano->height),
                                        volcano->radius, volcano->height, 16, {255, 192, 0, 255});
    for (c_scene_object_mineral_rock* rock : mineral_rocks)
    {
        const mm_color8 colour{222, 222, 222, 255};
        platform.draw_sphere(camera, rock->transform, 2.8f, 6, colour);
        const mm_vec3_f64& at = math_mat4_f64_translation(rock->transform);
        // Elements 4 to 6 are the rock's local Y axis, so the line shows which way it leans. An
        // unturned rock at y 10 gets a line up to y 14.
        const double* up = rock->transform.m + 4;
        platform.draw_line(camera, at, {at.x + 4.0 * up[0], at.y + 4.0 * up[1], at.z + 4.0 * up[2]}, colour);
    }

    if (draw_lights)
    {
        for (c_scene_object_light_omni* light : lights_omni)
        {
            if (!light->is_in_season(seasons))
                continue;
            // An unselected light is only a handle of the radius that pick tests; its real radius
            // and colour appear once it is selected.
            if (light != selected)
            {
                platform.draw_sphere(camera, light->transform, 2.5f, 6, {255, 255, 255, 255});
                continue;
            }
            // Shown at full brightness whatever the light's intensity.
            const float largest = std::max({light->color.x, light->color.y, light->color.z});
            // Scales the largest channel to 255 and keeps the proportions: (2, 1, 0) gives a scale
            // of 127.5 and the bytes 255, 127, 0. A black light takes scale 0, which avoids
            // dividing by zero.
            const float scale = largest > 0.0f ? 255.0f / largest : 0.0f;
            platform.draw_sphere(camera, light->transform, light->radius, 6,
                                 {uint8_t(std::clamp(light->color.x * scale, 0.0f, 255.0f)),
                                  uint8_t(std::clamp(light->color.y * scale, 0.0f, 255.0f)),
                                  uint8_t(std::clamp(light->color.z * scale, 0.0f, 255.0f)), 255});
        }
        draw_editor_view(platform, camera, selected);
        platform.draw_box_wire_centered(camera, mm_mat4_f64{}, {1000.0, 40.0, 1000.0}, {255, 0, 0, 255});
    }
    scene_object_lists_draw_static_physics(physics_objects, physics_meshes, platform, camera, selected, shapes);
    for (c_scene_object_physics_dynamic* box : physics_dynamics)
    {
        // The box is drawn from minus half to plus half its size, so the transform marks its
        // centre.
        const mm_vec3_f64 half{box->size.x * 0.5, box->size.y * 0.5, box->size.z * 0.5};
        platform.draw_box_solid(camera, box->transform, {-half.x, -half.y, -half.z}, half,
                                {0, 255, 0, uint8_t(box == selected ? 200 : 50)});
    }
}
