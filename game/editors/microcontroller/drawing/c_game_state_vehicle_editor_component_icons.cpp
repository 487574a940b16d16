/*
 * Draws a picture of each block definition into its own icon target, once. render_component_icons
 * may be called repeatedly: it returns without drawing until the targets and the material are
 * ready, then makes all pictures in one pass and sets component_icons_done. For each block it
 * collects the meshes, works out a box around them, fits a square orthographic camera to that box
 * and draws into a shared multisample target, which is then copied to the icon.
 */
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
bool framed_by_cells(const component_definition& definition)
{
    // For these types the drawn bounds are left out of the framing as well, so a mesh that reaches
    // past its cells does not shrink the block in its icon.
    switch (definition.type)
    {
    case vehicle_component_type_button:
    case vehicle_component_type_logic_gate:
    case vehicle_component_type_connector:
    case vehicle_component_type_ladder:
    case vehicle_component_type_indicator:
    case vehicle_component_type_handle:
    case vehicle_component_type_magall:
        return true;
    default:
        return false;
    }
}

cell_box corners_of(const component_definition& definition)
{
    if (framed_by_cells(definition))
        return {definition.voxel_physics_min, definition.voxel_physics_max};
    return {definition.voxel_min, definition.voxel_max};
}

// Grows the box over a drawn record's bounds; records that carry none (the surfaces' shape
// meshes, which stay in their cells) leave it as it is.
void include_drawn(mm_aabb_f64& box, const mm_aabb_f64& drawn)
{
    // A record is skipped only when its bounds have no size on all three axes. A flat mesh, with
    // size on two of them, still counts.
    if (!(drawn.min.x < drawn.max.x || drawn.min.y < drawn.max.y || drawn.min.z < drawn.max.z))
        return;
    box.min = {std::min(box.min.x, drawn.min.x), std::min(box.min.y, drawn.min.y), std::min(box.min.z, drawn.min.z)};
    box.max = {std::max(box.max.x, drawn.max.x), std::max(box.max.y, drawn.max.y), std::max(box.max.z, drawn.max.z)};
}

// The other box is given in its own cells and is shifted by the offset first: a low corner at x -1
// with an offset of 2 counts as 1.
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
    // Logic blocks are viewed straight along the vertical axis, so their face fills the icon.
    // Other blocks are seen from a corner, turned by 135 degrees and tilted by 45.
    const bool logic = definition.category == category_logic;
    const double a = logic ? half_pi : quarter_pi;
    const double b = logic ? half_pi : -3.0 * quarter_pi;
    mm_camera_orthographic camera;
    camera.transform =
        math_mat4_f64_mul(math_mat4_f64_make_rotation_y(b), math_mat4_f64_make_rotation_x(a));
    // Backed off along its own viewing direction, which is the third column.
    for (int i = 0; i < 3; ++i)
        camera.transform.m[12 + i] = -camera_distance * camera.transform.m[8 + i];
    // Equal extents on both axes keep the picture square, which matches the aspect of 1 given to
    // update.
    const float f = float(extent);
    camera.set_extents(-f, f, -f, f);
    camera.update(1.0f);
    return camera;
}

// Half the width or height, the larger, that the box takes in the camera's view about the
// box's middle.
double seen_half_extent(const mm_camera_orthographic& camera, const mm_aabb_f64& box)
{
    // Only the box's size matters here, because the drawing later moves its middle to the origin.
    const mm_vec3_f64 half{(box.max.x - box.min.x) * 0.5, (box.max.y - box.min.y) * 0.5,
                           (box.max.z - box.min.z) * 0.5};
    double seen = 0.0;
    for (int axis = 0; axis < 2; ++axis)
    {
        // Rows of four in m are the matrix's columns, so axis 0 is the camera's right and axis 1
        // its up. Summing the absolute parts gives the reach of the box's farthest corner. For a
        // cube of half size 0.5 seen from the corner, up gives (0.707 + 0.5 + 0.5) * 0.5, about
        // 0.854, and right gives 0.707, so 0.854 is returned.
        const double* a = &camera.transform.m[axis * 4];
        seen = std::max(seen, std::fabs(a[0]) * half.x + std::fabs(a[1]) * half.y + std::fabs(a[2]) * half.z);
    }
    return seen;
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
    // All the icons are drawn through this one target in turn, so nothing can start before its
    // framebuffer exists.
    mm_resource_target_multisample* staging = handle_target_multisample(component_icon_target);
    if (staging == nullptr || staging->gl_framebuffer == 0 || material_editor.program == nullptr ||
        !material_editor.program->usable())
        return;

    // Every picture is drawn in the one frame in which all their targets exist.
    for (const component_definition* definition : library.definitions)
    {
        // One missing framebuffer puts off the whole pass. The done flag is still 0 then, so a
        // later call tries again. A definition with an empty icon handle does not hold the others
        // back.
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
        // A named child that the library does not have gives null, and the block is then drawn
        // alone.
        const component_definition* child =
            definition->child_name.length != 0 ? library.find_by_name(definition->child_name) : nullptr;

        // Drawn where the definition stands, then framed on its cells and on whatever it
        // draws beyond them (a tyre on its wishbone, a bogie's wheel sets).
        c_mesh_render_list list;
        definition->draw(shapes, list, mm_mat4_f64{}, 0, paint, paint, paint, 0);
        cell_box box = corners_of(*definition);
        if (child != nullptr)
        {
            // The child's offset is in cells. The box takes it as it is, while the drawing below
            // turns it into a distance at 0.25 a cell.
            grow(box, corners_of(*child), definition->voxel_location_child);
            const mm_vec3_s32& at = definition->voxel_location_child;
            child->draw(shapes, list, math_mat4_f64_make_translation(at.x * cell, at.y * cell, at.z * cell), 0, paint,
                        paint, paint, 0);
        }
        // Cell indices name cell centres, so half a cell is added on each side: a block with both
        // corners at 0 spans -0.125 to 0.125.
        mm_aabb_f64 framed{{box.lo.x * cell - 0.5 * cell, box.lo.y * cell - 0.5 * cell, box.lo.z * cell - 0.5 * cell},
                           {box.hi.x * cell + 0.5 * cell, box.hi.y * cell + 0.5 * cell, box.hi.z * cell + 0.5 * cell}};
        if (!framed_by_cells(*definition))
            for (const mesh_draw_record& record : list.meshes)
                include_drawn(framed, record.world_bounds);
        const mm_vec3_f64 centre{(framed.min.x + framed.max.x) * 0.5, (framed.min.y + framed.max.y) * 0.5,
                                 (framed.min.z + framed.max.z) * 0.5};
        // The longest side less one cell gives a first size, never below 0.25. A single cell
        // therefore starts at 0.25 and becomes 0.375 with the margin, or 0.325 as a logic block.
        double extent = 0.25;
        for (double size : {framed.max.x - framed.min.x, framed.max.y - framed.min.y, framed.max.z - framed.min.z})
            extent = std::max(extent, size - cell);
        extent = definition->category == category_logic ? extent * 1.3 : extent + 0.125;
        // The first size can be too small for a bulky block seen from its corner. For 3 x 3 x 3
        // cells it is 0.5 + 0.125 = 0.625, but the view needs about 0.640, which with 5 percent to
        // spare makes 0.672. The camera's direction does not depend on the extent, so measuring
        // with a provisional camera is enough.
        extent = std::max(extent, 1.05 * seen_half_extent(icon_camera(*definition, extent), framed));
        const mm_camera_orthographic camera = icon_camera(*definition, extent);
        // Brings the middle of the framed box to the origin, where the camera looks. It is applied
        // after each record's own transform.
        const mm_mat4_f64 centred = math_mat4_f64_make_translation(-centre.x, -centre.y, -centre.z);

        // The target still holds the previous block's picture, so colour and depth are cleared for
        // each one.
        staging->bind_and_clear(icon_ground, true);
        if (bind_material(material_editor, material_editor.mat_view_proj, camera.view_projection))
        {
            for (const mesh_draw_record& record : list.meshes)
            {
                const mm_resource_geometry* geometry = handle_geometry(record.geometry);
                // A record without geometry is skipped; a count of 0 draws the whole mesh.
                if (geometry == nullptr)
                    continue;
                material_editor.draw(*geometry, record.first_index, record.index_count,
                                     math_mat4_from_mat4_f64(math_mat4_f64_mul(centred, record.world)), paint, paint,
                                     paint, 0);
            }
            material_editor.unbind();
        }
        // The copy has to come before the next block clears the shared target.
        staging->blit_to(destination, true, false, false);
    }
    // The window's framebuffer and viewport are put back for whatever draws next.
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, platform.window_width, platform.window_height);
    // Set only after the full loop, so the early returns above leave the work open.
    component_icons_done = 1;
}
