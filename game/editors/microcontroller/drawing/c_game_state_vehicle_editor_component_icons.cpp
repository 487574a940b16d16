#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_target.h"
#include "game/editors/microcontroller/drawing/microprocessor_drawing_resources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr mm_color8 icon_ground{16, 16, 16, 0};
constexpr double cell = 0.25;
constexpr int32_t category_logic = 5;
constexpr double quarter_pi = 0.7853981633974483;
constexpr double half_pi = 1.5707963267948966;
constexpr double camera_distance = 4.0;

struct cell_box
{
    mm_vec3_s32 lo;
    mm_vec3_s32 hi;
};

// These block types are framed by their physics cells alone.
cell_box corners_of(const component_definition& definition)
{
    switch (definition.type)
    {
    case vehicle_component_type_button:
    case vehicle_component_type_logic_gate:
    case vehicle_component_type_connector:
    case vehicle_component_type_ladder:
    case vehicle_component_type_indicator:
    case vehicle_component_type_handle:
    case vehicle_component_type_magall:
        return {definition.voxel_physics_min, definition.voxel_physics_max};
    default:
        return {definition.voxel_min, definition.voxel_max};
    }
}

void grow(cell_box& box, const cell_box& other, const mm_vec3_s32& offset)
{
    box.lo = {std::min(box.lo.x, other.lo.x + offset.x), std::min(box.lo.y, other.lo.y + offset.y),
              std::min(box.lo.z, other.lo.z + offset.z)};
    box.hi = {std::max(box.hi.x, other.hi.x + offset.x), std::max(box.hi.y, other.hi.y + offset.y),
              std::max(box.hi.z, other.hi.z + offset.z)};
}

// The square camera that frames a block of half size `extent` about the origin.
mm_camera_orthographic icon_camera(const component_definition& definition, double extent)
{
    const bool logic = definition.category == category_logic;
    const double a = logic ? half_pi : quarter_pi;
    const double b = logic ? half_pi : -3.0 * quarter_pi;
    mm_camera_orthographic camera;
    camera.transform =
        math_mat4_f64_mul(math_mat4_f64_make_rotation_y(b), math_mat4_f64_make_rotation_x(a));
    // Backed off along its own viewing direction, which is the third column.
    for (int i = 0; i < 3; ++i)
        camera.transform.m[12 + i] = -camera_distance * camera.transform.m[8 + i];
    const float f = float(extent);
    camera.set_extents(-f, f, -f, f);
    camera.update(1.0f);
    return camera;
}

} // namespace

void c_game_state_vehicle_editor::render_component_icons(mm_platform& platform,
                                                         const component_definition_library& library,
                                                         const block_shape_meshes& shapes)
{
    if (component_icons_done != 0 || resource_manager == nullptr || gpu_resources == nullptr)
        return;
    // The definitions' icon targets and meshes come through the queue: make what waits.
    resource_manager->execute_all(*gpu_resources);
    gpu_resources->create_pending(platform.file_system);
    gpu_resources->flush_and_release(platform.file_system);
    mm_resource_target_multisample* staging = handle_target_multisample(component_icon_target);
    if (staging == nullptr || staging->gl_framebuffer == 0 || material_editor.program == nullptr ||
        !material_editor.program->usable())
        return;

    // Every picture is drawn in the one frame in which all their targets exist.
    for (const component_definition* definition : library.definitions)
    {
        const mm_resource_target* destination = handle_target(definition->icon_target);
        if (!definition->icon_target.empty() && (destination == nullptr || destination->gl_framebuffer == 0))
            return;
    }
    const uint32_t paint = math_color8_to_u32(editor_color);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const component_definition* definition : library.definitions)
    {
        mm_resource_target* destination = handle_target(definition->icon_target);
        if (destination == nullptr || destination->gl_framebuffer == 0)
            continue;
        const component_definition* child =
            definition->child_name.length != 0 ? library.find_by_name(definition->child_name) : nullptr;

        cell_box box = corners_of(*definition);
        if (child != nullptr)
            grow(box, corners_of(*child), definition->voxel_location_child);
        const mm_vec3_f64 centre{(box.lo.x + box.hi.x) * 0.5 * cell, (box.lo.y + box.hi.y) * 0.5 * cell,
                                 (box.lo.z + box.hi.z) * 0.5 * cell};
        double extent = 0.25;
        for (int32_t size : {box.hi.x - box.lo.x, box.hi.y - box.lo.y, box.hi.z - box.lo.z})
            extent = std::max(extent, double(size) * cell);
        extent = definition->category == category_logic ? extent * 1.3 : extent + 0.125;
        const mm_camera_orthographic camera = icon_camera(*definition, extent);

        staging->bind_and_clear(icon_ground, true);
        c_mesh_render_list list;
        definition->draw(shapes, list, math_mat4_f64_make_translation(-centre.x, -centre.y, -centre.z), 0, paint,
                         paint, paint, 0);
        if (child != nullptr)
        {
            const mm_vec3_s32& at = definition->voxel_location_child;
            child->draw(shapes, list,
                        math_mat4_f64_make_translation(at.x * cell - centre.x, at.y * cell - centre.y,
                                                       at.z * cell - centre.z),
                        0, paint, paint, paint, 0);
        }
        if (bind_material(material_editor, material_editor.mat_view_proj, camera.view_projection))
        {
            for (const mesh_draw_record& record : list.meshes)
            {
                const mm_resource_geometry* geometry = handle_geometry(record.geometry);
                // A record without geometry is skipped; a count of 0 draws the whole mesh.
                if (geometry == nullptr)
                    continue;
                material_editor.draw(*geometry, record.first_index, record.index_count,
                                     math_mat4_from_mat4_f64(record.world), paint, paint, paint, 0);
            }
            material_editor.unbind();
        }
        staging->blit_to(destination, true, false, false);
    }
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, platform.window_width, platform.window_height);
    component_icons_done = 1;
}
