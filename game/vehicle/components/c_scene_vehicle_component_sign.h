#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/vehicle/components/c_scene_vehicle_component_powered_switch.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"

#include <cstdint>

// A sign whose top face is a grid of 9 x 9 painted pixels. Each pixel has a base colour,
// which the body bakes into its own mesh, and an additive colour, which the sign draws as a
// glowing layer of its own while it is switched on and powered. Definitions with
// `flag_no_additive` are plain painted signs: they keep neither additive colours nor state.
class c_scene_vehicle_component_sign : public c_scene_vehicle_component_powered_switch
{
public:
    static constexpr uint32_t pixel_columns = 9;
    static constexpr uint32_t pixel_count = pixel_columns * pixel_columns;
    static constexpr uint32_t flag_no_additive = 0x400000;
    // Charge asked each tick while on, at full supply.
    static constexpr float electric_draw = 0.0001f;
    // Brightness of the glow at full supply.
    static constexpr float glow_intensity = 3.0f;

    c_scene_vehicle_component_sign();
    c_scene_vehicle_component_sign* as_sign() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_sign; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // Design (flag 1): both colour grids, as 4-byte colours in binary and as the colour list
    // texts "gc" and "gca" in XML (files holding per-pixel "cc0"... and "ca0"... elements
    // read too). State (flag 4): "input_on_off", "input_electric", "value_bool". A plain
    // painted sign has neither the additive grid nor the state.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The glow mesh's vertices and indices: one quad per pixel on top of the block, in its
    // additive colour with each of red, green and blue 32 lower.
    mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> make_glow_geometry() const;
    // The glow mesh made (when there is none) and filled from make_glow_geometry.
    void create_render_resources(c_resource_manager_deferred& resources, uint32_t quality) override;
    void destroy_render_resources(c_resource_manager_deferred& resources) override;
    void reset_state() override { value_bool = false; }
    // On follows the switch while intact, and draws a little charge (the glow does not dim
    // when it runs short: the supply does that).
    void update(const vehicle_component_update_args& args) override;
    // The name alone for a named sign; otherwise nothing below detail 2, from there the name
    // and the port lines.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // The glow mesh while on (or lit for a preview), as bright as the supply.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    bool has_additive_colors() const;

    // The pixels, column u (along the block's x) and row v (along its z) at u + 9 v: the base
    // colours (a checkerboard of white and near black when new) and the glow colours.
    mm_color8 colors[pixel_count];
    mm_color8 additive_colors[pixel_count];
    c_resource_handle glow_mesh;
};

// A colour grid as its list text: each colour in the compact colour text (white as "x"),
// "0" for a colour whose text would be a single digit, joined by ",".
mm_string sign_color_list_text(const mm_color8 (&colors)[c_scene_vehicle_component_sign::pixel_count]);
// Reads a list text into the grid in order; a list of fewer items leaves the remaining
// pixels as they are, and items past the grid are ignored.
void sign_color_list_read(const mm_string& text, mm_color8 (&colors)[c_scene_vehicle_component_sign::pixel_count]);
