/*
 * Keeps a sign's two grids of pixel colours, saves and loads them, and draws the second one as a
 * glowing layer. The constructor fills both grids and loading replaces them, in binary colour by
 * colour or in XML from a list text laid over the older per-pixel elements. Creating the render
 * resources copies the additive grid into a mesh, so a later colour change shows only after they
 * are created again. Each update sets `value_bool`, which decides whether drawing adds a record
 * for that mesh.
 */
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/framework/display/component_named_tooltip.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/component_color_text.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace
{

// Besides starting half of the checkerboard, this is the default for a colour missing from a
// document.
constexpr mm_color8 white_pixel{255, 255, 255, 255};
constexpr mm_color8 checker_dark{20, 20, 20, 255};
constexpr mm_color8 no_glow{0, 0, 0, 0};
// The grid covers the 0.25 m face: 1/36 m a pixel, on top of the block.
constexpr float pixel_size = 1.0f / 36.0f;
constexpr float face_half = 0.125f;
// The glow is dimmed by this much per channel, so dark paint does not glow at all.
constexpr uint8_t glow_dimming = 32;
// Four corners and two triangles a pixel: 324 vertices and 486 indices for the 81 pixels, which
// fits the 16-bit index count of the draw record.
constexpr uint32_t glow_vertex_count = c_scene_vehicle_component_sign::pixel_count * 4;
constexpr uint32_t glow_index_count = c_scene_vehicle_component_sign::pixel_count * 6;

// The comparison comes first because the subtraction would otherwise wrap round in a byte: 20
// gives 0 rather than 244, 32 gives 0, 33 gives 1 and 255 gives 223.
uint8_t dimmed(uint8_t channel)
{
    return channel > glow_dimming ? uint8_t(channel - glow_dimming) : 0;
}

// True when a child element's name is the prefix and a digit: a per-pixel element of an
// older file may be there.
bool has_pixel_elements(mm_xml_node* node, const char* prefix)
{
    if (node == nullptr)
        return false;
    const std::string_view wanted(prefix);
    for (mm_xml_node* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        const std::string_view name(child->name(), child->name_size());
        // The length test must precede the look at the next character, since a name equal to the
        // prefix has none. With the prefix "cc", "cc0" matches, while "cc" and "ccx" don't.
        if (child->type() == rapidxml::node_element && name.size() > wanted.size() && name.starts_with(wanted) &&
            name[wanted.size()] >= '0' && name[wanted.size()] <= '9')
            return true;
    }
    return false;
}

// The per-pixel elements of the older files: "cc0".."cc80" or "ca0".."ca80"; a missing
// element reads white. Newer files hold none: one walk of the children then stands for the
// 81 look-ups that would all miss.
void read_pixel_elements(mm_document& document, mm_xml_node* node, const char* prefix,
                         mm_color8 (&grid)[c_scene_vehicle_component_sign::pixel_count])
{
    if (!has_pixel_elements(node, prefix))
    {
        std::fill(std::begin(grid), std::end(grid), white_pixel);
        return;
    }
    for (uint32_t i = 0; i < c_scene_vehicle_component_sign::pixel_count; ++i)
    {
        // The longest key, such as "cc80", takes five bytes with its terminator.
        char key[8];
        std::snprintf(key, sizeof(key), "%s%u", prefix, i);
        grid[i] = white_pixel;
        document.serialise_color8(node, key, grid[i], white_pixel);
    }
}

// One grid in the design data, in the document's form.
void serialise_grid(mm_document& document, mm_xml_node* node, const char* list_key, const char* element_prefix,
                    mm_color8 (&grid)[c_scene_vehicle_component_sign::pixel_count])
{
    // Outside XML the same loop both reads and writes: the 81 colours follow each other in grid
    // order under one key, so their order and number are part of the format.
    if (document.format != mm_document_xml)
    {
        for (mm_color8& color : grid)
            document.serialise_color8(node, list_key, color, white_pixel);
        return;
    }
    if (document.writing)
    {
        mm_string text = sign_color_list_text(grid);
        document.serialise_string(node, list_key, text, mm_string());
        return;
    }
    // The elements must be read before the list. They give every pixel a value, white at least,
    // and the list then overwrites as many as it holds; the other way round, a file with only a
    // list would end up all white.
    read_pixel_elements(document, node, element_prefix, grid);
    mm_string text;
    document.serialise_string(node, list_key, text, mm_string());
    // Reading an empty text would still parse one empty item and overwrite the first pixel, so a
    // missing list must not get that far.
    if (!text.empty())
        sign_color_list_read(text, grid);
}

} // namespace

mm_string sign_color_list_text(const mm_color8 (&colors)[c_scene_vehicle_component_sign::pixel_count])
{
    mm_string text;
    for (uint32_t i = 0; i < c_scene_vehicle_component_sign::pixel_count; ++i)
    {
        if (i > 0)
            text.append(mm_string(","));
        // A single digit would read back as blue: such colours (black, nearly transparent)
        // are written as black.
        text.append(component_color_value(colors[i]) < 16 ? mm_string("0") : component_color_text(colors[i], true));
    }
    return text;
}

void sign_color_list_read(const mm_string& text, mm_color8 (&colors)[c_scene_vehicle_component_sign::pixel_count])
{
    std::string_view rest(text.c_str(), text.length);
    for (uint32_t i = 0; i < c_scene_vehicle_component_sign::pixel_count; ++i)
    {
        // With the text "x,0", the first pass takes "x" and cuts it off with its comma. The second
        // finds no comma, takes "0" as the rest of the text and returns, leaving pixels 2 to 80
        // untouched.
        const size_t comma = rest.find(',');
        colors[i] = component_color_from_text(rest.substr(0, comma), true);
        if (comma == std::string_view::npos)
            return;
        rest.remove_prefix(comma + 1);
    }
}

c_scene_vehicle_component_sign::c_scene_vehicle_component_sign()
{
    for (uint32_t i = 0; i < pixel_count; ++i)
    {
        // The parity of the index alone makes a checkerboard because a row has an odd number of
        // pixels: row 0 ends white at index 8 and row 1 starts dark at index 9. An even width
        // would give stripes.
        colors[i] = i % 2 == 0 ? white_pixel : checker_dark;
        additive_colors[i] = no_glow;
    }
}

bool c_scene_vehicle_component_sign::has_additive_colors() const
{
    // A sign without a definition counts as having additive colours, so its glow grid and state
    // are still saved.
    return definition == nullptr || (definition->flags & flag_no_additive) == 0;
}

void c_scene_vehicle_component_sign::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    const bool additive = has_additive_colors();
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        serialise_grid(document, node, "gc", "cc", colors);
        if (additive)
            serialise_grid(document, node, "gca", "ca", additive_colors);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state) && additive)
    {
        serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
        serialise_electric_slot(document, node, "input_electric", electric);
        document.serialise_bool(node, "value_bool", value_bool, false);
    }
}

mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> c_scene_vehicle_component_sign::make_glow_geometry() const
{
    mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> data(glow_vertex_count, glow_index_count);
    // The indices assume four consecutive vertices for each pixel, so the loop below must write
    // exactly four, in grid order.
    data.write_quad_indices(pixel_count);
    auto* vertex = reinterpret_cast<mm_vf_pos_clr_normal*>(data.vertices.data);
    for (uint32_t i = 0; i < pixel_count; ++i)
    {
        // Pixel 10 is column 1, row 1: its x runs from 1/36 - 0.125, about -0.097, to 2/36 -
        // 0.125, about -0.069, and its z likewise.
        const float c = float(i % pixel_columns);
        const float r = float(i / pixel_columns);
        const float x0 = c * pixel_size - face_half;
        const float x1 = (c + 1.0f) * pixel_size - face_half;
        const float z0 = r * pixel_size - face_half;
        const float z1 = (r + 1.0f) * pixel_size - face_half;
        const mm_color8& glow = additive_colors[i];
        const uint32_t color = math_color8_to_u32({dimmed(glow.r), dimmed(glow.g), dimmed(glow.b), glow.a});
        // The corners go round the quad, first along z and then along x, which by the right-hand
        // rule faces up like the normal written with them. Another order would turn the face over
        // or cross its edges.
        const float corners[4][2] = {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
        for (const auto& corner : corners)
            *vertex++ = {corner[0], face_half, corner[1], color, 0.0f, 1.0f, 0.0f};
    }
    return data;
}

void c_scene_vehicle_component_sign::create_render_resources(c_resource_manager_deferred& resources, uint32_t)
{
    // An existing handle is kept and only its contents are replaced, so calling this again doesn't
    // create a second mesh.
    if (glow_mesh.empty())
        resources.create_object_geometry(glow_mesh);
    mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> data = make_glow_geometry();
    resources.update_object_geometry(glow_mesh, data);
}

void c_scene_vehicle_component_sign::destroy_render_resources(c_resource_manager_deferred& resources)
{
    resources.destroy_object(glow_mesh);
}

void c_scene_vehicle_component_sign::update(const vehicle_component_update_args&)
{
    // Supply plays no part here: a sign without power still counts as on and asks for charge, and
    // its glow fades through the intensity in `draw` instead.
    value_bool = damage == 0 && input_on_off.value;
    if (value_bool)
        electric_slot_draw(electric, electric_draw);
}

void c_scene_vehicle_component_sign::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    component_named_tooltip(*this, out, point, detail);
}

// Adds one record at most. A preview lights the sign even when it is off, at the full intensity of
// 3; otherwise supply scales it, so half supply gives 1.5.
void c_scene_vehicle_component_sign::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                          const mm_mat4_f64& previous_world, bool,
                                          const vehicle_component_draw_args& args)
{
    if (glow_mesh.empty() || (!value_bool && !args.show_lit) || definition == nullptr)
        return;
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(definition->mirror_matrix);
    mesh_draw_record& record = list.add_record();
    record.geometry = glow_mesh;
    // Both matrices get the same mirror, so the difference between them is the block's movement
    // alone.
    record.world = math_mat4_f64_mul(world, mirror);
    record.previous_world = math_mat4_f64_mul(previous_world, mirror);
    record.first_index = 0;
    record.index_count = uint16_t(glow_index_count);
    record.material_class = mesh_draw_record::material_additive;
    record.flags[0] = 1;
    // Mirroring reverses the winding of the triangles, and culling would then hide the face, so
    // the flag follows the definition's mirror parity.
    record.flags[mesh_draw_record::flag_no_cull] = definition->mirror_parity;
    record.flags[4] = 1;
    // The supply factor is already 1 with infinite batteries.
    record.intensity = args.show_lit ? glow_intensity : glow_intensity * electric.get_supply_factor(false);
    const mm_vec3_f64 centre = math_mat4_f64_translation(record.world);
    record.world_bounds = {{centre.x - face_half, centre.y - face_half, centre.z - face_half},
                           {centre.x + face_half, centre.y + face_half, centre.z + face_half}};
}
