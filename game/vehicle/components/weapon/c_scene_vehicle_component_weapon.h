#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/ui/c_editable_float.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"
#include "game/vehicle/components/weapon/e_projectile_type.h"
#include "game/vehicle/components/weapon/weapon_class_table.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>
#include <memory>

class c_audio_positional_manager;
class c_mesh_set;
class c_inventory_item;
class c_vehicle_world_projectiles;
class mm_physics_scene;
class mm_physics_scene_object;

// Every block of the weapon family: guns from machine guns to the heaviest cannons, the
// belts, feeders, splitters, feed connectors and shell loaders that carry their rounds,
// ammunition boxes, barrel pieces and muzzles, launchers, and impact charges. The
// definition's "weapon_type" gives the role and "weapon_class" the calibre; the rest
// follows from the calibre table. Rounds move one at a time from coupling to coupling
// (weapon/weapon_feed.cpp) into breeches that open and close on their timings
// (weapon/weapon_breech.cpp).
class c_scene_vehicle_component_weapon : public c_scene_vehicle_component_extended_base
{
public:
    // A feed chain (from a file it may be any length) is followed at most this many blocks
    // deep in one pull or push, so the logic thread's stack stays bounded.
    static constexpr uint32_t feed_depth_limit = 4096;
    // The launcher's weight per round, kg.
    static constexpr float launcher_round_mass = 10.0f;
    // The largest velocity change the ammunition's weight may give its body in one tick.
    static constexpr float ammo_weight_limit = 100.0f;
    static constexpr uint32_t tick_count_limit = 36000;

    c_scene_vehicle_component_weapon();
    ~c_scene_vehicle_component_weapon() override;

    c_scene_vehicle_component_weapon* as_weapon() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_weapon; }

    // The definition's role, calibre and feed variant (0 without a definition).
    int32_t get_role() const;
    int32_t get_class() const;
    int32_t get_belt_type() const;
    // The calibre's row; null for a class outside the table.
    const weapon_class_row* get_class_row() const;

    // Ports, then the couplings' transforms, the empty holders and the kinds the role
    // starts with, the barrel spin and the block's own generator.
    void bind_logic_nodes() override;
    void register_slots() override;
    // The couplings of the role, of the ammunition kind of the calibre: a gun's inlet; a
    // feed's or box's two (a splitter's three) ends, listed with the unused fourth.
    void build_couplings() override;
    void get_required_ports(component_required_ports& out) override;
    // Empties every holder and starts the kinds again; the breech, heat and cook-off stay.
    void reset_state() override;
    // Nameable definitions; charges, boxes and shell loaders.
    bool has_properties() const override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // Design: "property_ammo_type", "property_ammo_damage", "impact_sensor_threshold".
    // State: the ports, the breech, the held round, "ammo_storage0" … "ammo_storage4",
    // "ammo_shift_offset", "is_detonated" and "rng".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void register_with_body(component_phase_lists& lists) override;
    // A cannon's breech takes a shell by hand only while open; feeds and boxes always.
    bool can_interact(uint32_t player_id = 0) const override;
    bool has_tooltip() const override { return true; }
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    // The base entries, "ammo" (rounds held) and "capacity".
    int32_t push_script_data(lua_State* state) const override;

    // One tick: the prologue, the role's breech or feed step, and on the host the weight
    // of the ammunition.
    void update(const vehicle_component_update_args& args) override;
    // The feed's per-tick guards cleared.
    void post_update(const vehicle_component_post_update_args& args) override;

    // What a character looking at the block reads.
    mm_string get_status_text() const;
    // Hand loading and unloading of an ammunition item; with `commit` false only whether it
    // is possible.
    bool load_from_item(c_inventory_item& item, bool commit);
    bool unload_to_item(c_inventory_item& item, bool commit);

    // A box's rounds of all damage types, summed wide so forged counts cannot wrap.
    uint64_t get_stored_total() const;
    // Rounds a box or launcher holds at most.
    uint32_t weapon_capacity() const;
    // Rounds held: a box's stored total (saturated to 32 bits), otherwise `ammo_loaded`.
    uint32_t get_round_count() const;

    // Feeds (weapon/weapon_feed.cpp).
    bool is_coupling_open(const mm_string& name) const;
    // One round into this block from upstream, never from `from`.
    bool pull_ammo(c_scene_vehicle_component_weapon* from, uint32_t depth = 0);
    // Downstream to the far end, which pulls; never back into `from`.
    bool push_ammo(c_scene_vehicle_component_weapon* from, uint32_t depth = 0);
    // One round from the source into this block, then the source refills itself.
    bool take_round_from(c_scene_vehicle_component_weapon& source, uint32_t depth = 0);
    // Ticks a round that just arrived rests before it may move on.
    uint32_t get_shift_time(int32_t kind) const;
    void update_shell_path(const c_scene_vehicle_component_weapon& source);

    // Breech (weapon/weapon_breech.cpp).
    void set_breech_target(bool open);
    // On the host the fired case goes to the world's cartridge queue; everywhere the
    // chamber empties. `world_transform` is the block's world transform.
    void eject_cartridge(c_vehicle_world_projectiles* projectiles, const mm_mat4_f64& world_transform,
                         const mm_vec3& mirror_signs);
    // The weight of the held ammunition pulls the body down at the block (host).
    void apply_ammo_weight(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                           const mm_vec3& center_of_mass, float connected_mass);
    // The power a belt-fed gun or powered feeder draws while its trigger is on; false when
    // it got too little to run.
    bool draw_power();

    // Firing and blowing up (weapon/weapon_fire.cpp, weapon/weapon_cook_off.cpp).
    // Sets the block off once: a pulse or explosion on the host, a box's rounds gone.
    void detonate(const vehicle_component_update_args& args);
    // A damaged box begins throwing its rounds; also on clients when the host says so.
    void start_cook_off();
    // The muzzle in the world: a gun's or a launcher's.
    mm_vec3_f64 get_muzzle(const component_world_point& at) const;
    // The definition's mirror signs as floats.
    mm_vec3 get_mirror_scale() const;

    // Drawing (weapon/weapon_draw.cpp): the moving and state-dependent pieces; the block
    // itself is in the body's mesh.
    bool is_drawn_dynamically() const override { return true; }
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override;
    // The world and previous-frame matrices of one drawn piece.
    struct draw_piece
    {
        mm_mat4_f64 world;
        mm_mat4_f64 previous;
    };
    // How far a moving breech is, 0 closed to 1 open, with `counter` ticks left.
    float get_breech_progress(uint32_t counter) const;
    // Where a held shell lies in the block: its rest point, or along its path while it moves.
    mm_mat4 get_shell_rest() const;
    // One of the five fixed weapon meshes; null without them.
    const c_mesh_set* get_fixed_mesh(uint32_t index) const;

    c_vehicle_logic_slot_input_bool input_bool_0;
    c_vehicle_logic_slot_input_bool input_bool_1;
    c_vehicle_logic_slot_output_bool output_bool_0;
    c_vehicle_logic_slot_output_bool output_bool_1;
    c_vehicle_logic_slot_output_f32 output_float_0;
    c_vehicle_electric_slot electric;
    c_vehicle_component_coupling coupling_a;
    c_vehicle_component_coupling coupling_b;
    c_vehicle_component_coupling coupling_c;
    c_vehicle_component_coupling coupling_d;

    // The fields below go by size, widest first, so that every weapon block (the most
    // numerous kind) is left without holes.
    mm_shared_data<c_vehicle_world_emitter> smoke_emitter;
    c_audio_positional_sound_handle heat_sound;
    // A barrel piece or muzzle: the gun it belongs to.
    c_scene_vehicle_component_weapon* linked_gun = nullptr;
    // The vehicle's eight per-tick shot counters (guns and launchers); not owned.
    uint32_t* shot_counters = nullptr;
    // A feed connector of another vehicle's body paired with this one, set each tick by the
    // vehicle container.
    c_scene_vehicle_component_weapon* connector_partner = nullptr;
    // The path of a shell during its last move, made at the block's first move of a round:
    // most weapon blocks never take one. Until then the path is three identities.
    struct shell_path_frames
    {
        mm_mat4 shell_path_start;
        mm_mat4 shell_path_mid;
        mm_mat4 shell_path_end;
    };
    std::unique_ptr<shell_path_frames> shell_path;
    c_audio_positional_manager* sound_bank = nullptr;
    // The feed, fire and breech loops of a gun or powered feeder, made the first time the
    // runtime attaches a definition that has any of them: the other roles (boxes, belts,
    // barrels) never sound, and an unbound loop does nothing. Kept once made, so a loop's
    // fades carry over a re-attach.
    struct looped_sounds
    {
        looped_sound_instance sound_feed;
        looped_sound_instance sound_fire;
        looped_sound_instance sound_breech_open;
        looped_sound_instance sound_breech_close;
    };
    std::unique_ptr<looped_sounds> sounds;

    // A class-1 box: the selected kind (7, 8 or 9); otherwise mirrors `ammo_type`.
    int32_t property_ammo_type = projectile_type_light_autocannon;
    // Boxes and shell loaders: the damage type stocked at spawn (5 none).
    int32_t property_ammo_damage = projectile_damage_unloaded;
    // Ticks left of the breech movement (launcher: of the reload).
    uint32_t reload_counter = 0;
    int32_t flash_ticks = 0;
    float flash_roll = 0.0f;
    float barrel_angle = 0.0f;
    // A rotary barrel's speed, radians per tick.
    c_math_blend_value<float> barrel_spin;
    // Metres from the block's origin to the muzzle; set by the body's barrel pass.
    float barrel_length = 1.0f;
    // Multiplies the calibre's spread; set by the barrel pass.
    float spread_factor = 1.0f;
    float recoil_factor = 1.0f;
    float heat = 0.0f;
    uint32_t spin_up_counter = 0;
    // Ticks until a round that just arrived may move on.
    uint32_t ammo_shift_counter = 0;
    mm_vec3 ammo_shift_offset{};
    // Kind and damage type of the round held (a box: of its rounds).
    int32_t ammo_type = projectile_type_light_autocannon;
    int32_t ammo_damage = projectile_damage_unloaded;
    // Rounds held outside storage: 0 or 1 for guns and feeds, the stock of a launcher.
    uint32_t ammo_loaded = 0;
    // A box's rounds by damage type.
    uint32_t ammo_storage[projectile_damage_count] = {};
    mm_vec3 last_velocity{};
    // A charge: the speed change per tick that sets it off, m/s.
    c_editable_float impact_sensor_threshold;
    int32_t cook_off_remaining = 20;
    int32_t cook_off_timer = 0;
    // Updates since the sounds were attached, up to `tick_count_limit`.
    uint32_t tick_count = 0;
    // The block's own generator: state × 214013 + 2531011, bits 16 to 30 drawn.
    uint32_t rng = 0;

    uint8_t breech_open = 0;
    uint8_t breech_open_target = 0;
    uint8_t is_overheated = 0;
    // A barrel piece: its spin is drawn reversed.
    uint8_t linked_flip = 0;
    uint8_t pulled_this_tick = 0;
    uint8_t pushed_this_tick = 0;
    // A charge or box has gone off; a gun holds a fired case.
    uint8_t is_detonated = 0;
    uint8_t cook_off_active = 0;

    // Where a round rests in this block (component space), from the definition's couplings:
    // a heavy gun's inlet brought onto its axis, or halfway between a feed's or box's first
    // two couplings at the definition's cart position; otherwise the identity. Worked out
    // when asked rather than kept, as only blocks holding a round ever ask.
    mm_mat4 feed_transform() const;

    // The next draw of the block's generator, 0 to 32767.
    uint32_t next_random();

private:
    // Steps 1.2 to 1.5 of binding: the kinds the role starts with.
    void start_holders();
    void reset_barrel_spin();
    void reset_rng();
    // The breech steps and the shot; returns the trigger after power and heat.
    bool update_gun(const vehicle_component_update_args& args, bool trigger, bool breech_command);
    void update_gun_firing(const vehicle_component_update_args& args, bool trigger);
    void fire_shot(const vehicle_component_update_args& args, const weapon_class_row& row);
    void apply_recoil(const vehicle_component_update_args& args, const mm_vec3& push, const mm_vec3_f64& muzzle);
    void update_heat(const vehicle_component_update_args& args);
    void update_spin(bool trigger);
    void update_launcher(const vehicle_component_update_args& args, bool trigger);
    void update_charge(const vehicle_component_update_args& args);
    void check_box(const vehicle_component_update_args& args);
    void update_cook_off(const vehicle_component_update_args& args);
    void draw_heat_glow(c_mesh_render_list& list, const draw_piece& at, float level, bool editor_pass) const;
    void draw_round(c_mesh_render_list& list, uint32_t mesh, const draw_piece& at) const;
    void draw_battle_breech(c_mesh_render_list& list, const draw_piece& at, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint8_t damaged) const;
    void draw_heavy_breech(c_mesh_render_list& list, const draw_piece& at, uint32_t c1, uint32_t c2, uint32_t c3,
                           uint8_t damaged) const;
    void draw_launcher_rounds(c_mesh_render_list& list, const draw_piece& at, uint32_t c1, uint32_t c2, uint32_t c3,
                              uint8_t damaged, bool editor_pass) const;
    // The feed step; returns whether a powered feeder runs.
    bool update_feed(bool trigger);
    // The looped sounds: breech movements, and the feed and fire loops while `running`.
    void update_sounds(const vehicle_component_update_args& args, bool running);
    // The block's world transform this tick.
    mm_mat4_f64 get_world_transform(const vehicle_component_update_args& args) const;
};
