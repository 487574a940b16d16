#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/audio/c_sfx_definition.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/definitions/meshes/c_mesh_set.h"
#include "game/vehicle/definitions/meshes/component_kind_meshes.h"
#include "game/vehicle/definitions/meshes/definition_mesh_sets.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_index.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/definitions/component_tooltip_properties.h"
#include "game/vehicle/definitions/component_voxel_definition.h"
#include "game/vehicle/definitions/definition_cell_pack.h"
#include "game/vehicle/components/jet_engine/jet_engine_connection.h"

#include <cstdint>
#include <memory>
#include <string_view>

class btCollisionShape;
class c_audio_sound_bank;
class c_mesh_render_list;
class c_resource_manager_deferred;
class mm_camera;
class mm_platform_api;
struct body_mesh_geometry;

// The static description of one placeable block type in one mirror variant: its voxels,
// surfaces, logic nodes and couplings, its collision shape and every parameter the
// component of its kind reads. One XML file per block type ("rom/data/definitions/" +
// name + ".xml") is loaded eight times, once per variant (mirror flags bit 0 x, bit 1 y,
// bit 2 z), so a mirrored block is simply another definition. Once loaded a definition is
// read-only, apart from what the library sets right after loading.
//
// Every field starts at its initial value, which for a few keys differs from the value
// the file format takes for a missing key ("mass" 1 against 0, and so on).
class component_definition
{
public:
    // "flags" bits with a meaning here.
    static constexpr uint32_t flag_multibody_parent = 1u << 6;
    static constexpr uint32_t flag_multibody_child = 1u << 7;
    static constexpr uint32_t flag_bounding_box_physics = 1u << 10;
    static constexpr uint32_t flag_static = 1u << 11;
    static constexpr uint32_t flag_no_suspension = 1u << 23;
    static constexpr uint32_t flag_deprecated = 1u << 29;

    // What loading a block reads of its definition comes first, in the record's first cache
    // line (the logic-node index fills the second): a large vehicle file names hundreds of
    // definitions in turn, so a block meets its own cold.
    uint8_t mirror_flags = 0;
    // e_vehicle_component_type; not range-checked.
    int32_t type = 0;
    // `voxels` as placing a block reads them; built once loaded.
    definition_cell_pack cell_pack;
    mm_queue_owned<component_surface_definition> surfaces;
    mm_queue<component_logic_node_definition> logic_nodes;
    // Made at the end of loading, for the look-ups below.
    component_logic_node_index logic_node_index;
    mm_queue<component_coupling_definition> couplings;
    mm_queue<component_voxel_definition> voxels;
    // The eight variants of this block type by mirror flags; not owned.
    component_definition* variants[8] = {};
    // Variant 0, whose meshes every variant draws: the table's first entry, or this
    // definition when the table is empty.
    const component_definition& get_primary() const { return variants[0] != nullptr ? *variants[0] : *this; }
    mm_queue_owned<component_surface_definition> buoyancy_surfaces;
    // Recomputed when loading: the extent of all voxels and of the physics voxels.
    mm_vec3_s32 voxel_min{};
    mm_vec3_s32 voxel_max{};
    mm_vec3_s32 voxel_physics_min{};
    mm_vec3_s32 voxel_physics_max{};
    // Shared by every component made from the definition; never changed after loading.
    std::unique_ptr<btCollisionShape> collision_shape;
    // The mean centre of the physics voxels, in metres.
    mm_vec3 physics_centre{};
    mm_vec3 bb_physics_min{};
    mm_vec3 bb_physics_max{};
    float phys_collision_dampen = 0.0f;
    mm_vec3_s32 compartment_sample_pos{};
    mm_string audio_filename_start;
    mm_string audio_filename_loop;
    mm_string audio_filename_end;
    // The sounds of the three names, fetched when loading.
    c_audio_sound audio_start;
    c_audio_sound audio_loop;
    c_audio_sound audio_end;
    mm_string audio_filename_start_b;
    mm_string audio_filename_loop_b;
    mm_string audio_filename_end_b;
    c_audio_sound audio_start_b;
    c_audio_sound audio_loop_b;
    c_audio_sound audio_end_b;
    float audio_gain = 0.0f;
    // The named sound effects ("sfx_datas"), whose layers' sounds are fetched when loading.
    mm_queue<c_sfx_definition> sfx_definitions;
    // 1 while the player may place the block.
    uint8_t unlocked = 1;
    // The file name without folder and extension; every text key is built from it.
    mm_string file_name;
    // The English display name; the player sees the localised one (get_display_name).
    mm_string name;
    int32_t category = 0;
    float mass = 1.0f;
    uint32_t value = 100;
    uint32_t flags = 0;
    component_tooltip_properties tooltip_properties;
    uint32_t reward_tier = 1;
    mm_string tags;
    mm_queue<mm_string> tag_list;
    uint32_t revision = 0;
    // The 128 x 128 picture of the block, requested by the library for variant 0 and
    // released by it; reset leaves it alone.
    c_resource_handle icon_target;

    int32_t constraint_type = 0;
    mm_vec3 constraint_pos_parent{};
    mm_vec3 constraint_pos_child{};
    mm_vec3_s32 voxel_location_child{};
    mm_string child_name;
    mm_string extender_name;
    int32_t constraint_axis = 1;
    float constraint_range_of_motion = 0.0f;
    float max_motor_force = 100.0f;
    float max_motor_speed = 10.0f;
    float cable_radius = 0.02f;
    float cable_length = 0.0f;

    // Set 0 from mesh_data_name, 1 unused, 2 to 4 from mesh_0_name to mesh_2_name, 5 from
    // mesh_editor_only_name.
    definition_mesh_sets mesh_sets;
    mm_string mesh_data_name;
    mm_string mesh_0_name;
    mm_string mesh_1_name;
    mm_string mesh_2_name;
    mm_string mesh_editor_only_name;
    // diag(sx, sy, sz, 1) of the mirror flags, and whether it mirrors an odd number of axes.
    mm_mat4 mirror_matrix;
    uint8_t mirror_parity = 0;
    // The wheel, track, item, microcontroller, instrument and weapon meshes of the kinds
    // that load them; null in every other definition and variant.
    std::unique_ptr<component_kind_meshes> kind_meshes;
    // The manager the meshes were loaded through, which releases them with the definition.
    c_resource_manager_deferred* mesh_resources = nullptr;

    int32_t block_type = 0;
    int32_t seat_pose = 0;
    float seat_health_per_sec = 0.0f;
    mm_vec3 seat_offset{};
    mm_vec3 seat_front{0.0f, 0.0f, 1.0f};
    mm_vec3 seat_up{0.0f, 1.0f, 0.0f};
    mm_vec3 seat_camera{};
    mm_vec3 seat_render{};

    float buoy_radius = 1.0f;
    float buoy_factor = 1.0f;
    float buoy_force = 100.0f;
    float force_emitter_max_force = 1000.0f;
    float force_emitter_max_vector = 1.0f;
    mm_vec3 force_dir{};
    int32_t force_emitter_default_pitch = 0;
    float force_emitter_blade_height = 0.0f;
    float force_emitter_rotation_speed = 1.0f;
    float force_emitter_blade_physics_length = 4.0f;
    float force_emitter_blade_efficiency = 0.01f;
    float force_emitter_efficiency = 1.0f;

    float engine_max_force = 1000.0f;
    float engine_frictionless_force = 0.0f;
    int32_t trans_conn_type = 0;
    float wheel_wishbone_length = 1.25f;
    float wheel_suspension_height = 1.0f;
    float wheel_wishbone_margin = 0.085f;
    float wheel_suspension_offset = 0.25f;
    float wheel_wishbone_offset = 0.0f;
    float wheel_radius = 0.25f;
    int32_t wheel_type = 0;
    int32_t button_type = 1;

    mm_vec3_s32 light_position{};
    mm_vec3 light_color{1.0f, 1.0f, 1.0f};
    float light_intensity = 1.0f;
    float light_range = 1.0f;
    float light_fov = 1.0f;
    mm_string light_ies_map{"graphics/ies/ies_default.txtr"};
    int32_t light_type = 0;
    mm_vec3_s32 light_forward{0, 1, 0};

    mm_vec3 door_size{1.0f, 1.0f, 1.0f};
    float door_lower_limit = -1.0f;
    float door_upper_limit = 1.0f;
    bool door_flipped = false;
    int32_t custom_door_type = 0;
    mm_vec3_s32 door_normal{0, 0, 1};
    mm_vec3_s32 door_side{1, 0, 0};
    mm_vec3_s32 door_up{0, 1, 0};
    uint32_t door_side_dist = 1;
    uint32_t door_up_dist = 1;
    mm_vec3_s32 door_base_pos{};

    mm_vec3_s32 dynamic_body_position{};
    mm_vec3 dynamic_rotation_axes{0.0f, 1.0f, 0.0f};
    mm_vec3 dynamic_side_axis{1.0f, 0.0f, 0.0f};
    float dynamic_min_rotation = 0.0f;
    float dynamic_max_rotation = 3.14159274f;
    int32_t logic_gate_type = 0;
    uint32_t logic_gate_subtype = 0;
    int32_t indicator_type = 0;
    int32_t connector_type = 0;
    mm_vec3 magnet_offset{};
    float magnet_force = 1.0f;
    mm_vec3 connector_axis{0.0f, 1.0f, 0.0f};
    mm_vec3 connector_up{1.0f, 0.0f, 0.0f};
    // Two voxel vectors that no file sets, mirrored with the variant for the vehicle body.
    mm_vec3_s32 aux_voxel_a{0, 2, 0};
    mm_vec3_s32 aux_voxel_b{0, 0, 1};
    int32_t gyro_type = 0;
    float rudder_surface_area = 1.0f;
    float pump_pressure = 0.01f;
    int32_t water_component_type = 0;
    int32_t torque_component_type = 0;
    int32_t jet_engine_component_type = 0;
    mm_queue<jet_engine_connection> jet_engine_connections_prev;
    mm_queue<jet_engine_connection> jet_engine_connections_next;

    mm_vec3_s32 particle_direction{0, 1, 0};
    mm_vec3 particle_offset{};
    mm_vec3 particle_bounds{0.2f, 0.2f, 0.2f};
    float particle_speed = 0.05f;
    int32_t inventory_class = 0;
    int32_t inventory_default_item = 0;
    int32_t electric_type = 0;
    float electric_charge_capacity = 0.0f;
    float electric_magnitude = 0.0f;
    int32_t composite_type = 0;

    float camera_fov_min = 1.22f;
    float camera_fov_max = 0.5f;
    float monitor_border = 0.0f;
    float monitor_inset = 0.0f;
    // The weapon keys are read and written only by definitions of the weapon kind (44).
    int32_t weapon_type = 0;
    int32_t weapon_class = 1;
    int32_t weapon_belt_type = 0;
    uint32_t weapon_ammo_capacity = 0;
    bool weapon_ammo_feed = false;
    uint32_t weapon_barrel_length_voxels = 8;
    mm_vec3_s32 weapon_breech_position{};
    mm_vec3_s32 weapon_breech_normal{0, 0, -1};
    mm_vec3 weapon_cart_position{0.4f, 0.0f, 0.0f};
    mm_vec3 weapon_cart_velocity{4.0f, 0.0f, 0.0f};
    float rx_range = 10.0f;
    float rx_length = 1.0f;
    int32_t rocket_type = 1;
    float radar_range = 20000.0f;
    float radar_speed = 0.05f;
    mm_vec3 rope_hook_offset{};
    int32_t engine_module_type = 0;
    int32_t steam_component_type = 0;
    int32_t nuclear_component_type = 0;
    int32_t radar_type = 0;
    int32_t tool_type = 0;
    int32_t oil_component_type = 0;
    float piston_len = 0.44f;
    float piston_cam = 0.075f;

    // An empty definition in its initial state.
    component_definition();
    ~component_definition();
    component_definition(const component_definition&) = delete;
    component_definition& operator=(const component_definition&) = delete;

    // Every field back to its initial value, the lists emptied, the collision shape
    // deleted and the variant table zeroed. The mesh sets are left to their loader, which
    // empties a set before filling it.
    void reset();

    // Reads every key from the "definition" element, or writes every key into it, by the
    // archive's mode. Reading takes an attribute, else the text of a child element, else
    // the key's file default; writing leaves out scalars equal to their defaults, but
    // always writes vector and list elements and "tooltip_properties".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* element);

    // Resets, parses the file at `path` under "rom/" and prepares the variant of the
    // mirror flags (0 to 7). A file that cannot be read, is not well-formed or has no
    // "definition" element leaves the initial state, with one log line naming the file
    // and the cause.
    void load_file(mm_file_system& files, const mm_string& path, c_resource_manager_deferred& resources,
                   uint8_t variant_mirror_flags, c_audio_sound_bank& sounds);
    // What follows parsing: the collision shape, the bounds, the mirroring of the
    // variant, the physics centre, the surface geometry, the coupling matrices and the
    // sounds.
    void load_resources(mm_file_system& files, c_resource_manager_deferred& resources, c_audio_sound_bank& sounds);
    // Every sound the definition names, through the bank (which reads a file it does not
    // hold yet): the six "audio_filename_*" sounds, then the start, loop and end sound of
    // every layer of every sound effect. Empty names are skipped.
    void fetch_sounds(mm_file_system& files, c_audio_sound_bank& sounds);
    // The meshes of the kind (by "type"), after releasing any the definition held. Most
    // kinds load them into variant 0 only: the mirrored variants draw variant 0's.
    void load_kind_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    // Sets 0, 2 and 5, each if named, in variant 0.
    void load_common_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    void load_seat_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    // Also locks every variant that is not a multibody parent: only the parent is placed.
    void load_multibody_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    void load_microprocessor_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    void load_composite_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    void load_weapon_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    void load_inventory_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    void load_wheel_meshes(mm_file_system& files, c_resource_manager_deferred& resources);
    // Queues the release of every mesh the definition loaded.
    void release_meshes();

    // Drawing. Meshes are variant 0's (the variant table's first entry, or this definition
    // when the table is empty); this variant supplies its mirror matrix, its parity (which
    // turns back-face culling off for an odd mirror) and its kind parameters. Colours are the
    // three paint colours, 0xAABBGGRR; callers without paint pass 0xFFFFFFFF.

    // The main set (set 1 instead with `use_alternative`, when it has a file), the part
    // sets placed by the kind, the kind's extras and the surfaces of the row (0 "surfaces",
    // 1 "buoyancy_surfaces"); every record has `world` as both matrices.
    void draw(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
              uint8_t use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3,
              uint8_t surface_row) const;
    // One record per surface of the row whose shape has geometry, from the shared shape meshes.
    void draw_surfaces(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                       uint8_t use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3,
                       uint8_t surface_row) const;
    // Part set 2, 3 or 4 at the caller's matrices (set 4 always with flag b 0).
    void draw_mesh_0(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                     uint32_t color_1, uint32_t color_2, uint32_t color_3, uint8_t flag_b, uint8_t extra_pass) const;
    void draw_mesh_1(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                     uint32_t color_1, uint32_t color_2, uint32_t color_3, uint8_t flag_b, uint8_t extra_pass) const;
    void draw_mesh_2(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                     uint32_t color_1, uint32_t color_2, uint32_t color_3, uint8_t extra_pass) const;
    // One range list (opaque, glass or additive) of variant 0's set 2 or 3.
    void draw_mesh_0_list(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                          const mm_queue<mesh_range>& ranges, uint32_t color_1, uint32_t color_2, uint32_t color_3,
                          float intensity, uint8_t extra_pass) const;
    void draw_mesh_1_list(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                          const mm_queue<mesh_range>& ranges, uint32_t color_1, uint32_t color_2, uint32_t color_3,
                          float intensity, uint8_t extra_pass) const;
    // Set 5, the mesh only the editors show.
    void draw_editor_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) const;
    // Bakes the main set (set 1 for a block with `use_alternative`) into a body's geometry:
    // opaque, glass and additive ranges into their own queue pairs, wound the other way in
    // an odd mirror.
    void append_mesh_data_geometry(body_mesh_geometry& geometry, const mm_mat4& placement, uint32_t color_1,
                                   uint32_t color_2, uint32_t color_3, uint8_t use_alternative) const;
    // The vertices that call bakes.
    uint32_t get_mesh_data_vertex_count(uint8_t use_alternative) const;
    // The component-definition editor's view: a wire box per voxel in the colour of its
    // flags and a line per buoyancy pipe (with the switch on), then the surface markers.
    void draw_voxels_debug(mm_platform_api& platform, const mm_camera& camera, const mm_mat4_f64& transform,
                           bool voxel_switch) const;
    // A wire square on every surface's face, in the colour of its transmission kind.
    void draw_surface_markers(mm_platform_api& platform, const mm_camera& camera) const;

    // The collision shape of a block ("type" 0) by "block_type": a box, a wedge, pyramid or
    // inverted-pyramid hull reaching back 1, 2 or 4 voxels along -z (mirrored with the
    // variant), or, from block type 10 up, the empty compound that loading starts with.
    void create_block_physics_shape();

    // Mirrors the whole definition in place along the axes given (each set axis once).
    void mirror(bool x, bool y, bool z);
    // Voxel positions and buoyancy pipes, with the bounds set to the exact extent of the
    // mirrored voxels.
    void mirror_voxels(const mm_vec3_s32& signs);
    // Both surface lists: positions, faces, and the shapes that are not symmetric
    // exchanged for their mirror images with the turn corrected.
    void mirror_surfaces(const mm_vec3_s32& signs);

    // The (n + 1)-th logic node of the type, matching the mode unless the type is torque,
    // fluid or electric (2 to 4), and, with `check_direction` and a torque or fluid type,
    // facing `direction` once the variant's mirror signs are applied; null when fewer match.
    const component_logic_node_definition* find_logic_node(int32_t n, int32_t mode, int32_t type,
                                                           bool check_direction, int32_t direction) const;
    const component_logic_node_definition* find_logic_node_any_direction(int32_t n, int32_t mode,
                                                                         int32_t type) const
    {
        if (!logic_node_index.covers(logic_nodes.size()))
            return find_logic_node(n, mode, type, false, 0);
        const int32_t at = logic_node_index.find(n, type, mode);
        return at < 0 ? nullptr : logic_nodes.at(uint32_t(at));
    }
    const component_logic_node_definition* find_logic_node_facing(int32_t ignored, int32_t mode, int32_t type,
                                                                  int32_t direction) const;
    // The first coupling whose type and name equal the given ones byte for byte and whose
    // gender is exactly the given one (0 is no wildcard); null when none.
    const component_coupling_definition* find_coupling(const mm_string& coupling_type,
                                                       const mm_string& coupling_name, int32_t gender) const;
    // The same for names the caller holds as plain text, which need no string made.
    const component_coupling_definition* find_coupling(std::string_view coupling_type,
                                                       std::string_view coupling_name, int32_t gender) const;
    // The first sound effect of that name, byte for byte; null when none.
    const c_sfx_definition* find_sfx_definition(const mm_string& sfx_name) const;
    // (-1 or 1) per axis: -1 where this variant mirrors.
    mm_vec3_s32 get_mirror_signs() const;
    // Recomputes the four voxel bounds from the voxels, starting from (0, 0, 0).
    void update_voxel_bounds();
    // Appends a physics voxel at the origin and recomputes the bounds.
    void add_voxel();

    // The player's texts: the localised texts of "def_" + file_name + "_name", "_s_desc"
    // and "_desc" (the key itself when there is none). The descriptions show every
    // "$[action]" as that action's binding; the name does not.
    mm_string get_display_name() const;
    mm_string get_short_description() const;
    // The short description, one space, the long description.
    mm_string get_description() const;
    // Appends a copy of every logic node of the mode whose type carries a signal (on/off,
    // number, composite, video, audio), in list order.
    void collect_signal_logic_nodes(mm_queue<component_logic_node_definition>& out, int32_t mode) const;
    bool is_multibody_part() const;
    bool is_multibody_parent() const;
};

// A record per sub-mesh of a loaded shared mesh, in its own material class, with flag bytes
// 1, flag b, cull, 0, 1, intensity 1 and bounds carried by the world matrix; an empty handle
// or a mesh not loaded adds nothing.
void render_list_add_mesh_handle(c_mesh_render_list& list, const mm_mat4_f64& world,
                                 const mm_mat4_f64& previous_world, const mm_shared_data<c_resource_mesh>& mesh,
                                 const uint32_t& color_1, const uint32_t& color_2, const uint32_t& color_3,
                                 uint8_t cull, uint8_t flag_b, uint8_t extra_pass);

// (-1 or 1) per axis of mirror flags: -1 for a set bit (bit 0 x, bit 1 y, bit 2 z).
mm_vec3_s32 mirror_signs_from_flags(uint8_t flags);
// Whether the definition is the microcontroller block, by its name.
bool component_definition_is_microprocessor(const component_definition& definition);
