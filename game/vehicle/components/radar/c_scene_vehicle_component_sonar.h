#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_record_life.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/components/radar/sensor_tracking.h"
#include "game/vehicle/components/radar/sonar_contact.h"
#include "game/vehicle/components/radar/sonar_ping_sounds.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/display/component_named_tooltip.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"

#include <vector>

class c_audio_positional_manager;
struct vehicle_world;

// The underwater sonar. While on, powered and under water it reports up to 16 contacts as
// azimuth and elevation, and a tracking signal. A rising edge of its ping input sends a
// ping: two sounds play and every echo source in range is recorded, each heard when its
// distance band comes round (12.333333 m a tick). While not pinging it listens to the
// world's acoustic sources, other sonars' pings among them.
class c_scene_vehicle_component_sonar : public c_scene_vehicle_component_extended_base
{
public:
    static constexpr uint32_t max_contacts = 16;
    // Metres an echo travels out and back in one tick.
    static constexpr float metres_per_tick = 12.333333f;
    // The loudness of a pinging sonar as others hear it.
    static constexpr float ping_loudness = 235.0f;

    ~c_scene_vehicle_component_sonar() override;

    c_scene_vehicle_component_sonar* as_sonar() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_sonar; }
    bool has_properties() const override { return false; }

    // (sonar_ports.cpp)
    void bind_logic_nodes() override;
    // Logic: on/off, ping; the electric port; contacts out, tracking out.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then on/off ("Missing On/Off").
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override;
    // State (flag 4): the ports only.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;

    // While pinging, the ping joins the world's acoustic sources (sonar_tick.cpp).
    void pre_update(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center_of_mass,
                    float island_mass, c_vehicle_world_sources* sources) override;
    void update(const vehicle_component_update_args& args) override;

    // The name alone for a named block; otherwise nothing below detail 2, from there the
    // name and the port lines.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override
    {
        component_named_tooltip(*this, out, point, detail);
    }

    bool is_drawn_dynamically() const override { return true; }
    // (sonar_draw.cpp)
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    // The block's world frame (its definition's mirror signs included).
    mm_mat4_f64 get_block_world(const mm_mat4_f64& body_world, const mm_vec3& body_center) const;
    // 1 with "infinite_batteries"; otherwise the port's supply with its EMP fade.
    float get_powered_factor() const;
    // The listener's share of the long ping: 0 while the listener is muffled by a seat,
    // else one less the muffle.
    float get_listener_factor() const;

    c_vehicle_electric_slot input_electric;
    c_vehicle_logic_slot_input_bool input_on_off;
    c_vehicle_logic_slot_input_bool input_ping;
    c_vehicle_logic_slot_output_composite output_contacts;
    c_vehicle_logic_slot_output_composite output_tracking;

    // This tick's contacts, strongest first.
    std::vector<sonar_contact> contacts;
    sensor_tracking tracking;
    // The ping input's last value seen while active.
    bool pinging = false;
    int32_t ping_tick_counter = 0;
    // What the last ping found, heard as their bands come round.
    std::vector<sonar_echo> echoes;
    // Each echo's physics object as long as it lives (the echoes outlive the tick they were
    // recorded in, and the object may leave the world meanwhile).
    std::vector<mm_physics_target<const mm_physics_scene_object>> echo_objects;
    c_audio_positional_manager* sound_pool = nullptr;
    mm_queue<sonar_ping_sounds> ping_sounds;
    c_audio_sound ping_sound;
    c_audio_sound ping_short_sound;
    // For the developer overlay.
    mm_queue<mm_vec3_f64> target_positions;
    mm_queue<mm_aabb_f64> target_bounds;

private:
    // Steps 1 and 2 of the tick: the pair's gains, and pairs that finished let go.
    void update_ping_sounds();
    void play_ping(const mm_vec3_f64& at);
    void record_echoes(const vehicle_world* world, mm_physics_scene* scene, const mm_vec3_f64& o,
                       uint32_t vehicle_id);
    // This tick's candidates: the echoes in band and, while not pinging, what is heard.
    void find_contacts(const vehicle_world* world, mm_physics_scene* scene, const mm_vec3_f64& o,
                       const sensor_axes& axes);
    void clear_contacts();
    void write_outputs();
};
