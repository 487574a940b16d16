/*
 * Creates the graphics resources of the logic schematic and draws it each frame.
 * create_drawing_resources queues fixed quads, panels, textures and targets, and the drawing code
 * looks them up by handle and leaves out what is not there yet. render paints from back to front
 * without depth testing: grid, nodes with their icons, labels and ports, then wires, the link
 * being dragged, the ghost of a node being placed, the selection box and last the user interface.
 * Placing a node turns off the hover, drag and link highlights for that frame.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/ui/draw/mm_ui_atlas_description.h"
#include "engine/ui/mm_ui.h"
#include "game/editors/microcontroller/drawing/microprocessor_drawing_resources.h"
#include "game/editors/microcontroller/microprocessor_node_geometry.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/c_microprocessor_logic_node.h"
#include "game/logic/microprocessor_editor_label.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"
#include "game/logic/nodes/microprocessor_node_type_key.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include <cmath>

namespace
{

// These index both textures and texture_paths, so a change in the order of one must be made in the
// other.
constexpr uint32_t texture_panel = 0, texture_grid = 1, texture_input = 2, texture_output = 3, texture_link = 4,
                   texture_arrow = 5;
// node_panels holds one mesh for each size, 5 widths by 64 heights. The mesh for w by h cells is
// at (w - 1) * 64 + (h - 1).
constexpr uint32_t panel_widths = 5, panel_heights = 64;
constexpr float panel_corner = 0.0625f;
constexpr uint32_t white_word = 0xffffffffu;
// (22, 22, 20, 235) as 0xAABBGGRR.
constexpr uint32_t grid_word = 0xeb141616u;
constexpr float clear_colour[4] = {0.40784314f, 0.7294118f, 0.78431374f, 1.0f};
constexpr uint32_t bridge_icon_type = 16;
constexpr float link_thickness = 0.025f;
constexpr float arrow_spacing = 0.5f;
constexpr uint32_t arrow_cycle_ms = 2400;
// The fade factor of 8 in draw_link is the reciprocal of this reach; the two must change together,
// or arrows jump in size where the fade ends.
constexpr float arrow_shrink_reach = 0.125f;
constexpr float arrow_size = 0.1f;
constexpr uint32_t target_color_rgba8 = 4;
constexpr uint32_t target_depth = 2;
constexpr uint32_t node_icon_side = 128;
constexpr uint32_t icon_side = 512;
constexpr uint32_t texture_filter_linear = 1;

const char* const texture_paths[c_microprocessor_editor::texture_count] = {
    "graphics/ui/microprocessors/microprocessor_d.txtr",   "graphics/ui/grid_d.txtr",
    "graphics/ui/microprocessors/logic_input_d.txtr",      "graphics/ui/microprocessors/logic_output_d.txtr",
    "graphics/ui/microprocessors/logiclink_d.txtr",        "graphics/ui/microprocessors/logiclink_arrow_d.txtr",
};
constexpr const char* atlas_path = "graphics/ui/microprocessors/component_icons/atlas_logic.xml";
constexpr const char* thumbnail_path = "graphics/ui/vehicle_thumbnail_d.txtr";

void queue_quad(c_resource_manager_deferred& resources, c_resource_handle& handle, float x0, float y0, float x1,
                float y1, float u0, float v0, float u1, float v1, uint32_t colour)
{
    // One quad: four corners and the six indices of its two triangles.
    mm_geometry_data<24> data(4, 6);
    data.set_quad_rect(0, x0, y0, x1, y1);
    data.set_quad_uv(0, u0, v0, u1, v1);
    data.set_color(colour);
    data.write_quad_indices(1);
    resources.create_object_geometry(handle);
    resources.update_object_geometry(handle, data);
}

// A panel of 3 x 3 quads: corners `panel_corner` square take the texture's quadrants, the
// edges and the middle stretch its centre lines.
void queue_nine_slice(c_resource_manager_deferred& resources, c_resource_handle& handle, float width, float height)
{
    const float xs[4] = {0.0f, panel_corner, width - panel_corner, width};
    const float ys[4] = {0.0f, panel_corner, height - panel_corner, height};
    // The repeated 0.5 gives the middle strips no width in the texture, so they stretch its centre
    // line while the corners keep their shape. The panel has to be at least two corners, 0.125,
    // wide and high, or the strips would fold over.
    const float uv[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    // Nine quads need 36 vertices and 54 indices.
    mm_geometry_data<24> data(36, 54);
    uint32_t quad = 0;
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t column = 0; column < 3; ++column, ++quad)
        {
            data.set_quad_rect(quad, xs[column], ys[row], xs[column + 1], ys[row + 1]);
            data.set_quad_uv(quad, uv[column], uv[row], uv[column + 1], uv[row + 1]);
        }
    data.set_color(white_word);
    data.write_quad_indices(9);
    resources.create_object_geometry(handle);
    resources.update_object_geometry(handle, data);
}

mm_color8 kind_colour(int32_t kind)
{
    return math_color8_from_u32(logic_kind_get_color(kind));
}

mm_color8 pulsed(mm_color8 c, float p)
{
    // Moves each channel towards 255 by the share p. With p at 0.5, 155 becomes 155 + 50 = 205. p
    // has to stay within 0 to 1 for the result to fit a byte.
    const auto lift = [p](uint8_t v) { return uint8_t(v + int((255 - v) * p)); };
    return {lift(c.r), lift(c.g), lift(c.b), lift(c.a)};
}

bool same_node(const node_pick& pick, const c_microprocessor_component_base* node)
{
    // An empty pick matches no node, not even a null one, so blanking a pick is enough to switch
    // its highlight off.
    return pick.node != nullptr && pick.node == node;
}

} // namespace

void c_microprocessor_editor::create_drawing_resources(mm_file_system& files)
{
    // The queue is used without a test, so deferred_resources has to be set before this runs.
    c_resource_manager_deferred& queue = *deferred_resources;
    // The fill order is the index rule the drawing relies on: width outside, height inside, both
    // stored one less than their size in cells.
    for (uint32_t w = 0; w < panel_widths; ++w)
        for (uint32_t h = 0; h < panel_heights; ++h)
            queue_nine_slice(queue, node_panels[w * panel_heights + h], float(w + 1) * microprocessor_cell,
                             float(h + 1) * microprocessor_cell);
    const float half_x = grid_extent.x * microprocessor_cell * 0.5f;
    const float half_y = grid_extent.y * microprocessor_cell * 0.5f;
    // The texture coordinates run up to the extent in cells, so the pattern advances by one whole
    // tile per cell. This depends on the texture repeating beyond 1.
    queue_quad(queue, grid_quad, -half_x, -half_y, half_x, half_y, 0.0f, 0.0f, grid_extent.x, grid_extent.y,
               grid_word);
    // These unit quads are centred on their origin, so a draw matrix gives them their middle and
    // full size. The node panels differ: they start at their lower left corner and are built at
    // their final size.
    queue_quad(queue, port_quad, -0.5f, -0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, white_word);
    queue_quad(queue, plain_quad, -0.5f, -0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, white_word);
    queue_quad(queue, screen_quad, -1.0f, -1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, white_word);

    // The atlas description is read now, so the icon quads know their sprites; a missing
    // sprite leaves its quad sampling nothing.
    queue.create_object_atlas<mm_ui_atlas_description>(files, mm_string(atlas_path), icon_atlas_texture);
    // The description may be absent if the atlas could not be read. atlas then stays null and each
    // icon takes the fallback below.
    const auto* atlas_object = static_cast<const c_resource_object_atlas*>(icon_atlas_texture.object);
    const mm_ui_atlas* atlas = nullptr;
    if (atlas_object != nullptr && atlas_object->description != nullptr)
        atlas = &static_cast<const mm_ui_atlas_description&>(*atlas_object->description).atlas;
    // Each type gets a quad even without a sprite, so a type number can index node_icon_quads
    // directly.
    for (uint32_t i = 0; i < microprocessor_node_type_count; ++i)
    {
        const mm_ui_atlas_sprite* sprite = atlas != nullptr ? atlas->find_sprite(microprocessor_node_type_key(i)) : nullptr;
        if (sprite != nullptr)
            queue_quad(queue, node_icon_quads[i], -0.5f, -0.5f, 0.5f, 0.5f, sprite->l, sprite->b, sprite->r, sprite->t,
                       white_word);
        else
            queue_quad(queue, node_icon_quads[i], -0.5f, -0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, white_word);
    }

    for (uint32_t i = 0; i < texture_count; ++i)
        queue.create_object_texture(mm_string(texture_paths[i]), textures[i], texture_filter_linear);
    queue.create_object_texture(mm_string(thumbnail_path), thumbnail_background, texture_filter_linear);
    // Two multisample targets, at 128 and 512 pixels a side, and a plain one of 512 with depth.
    queue.create_object_target_multisample(node_icon_side, node_icon_side, icon_targets[0]);
    queue.create_object_target_multisample(icon_side, icon_side, icon_targets[1]);
    queue.create_object_target(icon_side, icon_side, target_color_rgba8, target_depth, icon_targets[2]);

    if (resources != nullptr)
    {
        microprocessor_node_catalogue& catalogue = microprocessor_node_catalogue_get();
        // Entries that already have an icon target keep it, so running this again does not create
        // a second one for them.
        for (uint32_t i = 0; i < catalogue.count; ++i)
            if (catalogue.data[i].icon == nullptr)
                catalogue.data[i].icon =
                    resources->create_target(node_icon_side, node_icon_side, target_color_rgba8, 0, "target_icon");
        material.init(*resources);
        background_material.init(*resources);
    }
}

void c_microprocessor_editor::draw_port(mm_vec2 point, bool is_input, bool dimmed, float alpha, mm_color8 colour)
{
    const mm_resource_geometry* quad = handle_geometry(port_quad);
    // A dimmed port takes the output texture whichever side it is on, and is also drawn smallest,
    // so it reads as a plain dot.
    const mm_resource_texture* texture =
        handle_texture(textures[dimmed || !is_input ? texture_output : texture_input]);
    // A quad or texture that is not there yet means no port this frame, not an error.
    if (quad == nullptr || texture == nullptr)
        return;
    const float s = dimmed ? 0.1f : is_input ? 0.15f : 0.1875f;
    material.draw_buffers(*quad, *texture, microprocessor_draw_matrix(point.x, point.y, s, s), colour, alpha);
}

void c_microprocessor_editor::draw_link(mm_vec2 from, mm_vec2 to, mm_color8 colour)
{
    const mm_resource_geometry* quad = handle_geometry(port_quad);
    const mm_resource_texture* line = handle_texture(textures[texture_link]);
    const mm_resource_texture* arrow = handle_texture(textures[texture_arrow]);
    if (quad == nullptr || line == nullptr || arrow == nullptr)
        return;
    const mm_vec2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Ends that coincide would divide by zero, so the tiny difference itself stands in for the
    // direction. With a length of 0 the arrow loop does not run either.
    const mm_vec2 u = length > 0.00001f ? mm_vec2{d.x / length, d.y / length} : d;
    const float angle = std::atan2(u.y, u.x);
    // The quad spans -0.5..0.5, so the line starts half its length along u.
    const float c = std::cos(angle), s = std::sin(angle);
    // The unit quad is stretched to the link's length, turned by its angle and placed at the
    // midpoint.
    material.draw_buffers(*quad, *line,
                          microprocessor_draw_matrix(from.x + c * length * 0.5f, from.y + s * length * 0.5f, length,
                                                     link_thickness, angle),
                          colour, 1.0f);

    // q runs from 0 to 1 every 2400 ms and shifts the arrows by one spacing of 0.5. At the wrap
    // each arrow stands where the one ahead of it began, so the flow looks endless. At 600 ms q is
    // 0.25 and the arrows are at 0.125, 0.625 and so on.
    const float q = float(get_time_ms() % arrow_cycle_ms) / float(arrow_cycle_ms);
    // Swells from 0.5 to 1 in mid cycle and back to 0.5. Both ends being equal keeps the size from
    // jumping when q wraps.
    const float e = std::sin(q * float(M_PI)) * 0.5f + 0.5f;
    for (float distance = q * arrow_spacing; distance < length; distance += arrow_spacing)
    {
        // The nearer end decides the size: an arrow 0.0625 from either end is drawn at half scale,
        // and one right at the end at zero. Arrows thus grow out of the output and shrink into the
        // input.
        const float m = std::min(length - distance, distance);
        const float scale = (m < arrow_shrink_reach ? m * 8.0f : 1.0f) * arrow_size * e;
        material.draw_buffers(*quad, *arrow,
                              microprocessor_draw_matrix(from.x + u.x * distance, from.y + u.y * distance, scale, scale,
                                                         angle),
                              colour, 1.0f);
    }
}

void c_microprocessor_editor::draw_placement_ghost(float alpha, const microprocessor_node_description& type,
                                                   mm_vec2 position)
{
    const microprocessor_node_size size = microprocessor_node_get_size(type);
    // Nodes are four cells wide, hence column 3. A height of 2 picks mesh 3 * 64 + 1 = 193. The
    // height has to be 1 to 64 to stay inside the column.
    const mm_resource_geometry* panel = handle_geometry(node_panels[3 * panel_heights + (size.height - 1)]);
    const mm_resource_texture* panel_texture = handle_texture(textures[texture_panel]);
    if (panel != nullptr && panel_texture != nullptr)
        material.draw_buffers(*panel, *panel_texture, microprocessor_draw_matrix(position.x, position.y, 1.0f, 1.0f),
                              mm_color8{255, 255, 255, 255}, alpha);
    // Inputs and outputs are counted separately, each side starting again from row 0.
    uint32_t row = 0;
    for (const microprocessor_node_port_description& input : type.inputs)
        draw_port({position.x, position.y + microprocessor_node_row_offset(size.height, row++)}, true, false, alpha,
                  kind_colour(int32_t(input.type)));
    row = 0;
    for (const microprocessor_node_port_description& output : type.outputs)
    {
        const bool fits = size.height >= row + 2;
        // x is settled before the next statement advances row, so the side and the height of the
        // port come from the same row.
        const float x = fits ? position.x + microprocessor_node_width : position.x;
        draw_port({x, position.y + microprocessor_node_row_offset(size.height, row++)}, false, false, alpha,
                  kind_colour(int32_t(output.type)));
    }
}

void c_microprocessor_editor::render(mm_platform& platform)
{
    glViewport(0, 0, platform.window_width, platform.window_height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clearing obeys the write masks, and an earlier pass may have left them off. Both masks are
    // therefore opened before glClear.
    glDepthMask(GL_TRUE);
    glClearColor(clear_colour[0], clear_colour[1], clear_colour[2], clear_colour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (view == view_logic)
        camera.update(platform.aspect);
    // In another view, or when the material cannot be bound, the schematic is left out and the
    // user interface below is still drawn.
    if (view == view_logic && bind_material(material, material.mat_view_proj, camera.view_projection))
    {
        // With depth off, the order of the draw calls alone decides what lies on top.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        const bool placing = placing_type != nullptr;
        // While a node is being placed the picks are replaced by empty copies. The members keep
        // their values, so nothing has to be restored afterwards.
        const node_pick hovered = placing ? node_pick{} : hovered_node;
        const node_pick dragged = placing ? node_pick{} : dragged_node;
        const port_pick hover_port = placing ? port_pick{} : hovered_port;
        const bool dragging_link = !placing && link_drag.kind != 0;
        // Swings between 0 and 1 about every 1.26 seconds, as 0.005 a millisecond needs roughly
        // 1257 ms for a full turn.
        const float pulse = std::sin(float(get_time_ms()) * 0.005f) * 0.5f + 0.5f;
        const mm_color8 white{255, 255, 255, 255};

        const mm_resource_texture* panel_texture = handle_texture(textures[texture_panel]);
        const mm_resource_texture* link_texture = handle_texture(textures[texture_link]);
        const mm_resource_texture* atlas_texture = handle_atlas_texture(icon_atlas_texture);
        const mm_resource_geometry* backdrop = handle_geometry(plain_quad);
        if (const mm_resource_geometry* grid = handle_geometry(grid_quad))
            if (const mm_resource_texture* grid_texture = handle_texture(textures[texture_grid]))
                material.draw_buffers(*grid, *grid_texture, mm_mat4{}, white, 0.5f);

        // While a link is dragged get_port_state filters the ports; placing hides the drag.
        port_pick kept_drag = link_drag;
        if (!dragging_link)
            link_drag = port_pick{};

        // Draws one node: panel, icon, labels, then ports on top. A bridge goes through the same
        // steps but takes a fixed icon and shows one port, on the side bridge_is_output names.
        const auto draw_node = [&](c_microprocessor_component_base& node, bool bridge, bool bridge_is_output) {
            const microprocessor_node_size size = microprocessor_node_get_size(node);
            const float hu = float(size.height) * microprocessor_cell;
            const bool selected = is_selected(node);
            // Fades what the current action does not concern: nodes outside a drag, nodes other
            // than the focused one, and unselected nodes during a box selection. The icon, labels
            // and ports take the same value.
            float a = 1.0f;
            if ((dragged.node != nullptr && !same_node(dragged, &node) && !selected) ||
                (focused_node.node != nullptr && !same_node(focused_node, &node)) || (box_selecting != 0 && !selected))
                a = 0.5f;
            // The first match wins: focus, then hover, then selection. Hover gives way while a
            // node is dragged, so nodes passed on the way do not light up.
            mm_color8 colour = white;
            if (same_node(focused_node, &node))
                colour = white;
            else if (same_node(hovered, &node) && dragged.node == nullptr)
                colour = left_held != 0 ? mm_color8{192, 120, 86, 255} : mm_color8{64, 145, 180, 255};
            else if (selected)
                colour = selection.size() == 0 ? mm_color8{0, 150, 255, 255} : mm_color8{128, 203, 255, 255};
            const mm_resource_geometry* panel = handle_geometry(node_panels[3 * panel_heights + (size.height - 1)]);
            if (panel != nullptr && panel_texture != nullptr)
                material.draw_buffers(*panel, *panel_texture, microprocessor_draw_matrix(node.pos.x, node.pos.y, 1.0f, 1.0f),
                                      colour, a);

            // Small in the title's corner with the labels shown, large in the middle zoomed out.
            const float f = label_fade;
            // With label_fade at 0 the icon is 0.1 wide and 0.1 in from the top left corner. At 1
            // it is 0.375 wide and in the middle of the panel. Values between slide and scale it
            // evenly.
            const float s = f * 0.275f + 0.1f;
            const float ix = node.pos.x + (microprocessor_node_width * 0.5f - 0.1f) * f + 0.1f;
            const float iy = node.pos.y + (hu - 0.1f) + (hu * 0.5f - (hu - 0.1f)) * f;
            if (backdrop != nullptr && link_texture != nullptr)
                material.draw_buffers(*backdrop, *link_texture, microprocessor_draw_matrix(ix, iy, s, s),
                                      mm_color8{128, 128, 128, 255}, a);
            // The type is checked against the count before it indexes the quads, so an unknown
            // type just gets no icon.
            const uint32_t type = bridge ? bridge_icon_type : node.get_type();
            if (type < microprocessor_node_type_count && atlas_texture != nullptr)
                if (const mm_resource_geometry* icon = handle_geometry(node_icon_quads[type]))
                    material.draw_buffers(*icon, *atlas_texture, microprocessor_draw_matrix(ix, iy, s * 0.9f, s * 0.9f),
                                          mm_color8{220, 220, 220, 255}, a);

            if (node.editor_label != nullptr && ui != nullptr && ui->ctx.font_texture != nullptr)
            {
                // Labels fade out as the icon grows, and are also weakened with a dimmed node.
                const float label_alpha = (1.0f - f) * a;
                // A text's glyphs hang from its origin's height and lie across its wrap box,
                // which is centred on the origin: each block starts 0.175 in, the settings
                // right under the title, however many lines either has.
                const auto draw_label = [&](const mm_font_text& text, float y) {
                    if (text.geometry != nullptr)
                        material.draw_buffers(*text.geometry, *ui->ctx.font_texture,
                                              microprocessor_draw_matrix(node.pos.x + 0.175f + text.box_width * 0.5f,
                                                                         node.pos.y + y, 1.0f, 1.0f),
                                              white, label_alpha);
                };
                const mm_font_text& title = node.editor_label->title;
                const float title_y = hu - 0.18f;
                draw_label(title, title_y);
                // The settings start at the title's measured height less 0.01, which tucks them
                // slightly under it: a title 0.2 high puts them 0.19 below its origin.
                draw_label(node.editor_label->detail, title_y - (title.measured_height - 0.01f));
            }

            const auto port_colour = [&](c_microprocessor_logic_node& port, const port_state& state) {
                mm_color8 c = kind_colour(int32_t(port.get_data_type()));
                // The hovered port lights up together with what it is linked to, in either
                // direction.
                bool lit = hover_port.port == &port;
                if (!lit && hover_port.port != nullptr)
                {
                    // Only an input knows its link. An input therefore compares its own link with
                    // the hovered port, while an output asks the hovered port, which has to be an
                    // input for a match. Two ports of the same kind never light each other.
                    if (c_microprocessor_logic_node_input* input = port.as_input())
                        lit = input->get_link() == hover_port.port;
                    else if (c_microprocessor_logic_node_input* hovered_input = hover_port.port->as_input())
                        lit = hovered_input->get_link() == &port;
                }
                // A dimmed port keeps its type's colour even under the pointer, so it does not
                // look like something to connect to.
                if (lit && !state.dimmed)
                    c = white;
                return state.pulsing ? pulsed(c, pulse) : c;
            };
            const auto draw_one = [&](c_microprocessor_logic_node& port, mm_vec2 point, bool is_input) {
                // get_port_state decides whether the port shows at all and whether it is dimmed or
                // pulsing; it sees link_drag as set above.
                const port_state state = get_port_state(port);
                if (state.drawn)
                    draw_port(point, is_input, state.dimmed, a, port_colour(port, state));
            };
            // A bridge shows the first port of its chosen side and leaves before the general
            // loops, which would draw its other ports as well.
            if (bridge)
            {
                // An input of the block brings its value in through the bridge's output.
                if (bridge_is_output && node.outputs.size() != 0)
                    draw_one(*node.outputs.get(0), microprocessor_bridge_port_point(node, true), false);
                else if (!bridge_is_output && node.inputs.size() != 0)
                    draw_one(*node.inputs.get(0), microprocessor_bridge_port_point(node, false), true);
                return;
            }
            for (c_microprocessor_logic_node_input* input : node.inputs)
                draw_one(*input, microprocessor_node_input_point(node, input->index), true);
            for (c_microprocessor_logic_node_output* output : node.outputs)
                draw_one(*output, microprocessor_node_output_point(node, output->index), false);
        };

        // Inner nodes come first and bridges after them, so a bridge lies on top where they
        // overlap.
        for (c_microprocessor_component_base* node : definition.group.nodes)
            draw_node(*node, false, false);
        for (const microprocessor_io_node* io : definition.nodes)
            if (io->bridge != nullptr)
                draw_node(*io->bridge, true, io->node.mode == logic_node_mode_input);

        // Links end on the input they feed; the output's node must still be there.
        const auto output_point = [&](c_microprocessor_logic_node_output* output, mm_vec2& point) {
            for (c_microprocessor_component_base* node : definition.group.nodes)
                for (c_microprocessor_logic_node_output* candidate : node->outputs)
                    if (candidate == output)
                    {
                        point = microprocessor_node_output_point(*node, candidate->index);
                        return true;
                    }
            for (c_microprocessor_component_base* bridge : definition.group.bridges)
                if (bridge->outputs.size() != 0 && bridge->outputs.get(0) == output)
                {
                    point = microprocessor_bridge_port_point(*bridge, true);
                    return true;
                }
            return false;
        };
        // Draws the wire into one input, from the output it is linked to. An input without a link,
        // or whose output is not found, draws nothing.
        const auto draw_wire = [&](c_microprocessor_logic_node_input& input, mm_vec2 to) {
            c_microprocessor_logic_node_output* output = input.get_link();
            mm_vec2 from{};
            if (output == nullptr || !output_point(output, from))
                return;
            const port_state state = get_port_state(input);
            mm_color8 colour = kind_colour(int32_t(input.get_data_type()));
            // Hovering an output lights all the wires that leave it. Hovering an input lights its
            // own wire, unless the port is dimmed.
            if (hover_port.port == output || (hover_port.port == &input && !state.dimmed))
                colour = white;
            draw_link(from, to, colour);
        };
        // A node's hidden input hides its wire too, so no wire ends in empty space.
        for (c_microprocessor_component_base* node : definition.group.nodes)
            for (c_microprocessor_logic_node_input* input : node->inputs)
                if (get_port_state(*input).drawn)
                    draw_wire(*input, microprocessor_node_input_point(*node, input->index));
        for (c_microprocessor_component_base* bridge : definition.group.bridges)
            if (bridge->inputs.size() != 0)
                draw_wire(*bridge->inputs.get(0), microprocessor_bridge_port_point(*bridge, false));

        // The real drag comes back here, after the last port state was asked for and before the
        // dragged link is drawn from it.
        link_drag = kept_drag;
        if (dragging_link && link_drag.port != nullptr)
        {
            mm_vec2 port_point{};
            // Kind 2 is a port on a bridge, where mode 0 means its output. For the other kinds
            // mode 1 is an input and port_index gives the row.
            if (link_drag.kind == 2 && link_drag.node != nullptr)
                port_point = microprocessor_bridge_port_point(*link_drag.node, link_drag.mode == 0);
            else if (link_drag.node != nullptr)
                port_point = link_drag.mode == 1 ? microprocessor_node_input_point(*link_drag.node, uint32_t(link_drag.port_index))
                                                 : microprocessor_node_output_point(*link_drag.node, uint32_t(link_drag.port_index));
            const mm_color8 colour = kind_colour(link_drag.data_type);
            // The arrows run from the first point to the second. A drag that began on an input
            // therefore starts at the pointer, so the flow still goes from output to input.
            if (link_drag.mode == 1)
                draw_link(cursor_position, port_point, colour);
            else
                draw_link(port_point, cursor_position, colour);
        }

        // Comes after nodes and wires, so the half-transparent ghost lies over them.
        if (placing)
            draw_placement_ghost(0.5f, *placing_type, ghost_position);

        // The midpoint and the absolute differences make the box independent of the drag's
        // direction. A press at (1, 3) with the pointer at (4, 1) gives a box 3 by 2 centred on
        // (2.5, 2).
        if (box_selecting != 0 && selection.size() == 0 && left_held != 0 && backdrop != nullptr &&
            link_texture != nullptr)
            material.draw_buffers(*backdrop, *link_texture,
                                  microprocessor_draw_matrix((press_position.x + cursor_position.x) * 0.5f,
                                                             (press_position.y + cursor_position.y) * 0.5f,
                                                             std::fabs(cursor_position.x - press_position.x),
                                                             std::fabs(cursor_position.y - press_position.y)),
                                  mm_color8{0, 150, 255, 255}, 0.25f);

        material.unbind();
        // Depth testing and depth writes come back on, as later drawing may count on them.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }

    // Drawn last and outside the view test, so the interface covers the schematic and appears in
    // the other views too.
    if (ui != nullptr)
        ui->render(platform);
}
