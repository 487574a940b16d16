#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"

class mm_physics_rope;

// A jointed block whose hook hangs on a rope it pays out and reels in. The first on/off
// input lowers the cable, the second raises it; a number output reports its length.
class c_scene_vehicle_component_winch : public c_scene_vehicle_component_multibody
{
public:
    static constexpr uint32_t cable_links = 9;
    static constexpr uint32_t cable_vertex_count = cable_links * 16;
    static constexpr uint32_t cable_index_count = cable_links * 24;
    static constexpr float shortest_cable = 0.25f;
    // Metres of cable per tick at speed 1 and full charge.
    static constexpr float cable_step = 0.004f;
    static constexpr float rope_mass = 20.0f;
    // The lift of a rope node under water, each tick.
    static constexpr float node_buoyancy = 166.66667f;
    static constexpr uint32_t cable_color = 0xff202020u;

    // A cable vertex: place, colour, outward normal and its motion since the last build.
    struct cable_vertex
    {
        float x, y, z;
        uint32_t color;
        float nx, ny, nz;
        float mx, my, mz;
    };
    using cable_geometry = mm_geometry_data<sizeof(cable_vertex)>;

    c_scene_vehicle_component_winch* as_winch() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_winch; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    bool has_properties() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }
    bool has_cable() const override { return true; }

    // Down, up, the length output, fluid and electric.
    void bind_logic_nodes() override;
    void register_slots() override;
    // Update, post-update and the cable rebuild after each step.
    void register_with_body(component_phase_lists& lists) override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // The jointed keys, then the ports; with the physics state "cable_position" and the
    // rope's nodes under "rope".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void reset_state() override;
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    // The rope from the winch to its hook part: ten nodes, the ends held by the two bodies.
    void create_constraint(mm_physics_scene& scene, mm_physics_scene_object* parent_object,
                           mm_physics_scene_object* child_object, const mm_vec3& parent_center,
                           const mm_vec3& child_center) override;
    void destroy_constraint(mm_physics_scene& scene) override;
    void create_render_resources(c_resource_manager_deferred& resources, uint32_t quality) override;
    void destroy_render_resources(c_resource_manager_deferred& resources) override;
    // Fluid to the hook part.
    void update(const vehicle_component_update_args& args) override;
    // Commands, the cable length, the rope's buoyancy and the sound.
    void post_update(const vehicle_component_post_update_args& args) override;
    // The cable mesh follows the rope.
    void update_render_resources(c_resource_manager_deferred& resources) override;
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void get_extra_bounds(mm_aabb_f64& out) const override;

    // The cable as four-sided tubes round the rope's links (world metres), the vertex
    // history moved on; empty without a rope.
    cable_geometry build_cable_geometry();

    mm_physics_rope* rope = nullptr;
    c_vehicle_logic_slot_input_bool input_bool_down;
    uint8_t down_command = 0;
    c_vehicle_logic_slot_input_bool input_bool_up;
    uint8_t up_command = 0;
    c_vehicle_logic_slot_output_f32 output_float;
    float cable_position = 0.0f;
    c_resource_handle cable_mesh;
    float vertex_history[cable_vertex_count][3] = {};
    uint8_t has_history = 0;
    mm_vec3_f64 anchor_parent;
    mm_vec3_f64 anchor_child;
    looped_sound_instance winch_sound;
    // The scene the rope lives in, for the state keys.
    mm_physics_scene* rope_scene = nullptr;
};
