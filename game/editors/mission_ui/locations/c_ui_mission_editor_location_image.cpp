#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"

#include "engine/foundation/math/mm_mat4.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/draw/mm_ui_material_bind.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

namespace
{

constexpr mm_color8 sea{0x28, 0x64, 0x6e, 0xff};

// The drawn layers, in the order of the image's geometries: which layer of the tile's map
// geometry, and its colour. The other shallows and the contour lines are left out.
struct drawn_layer
{
    int map_layer;
    mm_color8 colour;
};

constexpr mm_color8 shallows{83, 185, 209, 255};
constexpr drawn_layer drawn_layers[c_ui_mission_editor_location_image::layer_count] = {
    {10, shallows},              // shallows 3
    {0, {208, 208, 198, 255}},   // fill
    {1, {164, 184, 117, 255}},   // grass
    {2, {227, 208, 141, 255}},   // sand
    {3, shallows},               // holes
    {4, {255, 255, 255, 255}},   // snow
    {5, {88, 62, 45, 255}},      // gravel
    {6, {46, 39, 35, 255}},      // rock
};

// Geometries bottom to top: the shallows under the land, sand under grass, and the holes
// last, cutting water back into whatever land they cross.
constexpr int drawing_order[c_ui_mission_editor_location_image::layer_count] = {0, 1, 3, 2, 6, 7, 5, 4};

// The tile's ground plane onto the box: its -500..500 m in x and z fill the box, x to the
// right and z upwards.
mm_mat4 tile_onto_box(float x, float y, float w, float h)
{
    // A quarter turn about x: (x, y, z) to (x, z, -y).
    mm_mat4 turn = math_mat4_make_identity();
    turn.m[5] = 0.0f;
    turn.m[6] = -1.0f;
    turn.m[9] = 1.0f;
    turn.m[10] = 0.0f;
    mm_mat4 to_unit = math_mat4_make_identity();
    to_unit.m[0] = to_unit.m[5] = to_unit.m[10] = 0.001f;
    mm_mat4 onto = math_mat4_make_identity();
    onto.m[0] = w;
    onto.m[5] = h;
    onto.m[12] = x + w * 0.5f;
    onto.m[13] = y + h * 0.5f;
    return math_mat4_mul(onto, math_mat4_mul(turn, to_unit));
}

} // namespace

c_ui_mission_editor_location_image::c_ui_mission_editor_location_image(float x_offset, float y_offset,
                                                                       float box_width, float box_height,
                                                                       uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

void c_ui_mission_editor_location_image::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, 0, sea));
}

void c_ui_mission_editor_location_image::release(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::release(ctx);
    release_geometry(ctx);
}

void c_ui_mission_editor_location_image::update(mm_platform& platform, mm_ui_context& ctx)
{
    // Before the frame's uploads, so the picture's first drawn frame already holds the map.
    if (geometry_pending != 0)
        rebuild_geometry(platform, ctx);
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_mission_editor_location_image::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera,
                                                float x, float y)
{
    c_ui_element_composite_ext::render(platform, ctx, camera, x, y);
    if (map == nullptr)
        return;
    bool any = false;
    for (const mm_drawable_geometry<mm_vf_pos_clr>& layer : map->layers)
        any = any || layer.index_count() != 0;
    if (!any || !ui_material_begin(ctx.basic, camera))
        return;
    const mm_mat4 world = tile_onto_box(x, y, width, height);
    const float opacity = float(alpha) / 255.0f;
    for (int i : drawing_order)
        if (map->layers[i].vertex_buffer != nullptr && map->layers[i].index_count() != 0)
            ctx.basic.draw(map->layers[i], world, opacity, drawn_layers[i].colour);
    ctx.basic.program->unbind();
}

void c_ui_mission_editor_location_image::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    if (background != nullptr)
        background->set_alpha(ctx, value);
}

void c_ui_mission_editor_location_image::rebuild_geometry(mm_platform& platform, mm_ui_context& ctx)
{
    geometry_pending = 0;
    release_geometry(ctx);
    if (location_option == nullptr || location_option->map_geometry_path.empty() || ctx.resources == nullptr)
        return;
    int map_layers[layer_count];
    for (int i = 0; i < layer_count; ++i)
        map_layers[i] = drawn_layers[i].map_layer;
    map = mission_location_map_layers_hold(platform.file_system, *ctx.resources, location_option->map_geometry_path,
                                           map_layers);
}

void c_ui_mission_editor_location_image::release_geometry(mm_ui_context&)
{
    mission_location_map_layers_let_go(map);
    map = nullptr;
}
