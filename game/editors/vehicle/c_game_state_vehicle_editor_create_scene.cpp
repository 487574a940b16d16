/*
 * Sets up and releases what the vehicle editor draws with: widget meshes, materials, the icon
 * render target, a view-sized quad and the overlay elements of the UI. create_scene_pieces loads
 * and creates the render side, and release_scene_pieces gives back its meshes and handles,
 * skipping those that are not held. create_overlays adds the drag label, rotation labels and logic
 * tooltip to the UI tree and keeps pointers to them in members.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels_ui.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_drag_label.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"

#include <cstring>

namespace
{

constexpr uint32_t anchor_centre = 4;
constexpr float logic_tooltip_width = 0.42f;
constexpr float logic_tooltip_height = 0.14f;
constexpr mm_color8 logic_tooltip_tint{42, 41, 39, 255};
constexpr double voxel_size = 0.25;

// The array below is copied byte for byte into the vertex buffer, so field order and size are part
// of the format: 12 bytes of position, 4 of colour and 8 of uv make 24.
struct screen_quad_vertex
{
    float position[3];
    uint32_t color;
    float uv[2];
};
constexpr screen_quad_vertex screen_quad_vertices[4] = {
    {{-1.0f, -1.0f, 0.0f}, 0xffffffffu, {0.0f, 0.0f}},
    {{-1.0f, 1.0f, 0.0f}, 0xffffffffu, {0.0f, 1.0f}},
    {{1.0f, 1.0f, 0.0f}, 0xffffffffu, {1.0f, 1.0f}},
    {{1.0f, -1.0f, 0.0f}, 0xffffffffu, {1.0f, 0.0f}},
};

} // namespace

// The quad stays last here, because its early return would skip anything placed after it once the
// quad exists.
void c_game_state_vehicle_editor::create_scene_pieces(mm_platform& platform, mm_resource_manager& resources)
{
    mm_file_system& files = platform.file_system;
    material_editor.init(resources);
    box_widget.init(files, *resource_manager, resources);
    reset_selection_region();
    for (c_editor_widget_move& widget : move_widgets)
        widget.init(files, *resource_manager, resources);
    // The plane widgets point their arrows towards the camera.
    move_widgets[move_widget_section].face_camera = true;
    move_widgets[move_widget_symmetry].face_camera = true;
    resource_manager->load_mesh(files, mm_string("meshes/axis_bar.mesh"), rotation_labels.mesh);
    rotation_labels.material.init(resources);
    material_solid.init(resources);
    material_texture.init(resources);
    resource_manager->create_object_target_multisample(128, 128, component_icon_target);

    // One quad over the whole view, asked for once: a second create would only upload again.
    if (!quad_geometry.empty())
        return;
    resource_manager->create_object_geometry(quad_geometry);
    // Four corners and six indices: the quad is drawn as two triangles that share two of the
    // corners.
    mm_geometry_data<sizeof(screen_quad_vertex)> data(4, 6);
    std::memcpy(data.vertices.data, screen_quad_vertices, sizeof(screen_quad_vertices));
    data.write_quad_indices(1);
    resource_manager->update_object_geometry(quad_geometry, data);
}

void c_game_state_vehicle_editor::reset_selection_region()
{
    // The region starts as a single voxel, from 0 to 0.25 on each axis, while the gizmo's
    // translation is set half a voxel below zero, at -0.125.
    selection_box.min = {0.0, 0.0, 0.0};
    selection_box.max = {voxel_size, voxel_size, voxel_size};
    selection_transform = mm_mat4_f64{};
    selection_gizmo_transform = mm_mat4_f64{};
    selection_gizmo_transform.m[12] = selection_gizmo_transform.m[13] = selection_gizmo_transform.m[14] =
        -0.5 * voxel_size;
}

void c_game_state_vehicle_editor::release_scene_pieces()
{
    // Null meshes are passed over, here and for the move widgets, so this can also run when some
    // pieces were not loaded.
    mm_shared_data<c_resource_mesh>* held[] = {&box_widget.mesh, &rotation_labels.mesh};
    for (mm_shared_data<c_resource_mesh>* mesh : held)
        if (mesh->get() != nullptr)
            resource_manager->release_mesh(*mesh);
    for (c_editor_widget_move& widget : move_widgets)
        if (widget.mesh.get() != nullptr)
            resource_manager->release_mesh(widget.mesh);
    for (c_resource_handle* handle : {&quad_geometry, &component_icon_target})
        if (!handle->empty())
            resource_manager->destroy_object(*handle);
}

void c_game_state_vehicle_editor::create_overlays(mm_ui_context& ctx)
{
    // The cast relies on add_leaf_child returning the very element it was given; the same holds
    // for the other overlays.
    drag_label = static_cast<c_ui_drag_label*>(
        ui.add_leaf_child(ctx, new c_ui_drag_label(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre)));
    rotation_labels_ui =
        static_cast<c_vehicle_editor_rotation_labels_ui*>(ui.add_leaf_child(ctx, new c_vehicle_editor_rotation_labels_ui));
    // The tooltip hangs from a holder of zero size and default colour, which is reached only
    // through the UI tree as no member keeps it.
    auto* holder = static_cast<c_ui_element_composite_ext*>(
        ui.add_leaf_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre, mm_color8{})));
    logic_tooltip = holder->add_child(ctx, new c_ui_element_capsule_tooltip(0.0f, 0.0f, logic_tooltip_width,
                                                                           logic_tooltip_height, logic_tooltip_tint, 0));
    // Content goes in before the layout, so that the layout can take it into account, and the
    // tooltip is hidden last. The member gives later code the content without going through the
    // tooltip.
    logic_tooltip_content = new c_ui_vehicle_editor_logic_tooltip_content;
    logic_tooltip->set_content(ctx, logic_tooltip_content);
    logic_tooltip->layout(ctx);
    logic_tooltip->hide(true);
    properties_builder.create_drawer(ui);
}
