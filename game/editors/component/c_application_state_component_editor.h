#pragma once

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/ui/application/mm_application_state.h"
#include "engine/ui/dev_ui/mm_dev_ui.h"
#include "game/render/materials/c_material_editor.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"
#include "game/vehicle/definitions/meshes/shape_preview.h"
#include "game/world/objects/properties/c_properties_element_container.h"

#include <cstdint>

class c_application_data;
class mm_file_system;
class mm_dev_ui_item_button_press;
class mm_dev_ui_item_button_toggle;
class mm_dev_ui_item_editbox;

// The path below "rom/" of a file chosen anywhere in a definitions folder under "rom", and
// the definition's name (between "definitions/" and the extension); false for any other file.
bool component_editor_chosen_definition(const mm_string& chosen, mm_string& relative, mm_string& name);

// The colour of a logic node of the data type in the 3D view.
mm_color8 component_editor_logic_node_colour(int32_t type);

// The developer tool that edits one block definition in an orbit view: a tool column, a
// property column and a surface-mode column over the 3D view.
class c_application_state_component_editor : public mm_application_state<c_application_data>
{
public:
    static constexpr uint32_t mode_count = 12;
    static constexpr uint32_t display_count = 6;
    // The display buttons, in the order of `display_buttons`.
    enum display_button : uint32_t
    {
        display_physics,
        display_filled_voxels,
        display_voxels,
        display_logic,
        display_particles,
        display_mesh,
    };

    mm_camera_perspective camera;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float target_x = 0.0f;
    float target_y = 0.0f;
    float target_z = 0.0f;
    // Along the camera's forward axis; negative puts the camera behind the target.
    float distance = 0.0f;
    block_shape_meshes shape_meshes{};
    mm_dev_ui ui;
    component_definition definition;

    int32_t edit_mode = 0;
    uint8_t control_held = 0;
    uint8_t shift_held = 0;
    uint8_t alt_held = 0;
    // w, a, s, d, q, e held.
    uint8_t direction_keys[6] = {};
    uint32_t repeat_counter = 0;
    // 0 "surfaces", 1 "buoyancy_surfaces".
    int32_t surface_list = 0;
    // 0 outside, 1 inside.
    int32_t side_filter = 0;
    // Corner A moves; the box from A to B is the selection.
    int32_t cursor_a[3] = {};
    int32_t cursor_b[3] = {};
    int32_t current_face = 2;
    // 0 definition, 1 voxel, 2 surface, 3 logic node, 4 coupling surface.
    int32_t panel_kind = 0;
    int32_t selected_voxel = 0;
    int32_t selected_surface = 0;
    int32_t selected_logic_node = 0;
    int32_t selected_coupling = 0;
    // Raised by the property setters, served by the next fixed step.
    uint8_t rebuild_panel = 0;
    uint8_t show_voxels = 1;
    uint8_t show_filled_voxels = 0;
    uint8_t show_physics = 0;
    uint8_t show_mesh = 1;
    uint8_t show_particles = 0;
    uint8_t show_logic = 1;
    // Owned by the overlay.
    mm_dev_ui_item_editbox* file_box = nullptr;
    mm_dev_ui_item_button_press* load_button = nullptr;
    mm_dev_ui_item_button_press* save_button = nullptr;
    mm_dev_ui_item_button_press* reset_button = nullptr;
    mm_dev_ui_item_button_toggle* mode_toggles[mode_count] = {};
    mm_dev_ui_item_button_press* display_buttons[display_count] = {};
    mm_dev_ui_item_button_toggle* surface_list_toggle = nullptr;
    mm_dev_ui_item_button_toggle* side_filter_toggle = nullptr;

    c_properties_element_container properties;
    c_material_editor material;
    c_audio_sound_bank sounds;
    shape_preview shape_geometry;
    c_resource_manager_deferred deferred;
    uint8_t left_button = 0;
    // The cursor as the last move reported it, for the frame's hover.
    float mouse_x = 0.0f;
    float mouse_y = 0.0f;
    // The file system the answers of the chooser and the question read with; set by load.
    mm_file_system* files = nullptr;

    c_application_state_component_editor();
    ~c_application_state_component_editor() override;

    void activate(mm_platform& platform, c_application_data& data) override;
    void load(mm_platform& platform, c_application_data& data) override;
    void unload(mm_platform& platform, c_application_data& data) override;
    void after_unload() override;
    void update_fixed(mm_platform& platform, c_application_data& data) override;
    // The 3D view of the definition, then the overlay.
    void render(mm_platform& platform, c_application_data& data) override;
    void on_char(mm_platform& platform, c_application_data& data, uint32_t code_point) override;
    void on_key(mm_platform& platform, c_application_data& data, e_key_code key, uint32_t pressed) override;
    void on_mouse_move(mm_platform& platform, c_application_data& data, const mm_platform_cursor& mouse, float dx,
                       float dy, int32_t wheel) override;
    void on_mouse_button(mm_platform& platform, c_application_data& data, const mm_platform_cursor& mouse,
                         uint32_t button, uint32_t pressed) override;

    // What the cursor points at: the nearest voxel along the view ray, the face hit (0 +x,
    // 1 -x, 2 +y, 3 -y, 4 +z, 5 -z) and the voxel record moved into the empty cell in front.
    struct pick
    {
        bool hit = false;
        component_voxel_definition voxel;
        component_voxel_definition neighbour;
        int32_t face = 0;
    };
    // x, y in [-1, 1] as the platform reports the cursor.
    pick pick_voxel(mm_platform& platform, float x, float y);
    // A surface of the current list at the voxel and face that the side filter admits.
    bool find_surface(const mm_vec3_s32& position, int32_t face);
    bool find_logic_node(const mm_vec3_s32& position) const;
    // Null when the selected index is not in the current list.
    component_surface_definition* get_selected_surface();

    // The fixed step without its GPU work: the queued commands, a requested panel rebuild,
    // the rows re-read, the orbit camera and the cursor's repeat.
    void update_editing(mm_platform& platform);
    // One overlay command code.
    void handle_ui_command(mm_platform& platform, uint32_t code);
    // Writes the definition to "rom/data/definitions/" + the box's text + ".xml", whose
    // name becomes its file name; an empty box writes nothing.
    void save_definition(mm_platform& platform);
    // The mode toggles show edit_mode: only its own toggle is on.
    void sync_mode_toggles();
    // Moves corner A by the held direction keys, B with it unless shift is held; false when
    // no key is held.
    bool move_cursor();
    // Empties the property panel and records what it describes.
    void fill_property_panel(int32_t kind, int32_t index);

private:
    void build_interface();
    // The file of the box's name below the "rom/" root; false for an empty box and, with a
    // log line, for a name that would lead out of the folder.
    bool definition_path(mm_string& out) const;
    // An empty definition with its origin voxel; the box keeps its text.
    void reset_definition(mm_platform& platform);
    // Reads the file below "rom/" into the definition and shows its page.
    void load_definition(mm_file_system& files, const mm_string& path);
    // Offers the XML files below "rom"; a file in a definitions folder is loaded and its
    // name put in the box.
    void choose_file(mm_platform& platform);
    static void file_chosen(void* user, const mm_string* path);
    // Load asks first; a Yes loads the box's definition.
    void ask_load();
    static void load_answered(void* user, bool yes);
    // Every row's value into the definition, its resources again, every surface rebuilt.
    void apply_properties(mm_platform& platform);
    mm_string display_label(uint32_t button) const;
    void set_display_label(uint32_t button);

    mm_queue_owned<component_surface_definition>& current_surfaces();
    bool admitted(const component_surface_definition& surface) const;
    // The space key: the current mode's operation on every cell of the cursor box.
    void apply_box();
    void add_surface(const mm_vec3_s32& position, int32_t face);
    void remove_surfaces(const mm_vec3_s32& position, int32_t face);
    void select_surfaces(const mm_vec3_s32& position, int32_t face);
    void click(const pick& at);
    // The steps of the selected-surface keys; false for any other key.
    bool edit_selected_surface(e_key_code key);
    // Rows of a voxel, node or coupling page point into their list, which the tools just
    // changed: the page is built again, or the definition page when its entry is gone.
    void list_changed(int32_t kind);
    // Escape: asks whether to save when the box names a file, then goes to the menu.
    void leave(mm_platform& platform, c_application_data& data);
    static void leave_answered(void* user, bool yes);
    void draw_selected_surface(mm_platform& platform);
    void draw_meshes();
    void draw_voxel_solids(mm_platform& platform);
    void draw_type_shapes(mm_platform& platform);
    void draw_logic_nodes(mm_platform& platform);
    void draw_couplings(mm_platform& platform);
    mm_platform* leaving_platform = nullptr;
    c_application_data* leaving_data = nullptr;
};
