/*
 * Sets up and runs the block definition editor: it builds the overlay, turns overlay command codes
 * into changes of one definition, and loads, saves and resets that definition. Overlay items queue
 * codes in ui.events; update_fixed drains them through handle_ui_command, refreshes the property
 * rows and then runs the GPU work left in the deferred queue. The file chooser and the question
 * box answer through static callbacks that get the editor back as a user pointer. load must come
 * first because it creates the widgets the handlers use, and after_unload must follow unload to
 * execute the destruction queued there.
 */
#include "game/editors/component/c_application_state_component_editor.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_file_chooser.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_question_box.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/editors/shared/editor_state_activate.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/world/objects/properties/properties_value_text.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace
{
constexpr uint32_t black = 0xff000000u;

// Entry i belongs to edit mode i + 1, because mode 0 means that no tool is chosen. The order must
// match the mode numbers tested by click, apply_box and on_mouse_move.
const char* const mode_labels[c_application_state_component_editor::mode_count] = {
    "Add Voxel",      "Remove Voxel",      "Select Voxel",      "Add Surface",
    "Remove Surface", "Select Surface",    "Add Logic Node",    "Remove Logic Node",
    "Select Logic Node", "Add Coupling Surface", "Remove Coupling Surface", "Select Coupling Surface",
};

// Label stems of the display buttons, by display_button.
const char* const display_stems[c_application_state_component_editor::display_count] = {
    "Physics", "Fill Voxels", "Voxels", "Logic", "Particles", "Mesh",
};

void log_refused_name(const mm_string& name)
{
    log_output_write(log_level_file, mm_string("Component editor: \"")
                                         .concat(name)
                                         .concat_c_string("\" does not name a file below data/definitions")
                                         .c_str());
}

// Shows text that code, not typing, put in the box. The old text is released through the style
// before init runs again; a box that has no style yet is left alone.
void relabel_box(mm_dev_ui_item_editbox& box)
{
    if (box.style == nullptr)
        return;
    box.style->release_text(box.mesh);
    box.init();
}
} // namespace

// For "data/definitions/foo.xml" below the root, the folder is found at 5, the name starts at 17
// and the last dot is at 20, so the name is "foo" and relative keeps the whole path. Both outputs
// are written only after the checks have passed, so a false result leaves them untouched.
bool component_editor_chosen_definition(const mm_string& chosen, mm_string& relative, mm_string& name)
{
    mm_string below;
    if (!properties_path_below_rom(chosen, below))
        return false;
    const std::string_view path(below.c_str(), below.length);
    const std::string_view folder = "definitions/";
    const std::size_t at = path.find(folder);
    if (at == std::string_view::npos)
        return false;
    const std::size_t start = at + folder.size();
    // A dot counts as the extension only behind the folder. In "my.data/definitions/foo" the last
    // dot lies before the name, so the name runs to the end of the path.
    const std::size_t dot = path.rfind('.');
    const std::size_t end = dot == std::string_view::npos || dot < start ? path.size() : dot;
    relative = below;
    name = mm_string(std::string(path.substr(start, end - start)).c_str());
    return true;
}

c_application_state_component_editor::c_application_state_component_editor() = default;

// The members go in reverse order; the overlay's rows must go before the overlay.
c_application_state_component_editor::~c_application_state_component_editor()
{
    // The chooser and the question were given this object as their user pointer, and their
    // callbacks cast it back, so no pending answer may outlive the editor.
    if (mm_file_chooser* chooser = file_chooser_registered())
        chooser->cancel(this);
    if (mm_question_box* question = question_box_registered())
        question->cancel(this);
    properties.clear();
}

void c_application_state_component_editor::activate(mm_platform& platform, c_application_data&)
{
    editor_state_activate(platform);
}

// Puts the tool into its starting state. The mode, selection and display flags are set here as
// well as in the class because unload leaves them as they were.
void c_application_state_component_editor::load(mm_platform& platform, c_application_data&)
{
    camera.field_of_view = 0.54f;
    target_x = target_y = target_z = 0.0f;
    distance = -10.0f;
    yaw = 0.0f;
    pitch = 0.3f;
    // Agrees with a distance of -10 from a target at the origin; update_editing computes the full
    // position from yaw and pitch on the next step.
    camera.transform.m[14] = -10.0;

    definition.reset();
    definition.load_resources(platform.file_system, deferred, sounds);
    // The definition is its own first variant. This pointer is set again after each load_resources
    // or load_file call in the editor, so a new path that reloads the definition should do the
    // same.
    definition.variants[0] = &definition;
    definition.add_voxel();

    edit_mode = 0;
    panel_kind = 0;
    surface_list = 0;
    side_filter = 0;
    selected_voxel = selected_surface = selected_logic_node = 0;
    control_held = shift_held = alt_held = 0;
    rebuild_panel = 0;
    show_voxels = 1;
    show_filled_voxels = 0;
    show_physics = 0;
    show_mesh = 1;
    show_particles = 0;
    show_logic = 1;

    material.init(resource_manager);
    block_shape_meshes_create(shape_meshes, deferred);
    shape_geometry.construct();
    ui.init(platform, resource_manager);

    // The order matters: the widgets must exist before they are laid out, and the property page is
    // filled only once its panel has been created.
    build_interface();
    ui.layout_and_init();
    fill_property_panel(0, 0);
    files = &platform.file_system;
    dev_ui_dialogs_attach(&ui, files);
}

// Creates the three columns and keeps pointers to the items that are relabelled or switched later.
// The numbers given to the buttons are the codes that handle_ui_command tests, so the two must
// change together.
void c_application_state_component_editor::build_interface()
{
    // Anchor 0: top-left.
    auto* tools = ui.add_child(new mm_dev_ui_layout_column(0, 10, -10, 200, 10, 10, black));
    auto* file_row = tools->add_child(new mm_dev_ui_layout_row(10));
    file_box = file_row->add_column()->add_child(new mm_dev_ui_item_editbox("", 0));
    file_row->add_column()->add_child(new mm_dev_ui_item_button_press("...", 0, 18));
    load_button = tools->add_child(new mm_dev_ui_item_button_press("Load Component", 0, 1));
    save_button = tools->add_child(new mm_dev_ui_item_button_press("Save Component", 0, 2));
    reset_button = tools->add_child(new mm_dev_ui_item_button_press("Reset Component", 0, 3));
    // Toggle i sends 5 + i, which becomes edit mode i + 1: "Add Surface" has i = 3, sends 8 and
    // selects mode 4. The other code, 4, clears the mode.
    for (uint32_t i = 0; i < mode_count; ++i)
        mode_toggles[i] = tools->add_child(new mm_dev_ui_item_button_toggle(mode_labels[i], 5 + i, 4));
    tools->add_child(new mm_dev_ui_item_text("Rendering"));
    // Top to bottom, with their codes.
    const uint32_t shown[display_count][2] = {{display_physics, 19},   {display_mesh, 23},
                                              {display_particles, 21}, {display_voxels, 22},
                                              {display_filled_voxels, 26}, {display_logic, 20}};
    // The screen order differs from the enum order, so each pointer is stored under its
    // display_button value, where set_display_label looks for it.
    for (const auto& [button, code] : shown)
        display_buttons[button] =
            tools->add_child(new mm_dev_ui_item_button_press(display_label(button).c_str(), 0, code));

    properties.create_panel(ui, c_properties_element_container::definition_editor_event_id);

    // Anchor 1: top-centre.
    auto* surface_modes = ui.add_child(new mm_dev_ui_layout_column(1, 0, -10, 200, 10, 10, black));
    surface_modes->add_child(new mm_dev_ui_layout_row(10))->add_column()->add_child(
        new mm_dev_ui_item_text("Surface mode"));
    auto* toggles = surface_modes->add_child(new mm_dev_ui_layout_row(10));
    // Both codes are 24 because the handler flips surface_list itself and does not need to know
    // which way the toggle went. The side filter does the same with 25.
    surface_list_toggle = toggles->add_column()->add_child(new mm_dev_ui_item_button_toggle("default", 24, 24));
    // The first label is as the tool has always shown it; the first press relabels it.
    side_filter_toggle = toggles->add_column()->add_child(new mm_dev_ui_item_button_toggle("outisde", 25, 25));
}

mm_string c_application_state_component_editor::display_label(uint32_t button) const
{
    // Must stay in display_button order, like the stems: with show_logic at 1, button 3 reads
    // "Logic - on".
    const uint8_t flags[display_count] = {show_physics, show_filled_voxels, show_voxels,
                                          show_logic,   show_particles,     show_mesh};
    mm_string label(display_stems[button]);
    label.append(mm_string(flags[button] != 0 ? " - on" : " - off"));
    return label;
}

void c_application_state_component_editor::set_display_label(uint32_t button)
{
    display_buttons[button]->set_label(display_label(button));
}

// Takes down what load built. Property rows go before the overlay that holds their panel, and each
// raw pointer into the overlay is cleared once its target has been deleted.
void c_application_state_component_editor::unload(mm_platform&, c_application_data&)
{
    dev_ui_dialogs_detach();
    properties.clear();
    // The overlay's text meshes go now: when the application stops, the state's resources are
    // all released before the state itself is deleted.
    ui.children.clear();
    // The style remembers the hovered and focused items by pointer, and on_char and on_key follow
    // the focused one, so neither may keep pointing at a deleted child.
    ui.own_style.hovered = ui.own_style.active = nullptr;
    file_box = nullptr;
    load_button = save_button = reset_button = nullptr;
    surface_list_toggle = side_filter_toggle = nullptr;
    std::fill(std::begin(mode_toggles), std::end(mode_toggles), nullptr);
    std::fill(std::begin(display_buttons), std::end(display_buttons), nullptr);
    // The GPU work runs in after_unload, on the main thread.
    for (c_resource_handle& handle : shape_meshes)
        deferred.destroy_object(handle);
    definition.release_meshes();
}

// Runs the destroy requests that unload queued; without this call the shape meshes would keep
// their GPU objects.
void c_application_state_component_editor::after_unload()
{
    deferred.execute_all(resource_manager);
}

void c_application_state_component_editor::update_fixed(mm_platform& platform, c_application_data&)
{
    profiler_section_begin(platform.profiler, 0);
    // Editing comes first because its commands can queue GPU work; the queue is then executed and
    // pending resources are created within the same step.
    update_editing(platform);
    deferred.execute_all(resource_manager);
    resource_manager.create_pending(platform.file_system);
    profiler_section_end(platform.profiler);
}

void c_application_state_component_editor::update_editing(mm_platform& platform)
{
    dev_ui_dialogs_update();
    // Input handlers only queue codes; the work is done here, in the order the codes arrived. The
    // list is cleared afterwards so that no command runs twice.
    for (uint32_t code : ui.events)
        handle_ui_command(platform, code);
    ui.events.clear();

    // A property setter raises this flag instead of replacing the rows while one of them may be in
    // use. The rebuild always returns to the definition page, whichever page was open.
    if (rebuild_panel != 0)
    {
        fill_property_panel(0, 0);
        rebuild_panel = 0;
    }
    properties.read_values();

    // Places the camera on a sphere around the target. Elements 8 to 10 of the rotation are its
    // forward axis, and the position is the target plus distance times that axis. With the
    // starting values, yaw 0, pitch 0.3 and distance -10, z becomes -10 * cos(0.3), about -9.55.
    mm_mat4_f64 ry;
    mm_mat4_f64 rx;
    math_mat4_f64_set_rotation_y(ry, yaw);
    math_mat4_f64_set_rotation_x(rx, pitch);
    const mm_mat4_f64 rotation = math_mat4_f64_mul(ry, rx);
    camera.transform = rotation;
    camera.transform.m[12] = target_x + double(distance) * rotation.m[8];
    camera.transform.m[13] = target_y + double(distance) * rotation.m[9];
    camera.transform.m[14] = target_z + double(distance) * rotation.m[10];

    // on_key moves the cursor at once and sets the counter to 0. A held key then waits: the first
    // repeat comes at step 25, the next at 30, and so on every fifth step.
    ++repeat_counter;
    if (repeat_counter > 20 && repeat_counter % 5 == 0)
        move_cursor();
}

void c_application_state_component_editor::sync_mode_toggles()
{
    // Toggle i stands for mode i + 1, so mode 4 lights index 3 and mode 0 lights none.
    for (uint32_t i = 0; i < mode_count; ++i)
        mode_toggles[i]->set_state(int32_t(i) + 1 == edit_mode);
}

// Turns the box text "foo" into "data/definitions/foo.xml". The name is typed by the user and ends
// up in a file path, so it has to pass path_is_confined first; out is written only on success.
bool c_application_state_component_editor::definition_path(mm_string& out) const
{
    const mm_string& name = file_box->text;
    if (name.length == 0)
        return false;
    if (!path_is_confined(name))
    {
        log_refused_name(name);
        return false;
    }
    out = mm_string("data/definitions/").concat(name).concat_c_string(".xml");
    return true;
}

void c_application_state_component_editor::save_definition(mm_platform& platform)
{
    mm_string path;
    if (!definition_path(path))
        return;
    // The definition takes the new name only after the path has been accepted, so a refused name
    // leaves it unchanged.
    definition.file_name = file_box->text;
    mm_xml_archive archive(true);
    archive.serialise_child_with(&archive, "definition", false,
                                 [this](mm_xml_archive& a, mm_xml_node* node) { definition.serialise_xml(a, node); });
    const mm_file_path file(mm_file_root_rom, path);
    // The name may contain folders of its own, so the parent directories are created before the
    // archive is saved.
    platform.file_system.create_parent_directories(file);
    if (!archive.save(platform.file_system, file, true))
        log_output_write(log_level_file,
                         mm_string("Component editor: ").concat(path).concat_c_string(" was not written").c_str());
}

void c_application_state_component_editor::reset_definition(mm_platform& platform)
{
    definition.reset();
    definition.load_resources(platform.file_system, deferred, sounds);
    definition.variants[0] = &definition;
    definition.add_voxel();
    // Replaces the open page, whose rows may point at entries that reset has just dropped.
    fill_property_panel(0, 0);
}

// Runs in three steps that depend on each other: the rows write their values into the definition,
// the resources are loaded for those values, and then the data derived from them is rebuilt.
void c_application_state_component_editor::apply_properties(mm_platform& platform)
{
    properties.handle_event();
    definition.load_resources(platform.file_system, deferred, sounds);
    definition.variants[0] = &definition;
    for (uint32_t list = 0; list < 2; ++list)
    {
        auto& surfaces = list == 0 ? definition.surfaces : definition.buoyancy_surfaces;
        for (component_surface_definition* surface : surfaces)
        {
            // The matrix is derived from the face and the quarter turn, so editing either number
            // leaves it stale. It is recomputed before build_geometry, in the same order as in
            // add_surface.
            surface->rotation_matrix =
                block_rotation_matrix_from_face_and_turn(uint32_t(surface->orientation), uint32_t(surface->rotation));
            surface->build_geometry(list == 1);
        }
    }
}

void c_application_state_component_editor::load_definition(mm_file_system& files, const mm_string& path)
{
    definition.load_file(files, path, deferred, 0, sounds);
    definition.variants[0] = &definition;
    fill_property_panel(0, 0);
}

void c_application_state_component_editor::choose_file(mm_platform& platform)
{
    mm_file_chooser* chooser = file_chooser_registered();
    if (chooser == nullptr)
        return;
    // The callback receives only the user pointer and a path, so the file system it will read with
    // is kept here.
    files = &platform.file_system;
    chooser->open(mm_string("rom"), mm_string("*.xml"), &c_application_state_component_editor::file_chosen, this);
}

// A null path, or a file outside a definitions folder, leaves the box and the definition as they
// are.
void c_application_state_component_editor::file_chosen(void* user, const mm_string* path)
{
    auto* editor = static_cast<c_application_state_component_editor*>(user);
    mm_string relative;
    mm_string name;
    if (path == nullptr || editor->files == nullptr ||
        !component_editor_chosen_definition(*path, relative, name))
        return;
    editor->file_box->text = name;
    relabel_box(*editor->file_box);
    // Loads by the chosen path and not by the box: choosing "mods/definitions/foo.xml" shows "foo"
    // but reads the file from its own folder.
    editor->load_definition(*editor->files, relative);
}

void c_application_state_component_editor::ask_load()
{
    mm_question_box* question = question_box_registered();
    if (question == nullptr)
        return;
    question->ask(mm_string("Load"), mm_string("Are you sure you want to load? Unsaved changes will be lost."), false,
                  &c_application_state_component_editor::load_answered, this);
}

void c_application_state_component_editor::load_answered(void* user, bool yes)
{
    auto* editor = static_cast<c_application_state_component_editor*>(user);
    mm_string path;
    // The path is built when the answer arrives, so the box text at that moment decides which file
    // is read. A No, an empty box or a refused name keeps the current definition.
    if (yes && editor->files != nullptr && editor->definition_path(path))
        editor->load_definition(*editor->files, path);
}

void c_application_state_component_editor::handle_ui_command(mm_platform& platform, uint32_t code)
{
    if (code == 1)
        ask_load();
    else if (code == 18)
        choose_file(platform);
    else if (code == 2)
        save_definition(platform);
    else if (code == 3)
        reset_definition(platform);
    else if (code == 17)
        apply_properties(platform);
    else if (code == 4)
    {
        edit_mode = 0;
        fill_property_panel(0, 0);
    }
    else if (code >= 5 && code <= 16)
        edit_mode = int32_t(code) - 4;
    else if ((code >= 19 && code <= 23) || code == 26)
    {
        uint8_t* flag = nullptr;
        uint32_t button = 0;
        switch (code)
        {
        case 19: flag = &show_physics; button = display_physics; break;
        case 20: flag = &show_logic; button = display_logic; break;
        case 21: flag = &show_particles; button = display_particles; break;
        case 22: flag = &show_voxels; button = display_voxels; break;
        case 23: flag = &show_mesh; button = display_mesh; break;
        default: flag = &show_filled_voxels; button = display_filled_voxels; break;
        }
        *flag = *flag != 0 ? 0 : 1;
        set_display_label(button);
    }
    else if (code == 24)
    {
        surface_list = surface_list == 0 ? 1 : 0;
        // The index counts within the current list, so it goes back to 0 when the list is
        // switched.
        selected_surface = 0;
        surface_list_toggle->set_label(mm_string(surface_list == 0 ? "default" : "buoyancy"));
    }
    else if (code == 25)
    {
        side_filter = side_filter == 0 ? 1 : 0;
        selected_surface = 0;
        side_filter_toggle->set_label(mm_string(side_filter == 0 ? "outside" : "inside"));
    }
    // Runs after every command because a pressed toggle does not switch off the others: going from
    // mode 1 to mode 4 has to clear the first toggle.
    sync_mode_toggles();
}

// With both corners at the origin, w takes A and B to (0, 0, 1). With shift held only A moves, and
// the box then covers two cells. Opposite keys cancel out but still count as a move.
bool c_application_state_component_editor::move_cursor()
{
    // By direction_keys: w z + 1, a x - 1, s z - 1, d x + 1, q y + 1, e y - 1.
    static constexpr int32_t steps[6][3] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    bool moved = false;
    for (uint32_t k = 0; k < 6; ++k)
    {
        if (direction_keys[k] == 0)
            continue;
        moved = true;
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            cursor_a[axis] += steps[k][axis];
            if (shift_held == 0)
                cursor_b[axis] = cursor_a[axis];
        }
    }
    // While a voxel page is open it follows corner A to the first voxel in that cell; over an
    // empty cell the old page stays.
    if (moved && panel_kind == 1)
    {
        for (uint32_t i = 0; i < definition.voxels.size(); ++i)
        {
            const mm_vec3_s32& p = definition.voxels.at(i)->position;
            if (p.x == cursor_a[0] && p.y == cursor_a[1] && p.z == cursor_a[2])
            {
                fill_property_panel(1, int32_t(i));
                break;
            }
        }
    }
    return moved;
}
