/*
 * Gives vehicle blocks their default behaviour, answering mostly from the shared definition and
 * falling back to zero, null or nothing while none is set. Surface queries turn a body face into
 * the component's own axes with the stored rotation, then search the component's surface list;
 * that list's length also sizes the per-surface colours. Port errors are worked out afresh on each
 * call from a list the concrete kind fills in. Settings pass between components through the same
 * serialise path that saves them.
 */
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/definitions/component_definition.h"

#include <algorithm>
#include <cstdlib>

void c_scene_vehicle_component_base::set_definition(const component_definition* new_definition)
{
    // The pointer is borrowed and never freed here, so the definition must outlive the component.
    // The surface colours keep their old count until resize_surface_colors or set_color runs.
    definition = new_definition;
}

void c_scene_vehicle_component_base::set_color(mm_color8 color)
{
    color_base = color;
    color_base_2 = color;
    color_base_3 = color;
    color_additive = color;
    // The count comes from the surface list of the moment, so the definition has to be set first;
    // without a surface list the count is 0.
    surface_colors.fill(get_surface_count(), color);
}

void c_scene_vehicle_component_base::set_damage(uint32_t level)
{
    // A level of 70 is stored as 50. The level replaces the old damage and is not added to it.
    damage = std::min(level, max_damage);
}

void c_scene_vehicle_component_base::set_node_connected(int32_t x, int32_t y, int32_t z, int32_t node_type,
                                                        bool connected)
{
    // The list is a temporary, but its entries refer to the block's own ports, so marking one as
    // connected outlasts this call. A kind that requires no ports leaves the list empty.
    component_required_ports ports;
    get_required_ports(ports);
    component_required_ports_set_connected(ports, x, y, z, node_type, connected);
}

void c_scene_vehicle_component_base::clear_node_connections()
{
    component_required_ports ports;
    get_required_ports(ports);
    component_required_ports_clear_connected(ports);
}

// The list only names the block's own ports; reading it changes nothing.
bool c_scene_vehicle_component_base::has_error() const
{
    component_required_ports ports;
    // get_required_ports is non-const because other callers change ports through the list it
    // fills; the cast is sound only while overrides do nothing but fill the list.
    const_cast<c_scene_vehicle_component_base*>(this)->get_required_ports(ports);
    return component_required_ports_have_error(ports);
}

mm_string c_scene_vehicle_component_base::get_error_text() const
{
    component_required_ports ports;
    const_cast<c_scene_vehicle_component_base*>(this)->get_required_ports(ports);
    return component_required_ports_message(ports);
}

void c_scene_vehicle_component_base::update_error_tooltip(mm_ui_context& ctx, c_ui_element_composite_ext&)
{
    // update_warning_icon makes the marker on first need; until then there is nothing to attach a
    // bubble to, and the text is not built either.
    if (warning_icon != nullptr)
        component_error_message_show(ctx, *this, get_error_text());
}

void c_scene_vehicle_component_base::populate_properties(mm_ui_context&, c_ui_properties_builder&)
{
}

uint32_t c_scene_vehicle_component_base::get_mesh_vertex_count(bool) const
{
    // Counts mesh 0 whatever the flag says, matching write_mesh_vertices, which also ignores it. A
    // kind that overrides one of the two must override the other so that count and vertices agree.
    return definition != nullptr ? definition->get_mesh_data_vertex_count(0) : 0;
}

void c_scene_vehicle_component_base::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement, bool)
{
    // The count above reserves the definition's main mesh: written here, a seat, a battery
    // or a gate shows the mesh its preview shows instead of its bare surfaces.
    write_main_mesh_vertices(target, placement, false);
}

void c_scene_vehicle_component_base::write_main_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                              bool use_alternative)
{
    // Writes nothing without a definition, in step with the vertex count of 0 given for that case.
    if (definition != nullptr)
        definition->append_mesh_data_geometry(target, placement, math_color8_to_u32(color_base),
                                              math_color8_to_u32(color_base_2), math_color8_to_u32(color_base_3),
                                              use_alternative ? 1 : 0);
}

void c_scene_vehicle_component_base::draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list,
                                                 const mm_mat4_f64& world, bool use_alternative, uint32_t color_1,
                                                 uint32_t color_2, uint32_t color_3)
{
    // The paint comes from the caller's three colour words; the block's own colour fields are not
    // read.
    if (definition != nullptr)
        definition->draw(shape_meshes, list, world, use_alternative ? 1 : 0, color_1, color_2, color_3, 0);
}

uint32_t c_scene_vehicle_component_base::get_surface_count() const
{
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*this);
    return surfaces != nullptr ? surfaces->size() : 0;
}

mm_vec3_s32 c_scene_vehicle_component_base::get_voxel_min() const
{
    return definition != nullptr ? definition->voxel_min : mm_vec3_s32{};
}

mm_vec3_s32 c_scene_vehicle_component_base::get_voxel_max() const
{
    return definition != nullptr ? definition->voxel_max : mm_vec3_s32{};
}

float c_scene_vehicle_component_base::get_mass() const
{
    return definition != nullptr ? definition->mass : 0.0f;
}

void c_scene_vehicle_component_base::get_display_name(mm_string& out) const
{
    out = definition != nullptr ? definition->get_display_name() : mm_string();
}

void c_scene_vehicle_component_base::get_name_at(mm_string& out, const mm_vec3&) const
{
    get_display_name(out);
}

// Adds up the magnitudes of row i and column i in one pass and wants both to be 1. For
// 0,0,1,-1,0,0,0,-1,0 the first row gives 0+0+1 and the first column 0+1+0. Signs are dropped, so
// a mirrored arrangement passes too.
bool c_scene_vehicle_component_base::is_rotation_valid() const
{
    for (int i = 0; i < 3; ++i)
    {
        int32_t row = 0;
        int32_t column = 0;
        for (int j = 0; j < 3; ++j)
        {
            // Entries other than 0 and ±1 cannot sum to 1 with the others unless another
            // is negative, which abs rules out; large ones saturate instead of overflowing.
            row += std::min(std::abs(int64_t(rotation[i * 3 + j])), int64_t(2));
            column += std::min(std::abs(int64_t(rotation[j * 3 + i])), int64_t(2));
        }
        if (row != 1 || column != 1)
            return false;
    }
    return true;
}

void c_scene_vehicle_component_base::resize_surface_colors()
{
    // Call after the definition changes, so that surface indices and colour entries match again.
    surface_colors.resize(get_surface_count(), color_base);
}

const component_logic_node_definition* c_scene_vehicle_component_base::find_logic_node(int32_t n, int32_t mode,
                                                                                      int32_t type) const
{
    return definition != nullptr ? definition->find_logic_node_any_direction(n, mode, type) : nullptr;
}

const component_logic_node_definition* c_scene_vehicle_component_base::find_logic_node_at(
    const mm_vec3_s32& cell) const
{
    if (definition == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < definition->logic_nodes.size(); ++i)
    {
        const component_logic_node_definition* node = definition->logic_nodes.at(i);
        // The cell is compared as given with the definition's own positions, so neither the
        // rotation nor the voxel position of the block plays a part. The first match wins.
        if (node->position.x == cell.x && node->position.y == cell.y && node->position.z == cell.z)
            return node;
    }
    return nullptr;
}

namespace
{

// The body face turned into the component's axes: (row0·d, row1·d, row2·d).
uint32_t component_face(const int32_t (&rotation)[9], int32_t face)
{
    // With rotation 0,0,1,-1,0,0,0,-1,0, face 0 is d = (1,0,0) and local becomes (0,-1,0), which
    // is face 3. The result is a single axis direction only when the rotation passes
    // is_rotation_valid.
    mm_vec3_s32 d = voxel_direction_from_index(uint32_t(face));
    mm_vec3_s32 local{rotation[0] * d.x + rotation[1] * d.y + rotation[2] * d.z,
                      rotation[3] * d.x + rotation[4] * d.y + rotation[5] * d.z,
                      rotation[6] * d.x + rotation[7] * d.y + rotation[8] * d.z};
    return voxel_index_from_direction(local);
}

// Index of the first connecting surface of the list at that cell and component face;
// -1 when there is none.
int64_t find_connecting_surface(const mm_queue_owned<component_surface_definition>& surfaces,
                                const mm_vec3_s32& cell, uint32_t face)
{
    for (uint32_t i = 0; i < surfaces.size(); ++i)
    {
        const component_surface_definition& surface = *surfaces.get(i);
        if (surface.position.x == cell.x && surface.position.y == cell.y && surface.position.z == cell.z &&
            uint32_t(surface.orientation) == face && surface.is_connecting())
            return i;
    }
    return -1;
}

} // namespace

const component_surface_definition* c_scene_vehicle_component_base::find_surface(const mm_vec3_s32& cell,
                                                                                  int32_t face) const
{
    uint32_t index = 0;
    // The index is valid only for the list find_surface_index searched. An override that searches
    // another list needs its own find_surface as well.
    return find_surface_index(cell, face, index) ? component_surface_list(*this)->get(index) : nullptr;
}

bool c_scene_vehicle_component_base::has_buoyancy_surface(const mm_vec3_s32& cell, int32_t face) const
{
    // Searches the buoyancy list, which is separate from the one behind find_surface_index, so an
    // index in one means nothing in the other.
    const mm_queue_owned<component_surface_definition>* surfaces = component_buoyancy_surface_list(*this);
    return surfaces != nullptr && find_connecting_surface(*surfaces, cell, component_face(rotation, face)) >= 0;
}

bool c_scene_vehicle_component_base::find_surface_index(const mm_vec3_s32& cell, int32_t face,
                                                        uint32_t& out_index) const
{
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*this);
    if (surfaces == nullptr)
        return false;
    // The signed 64-bit result keeps -1 apart from every 32-bit index. On failure out_index is
    // left as the caller set it.
    int64_t index = find_connecting_surface(*surfaces, cell, component_face(rotation, face));
    if (index < 0)
        return false;
    out_index = uint32_t(index);
    return true;
}

// The virtual serialise carries the settings of the concrete kind too, so both components should
// be of the same kind: a binary document is read back in the order it was written. The context's
// flags decide what is copied; damage, for one, goes along only with the run-time flag.
void c_scene_vehicle_component_base::copy_settings_from(c_scene_vehicle_component_base& source,
                                                        mm_document& document,
                                                        const vehicle_serialise_context& context)
{
    mm_document scratch(mm_document_binary, 1);
    mm_document& copy = document.format == mm_document_binary ? document : scratch;
    // The position is part of the design data, so the read below overwrites it with the source's;
    // it is kept here and put back at the end.
    const mm_vec3_s32 kept_position = voxel_position;
    copy.rewind(1);
    copy.serialise_child_with(copy.xml_archive(), "", false,
                              [&](mm_document& doc, mm_xml_node* node) { source.serialise(context, doc, node); });
    copy.rewind(0);
    // The copy was written in the current key form, whatever this component was read from.
    key_format = current_key_format;
    copy.serialise_child_with(copy.xml_archive(), "", false,
                              [&](mm_document& doc, mm_xml_node* node) { serialise(context, doc, node); });
    voxel_position = kept_position;
}
