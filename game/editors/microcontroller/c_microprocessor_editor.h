#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/mm_camera.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_platform_input.h"
#include "game/editors/microcontroller/c_microprocessor_editor_action.h"
#include "game/editors/microcontroller/microprocessor_editor_picks.h"
#include "game/editors/vehicle/vehicle_editor_workshop_upload.h"
#include "game/logic/microprocessor_definition.h"
#include "game/render/materials/c_material_microprocessor_editor.h"

#include <cstdint>
#include <string>

class c_application_data;
class c_audio_manager;
class c_persistent_data;
class c_microprocessor_logic_node;
class microprocessor_library;
struct component_chooser_entry;
class c_editor_preferences;
class c_game_state_vehicle_editor;
class c_resource_manager_deferred;
class c_scene_vehicle_component_microprocessor;
class c_ui_element_capsule_tooltip;
class c_ui_vehicle_editor_microprocessor_design_view;
class c_ui_element_file_thumbnail;
class c_ui_help_popup;
class c_ui_microprocessor_editor_interface;
class c_ui_vehicle_editor_logic_tooltip_content;
class mm_document;
class mm_file_system;
class mm_image;
class mm_platform;
class mm_resource_manager;
class mm_ui;
struct microprocessor_node_description;
struct vehicle_serialise_context;
struct workshop_published_record;

// The microcontroller sub-editor of the vehicle editor (its mode 9). It lives as long as the
// vehicle editor, so the design, clipboard, history, camera and hotbar stay between visits.
// Views 1 (design), 19 (logic) and 20 (script editor) are its main states; the others are the
// dialogs of the file and upload flows.
class c_microprocessor_editor
{
public:
    static constexpr float grid_cells = 256.0f;
    static constexpr uint32_t node_panel_count = 320;
    static constexpr int32_t view_none = 0;
    static constexpr int32_t view_design = 1;
    static constexpr int32_t view_logic = 19;
    static constexpr int32_t view_script = 20;
    static constexpr uint32_t texture_count = 6;
    static constexpr uint32_t icon_target_count = 3;

    mm_queue<c_microprocessor_component_base*> clipboard_nodes;
    mm_queue<clipboard_link> clipboard_links;
    // Min x, min y, max x, max y of the copied nodes' positions.
    float clipboard_bounds[4] = {};
    // The staging folder, preview and pending answers of an upload are part of it.
    workshop_upload_parameters workshop_upload;
    // The vehicle editor's UI; not owned.
    mm_ui* ui = nullptr;
    // Owned by the UI tree, as are the tooltip, its content and the popups.
    c_ui_microprocessor_editor_interface* interface = nullptr;
    c_ui_properties_builder properties;
    c_ui_element_capsule_tooltip* port_tooltip = nullptr;
    c_ui_vehicle_editor_logic_tooltip_content* port_tooltip_content = nullptr;
    c_ui_help_popup* multi_link_popup = nullptr;
    c_ui_help_popup* multi_place_popup = nullptr;
    int32_t view = view_design;
    int32_t previous_view = view_design;
    // 1 or 19: the main view shown last, shown again when the mode is entered.
    int32_t main_view = view_design;
    microprocessor_definition definition;
    const microprocessor_node_description* placing_type = nullptr;
    mm_vec2 grid_extent{grid_cells, grid_cells};
    mm_vec2 cursor_position{};
    mm_vec2 ghost_position{};
    mm_vec2 grab_offset{};
    uint8_t show_property_drawer = 1;
    uint8_t skip_next_release = 0;
    uint8_t library_icons_done = 0;
    uint8_t node_icons_done = 0;
    float label_fade = 0.0f;
    mm_queue<c_microprocessor_editor_action*> history;
    // The number of actions that are done.
    uint32_t history_cursor = 0;
    mm_queue<selection_entry> selection;
    mm_vec2 press_position{};
    uint8_t box_selecting = 0;
    float mouse_travel = 0.0f;
    mm_vec2 pointer_position{};
    uint8_t left_held = 0;
    uint8_t ctrl_held = 0;
    uint8_t alt_held = 0;
    uint8_t shift_held = 0;
    port_pick hovered_port;
    port_pick link_drag;
    node_pick hovered_node;
    node_pick dragged_node;
    node_pick focused_node;
    // The drawing resources; empty handles until the logic view's drawing makes them.
    c_resource_handle node_panels[node_panel_count];
    c_resource_handle grid_quad;
    c_resource_handle port_quad;
    c_resource_handle plain_quad;
    c_resource_handle node_icon_quads[60];
    c_resource_handle icon_atlas_texture;
    // Node panel, grid, input port, output port, link and link arrow.
    c_resource_handle textures[texture_count];
    // "target_definition_icon", "target_icon_ms" and "target_icon".
    c_resource_handle icon_targets[icon_target_count];
    c_resource_handle thumbnail_background;
    c_resource_handle screen_quad;
    c_material_microprocessor_editor material;
    mm_material_basic_texture background_material;
    // The vehicle editor that created the sub-editor: its editor material draws the designs'
    // previews. Not owned.
    c_game_state_vehicle_editor* vehicle_editor = nullptr;
    mm_camera_orthographic camera;
    mm_vec2 camera_position{};
    mm_vec2 camera_target{};
    // 1 shows 6 units across the window's short side.
    float zoom = 1.0f;
    float zoom_target = 1.0f;
    // The vehicle's block whose design is open; null when the design is tied to none.
    c_scene_vehicle_component_microprocessor* edited_block = nullptr;
    // The file of the picture chosen for a Workshop upload (user folder); empty for none.
    // The path is kept rather than the picker's tile, which a refresh of the picker frees.
    mm_string custom_thumbnail;
    // Not owned.
    c_application_data* application_data = nullptr;
    c_resource_manager_deferred* deferred_resources = nullptr;
    mm_resource_manager* resources = nullptr;
    mm_document* snapshot_document = nullptr;
    const vehicle_serialise_context* serialise_context = nullptr;
    c_audio_manager* audio = nullptr;
    float sound_gain = 1.0f;
    mm_string pending_save_name;
    // The stored hotbar texts, which dragging a node type out of the hotbar empties; not owned.
    c_editor_preferences* hotbar_preferences = nullptr;
    // A chooser or hotbar entry pressed and not yet dragged away or released.
    const component_chooser_entry* pressed_entry = nullptr;
    int32_t pressed_hotbar_slot = -1;
    // The logic list entry of the design view clicked last, with what its type and
    // direction lists show; the list sets it, commands 108 to 110 read it.
    struct logic_entry_choice
    {
        uint32_t io_node_id = 0;
        int32_t data_type = 0;
        int32_t mode = 1;
        uint8_t set = 0;
    } logic_entry;

    c_microprocessor_editor() = default;
    ~c_microprocessor_editor();
    c_microprocessor_editor(const c_microprocessor_editor&) = delete;
    c_microprocessor_editor& operator=(const c_microprocessor_editor&) = delete;

    // Keeps the vehicle editor's services; builds nothing yet.
    void construct(c_resource_manager_deferred& deferred, mm_resource_manager& gpu, c_application_data& data,
                   mm_document* snapshot, const vehicle_serialise_context* context, mm_ui& editor_ui);
    // Once the vehicle editor has built its UI: the interface and its popups, the port tooltip,
    // the property drawer, the hotbar from the preferences, the camera, a new design; view 0.
    void create(mm_platform& platform, c_game_state_vehicle_editor& editor, c_editor_preferences& preferences, c_audio_manager* audio_in);
    // Every texture, target and buffer of the sub-editor given back (the UI tree goes with
    // the vehicle editor's UI).
    void release_resources();
    // Leaving the mode: picks, drag, selection and chooser given up; view 0.
    void leave();
    // A new, empty design. The copied nodes and their inner links stay on the clipboard.
    void clear_design();
    void destroy_clipboard();
    void destroy_history();

    // The only way the view changes: the exit actions of the old view, then the new view's
    // page and entry action. The same view again does nothing.
    void set_view(int32_t new_view);
    // The back, cancel and OK buttons' rule.
    void go_back();
    // The "Edit Script" command of a focused Lua script node: its script in the script
    // editor. Other nodes do nothing.
    void edit_focused_script();
    // Whether the cursor (window units) belongs to the UI and must leave the logic grid alone.
    bool is_pointer_over_ui(const mm_platform& platform, float x, float y) const;
    // The node whose properties, label or script are edited (nothing: none), with its rows
    // in the property drawer; in the logic view the bottom bar follows it.
    void focus_node(const node_pick& pick);
    // The node chooser opened (its search box takes the keys) or closed, and the hotbar's
    // replacement mark given up.
    void set_chooser_open(bool open);
    // Shows or hides the property drawer of a focused node.
    void toggle_property_drawer();

    // The edit history. A push first drops the undone actions; undo and redo at either end
    // do nothing.
    void history_push(c_microprocessor_editor_action* action);
    void undo();
    void redo();
    // The action kinds' functions, named by the actions that hold them.
    static void undo_add_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);
    static void redo_add_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);
    static void undo_delete_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);
    static void redo_delete_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);
    static void undo_move_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);
    static void redo_move_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);
    static void undo_relink(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);
    static void redo_relink(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);

    // Node operations of the logic view. delete_node refuses a bridge (true) and otherwise
    // removes the node, appending the inputs it fed to `cut_links` as link records.
    bool delete_node(c_microprocessor_component_base& node, mm_queue<microprocessor_link_record>* cut_links);
    // One delete action for the selection's ordinary nodes; none when it held only bridges.
    void delete_selection(const mm_queue<selection_entry>& nodes);
    // The focused node deleted as one action (the Delete key and the delete command).
    void delete_focused_node();
    void select_nodes_by_id(const mm_queue<uint32_t>& ids);
    void deselect_node(const c_microprocessor_component_base* node);
    void set_placing_type(const microprocessor_node_description* type);
    void select_hotbar_slot(uint32_t index);
    // The clipboard: copies of the selection's ordinary nodes and the links among them,
    // centred on the origin; a cut deletes the originals as one action.
    void copy_selection(const mm_queue<selection_entry>& nodes, bool cut);
    // The clipboard's nodes added under fresh ids around the grid point nearest `position`,
    // as one action, and selected.
    void paste(const mm_vec2& position);
    // `to` takes the state and the id of `from` through the snapshot document.
    void copy_node_state(c_microprocessor_component_base& from, c_microprocessor_component_base& to);
    // The design's inputs and outputs (commands 107 to 110). Removing or rebuilding one
    // drops its bridge from every pick and the selection first; changing one forgets the
    // history, whose records name the old bridge.
    microprocessor_io_node* add_logic_node();
    void delete_logic_node(uint32_t io_node_id);
    void set_logic_node_type(uint32_t io_node_id, int32_t data_type);
    void set_logic_node_mode(uint32_t io_node_id, int32_t mode);

    // The design saved as "data/microprocessors/" + name + ".xml" after the file it replaces
    // went to the backups; then the persistent data, which holds the backup slot.
    void save_microcontroller_files(mm_platform& platform, c_persistent_data& settings, const mm_string& name);
    // The design replaced by the file's (source 4: the user folder, else that file root);
    // an unreadable file leaves a new design. The history goes either way.
    void load_design(mm_platform& platform, c_persistent_data& settings, const mm_string& path, uint32_t source);
    // Sound 1 at pitch 0.9 to 1.1.
    void play_click_sound();
    // The next free id of the root group, taken from the design's counter.
    uint32_t take_node_id();

    // The Workshop upload. Asking checks the design and the form, then shows the
    // confirmation or the messages; starting stages the design and its preview and asks for
    // a new item or submits the update; each frame then moves the upload views on once the
    // Workshop has answered.
    void ask_upload(mm_platform& platform);
    void start_upload(mm_platform& platform);
    void update_upload(mm_file_system& files);
    // The item chosen in the save view's Workshop tab while that tab is shown; null when none.
    const workshop_published_record* selected_workshop_item() const;

    // The frame: UI, property drawer, camera, picking, toolbar, popups and the upload's
    // answers, in that order.
    void update(mm_platform& platform);
    void update_camera(const mm_platform& platform);
    void update_hover(mm_platform& platform);
    void update_toolbar_buttons();

    // Input from the vehicle editor's slots in its microcontroller mode; the UI hears each
    // event first.
    void on_key(mm_platform& platform, e_key_code key, uint32_t action);
    void on_mouse_move(mm_platform& platform, const mm_platform_cursor& mouse, float dx, float dy, int32_t wheel);
    void on_mouse_button(mm_platform& platform, const mm_platform_cursor& mouse, uint32_t button, uint32_t action);

    // The panels, grid and port quads, the node types' icon quads from the logic atlas, the
    // textures, the icon targets and the materials, all queued on the deferred manager.
    void create_drawing_resources(mm_file_system& files);
    // The frame in mode 9: the clear, the logic view's graph in view 19, then the UI.
    void render(mm_platform& platform);
    void draw_port(mm_vec2 point, bool is_input, bool dimmed, float alpha, mm_color8 colour);
    // A line from `from` to `to` with arrows sliding along it toward `to`.
    void draw_link(mm_vec2 from, mm_vec2 to, mm_color8 colour);
    void draw_placement_ghost(float alpha, const microprocessor_node_description& type, mm_vec2 position);
    // The node types' and the library designs' 128 x 128 icons, each drawn once until its
    // source changes; both end on the window's framebuffer.
    void render_node_icons(mm_platform& platform);
    void render_library_icons(mm_platform& platform, microprocessor_library& library);
    // The design's 512 x 512 picture into "target_icon", then read back into `image` as RGBA
    // rows, bottom first. False when the target is not there yet.
    bool capture_image(mm_platform& platform, microprocessor_definition& design, mm_image& image,
                       mm_color8 background);
    void draw_image(mm_platform& platform, microprocessor_definition& design, mm_color8 background);

    // Whether the node is in the box being dragged or in the kept selection.
    bool is_selected(const c_microprocessor_component_base& node) const;
    struct port_state
    {
        bool drawn = true;
        bool dimmed = false;
        bool pulsing = false;
    };
    // While a link is dragged only ports of its data type show; those facing its way are
    // dimmed, the others pulse.
    port_state get_port_state(c_microprocessor_logic_node& port) const;

private:
    // Where snapshots are written when the vehicle editor lent no document.
    mm_document* own_snapshot_document = nullptr;
    mm_document& snapshots();
    // Every pick naming the node let go; a focus on it cleared with the drawer.
    void forget_node(const c_microprocessor_component_base* node);
    // The IO node's bridge out of every pick and the selection, before it is freed.
    void forget_bridge(const microprocessor_io_node& io_node);
    microprocessor_io_node* find_io_node(uint32_t id, uint32_t* index);
    // The IO node's type or mode set, its bridge rebuilt when it changed; the history goes.
    void set_logic_node_field(uint32_t io_node_id, int32_t component_logic_node_definition::*field, int32_t value);
    // After an IO node edit: links resolved again and the bridges' labels made.
    void refresh_design_view();
    // The design view while the interface is built; null before create.
    c_ui_vehicle_editor_microprocessor_design_view* shown_design_view() const;
    void clear_focus();
    // After an edit of the graph: links resolved again, labels made for new nodes.
    void refresh_design();
    // Removes the snapshots' nodes, keeping their current state in the records.
    void remove_recorded_nodes(c_microprocessor_editor_action& action);
    void recreate_recorded_nodes(c_microprocessor_editor_action& action);
    void apply_moves(c_microprocessor_editor_action& action, float sign);
    void unwire_records(const mm_queue_owned<microprocessor_link_record>& records);
    void wire_records(const mm_queue_owned<microprocessor_link_record>& records);
    // The press in the logic view (alt pans), and the release that ends the gesture.
    void left_press();
    void left_release();
    void drop_link();
    // The picks, drag and link of the logic view, back to empty.
    void clear_picks(bool keep_focus);
    void close_chooser();
    void clear_property_drawer();
    // The deferred requests and the manager's pending work run now, so that what is drawn
    // next exists.
    void flush_resources(mm_platform& platform);
    // A 128 x 128 icon's camera, target and material; then the panel of one cell.
    void begin_icon(mm_platform& platform);
    void end_icon(mm_platform& platform, mm_resource_target& destination);
};
