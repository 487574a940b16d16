#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_lazy_block.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

// A video screen. While its on/off input is on and it has power it shows the picture its
// video input names (a camera's view, a script's drawing), hums, and turns player touches
// on its face into pixel coordinates on its composite output. 32 pixels per voxel; the
// game's monitor drawing renders into the two targets the monitor owns. Ticks on the logic
// thread; drawing and the render targets belong to the render side.
class c_scene_vehicle_component_monitor : public c_scene_vehicle_component_extended_base
{
public:
    static constexpr uint32_t pixels_per_voxel = 32;
    // Charge per tick while on, times the definition's "electric_magnitude".
    static constexpr float demand_per_magnitude = 0.0001f;
    // The render targets' colour (RGBA16F) and depth (a depth texture) formats.
    static constexpr uint32_t target_format = 5;
    static constexpr uint32_t target_depth = 1;

    // Why the screen shows an error instead of its picture.
    enum e_monitor_error : uint32_t
    {
        monitor_error_none = 0,
        monitor_error_draw = 1,
        monitor_error_tick = 2,
        monitor_error_compile = 3,
        monitor_error_feedback_loop = 4,
    };

    // One finger on the screen, in pixels from the top left.
    struct touch_point
    {
        int32_t x = 0;
        int32_t y = 0;
        bool pressed = false;
    };

    // The hum plays through the pool, which outlives the block.
    ~c_scene_vehicle_component_monitor() override { detach_runtime(); }

    c_scene_vehicle_component_monitor* as_monitor() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_monitor; }

    // Binds the ports and draws the phase (monitor_ports.cpp).
    void bind_logic_nodes() override;
    // Electric; logic: video, composite, active.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric, the video input, the on/off input.
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override;
    // State (flag 4) only: "electric", "video", "composite", "active".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Supersampling 1 at quality 1, 4 at quality 3, 2 otherwise; the screen target at that
    // many times the size and the resolve target at the size.
    void create_render_resources(c_resource_manager_deferred& resources, uint32_t quality) override;
    void destroy_render_resources(c_resource_manager_deferred& resources) override;
    // Binds the hum ("monitor") to the pool; detaching stops and unbinds it.
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;

    bool has_tooltip() const override { return true; }
    // The name; while the script failed, its error on the next line; above detail 1 the ports.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;

    // Touches (monitor_touch.cpp), at block-local points on the face.
    bool can_interact(uint32_t player_id) const override;
    bool accepts_input_at(const mm_vec3& local_point) const override;
    void set_input_value(bool pressed, const mm_vec3& local_point) override;
    void clear_input() override;
    bool get_input_value(const mm_vec3& local_point) const override;
    // The pixel under a face point; false when it is off the screen (the far edges are on it).
    bool point_to_pixel(const mm_vec3& local_point, int32_t& out_x, int32_t& out_y) const;

    // One tick (monitor_tick.cpp).
    void update(const vehicle_component_update_args& args) override;

    bool is_drawn_dynamically() const override { return true; }
    // Appends the screen record while on and powered (monitor_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // The screen's centre in the block frame, and its half sizes in metres.
    mm_vec3 get_screen_center() const;
    mm_vec2 get_screen_half_size() const;
    // The definition's size in pixels (1 x 1 without one).
    void get_pixel_size(uint32_t& out_width, uint32_t& out_height) const;
    // max(0, (300 − emp) / 300) × supply; 1 with "infinite_batteries".
    float get_powered_factor() const;
    // Whether a video link reaches the screen: without one the tooltip hides its text.
    bool has_screen_link() const { return input_video.editor_connected != 0; }

    c_vehicle_electric_slot electric_port;
    c_vehicle_logic_slot_input_video input_video;
    c_vehicle_logic_slot_output_composite output_touch;
    c_vehicle_logic_slot_input_bool input_active;

    touch_point touch_1;
    touch_point touch_2;
    uint32_t width = 1;
    uint32_t height = 1;
    uint8_t supersampling = 1;
    c_resource_handle screen_target;
    c_resource_handle resolve_target;
    // 0 to 1, drawn at bind.
    float phase = 0.0f;
    // The on/off input as this tick read it.
    bool on = false;
    // Set and cleared by the monitor drawing each frame: 0 none, else why the screen shows
    // an error (e_monitor_error), with the tooltip's text.
    uint32_t script_error = 0;
    mm_string script_error_text;
    // When this monitor last showed its camera's feed (millisecond clock): the feed goes to
    // the monitor that waited longest.
    uint32_t monitor_last_feed_time = 0;
    // Made at its first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> hum;
};
