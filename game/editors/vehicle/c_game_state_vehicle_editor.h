#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/mm_camera.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/mm_ui.h"
#include "engine/render/mm_material.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/editors/shared/c_edit_history.h"
#include "game/editors/shared/c_editor_box_widget.h"
#include "game/editors/shared/c_editor_widget_move.h"
#include "game/editors/vehicle/boxes/vehicle_editor_placement_entry.h"
#include "game/editors/vehicle/clipboard/vehicle_editor_clipboard_records.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels.h"
#include "game/editors/vehicle/component_tally.h"
#include "game/render/materials/c_material_editor.h"
#include "game/render/materials/c_material_opaque_solid_color.h"
#include "game/editors/vehicle/e_vehicle_editor_mode.h"
#include "game/editors/vehicle/placement_orientation.h"
#include "game/editors/vehicle/ui/dialogs/vehicle_editor_timelapse_panel.h"
#include "game/editors/vehicle/vehicle_editor_workshop_upload.h"
#include "game/session/states/c_game_state.h"
#include "game/session/states/workbench_area.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info_vehicle_component.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"

#include <cstdint>
#include <memory>

class c_audio_sound_bank;
class c_editor_preferences;
class c_microcontroller_editor_services;
class c_render_draw_lists;
class c_resource_manager_deferred;
class c_resource_mesh;
class c_scene;
class component_definition_library;
class c_scene_object_edit_grid;
class c_scene_vehicle_body;
class c_scene_vehicle_group;
class c_ui_drag_label;
class c_ui_element_capsule_tooltip;
class c_ui_help_popup;
class c_ui_vehicle_editor_logic_tooltip_content;
class c_vehicle_editor_rotation_labels_ui;
class c_ui_vehicle_editor_interface;
class c_ui_vehicle_editor_top_toolbar;
class component_definition;
class component_logic_node_definition;
class microprocessor_definition;
class mm_byte_buffer;
class mm_file_system;
class mm_resource_manager;

// The workbench: the game state in which the player builds a vehicle on the voxel grid of the
// edit area that was opened. The application state keeps one for the session (game state 1)
// and hands it the area and the vehicle stored on it in the switch record; the editor keeps
// the vehicle it holds between visits while an area hands over none. Its scene is drawn and
// its microcontroller sub-editor run by the code above it (`services`); without that the
// frame shows only the UI.
class c_game_state_vehicle_editor : public c_game_state
{
public:
    // The editor's meshes, in the order create requests them.
    enum e_mesh : uint32_t
    {
        mesh_unit_cone,
        mesh_unit_cylinder,
        mesh_unit_sphere,
        mesh_unit_cube,
        mesh_editor_arrow,
        mesh_donut,
        mesh_unit_input_output,
        mesh_unit_octagonal_prism,
        mesh_tutorial_dotted_block,
        mesh_tutorial_dotted_wedge,
        mesh_tutorial_dotted_pyramid,
        mesh_tut_wedge,
        mesh_tut_pyramid,
        mesh_definition_volume,
        mesh_grid_voxel_ten_by_ten_hollow,
        mesh_grid_square_voxel,
        mesh_microprocessor_corner,
        mesh_microprocessor_edge,
        mesh_microprocessor_top_edge,
        mesh_microprocessor_top_corner,
        mesh_microprocessor_top,
        mesh_count,
    };
    static const char* const mesh_paths[mesh_count];
    static constexpr uint32_t palette_size = 26;
    static const mm_color8 built_in_palette[palette_size];
    static constexpr uint32_t help_popup_count = 12;
    static constexpr float camera_far_plane = 20100.0f;
    static constexpr float camera_field_of_view = 1.22f;
    static constexpr float camera_start_yaw = 2.3561945f;
    static constexpr float camera_start_pitch = 0.7853982f;
    static constexpr float camera_start_distance = -2.5f;
    static constexpr float camera_nearest = -1.0f;
    static constexpr float camera_farthest = -50.0f;
    static constexpr uint32_t thumbnail_small_side = 128;
    static constexpr uint32_t thumbnail_side = 512;
    // Definition flags of parts the census leaves out: static blocks, the child parts of
    // jointed blocks and deprecated blocks.
    static constexpr uint32_t uncounted_flags = (1u << 11) | (1u << 7) | (1u << 29);
    // Whether the part counts toward the vehicle's cost: the census of a load or a spawn,
    // and every placing, putting back and pasting, by the one rule.
    static bool counts_toward_cost(const component_definition& definition);
    // Component type exempt from the research check on entry.
    static constexpr int32_t always_available_type = 37;

    // Keeps the three references and the preferences of `preferences`; requests nothing.
    c_game_state_vehicle_editor(c_resource_manager_deferred& resource_manager_in, mm_resource_manager& gpu_resources_in,
                                c_scene& scene_in, c_editor_preferences& preferences);
    ~c_game_state_vehicle_editor() override;

    // Once per session: the new one-block vehicle, camera, palette, meshes and targets
    // requested through the deferred queue (no GL call), the UI and its root, the help
    // popups. The sounds come from the data's sound bank when it has one.
    void create(mm_platform& platform, mm_resource_manager& resources, c_application_data& data,
                c_audio_environment_manager& audio_environment, c_scene& scene,
                c_event_logic_to_game_queue& logic_to_game) override;
    // The UI, meshes, textures and targets given back.
    void destroy_ui(mm_platform& platform, c_application_data& data) override;
    // The area of the switch and the vehicle stored on it (a compressed workbench block, taken
    // out of the switch): a block that does not inflate or read gives the new vehicle.
    void enter(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;
    // The histories and placement queues forgotten; the world's ambient sound resumes.
    void leave(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;
    void render(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_game_state_renderer* renderer, c_event_game_to_logic_queue& game_to_logic) override;
    // The UI (and the timelapse panel when shown) over the view cleared as the scene pass
    // leaves it: the frame while nothing draws the scene.
    void render_without_scene(mm_platform& platform);
    // The 128 x 128 picture of every definition of the library that has an icon target, each in
    // a three-quarter view from above (logic blocks from straight above) with its child
    // part; once, then never again while the editor lives. Ends on the window. Defined
    // with the editors' other icon passes (microcontroller/drawing/).
    void render_component_icons(mm_platform& platform, const component_definition_library& library,
                                const block_shape_meshes& shapes);
    // Right button held in the free camera.
    bool is_world_input_enabled() override;

    void set_selection_corners(const mm_vec3_s32& a, const mm_vec3_s32& b);
    // The back action: the mouse buttons, modifiers and free-camera keys let go, as if
    // released (the pause menu takes the input from here on).
    void clear_held_keys();

    // The cost, counts and view helpers other operations share.
    void refresh_logic_node_connections();
    void recount_components();
    void remove_locked_components();
    void reset_cursor_state();
    void clamp_vehicle_to_workbench();
    // 0 brush, 1 replace, 2 fill, 3 add; another value is stored and changes nothing else.
    void set_paint_mode(uint32_t mode);
    void get_section_plane(mm_plane& out) const;
    // False when the ray cannot reach what the section plane leaves visible; the origin may
    // move onto the plane and the length shrink.
    bool clip_ray_to_section_plane(mm_ray& ray, float& length) const;
    bool is_section_plane_active() const;
    uint32_t get_logic_filter_mask() const;
    // Whether the cursor (window units) is over a panel, so the vehicle must not react.
    bool is_pointer_over_ui(const mm_platform& platform, float cursor_x, float cursor_y) const;

    // The camera: eased toward its targets once a frame, kept on the workbench; framed on the
    // vehicle by the reset.
    void update_camera(const mm_platform& platform, float aspect);
    void reset_camera();
    // The cost display follows `vehicle_cost` (shown by the bottom toolbar).
    void refresh_cost_label();
    void on_component_removed(const component_definition& definition);

    // Modes and the placement choice.
    void vehicle_editor_set_mode(int32_t new_mode);
    void vehicle_editor_choose_definition(const component_definition* definition);
    void vehicle_editor_choose_microcontroller(microprocessor_definition* design);
    void vehicle_editor_select_hotbar_slot(uint32_t slot);
    void vehicle_editor_set_paint_color(mm_color8 color, bool keep_sliders, bool clear_pick);
    // The UI click at a pitch between 0.9 and 1.1.
    void play_click_sound();
    // After an edit: placed sound classes 1 to 5 one click, others another; removal a third.
    void vehicle_editor_play_edit_sound(uint32_t sound_class, bool placed);

    // Builds `ui_root` on `ui` from the editor's state and the stored hotbar keys.
    void create_ui_root(mm_platform& platform, mm_ui_context& ctx, mm_string* hotbar_keys);

    // Vehicle files (files/). Saves write "data/vehicles/" + name + ".xml" in the player's
    // folder after the previous version went to the next backup slot, or "data/debris/" in
    // the game data with `to_game_data`; the thumbnail beside it (none without `services`);
    // "save.xml" after. True when the vehicle file reached the disk.
    bool save_vehicle_files(mm_platform& platform, c_application_data& data, mm_string name, bool to_game_data);
    bool save_clipboard_files(mm_platform& platform, c_application_data& data, mm_string name, bool to_game_data);
    // Loads: 0 loaded, 1 not read, 2 larger than the workbench. A failed load leaves the
    // edited vehicle as it was; the clipboard keeps a vehicle too large to paste.
    static constexpr uint8_t load_ok = 0;
    static constexpr uint8_t load_unreadable = 1;
    static constexpr uint8_t load_too_large = 2;
    uint8_t load_vehicle_file(mm_platform& platform, uint8_t root_kind, mm_string path);
    uint8_t load_vehicle_file_to_clipboard(mm_platform& platform, uint8_t root_kind, mm_string path);
    // The area's vehicle from "data/debris/"; false without a name (nothing changes), and
    // false with the vehicle emptied when the file gives no body.
    bool load_default_vehicle(mm_platform& platform, uint8_t root_kind);
    // The previous autosave to the backups, the vehicle to "data/vehicles/tmp/autosave.xml"
    // when it holds more than one component, "save.xml" always.
    void autosave(mm_platform& platform, c_application_data& data);

    // Flat-colour drawing (drawing/), inside the render with the GL context current, through
    // `material_solid`. Only a mesh's parts of kind 0 are drawn, and only their fragments
    // between the two distances from the camera; `alpha_flag` 1 draws them opaque, 0 with the
    // colour's alpha. The plain form keeps the alpha and every distance up to the far plane.
    void draw_mesh_solid_color(const mm_camera& camera, const c_resource_mesh* mesh, const mm_mat4_f64& world,
                               mm_color8 color, uint8_t alpha_flag, float min_distance, float max_distance);
    void draw_mesh_solid_color_plain(const mm_camera& camera, const c_resource_mesh* mesh, const mm_mat4_f64& world,
                                     mm_color8 color);
    // A thin prism from `a` to `b` (link_line.h); nothing for a line of length 0.
    void draw_link_line(const mm_camera& camera, const mm_vec3_f64& a, mm_color8 color, float min_distance,
                        float max_distance, float width, const mm_vec3_f64& b);
    // Torque, fluid, electric and rope ports: the input/output mesh; other nodes the donut
    // for an input, the sphere for an output.
    const c_resource_mesh* logic_node_marker_mesh(int32_t node_type, bool is_input) const;

    // The SPAWN tooltip (popups/): every component's warning refreshed, then the SPAWN
    // button's tooltip rebuilt with the vehicle's mass and cost when their text changed.
    void update_totals_tooltip(mm_ui_context& ctx);
    // The mass and cost text last put into the SPAWN tooltip; empty until the first.
    mm_string spawn_tooltip_text;
    // The help popups (popups/) shown while their hints apply to the mode, the keys held and
    // the vehicle, only in the editing view; the hints naming a bound key follow its binding.
    void update_help_popups(mm_ui_context& ctx);

    // The frame update (frame/).
    // Once a frame on the main thread, in a fixed order: the tools' state and hints, the
    // labels over the placement, the UI and its commands, the camera, the autosave and the
    // end of a Workshop upload. In the microcontroller mode only the UI and the sub-editor
    // run; while a switch away is pending, only the UI.
    void update(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game_queue& logic_to_game) override;
    // Once a logic step: the scene's floating particles turned to face the editor camera.
    void update_after_logic(mm_platform& platform, c_application_data& data,
                            c_game_state_switch& game_state_switch) override;
    // The UI root's tools enabled and shown as the mode, view and workbench allow.
    void refresh_ui_state();
    // Modes 6 and 7 once the Workshop answered: the next step, or the message and mode 0;
    // the staging folder and preview go after the submission, whatever its outcome.
    void update_workshop_upload(mm_file_system& files);
    // The box measurements, the rotation labels and the drag label over the placement.
    void update_placement_labels(mm_platform& platform);
    static constexpr uint32_t autosave_interval = 18000;
    // The drag label shows from this many still frames and hides again at the second.
    static constexpr uint32_t drag_label_show_frames = 16;
    static constexpr uint32_t drag_label_hide_frames = 120;
    uint32_t animation_frame = 0;
    float highlight_pulse = 0.0f;
    uint8_t show_measurements_now = 0;
    uint8_t show_rotation_labels_now = 0;
    uint32_t drag_label_still_frames = 0;
    mm_vec2 drag_label_last_position{};
    uint8_t show_drag_label = 0;
    // Sticky until the placement preview has followed a change of the hovered voxels.
    uint8_t hover_changed = 0;
    // Another piece was chosen: the next preview turns it to the hovered face (and to an open
    // shaft there) as a new hover would, since the pointer may not move.
    uint8_t piece_changed = 0;
    // The rotation labels' distances from their anchor (metres per axis), for the render.
    mm_vec3 rotation_label_offsets{};
    // 0 nothing on the clipboard, 1 a selection on it.
    uint8_t clipboard_state = 0;


    // The placement preview, hover and port alignment (preview/).
    // Once a frame (frame step 19): what a click would do where the mouse points. Fills the
    // cursor, the placement and erase lists, the hovered component and logic node, and
    // shows or hides the logic tooltip.
    void update_placement_preview(mm_platform& platform);
    // The preview above, noting where the pointer was: a press elsewhere, or after a release
    // changed the vehicle, makes the target again where it happened.
    void refresh_cursor_target(mm_platform& platform);
    mm_vec2 cursor_target_pointer{};
    uint8_t cursor_target_current = 0;
    // The ray under the cursor (`mouse_x`, `mouse_y`): from the camera, started 0.25 m out so the camera's own
    // voxel is never picked, cut by the section plane in the modes it applies to. False when
    // the plane leaves nothing to pick; else a unit ray and the length left along it.
    bool vehicle_editor_pick_ray(const mm_platform& platform, mm_ray& ray, float& length);
    // The vehicle's voxels along the pick ray, nearest first; false without a vehicle or hit.
    bool vehicle_editor_pick_hits(const mm_ray& ray, float length, mm_queue<vehicle_raycast_hit>& hits) const;
    // Where the piece's origin goes so that its bounds, turned by the placed rotation, touch
    // the face between the hovered voxel and the voxel in front of it.
    mm_vec3_s32 vehicle_editor_anchor_placement(const mm_vec3_s32& hovered, const mm_vec3_s32& front,
                                                const component_definition& definition) const;
    // A quarter turn or flip `q` about the vehicle's axes, whatever the base: the placed
    // rotation R becomes R·q, and the preview turns to it.
    void vehicle_editor_rotate_placement(const mm_mat3_s32& q);
    // Frame step 15 for a transmission line: turns the piece a quarter so its first free
    // surface meets the torque or fluid port beside the hovered face, once per hover change.
    void vehicle_editor_align_to_port(const vehicle_raycast_hit& hit);
    // The placing modes' part of the preview: the pick, the hovered component, one piece
    // under the mouse or the box of a drag, and the port under the mouse.
    void update_placement_cursor(mm_platform& platform);
    // A new hovered face stands the piece on it, or on the first piece beside the placement
    // that has a surface facing it.
    void orient_placement_to_surface(c_scene_vehicle_component_base* hit_component, const mm_vec3_s32& h,
                                     const mm_vec3_s32& f, const mm_vec3_s32& p, c_scene_vehicle_body& body);
    // An open shaft or pipe end that looks into the front voxel (the hovered face's first,
    // then a neighbour's) turns the piece so that an end of its own of that kind meets it
    // there, nearest the turn it has and where it fits; the player's turn keys work after.
    void orient_placement_to_open_end(c_scene_vehicle_component_base* hit_component, const mm_vec3_s32& h,
                                      const mm_vec3_s32& f, c_scene_vehicle_body& body);
    // The torque or fluid port on the hovered face becomes the hovered node, with its tooltip.
    void show_port_tooltip(mm_platform& platform, c_scene_vehicle_component_base* component, const mm_vec3_s32& h,
                           const mm_vec3_s32& f, c_scene_vehicle_body& body);
    // Logic mode: the nearest visible node along the pick ray that a link could use now
    // (any, or one that fits the node the link drag began at) is hovered, with its tooltip.
    void update_logic_node_hover(mm_platform& platform);
    // The logic tooltip beside `anchor` (world): below the point when it would not fit
    // above, and moved 0.05 off it for a port while placing.
    void show_logic_tooltip(mm_platform& platform, const component_logic_node_definition& node,
                            const c_scene_vehicle_component_base& component, uint32_t node_index,
                            const mm_vec3_f64& anchor, bool offset_off_point);
    // The left button is held and the mouse has moved since the press (`drag_distance`).
    uint8_t is_dragging = 0;
    // The voxel the chosen piece's origin goes to, with its body.
    vehicle_voxel_address cursor_anchor;
    // The port or logic node under the mouse, its voxel and body; null when none.
    const component_logic_node_definition* hovered_logic_node = nullptr;
    vehicle_voxel_address hovered_logic_voxel;
    // Input nodes are easier to hit than outputs.
    static constexpr float logic_input_pick_radius = 0.07f;
    static constexpr float logic_output_pick_radius = 0.04f;


    // Box fills for placing and erasing (boxes/).
    // The corners of the box dragged with the left button: over the voxels hit and over the
    // empty voxels in front of them. The press sets the starts, the preview the ends.
    vehicle_voxel_address drag_hit_start;
    vehicle_voxel_address drag_hit_end;
    vehicle_voxel_address drag_place_start;
    vehicle_voxel_address drag_place_end;
    // Appends to `placement_list` every copy of `definition` (a variant) the box over front
    // voxels would build, each with the body of `drag_place_start`. Ordinary pieces fill it
    // stepped by their turned size, skipping taken voxels, along the axes whose multiplier
    // is 1 ("microprocessor" sized by `design` when given); wedges and pyramids run along a
    // diagonal from the start with the shape that completes each step between neighbours.
    void vehicle_editor_fill_placement_box(const component_definition& definition,
                                           const microprocessor_definition* design, int32_t mx, int32_t my,
                                           int32_t mz);
    // Appends to `erase_list` every erasable component of the box over hovered voxels.
    void vehicle_editor_collect_erase_box();
    // The component at the voxel (in any body) when it may join `erase_list`: not listed yet
    // and not held by a static workbench; else null.
    c_scene_vehicle_component_base* vehicle_editor_erasable_component_at(const vehicle_voxel_address& at) const;
    // The pyramid that completes a pyramid's step (upright for inverted and the reverse),
    // found by name in the scene's library: null when the library lacks it. Any other shape
    // gives the definition itself.
    const component_definition* inverse_shape_definition(const component_definition& definition) const;


    // The symmetry and section planes (planes/).
    // Chooses the symmetry plane kind (0 off, 1 YZ, 2 XZ, 3 XY; any other is ignored): held
    // inside the workbench, shown on the settings box, and used at once in the modes that
    // place, erase and paint; the other modes keep it off until they are left.
    void vehicle_editor_set_symmetry(int32_t kind);
    // Chooses the section plane kind, put back at the vehicle's origin and shown on the
    // settings box; its move widget then moves along the plane's normal (every axis when off).
    void vehicle_editor_set_section_plane(int32_t kind);
    // The symmetry position held a voxel and a half inside each side of the workbench, and
    // its voxel the nearest one (halves upward).
    void clamp_symmetry_to_workbench();
    // The section plane widget's transform, relative to the vehicle.
    mm_mat4_f64 section_plane_transform;


    // The edit history, undo and redo (history/).
    // One step back or forward; in every case the meshes are rebuilt, the autosave is
    // brought within 300 frames and the links are announced to every component again.
    void undo();
    void redo();
    // The selected component let go and the placement list emptied (enter, undo, redo and
    // the select, erase and move toggles).
    void clear_selection_and_placements();
    // After a vehicle is loaded or reverted: panel, selection, counts and history forgotten.
    void reset_editing_state();
    // The history's operations on the vehicle, keyed by the snapshot's voxel. The put-back
    // builds the component in the body of the recorded id (made again when it went), reads
    // its recorded state, joins a jointed part's child to its old sub-body and restores its
    // links. The take-away first writes the component's state and links into the snapshot;
    // false when no component is at the voxel. The write-back only reads the recorded state.
    void history_add_component(c_scene_object_construction_info_vehicle_component& snapshot);
    bool history_remove_component(c_scene_object_construction_info_vehicle_component& snapshot);
    void history_restore_component_state(const c_scene_object_construction_info_vehicle_component& snapshot);
    // The recorded components move between the two bodies of the record.
    void history_merge_bodies(const c_scene_object_construction_info_merge_bodies& record);
    void history_split_body(const c_scene_object_construction_info_merge_bodies& record);
    // The five operations above, as the history stores them.
    static c_edit_history::component_operations history_operations();
    c_edit_history history{history_operations()};
    // Where component states are written and read, binary.
    mm_document component_document{mm_document_binary, 1};

    // Painting (paint/).
    // One step of a running stroke (frame step 15) along the frame's pick ray: a unit
    // direction and the length left after the section clip. Replace and fill end the stroke.
    void vehicle_editor_paint_stroke_step(const mm_ray& ray, float length);
    // A step of the running stroke where the pointer is now (`mouse_x`, `mouse_y`): the press
    // and every move of a stroke paint as they come, not only the frames that see them.
    void paint_at_pointer(const mm_platform& platform);
    // Frame step 16: the paint colour follows the colour sliders while their toolshelf is open.
    void vehicle_editor_update_paint_sliders();
    // A flood fill from surface `surface_index` of the component, nothing when it already has
    // the colour.
    void vehicle_editor_fill_surface(c_scene_vehicle_component_base& component, uint32_t surface_index,
                                     mm_color8 new_color);
    // Recolours the connected surfaces of `old_color` that face `normal` (body axes) in the
    // plane of `start` (body voxels); never turns a corner.
    void vehicle_editor_flood_fill(c_scene_vehicle_body& body, const mm_vec3_s32& start, const mm_vec3_s32& normal,
                                   mm_color8 old_color, mm_color8 new_color);
    // Every colour slot and surface colour of `old_color` on the vehicle becomes the paint
    // colour; sign canvases and instrument colours are left alone.
    void vehicle_editor_replace_color(mm_color8 old_color);
    // The component as it is now, appended to `history_before`; to `history_after` at its
    // front or back.
    void paint_snapshot_before(c_scene_vehicle_component_base& component);
    void paint_snapshot_after(c_scene_vehicle_component_base& component, bool at_front);
    // Set by the left press in paint mode, cleared by the release and by replace and fill.
    uint8_t is_painting = 0;
    // The stroke's snapshots of the touched components, before their first change and after
    // each; the release commits them as one history step and empties both.
    mm_queue_owned<c_scene_object_construction_info_vehicle_component> history_before;
    mm_queue_owned<c_scene_object_construction_info_vehicle_component> history_after;


    // The mesh export (export/).
    // The vehicle as a coloured triangle mesh, "export/" + name + ".ply" in the player's
    // folder, read back from the GPU buffers the editor draws (GL context current). A name
    // that could lead outside "export/" writes nothing. True when the file was written.
    bool export_vehicle_ply(mm_platform& platform, const mm_string& name);


    // The selection grid and the clipboard (clipboard/).
    // The selection holds the voxels v with A <= v < B (`selection_corners` 0 and 1, the
    // previous ones 2 and 3), A and B being the corners of `selection_box` moved by
    // `selection_transform`, in quarter metres. While a clipboard is held the selection
    // stays where it was taken; the clipboard moves by `clipboard_transform`.
    // State 1 selects the move tool; in the selection mode the toolshelf of the state shows.
    void set_clipboard_state(uint8_t state);
    // A copy of the source (design and settings too) at the voxel in `target`; null, with
    // nothing made, without a target or when the target refuses it.
    c_scene_vehicle_component_base* copy_component(c_scene_vehicle_component_base& source, const mm_vec3_s32& voxel,
                                                   c_scene_vehicle_body* target);
    // Whether the definition (its jointed child's voxel too) placed at the voxel of
    // `reference` with the row-major rotation meets a voxel a body of `group` holds.
    bool definition_overlaps_vehicle(const c_scene_vehicle_group& group, const component_definition& definition,
                                     const microprocessor_definition* design, const int32_t* rotation,
                                     const mm_vec3_s32& voxel, const c_scene_vehicle_body& reference) const;
    // The component's turned voxel box lies in min <= v < max.
    static bool component_in_box(const c_scene_vehicle_component_base& component, const mm_vec3_s32& box_min,
                                 const mm_vec3_s32& box_max);
    // Taken out of its body (and deleted); a body of the vehicle left empty goes with it.
    void remove_component_and_empty_body(c_scene_vehicle_component_base& component);
    // The components at the voxels (a jointed block whole) removed from the vehicle with
    // their links, as one removal step of the history; voxels found empty are skipped.
    void vehicle_editor_remove_as_one_step(const mm_queue<mm_vec3_s32>& voxels);
    // A and B from the selection's box and transform; with no clipboard held, a change
    // takes the selection's content into the clipboard again.
    void vehicle_editor_update_selection_voxels();
    // The point the clipboard turns and flips about, on the grid for quarter turns.
    void vehicle_editor_update_selection_pivot();
    // The selection's content copied into `clipboard_vehicle`, links inside it too; a cut
    // removes it from the vehicle as one history step and remembers the links it severs.
    void vehicle_editor_take_selection(bool cut);
    // The keys' and toolbar's copy and cut: the clipboard held and the selection taken.
    void vehicle_editor_copy_selection(bool cut);
    // The selection mode's keys: Control + "c" and "x" without a clipboard; Control + "v",
    // the rotate and the flip actions with one. True when the key did something.
    bool vehicle_editor_clipboard_key(e_key_code key);
    // The selection moved to where the clipboard was put, and the clipboard emptied.
    void vehicle_editor_drop_clipboard();
    // The clipboard's content built into the vehicle at the clipboard's offset, in bodies of
    // its own, over what it overlaps (one removal and one addition step). The links the cut
    // severed are restored by the first paste only.
    void vehicle_editor_paste_clipboard();
    // Quarter turns (`turn` takes body vectors to body vectors) and mirror images about the
    // pivot; the orientation and flip signs keep what the reset undoes.
    void vehicle_editor_rotate_clipboard(const mm_mat3_s32& turn);
    void vehicle_editor_flip_clipboard(uint32_t axis);
    // The held clipboard back to how it was taken, or without one the selection back to one
    // voxel at the centre of the vehicle's bounds.
    void vehicle_editor_reset_selection();
    // A clipboard loaded from a file, as it lies: nothing turned, flipped or severed, and the
    // selection box fitted round its voxels, with its pivot and outline.
    void vehicle_editor_fit_selection_to_clipboard();
    // The outline of what a paste would overwrite and of what would not fit the workbench.
    void vehicle_editor_rebuild_paste_conflicts();
    // A left release with Control (the hovered component's voxels) or Shift (grown to take
    // them in) over a hovered component while nothing is on the clipboard: the new selection.
    bool vehicle_editor_take_component_into_selection();
    // The voxels a Control release over the component selects: A and B of its box (both
    // parts of a jointed one) in the vehicle's grid. False for a component in no body.
    bool vehicle_editor_component_selection_corners(const c_scene_vehicle_component_base& component,
                                                    mm_vec3_s32& out_min, mm_vec3_s32& out_max) const;
    // Selection mode's gizmos: the box widget resizes the selection (resize tool, nothing on
    // the clipboard), the move widget moves it or the placed clipboard. True when used.
    bool vehicle_editor_selection_gizmo_button(const mm_platform& platform, const mm_platform_cursor& mouse,
                                               bool left, bool press);
    bool vehicle_editor_selection_gizmo_move(const mm_platform& platform, const mm_vec2& cursor);
    // The selection move gizmo's parent frame and what it edits: it stands at the box's
    // centre, on the voxels, and moves the selection, or the held clipboard in the
    // selection's frame. The gizmo is at frame x the edited transform's position.
    mm_mat4_f64 vehicle_editor_selection_move_frame() const;
    mm_mat4_f64& vehicle_editor_selection_move_edited()
    {
        return clipboard_state != 0 ? clipboard_transform : selection_transform;
    }
    // The component's box in metres about its voxel, in its body's axes; a jointed part's
    // box takes in both parts.
    mm_aabb_f64 vehicle_editor_component_box(const c_scene_vehicle_component_base& component) const;
    // 0 move, 1 resize.
    int32_t selection_tool = 0;
    mm_vec3 selection_pivot{};
    mm_mat4_f64 clipboard_transform;
    // The quarter turns and flips since the clipboard was taken.
    mm_mat3_s32 clipboard_orientation;
    mm_vec3_s32 clipboard_flip_signs{1, 1, 1};
    mm_queue<vehicle_editor_external_link> clipboard_external_links;
    mm_queue<vehicle_editor_conflict_face> paste_conflicts;


    // An edited microcontroller written back into its block (apply/).
    // The placed microcontroller rebuilt from `design`: what the new footprint covers is
    // removed (one step), the new block added (another) and the links kept where a port of
    // the same place and type remains. Null with `out_status` the view to show: 23 not a
    // microcontroller, 22 beyond the workbench (both change nothing), 24 refused by the
    // vehicle (the removal stays).
    static constexpr int32_t apply_view_outside_workbench = 22;
    static constexpr int32_t apply_view_not_microcontroller = 23;
    static constexpr int32_t apply_view_not_added = 24;
    c_scene_vehicle_component_base* apply_microcontroller(c_scene_vehicle_component_base& placed,
                                                          microprocessor_definition& design, int32_t& out_status);
    // Every voxel of the component's turned box at the position, widened by half a voxel,
    // lies within the workbench less its outer layer.
    bool component_fits_workbench(const c_scene_vehicle_component_base& component, const mm_vec3_s32& voxel) const;


    // The UI command handler (commands/).
    // One code a widget queued (drain_ui_command_queue). In the microcontroller mode the
    // sub-editor is offered it first; then it acts and its sound plays.
    void handle_ui_command(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                           c_event_game_to_logic_queue& game_to_logic, uint32_t command) override;
    // The same, with the sound it played as the result (0 none; 3 for a refused name or a
    // file that was not written).
    uint32_t vehicle_editor_handle_ui_command(mm_platform& platform, c_application_data& data,
                                              c_game_state_switch& game_state_switch, uint32_t command);
    // The command's sound, played: nothing, the arrow (sound 2) or the click; its id.
    uint32_t vehicle_editor_play_command_sound(uint32_t command);
    // The flows. The file and upload flows return false when they refused or failed (the
    // caller then plays sound 3); the rest cannot fail.
    bool flow_save_vehicle(mm_platform& platform, c_application_data& data, bool overwrite);
    bool flow_export_ply(mm_platform& platform);
    void flow_delete_file(mm_platform& platform);
    void flow_load_vehicle(mm_platform& platform);
    void flow_check_upload(mm_platform& platform);
    void flow_upload(mm_platform& platform);
    void flow_clear_vehicle(mm_platform& platform, c_game_state_switch& game_state_switch);
    void flow_spawn_vehicle(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                               bool check_overlap);
    void flow_leave_editor(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch);
    void flow_erase_until_one_left();
    // The loaded world vehicles whose box overlaps the workbench (static ones only on a
    // static workbench).
    uint32_t count_vehicles_on_workbench() const;
    // The vehicle packed as the host reads a spawn and queued at `transform` when the session
    // has a request queue; the counts recomputed first.
    void queue_spawn_request(c_application_data& data, const mm_mat4_f64& transform);
    // Where a spawned vehicle goes: the workbench's transform with the vehicle's offset from
    // it, held inside a movable workbench.
    mm_mat4_f64 spawn_transform();
    // Set by 2 and 88: the load view's file goes to the clipboard.
    uint8_t load_into_clipboard = 0;
    // Set by 87: the save view saves the clipboard.
    uint8_t save_selection = 0;
    // The file a confirmed overwrite saves under; emptied with the editing state.
    mm_string remembered_file_name;
    // The picker's chosen picture (a path in the player's folder); empty: none.
    mm_string custom_thumbnail;
    // The microcontroller block opened from its property panel, until applied or cancelled.
    c_scene_vehicle_component_base* edited_microcontroller = nullptr;
    // The camera values 73 puts back, stored by 72.
    struct camera_values
    {
        float yaw = camera_start_yaw;
        float pitch = camera_start_pitch;
        float distance = camera_start_distance;
        mm_vec3_f64 focus{};
    };
    camera_values camera_defaults;


    // Placement checks (checks/). They only read the vehicle. `mirrored` negates the
    // rotated offsets along the active symmetry axis (never the placement voxel); a
    // "microprocessor" definition takes its cells and surfaces from `design` when given.
    // The voxel lies strictly inside the workbench shrunk by one voxel on every side.
    bool vehicle_editor_is_voxel_inside_workbench(const vehicle_voxel_address& voxel) const;
    // A surface of the placed definition faces a neighbour's surface it can join.
    bool vehicle_editor_placement_attaches(const component_definition& definition,
                                           const microprocessor_definition* design,
                                           const vehicle_voxel_address& at, bool mirrored) const;
    // Overlaps an occupied voxel (its child part too) or attaches to nothing.
    bool vehicle_editor_is_placement_blocked(const vehicle_voxel_address& at,
                                             const component_definition& definition,
                                             const microprocessor_definition* design, bool mirrored) const;

    // Mouse and keys (input/).
    // Mouse buttons, in stages that stop at the first that uses the event: the
    // microcontroller sub-editor, the button flags, the timelapse panel and the UI, the
    // gizmos, the left press (eyedrop, camera chords, the one-voxel box), the left release
    // (paint stroke, click or drag commit, merge pick), the link wiring of logic mode.
    void on_mouse_button(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                         c_event_game_to_logic_queue& game_to_logic, const mm_platform_cursor& mouse,
                         uint32_t button, uint32_t pressed) override;
    // The cursor: the dragged ghost, the drag distance, the orbit, pan and wheel, and the
    // gizmo drags of the planes and of the vehicle.
    void on_mouse_move(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                       c_event_game_to_logic_queue& game_to_logic, const mm_platform_cursor& mouse, float dx,
                       float dy, int32_t wheel_steps) override;
    // The component surface under the cursor, nearest first, on the ray the section plane
    // leaves; `color` stays untouched without a hit. Without `with_component` only surfaces
    // that have a shape count.
    bool pick_surface(const mm_platform& platform, const mm_platform_cursor& mouse,
                      c_scene_vehicle_component_base*& component, mm_color8& color, bool with_component);
    // The ray from the camera through the cursor, 1000 m, cut by the section plane; false
    // when the plane leaves nothing of it. `direction` is a unit vector.
    bool cursor_ray(const mm_platform& platform, const mm_platform_cursor& mouse, mm_ray& ray, float& length) const;
    // The release's commits. A placement passes when it overlaps nothing and attaches, each of
    // its voxels (a jointed part's child too) lies inside the workbench, and it is available.
    bool placement_fits(const component_definition& definition, const vehicle_voxel_address& at, bool mirrored) const;
    void commit_paint_stroke();
    void commit_build_click();
    void commit_build_drag();
    void commit_erase(bool whole_list);
    // Select mode: the nearest component on the cursor's ray that has properties fills the
    // property panel (the one shown already stays as it is); none empties it.
    void select_pick(const mm_platform& platform, const mm_platform_cursor& mouse);
    // The component becomes the selected one, its properties filling the open panel.
    void show_property_panel(c_scene_vehicle_component_base& component);
    // Merge mode: the first pick chooses a body, the second merges the later of two touching
    // bodies into the earlier one as one step.
    void merge_pick(const mm_platform& platform, const mm_platform_cursor& mouse);
    // The link drag of logic mode: the press takes the hovered port as the start, the release
    // wires to the hovered port.
    void on_logic_button(uint32_t pressed);
    // The refusal sound of a placement, merge or link, without position at pitch 1.
    void play_refusal_sound();
    // Cursor travel below this between press and release is a click.
    static constexpr float click_travel = 0.001f;
    // Where the pointer was at the event being handled, or at the last one; the pick's.
    float mouse_x = 0.0f;
    float mouse_y = 0.0f;
    float mouse_x_previous = 0.0f;
    float mouse_y_previous = 0.0f;
    // |dx| + |dy| summed while the left button is held, from 0 at each left press.
    float drag_distance = 0.0f;
    // The first body chosen in merge mode.
    c_scene_vehicle_body* merge_first_body = nullptr;

    // The wheel: steps above 0 come closer. The orbit camera refuses to come closer within
    // 1 m of its focus; the free camera moves along its view instead.
    void zoom_camera(float steps);
    // Symmetry: the mirror image of a vehicle voxel is 2 p - c on the active plane's axis.
    // The component there, in any body; null with symmetry off or for a voxel on the plane.
    c_scene_vehicle_component_base* find_mirrored_component(const vehicle_voxel_address& location) const;
    // The variant (0 to 7) of the mirrored copy under the current placement rotation.
    uint32_t mirror_variant(const component_definition& definition) const;
    // The mirrored placement, in the body that already holds one of its variant's voxels
    // there, else in the reference's body; false when it would not differ from `at`.
    bool mirror_placement(const component_definition& definition, const microprocessor_definition* design,
                          const vehicle_voxel_address& at, const vehicle_voxel_address& reference,
                          vehicle_voxel_address& out) const;
    // The occupied voxel that anchors a mirrored placement: the hit voxel's image, else
    // the first occupied neighbour of the place voxel's image; false with none.
    bool find_mirrored_anchor(const vehicle_voxel_address& hit, const vehicle_voxel_address& place,
                              vehicle_voxel_address& out) const;
    // While the left button is down: the voxel lies in the box of the drag's place corners
    // (both ends included).
    bool is_in_drag_box(const mm_vec3_s32& voxel) const;
    // A component of the definition at the voxel with the current placement rotation, in the
    // paint colour, added to the vehicle and its chunks rebuilt; a microcontroller takes a
    // copy of `design`. Null when the vehicle refuses it.
    c_scene_vehicle_component_base* create_component(const component_definition& definition,
                                                     const vehicle_voxel_address& at,
                                                     const microprocessor_definition* design);
    // The previous selection's highlight is rebuilt away (when a component is still at its
    // voxel); the voxel of the new one is kept so that undo and redo can find it again.
    void select_component(c_scene_vehicle_component_base* component);
    // Releasing a link drag on the hovered port: the link rules by port type (a logic input
    // holds one link of its type; torque, fluid, electric and plain ropes toggle; a typed
    // rope first clears every rope at either hook). Sound 3 for a refused pair, 5 per link
    // removed, 6 for a link made. The start survives only while Control is held.
    void link_to_port(const component_logic_node_definition* hovered_node, const vehicle_voxel_address& hovered_voxel);

    // Keys. A typed character goes to the focused element; a key to the chooser toggle,
    // the focused element, the modifiers, the hotbar digits, then (on the workbench view
    // only) the editor's shortcuts. True when the editor used the key.
    bool on_text_input(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                       c_event_game_to_logic_queue& game_to_logic, uint32_t code_point) override;
    bool on_key(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_event_game_to_logic_queue& game_to_logic, e_key_code key, uint32_t action) override;
    // A held key's repeat, for the focused element.
    void on_key_ui(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                   c_event_game_to_logic_queue& game_to_logic, e_key_code key) override;
    // The pad's back button leaves the editor.
    void on_key_binding(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                        c_event_game_to_logic_queue& game_to_logic, const mm_platform_pad& pad, uint32_t button,
                        uint32_t pressed) override;

    // A left press that passed the UI, until its release.
    uint8_t left_press_active = 0;
    // The selection mode's show/hide of the vehicle.
    uint8_t selection_hide_flag = 0;
    c_scene_vehicle_component_base* selected_component = nullptr;
    mm_vec3_s32 selected_component_voxel{};
    // The port where the current link drag began.
    const component_logic_node_definition* link_start_node = nullptr;
    vehicle_voxel_address link_start_voxel;

    // Not owned.
    c_resource_manager_deferred* resource_manager = nullptr;
    mm_resource_manager* gpu_resources = nullptr;
    c_scene* scene = nullptr;
    // The code above that draws the editor and runs its microcontroller sub-editor; null
    // until the game gives one.
    c_microcontroller_editor_services* services = nullptr;

    mm_camera_perspective camera;
    float camera_yaw = camera_start_yaw;
    float camera_yaw_target = camera_start_yaw;
    float camera_pitch = camera_start_pitch;
    float camera_pitch_target = camera_start_pitch;
    mm_vec3_f64 camera_focus{};
    mm_vec3_f64 camera_focus_target{};
    float camera_distance = camera_start_distance;
    float camera_distance_target = camera_start_distance;
    uint8_t camera_move_forward = 0;
    uint8_t camera_move_back = 0;
    uint8_t camera_move_left = 0;
    uint8_t camera_move_right = 0;
    uint8_t camera_move_up = 0;
    uint8_t camera_move_down = 0;
    // Frames a key of the free camera has been held, for its repeat.
    uint32_t held_key_frames = 0;

    // The last area entered, as copied at its opening (not present before the first), and
    // which area that was: compared, never followed, as its tile may have unloaded.
    c_workbench_area edit_area;
    const c_scene_object_edit_grid* edit_grid = nullptr;
    component_tally component_costs;
    // The tally's total, kept by the edits.
    int32_t vehicle_cost = 0;

    mm_ui ui;
    // A child of `ui`, which owns it.
    c_ui_vehicle_editor_interface* ui_root = nullptr;
    mm_color8 paint_color{255, 255, 255, 255};
    mm_color8 paint_color_previous{255, 255, 255, 255};
    uint8_t paint_slider_flag = 0;
    uint8_t pick_in_progress = 0;

    mm_shared_data<c_resource_mesh> meshes[mesh_count];
    c_resource_handle thumbnail_target_small;
    c_resource_handle thumbnail_target_large;
    c_resource_handle thumbnail_target_resolve;
    c_resource_handle texture_thumbnail_advanced;

    mm_mat4_f64 vehicle_offset;
    mm_vec3_f64 vehicle_centre_offset{};
    mm_mat4_f64 workbench_origin;
    uint8_t workbench_is_static = 0;
    mm_string workbench_default_vehicle;
    mm_vec3 workbench_size{};
    mm_mat4_f64 workbench_transform;
    mm_vec3 workbench_size_metres{};

    uint8_t left_button_down = 0;
    uint8_t right_button_down = 0;
    uint8_t control_down = 0;
    uint8_t alt_down = 0;
    uint8_t shift_down = 0;

    // Into the player's saved editor preferences: a change here is a change of the setting.
    bool* show_centre_of_mass = nullptr;
    bool* show_rotation_ui = nullptr;
    bool* show_editor_only_mesh = nullptr;
    bool* render_grid_lines = nullptr;
    bool* show_measurements = nullptr;
    bool* render_editor_errors = nullptr;
    uint32_t* camera_mode = nullptr;
    uint32_t* paint_mode = nullptr;
    mm_queue<mm_color8>* custom_colors = nullptr;
    mm_string* hotbar_slots = nullptr;

    int32_t mode = mode_build;
    // 0 off, 1 YZ, 2 XZ, 3 XY: what the player chose and what placing uses now.
    int32_t symmetry_plane_chosen = 0;
    int32_t symmetry_plane_active = 0;
    // The symmetry move widget's axes follow the active plane.
    uint8_t symmetry_axis_flags[3] = {};
    mm_vec3 symmetry_position{};
    mm_vec3_s32 symmetry_voxel{};
    int32_t section_plane_axis = 0;
    mm_vec3_s32 section_plane_voxel{};
    uint8_t world_view = 0;
    uint8_t symmetry_widget_shown = 0;
    uint8_t section_widget_shown = 1;
    uint8_t vehicle_move_widget_active = 0;
    // The logic toolshelf's six toggles in its order (on/off and number, composite, electric,
    // video, audio, rope); the toolshelf writes them.
    uint8_t logic_filter_toggles[6] = {};
    mm_vec3_s32 selection_corners[4] = {};
    // Draws the selection's three axis bars from its first corner; nothing sets it yet.
    uint8_t show_selection_axes = 0;
    // The selection region: its box in its own frame, the transform that moves it, and the
    // grid pivot transform that puts the box on the voxels (half a voxel back, so the box
    // frames the voxels rather than their centres). Create makes it one voxel.
    mm_aabb_f64 selection_box{};
    mm_mat4_f64 selection_transform;
    mm_mat4_f64 selection_gizmo_transform;

    // Owned.
    std::unique_ptr<c_scene_vehicle_group> vehicle;
    std::unique_ptr<c_scene_vehicle_group> clipboard_vehicle;
    // The hovered voxel, its front neighbour and the placement normals (voxel, normal).
    mm_vec3_s32 cursor_voxel{};
    mm_vec3_s32 cursor_normal{0, 1, 0};
    mm_vec3_s32 cursor_front_voxel{};
    mm_vec3_s32 cursor_front_normal{0, 1, 0};
    mm_vec3_s32 placement_normals[3] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    uint32_t cursor_body_index = 0;
    uint8_t is_hovering_vehicle = 0;
    c_scene_vehicle_component_base* hovered_component = nullptr;
    c_scene_vehicle_component_base* highlighted_component = nullptr;
    // The placement preview's two lists (placing and erasing).
    mm_queue<vehicle_editor_placement_entry> placement_list;
    mm_queue<c_scene_vehicle_component_base*> erase_list;
    // Pointer interaction: the hovered-target word and the drag flag the mode switch clears.
    uint32_t hover_target = 0;
    uint8_t drag_started = 0;
    placement_orientation placement;
    const component_definition* selected_definition = nullptr;
    uint8_t first_enter = 1;
    // A design a placed microcontroller block receives.
    std::unique_ptr<microprocessor_definition> microcontroller_definition;
    const component_definition* microprocessor_definition_ref = nullptr;
    mm_queue<mm_color8> palette;
    c_audio_sound_bank* sound_bank = nullptr;
    float ui_sound_volume = 1.0f;
    // The game's version label shows over the editor while this and the simulation's own
    // flag are set.
    uint8_t show_version_label = 1;
    uint32_t autosave_frames = 0;
    c_ui_help_popup* help_popups[help_popup_count] = {};
    // The developer timelapse panel, hidden after create.
    vehicle_editor_timelapse_panel dev_panel;
    // Asks the next frame to rescan the stored microcontrollers.
    uint8_t reload_microcontroller_library = 0;
    workshop_upload_parameters upload;

    // The scene's materials, gizmos and screen quad and the overlays on `ui` that create
    // makes; all through the deferred queue, which the render thread works off.
    enum e_move_widget : uint32_t
    {
        move_widget_vehicle,
        move_widget_section,
        move_widget_symmetry,
        move_widget_selection,
        move_widget_count,
    };
    c_material_editor material_editor;
    // The component pictures: drawn into the multisample target in the editor colour, then
    // resolved into each definition's icon target; the flag is set once all are drawn.
    c_resource_handle component_icon_target;
    mm_color8 editor_color{255, 255, 255, 255};
    uint8_t component_icons_done = 0;
    c_material_opaque_solid_color material_solid;
    mm_material_basic_texture material_texture;
    c_editor_box_widget box_widget;
    c_editor_widget_move move_widgets[move_widget_count];
    c_vehicle_editor_rotation_labels rotation_labels;
    c_resource_handle quad_geometry;
    // Children of `ui`, which owns them.
    c_ui_drag_label* drag_label = nullptr;
    c_vehicle_editor_rotation_labels_ui* rotation_labels_ui = nullptr;
    c_ui_element_capsule_tooltip* logic_tooltip = nullptr;
    c_ui_vehicle_editor_logic_tooltip_content* logic_tooltip_content = nullptr;
    c_ui_properties_builder properties_builder;

    // The frame's scene (vehicle_render/): the draw lists the scene pass built last, read by
    // the rest of the frame and replaced by the next one.
    std::unique_ptr<c_render_draw_lists> draw_lists;

private:
    void create_scene_pieces(mm_platform& platform, mm_resource_manager& resources);
    void create_overlays(mm_ui_context& ctx);
    // The gizmos' and rotation labels' meshes and the screen quad given back.
    void release_scene_pieces();
    // The vehicle of an inflated workbench block; the new one-block vehicle when it is empty
    // or does not read whole.
    void reset_vehicle_from_bytes(const mm_byte_buffer& bytes);
    // The vehicle put on the workbench's origin, a movable one at its saved offset and kept
    // inside the bench.
    void place_vehicle_on_workbench();
    void restore_symmetry();
    // The selection region of one voxel at the vehicle's origin.
    void reset_selection_region();
    uint8_t ui_created = 0;
};
