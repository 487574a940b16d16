#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/workshop_create_item.h"
#include "engine/net/workshop/workshop_item_update.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/mm_camera.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/editors/mission/smoothed_value.h"
#include "game/editors/mission_ui/locations/mission_location_entry.h"
#include "game/editors/mission_ui/preview/c_mission_editor_preview_scene.h"
#include "game/editors/shared/c_editor_widget_move.h"
#include "game/editors/shared/c_editor_widget_rotate.h"
#include "game/editors/shared/c_editor_widget_scale.h"
#include "game/session/states/c_game_state.h"
#include "game/world/addons/c_playlist.h"

#include <cstdint>
#include <memory>

class c_resource_manager_deferred;
class c_scene;
class c_scene_vehicle_group;
class c_ui_help_popup;
class c_ui_mission_editor_interface;
class mm_file_system;
class mm_resource_manager;
class mm_ui_element;
struct c_playlist_location_component;

// The addon's Workshop item as the next upload sends it; a new item until the first upload
// gives it an id.
struct c_workshop_upload_request : workshop_item_update_request
{
    bool is_new_item = true;
};

// The mission editor: game state 4 of a running game, in which an author builds an addon (a
// playlist of world-tile locations with their components, a script and a Workshop item). It
// keeps the addon, the catalogue of tiles a location may stand on, an orbit camera, the
// gizmos and its own UI tree for the whole session; leaving it keeps everything, so coming
// back shows the same addon and view. The constructor and create run on the loading worker
// and reach the GPU only through the deferred queue.
class alignas(32) c_game_state_mission_editor : public c_game_state
{
public:
    static constexpr uint32_t object_type_count = 74;
    // The dynamic object types that get a mesh, in the order create requests them.
    static constexpr uint32_t meshed_object_type_count = 52;
    static const int32_t meshed_object_types[meshed_object_type_count];
    static constexpr uint32_t help_popup_count = 7;
    // Every row the catalogue can hold (the named rows, the main island, the track and
    // volcanic tiles, the whole arid grid and the arid region). The selectors keep pointers
    // to the rows, so the storage is taken once and never moves.
    static constexpr uint32_t location_catalogue_capacity = 104 + 185 + 44 + 36 + 31 * 16 + 14;
    static constexpr float camera_far_plane = 20100.0f;
    static constexpr float camera_field_of_view = 1.22f;
    static constexpr float camera_near_scale = 0.25f;
    static constexpr float camera_start_distance = 200.0f;
    static constexpr float camera_start_angle = 0.7853982f;

    c_resource_manager_deferred* resource_manager_deferred = nullptr;
    mm_resource_manager* resource_manager = nullptr;
    c_workshop_upload_request upload_request;
    std::unique_ptr<mm_api_steam::workshop_create_item_request> create_item_call_result;
    std::unique_ptr<mm_api_steam::workshop_upload_item_request> upload_call_result;
    mm_queue<mm_string> error_list;
    uint32_t gizmo_mode = 0;
    uint32_t current_view = 0;
    uint32_t previous_view = 0;
    uint32_t home_view = 0;
    mm_shared_data<c_resource_mesh> sky_mesh;
    mm_shared_data<c_resource_mesh> unit_cube_mesh;
    // By dynamic object type; types without a mesh stay empty.
    mm_shared_data<c_resource_mesh> object_type_meshes[object_type_count];
    // Dash length, thickness and gap of the dashed lines the render step draws.
    float preview_draw_constants[3] = {1.0f, 0.125f, 0.5f};
    float camera_min_distance = 2.0f;
    float camera_max_distance = 1000.0f;
    mm_camera_perspective camera;
    smoothed_vec3_f64 camera_target{{}, {}, 0.5f};
    smoothed_f32 camera_distance{camera_start_distance, camera_start_distance, 0.4f};
    smoothed_f32 camera_yaw{camera_start_angle, camera_start_angle, 0.2f};
    smoothed_f32 camera_pitch{camera_start_angle, camera_start_angle, 0.2f};
    // The open location's tile, its ocean and sky, and the addon's vehicles placed in it.
    c_mission_editor_preview_scene preview_world;
    c_scene* world = nullptr;
    c_playlist playlist;
    c_playlist_location* current_location = nullptr;
    uint32_t current_location_id = 0;
    c_audio_environment_manager* audio = nullptr;
    mm_ui ui;
    uint32_t frame_counter = 0;
    // Filled once by create; rows never move, leave or change afterwards.
    mm_queue<mission_location_entry> location_catalogue;
    // Owned by `ui`'s tree.
    c_ui_mission_editor_interface* ui_root = nullptr;
    mm_string target_addon_folder;
    int32_t target_addon_store = 4;
    bool save_name_flag = false;
    bool properties_open = true;
    bool show_ocean = true;
    c_ui_properties_builder property_panel;
    c_editor_widget_move move_gizmo;
    c_editor_widget_rotate rotate_gizmo;
    c_editor_widget_scale scale_gizmo;
    mm_mat4_f64 selected_transform;
    double selected_bounds[6] = {};
    uint32_t autosave_timer = 0;
    // The key hints; owned by the interface's popup container.
    c_ui_help_popup* help_popups[help_popup_count] = {};
    // The thumbnail chosen for the next upload; owned by the picker.
    const mm_ui_element* picked_thumbnail = nullptr;
    mm_string pending_vehicle_path;
    int32_t pending_vehicle_store = 4;
    std::unique_ptr<c_scene_vehicle_group> pending_vehicle;
    uint32_t placing_kind = 0;
    c_playlist_location_component* selected_component = nullptr;
    mm_vec3_f64 placement_point;
    mm_vec2 cursor_position{0.0f, 0.0f};
    bool left_button_held = false;
    bool orbit_held = false;
    bool pan_held = false;
    bool shift_held = false;
    bool ctrl_held = false;
    // Set only while the render step draws the markers' dimmed pass.
    bool marker_dim_pass = false;

    // The frame update and the author's input.
    // The autosave runs on the update after this many.
    static constexpr uint32_t autosave_interval = 1800;
    // How far the cursor's ray finds the point to place at, and picks components.
    static constexpr double placement_ray_length = 2000.0;
    static constexpr double pick_ray_length = 10000.0;
    // One frame: the preview's ocean and physics, the hints, the camera, the UI and its
    // queued commands, the selection and its gizmos, the point under the cursor, the vehicle
    // previews and parented components, a finished upload, the autosave and the location
    // names typed on the overview.
    void update(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game_queue& logic_to_game) override;
    // Each hint shown exactly while it applies to the view and the selection.
    void update_help_popups();
    // The gizmos' rings, axes and size for the selection, their edits written into it, and
    // the box its kind always has; the toolbar's buttons follow. Without a selection only
    // the parent mark is cleared.
    void update_selected_component();
    // The nearest of the tile's bodies, the sea (when shown) and the vehicle previews under
    // the cursor becomes the placement point; nothing hit keeps the last one.
    void update_placement_point(mm_platform& platform);
    // Vehicle previews stand where their components are, and each parented component keeps
    // its transform relative to its parent.
    void update_component_previews();
    // The names typed into the overview's cards, environment mods first; of two cards of one
    // location the later wins.
    void update_location_names();
    // The segment from the camera through the cursor, `length` metres long.
    mm_segment_f64 cursor_segment(const mm_platform& platform, double length);
    // Whether a text field or a dialog has the keyboard, so shortcuts stay off.
    bool keyboard_taken() const;
    // Every component of the open location under the cursor, nearest first.
    void pick_at_cursor(const mm_platform& platform, mm_queue<c_playlist_location_component_hit>& hits);
    // The left click on the tile in the views of the open location.
    void click_location(mm_platform& platform);
    bool on_text_input(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                       c_event_game_to_logic_queue& game_to_logic, uint32_t code_point) override;
    bool on_key(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_event_game_to_logic_queue& game_to_logic, e_key_code key, uint32_t action) override;
    void on_key_ui(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                   c_event_game_to_logic_queue& game_to_logic, e_key_code key) override;
    void on_mouse_move(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                       c_event_game_to_logic_queue& game_to_logic, const mm_platform_cursor& mouse, float dx,
                       float dy, int32_t wheel_steps) override;
    void on_mouse_button(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                         c_event_game_to_logic_queue& game_to_logic, const mm_platform_cursor& mouse,
                         uint32_t button, uint32_t pressed) override;
    void on_key_binding(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                        c_event_game_to_logic_queue& game_to_logic, const mm_platform_pad& pad, uint32_t button,
                        uint32_t pressed) override;

    // Keeps the three references; requests nothing.
    c_game_state_mission_editor(c_resource_manager_deferred& deferred, mm_resource_manager& resources,
                                c_scene& game_world);
    ~c_game_state_mission_editor() override;

    // Once, on the loading worker: the preview's world, the empty addon "Unnamed Addon", the
    // meshes (as requests
    // on the deferred queue), the camera, the gizmos, the UI with the interface and its key
    // hints, the playlist view and the tile catalogue.
    void create(mm_platform& platform, mm_resource_manager& resources, c_application_data& data,
                c_audio_environment_manager& audio_environment, c_scene& scene,
                c_event_logic_to_game_queue& logic_to_game) override;
    // The preview's tile cleared, then every mesh reference given back through the deferred
    // queue (the preview's sky first, then in create's order), then the UI tree.
    void destroy_ui(mm_platform& platform, c_application_data& data) override;
    // Buttons held while the editor was away are not taken as held.
    void enter(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;
    // The camera from its smoothed orbit: yaw, then pitch, then back along its own Z.
    void update_after_logic(mm_platform& platform, c_application_data& data,
                            c_game_state_switch& game_state_switch) override;
    // The view cleared to grey and the editor's UI over it.
    void render(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_game_state_renderer* renderer, c_event_game_to_logic_queue& game_to_logic) override;
    bool is_world_input_enabled() override { return false; }

    // The frame and what it draws.
    // The render step's time phase of the moving dashes: 2.5 m per second.
    static constexpr float dash_phase_per_ms = 0.0025f;
    // The moving dashes' phase (metres) of the frame being drawn, from the clock.
    float dash_phase = 0.0f;
    // Dashed shapes and a vehicle's moving parts are entered only this near the camera.
    static constexpr double dash_distance = 75.0;
    static constexpr double vehicle_detail_distance = 300.0;
    static constexpr float ring_radius_max = 100.0f;
    // Every body of `group` placed by `transform`: its chunk meshes (culled by the frustum,
    // always casting shadows) and, within 300 m of the camera, its moving parts and lights.
    void submit_vehicle_group(c_scene_vehicle_group& group, const mm_mat4_f64& transform,
                              const struct view_frustum& frustum, class c_render_draw_lists& lists);
    // Dashes from `from` to `to`, moving towards `to` as `phase` (metres) grows; only those
    // starting within 75 m of the camera. Equal or non-finite ends enter nothing.
    void submit_dashed_beam(class c_render_draw_lists& lists, const mm_camera& view, const struct view_frustum& frustum,
                            const mm_vec3_f64& from, const mm_vec3_f64& to, uint32_t colour, float phase);
    // The box's twelve edges under `transform` as dashed beams.
    void submit_dashed_box(class c_render_draw_lists& lists, const mm_camera& view, const struct view_frustum& frustum,
                           const mm_mat4_f64& transform, const mm_aabb_f64& box, uint32_t colour, float phase);
    // A dashed circle in the transform's x-z plane round its origin; nothing above a radius of
    // 100 m or when the centre is 75 m or more from the camera.
    void submit_dashed_ring(const mm_camera& view, const struct view_frustum& frustum, const mm_mat4_f64& transform,
                            float radius, class c_render_draw_lists& lists, uint32_t colour, float phase);
    // The unit cube of edge `edge` under `transform`.
    void submit_cube_marker(class c_render_draw_lists& lists, const mm_camera& view, const struct view_frustum& frustum,
                            const mm_mat4_f64& transform, float edge, uint32_t colour);
    // A marker's colour at alpha 128, pulsing towards white when highlighted, halved at alpha
    // 64 in the dimmed pass.
    uint32_t marker_colour(uint32_t colour, bool dim, bool highlighted) const;
    // The flat marker of a component of `kind` (a zone's ring, a character's facing tick, an
    // animal's height...); `component` may be null for the placing marker.
    void draw_component_marker(class mission_marker_canvas& canvas, uint32_t kind, const mm_mat4_f64& transform,
                               const mm_aabb_f64& box, bool highlighted,
                               const c_playlist_location_component* component) const;
    // The frame's lists from the camera (already updated for `aspect`): the environment, the
    // open tile's scene with the placed components, the placement preview and the tile frame
    // when a tile is loaded, then the sky, and the transparent lists sorted. `tree_mesh` is the
    // renderer's shared tree mesh (null draws no trees).
    void submit_frame(class c_render_draw_lists& lists, float aspect, const c_resource_mesh* tree_mesh);
    // The open location's components that the view shows, with their links and sea-floor marks.
    void submit_location(class c_render_draw_lists& lists, const struct view_frustum& frustum);
    // Both marker passes over the finished picture (hidden ones dimmed first), then the
    // placement point and the orbit centre; nothing of the first without an open location on a
    // loaded tile.
    void draw_markers(class mission_marker_canvas& canvas);
    // Whether the component is drawn in the current view: view 25 shows vehicles and the
    // selection, view 31 graph nodes, every other view all.
    bool is_component_shown(const c_playlist_location_component& component) const;

    // The mouse buttons and modifiers as released.
    void clear_held_keys();

    // The addon's folders and its Workshop item.
    // The env-mod locations take their spawn counts from their sliders, then the addon goes
    // to the folder with a copy of every vehicle's working file. The new folder is written
    // beside the old one and takes its place only once whole, so a failed write keeps the
    // previous save. An empty or unusable folder writes nothing. True when the folder was
    // written.
    bool save_addon(mm_file_system& files, const mm_string& folder, int32_t store, bool refresh_save_view);
    // Replaces the edited addon with the folder's, its vehicles copied into the working
    // folder, and shows the overview. A folder that does not load changes nothing.
    void load_addon(mm_platform& platform, const mm_string& folder, int32_t store);
    // Deletes the saved addon and drops its rows from the load and save views.
    void delete_saved_addon(mm_file_system& files, const mm_string& folder, int32_t store);
    // The addon's name must be set and not the default one; true when `errors` stays empty.
    bool validate_addon(mm_queue<mm_string>& errors);
    // The title's rules, a custom thumbnail of 512 x 512, then the addon's; true when
    // `errors` stays empty.
    bool validate_workshop_upload(const mm_string& title, mm_queue<mm_string>& errors, mm_platform& platform);
    // The upload's texts: the version tag is appended to `tags` itself, then copied. An id of
    // 0 makes a new item, whose id the caller sets once it exists.
    void prepare_workshop_upload(const mm_string& title, mm_queue<mm_string>& tags, uint64_t published_file_id);
    // Sends the update; a pending one is given up first.
    void submit_workshop_upload(const c_workshop_upload_request& request);
    // The Workshop form for a first upload: the addon's name and no tag ticked.
    void begin_new_workshop_upload(mm_platform& platform);
    // The Workshop form for overwriting the item chosen in the save view's Workshop tab;
    // nothing without one.
    void begin_workshop_item_update(mm_platform& platform);
    // The form's checks: the confirmation of the upload or of the overwrite, or the errors.
    void check_workshop_upload(mm_platform& platform);
    // The addon and its preview staged in the private staging folder, then the item created
    // (a new one) or its update sent; the wait view until the answers came. A preview or an
    // addon that cannot be staged ends the upload as failed before anything is sent.
    void start_workshop_upload(mm_platform& platform);
    // Once a frame while the upload waits: the created item's update sent, or the outcome
    // shown once the update was answered (the staging folder then deleted), or the home view
    // when nothing is pending.
    void update_workshop_upload(mm_platform& platform);

    // The entry of `object_type_meshes` for the type from its movable kind's mesh; a type
    // outside the table loads nothing.
    void load_object_type_mesh(mm_file_system& files, int32_t type);

    // The UI's commands.
    // Sound 1 without a place, at a pitch between 0.9 and 1.1; it follows every command code
    // but 0.
    void play_click_sound();
    // The save-name dialog's name without its trailing spaces ("unnamed_addon" when nothing
    // is left): a local save of that name and store asks to be overwritten, else the addon
    // is saved there and the editor goes home.
    void save_addon_as(mm_platform& platform);
    // The picker's chosen picture becomes the upload's, shown on the Workshop form.
    void choose_workshop_thumbnail(mm_platform& platform);
    // An empty "Unnamed Addon" without locations, script or working copies, on the overview.
    void start_new_addon(mm_platform& platform);
    // Opens the location and shows it; `env_mod` 0 or 1 says whose section it is, any
    // other value leaves the interface's flag as it is.
    void edit_location(mm_platform& platform, uint32_t location_id, int32_t env_mod);
    // The addon into the autosave folder, then the simulation asked for with the location
    // spawned from there. An autosave that is not written keeps the editor with the spawn
    // error instead.
    void test_location(mm_platform& platform, c_game_state_switch& game_state_request,
                       c_event_game_to_logic_queue& game_to_logic, uint32_t location_id);
    // The placing view for a component of the kind.
    void start_placing(mm_platform& platform, uint32_t kind);
    // With a selection, the property drawer slides out, or in again from beyond the edge.
    void toggle_properties();
    // The vehicle list's chosen file: the replaced component's vehicle, or the vehicle about
    // to be placed, loaded into the preview.
    void choose_vehicle_file(mm_platform& platform);

    // One catalogue row from the tile name (empty: open ocean; "arctic_ocean": the Arctic
    // sea, which has no map), offered by both tile choosers. Null, adding nothing, once the
    // catalogue is full.
    const mission_location_entry* add_location_entry(mm_platform& platform, const mm_string& display_name,
                                                     const mm_string& tile_name, const mm_string& description);
    // Every row in catalogue order; the arid grid lists only the cells whose tile file is in
    // the read-only data.
    void fill_location_catalogue(mm_platform& platform);

    // The overview page from the playlist: both sections emptied, the addon's name shown,
    // then one card per location in list order.
    void rebuild_playlist_view(mm_platform& platform);

    // Views and going back; the addon's locations and components.
    // Enters the view (e_mission_editor_view): its screen, message or popup, or for
    // delete_selected_component the deletion. The current view again changes nothing. Leaving
    // the script editor keeps its text in the addon; leaving the views of the open location
    // drops the selection.
    void set_view(mm_platform& platform, uint32_t view, bool instant);
    // The view the current one returns to, entered with its fades.
    void go_back(mm_platform& platform);
    // The error popups' text: the heading's text, the first six errors as "- " lines, then
    // how many more there are.
    mm_string error_text(uint32_t heading_text) const;
    // The open location's component with the id becomes the selection (0: none); the gizmos,
    // the selected-object bar and the property panel follow it.
    void select_component(uint32_t component_id);
    // Takes every component with the id out of the addon: its preview, its graph links in the
    // open location and the vehicle parent references to it go with it.
    void delete_component(mm_platform& platform, uint32_t component_id);
    // The script editor's text back into the addon when it shows the addon's script, then
    // the editor unbound.
    void leave_script_editor();
    // The addon's location with the id; null for none.
    c_playlist_location* find_location(uint32_t location_id) const;
    // A new location on the catalogue's first tile, with its card in the overview's section
    // for environment mods or for locations. Its id; 0, with a log line, when the addon
    // already holds c_playlist::max_locations.
    uint32_t add_location(mm_platform& platform, bool is_env_mod);
    // The location's components deleted from the last to the first, then the location and
    // its card; closed when it was open.
    void remove_location(mm_platform& platform, uint32_t location_id, bool is_env_mod);
    // The location stands on the entry's tile, named after it in capitals; when it is open its
    // tile is shown from the starting camera. Nothing for a null entry.
    void set_location_tile(mm_platform& platform, uint32_t location_id, const mission_location_entry* entry,
                           bool is_env_mod);
    // Opens the location (0 closes): its tile and its vehicles in the preview, the camera reset.
    // Opening the open location changes nothing.
    void open_location(mm_platform& platform, uint32_t location_id);
    // The location's tile into the preview.
    void load_location_preview(mm_platform& platform, uint32_t location_id);
    // The starting orbit: 200 m out at yaw and pitch pi/4 round the origin.
    void reset_camera();
    // The card of a location in the overview, filled from the catalogue.
    void add_location_thumbnail(mm_platform& platform, const c_playlist_location& location);
    // A new component of the kind in the open location (null when none is open, and null
    // with a log line when the location or the addon holds as many as the reader keeps); a
    // vehicle gets the vehicle being placed as its working copy and preview.
    c_playlist_location_component* add_component(mm_platform& platform, uint32_t kind);
    // A new component of `placing_kind` standing on the placement point, unrotated.
    c_playlist_location_component* place_component(mm_platform& platform);
    // The vehicle component's working copy and preview from the file; a file that cannot be
    // read changes neither.
    void replace_component_vehicle(mm_platform& platform, uint32_t component_id, const mm_string& path,
                                   int32_t root_kind);
    // Links or unlinks the selected graph node and the picked one (the link is kept by the
    // node with the greater id).
    void toggle_graph_link(uint32_t picked_component_id);
    // The selection is carried by the vehicle component with the id.
    void set_selected_vehicle_parent(uint32_t vehicle_component_id);
    // The selection as clipboard text, one "c" element without indentation; false without one.
    bool selected_component_text(mm_string& out);
    // The selection onto the clipboard.
    void copy_selected_component();
    // The clipboard's component as a new one at the placement point.
    void paste_component(mm_platform& platform);
    // The component of a clipboard text as a new one at the placement point; nothing when the
    // text holds none or no location is open.
    void paste_component_text(mm_platform& platform, const mm_string& text);
};
