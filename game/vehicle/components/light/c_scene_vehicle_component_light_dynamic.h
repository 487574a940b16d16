#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"

class c_audio_positional_manager;

// A lamp whose head a motor turns about one axis of the definition to the angle a number
// input asks for, at most 0.01 rad a tick at full supply, whining while it moves. It shines
// along its head's +Z. Powered, damaged and broken as the fixed lamp, except that a dark or
// broken lamp still turns its head.
class c_scene_vehicle_component_light_dynamic : public c_scene_vehicle_component_light
{
public:
    // The head's greatest turn per tick, radians, at full supply.
    static constexpr float turn_step = 0.01f;
    // Smaller changes per tick count as standing still for the sound.
    static constexpr float moving_threshold = 0.0001f;
    static constexpr float sound_pitch = 0.4f;

    // Stops the sound: it plays through the pool, which outlives the block.
    ~c_scene_vehicle_component_light_dynamic() override { detach_runtime(); }

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_dynamic_light; }
    // The fixed lamp's ports and the number input; the head stands at the saved input's angle.
    void bind_logic_nodes() override;
    void register_slots() override;
    // The fixed lamp's keys, then in the state "light_rotation", "input_rotation" and
    // "input_light_pivot".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Also centres the head at once, without sound.
    void reset_state() override;
    // Binds the sfx "light_dynamic" to the pool; without it the head turns silently.
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    // The fixed lamp's steps, then the head and its sound.
    void update(const vehicle_component_update_args& args) override;
    // As the fixed lamp with the head turned by its angle.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The editor's preview: the block, the head at the saved input's angle, the surfaces.
    void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                     bool use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3) override;
    // The light turns with the head: along its +Z from the head's origin.
    void update_light_transform(const mm_mat4_f64& body_world) override;

    // The angle of the input in the definition's range.
    float get_input_angle(float input) const;
    // The rotation about the definition's axis by the angle (the axis as given, unscaled).
    mm_mat4_f64 get_head_rotation(double angle) const;

    c_vehicle_logic_slot_input_f32 input_light_pivot;
    // The input clamped to -1 to 1.
    float input_rotation = 0.0f;
    float light_rotation = 0.0f;
    float previous_rotation = 0.0f;
    looped_sound_instance pivot_sound;
};
