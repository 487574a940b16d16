/*
 * Sets up and tears down the tile editor and builds its overlay. load resets the camera and flags,
 * builds the panels and prepares the ocean, physics, renderer and definitions, with resource work
 * queued in deferred and run against resource_manager. The panel builders keep raw pointers to
 * widgets that the overlay owns; load uses them to set toggles, and unload clears them along with
 * the overlay. unload comes before after_unload, which empties the queue and switches off the
 * drain that would otherwise run leftovers at destruction. Buttons, toggles and some edit boxes
 * are told apart by numeric codes.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/platform/mm_file_chooser.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/editors/shared/editor_state_activate.h"
#include "game/services/c_application_data.h"
#include "game/services/c_game_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/environment/weather/color_srgb_to_linear.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace
{
constexpr uint32_t black = 0xff000000u;
constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_top_centre = 1;
constexpr uint32_t anchor_bottom_right = 8;
constexpr uint32_t color_map_side = 1024;
constexpr uint32_t format_rgba8 = 4;
constexpr uint32_t format_depth = 1;
constexpr float pi = 3.14159265358979f;

// A row's next cell holding one item, taking `share` parts of the row's width.
template <class T>
T* in_cell(mm_dev_ui_layout_row& row, T* item, uint32_t share = 1)
{
    // Returns the item with its own type, so callers can keep a pointer to it while the row's
    // column holds it.
    return row.add_column(share)->add_child(item);
}

mm_dev_ui_item_button_press* button(mm_dev_ui_composite& parent, const char* label, uint32_t code)
{
    return parent.add_child(new mm_dev_ui_item_button_press(label, 0, code));
}
} // namespace

c_application_state_tile_editor::drain_on_destruction::~drain_on_destruction()
{
    // Runs whatever is still queued against the manager. after_unload clears the manager to switch
    // this off.
    if (queue != nullptr && manager != nullptr)
        queue->execute_all(*manager);
}

c_application_state_tile_editor::c_application_state_tile_editor()
{
    drain.queue = &deferred;
    drain.manager = &resource_manager;
    camera.field_of_view = 1.0f;
    gizmo.mode = c_tile_editor_gizmo::mode_move;
    gizmo.world_space = true;
    gizmo.snap = false;
    gizmo.snap_to_grid = false;
    gizmo.snap_step = 1.0f;
    // 15 degrees in radians (pi / 12).
    gizmo.angle_step = 0.2617994f;
    gizmo.grid_yaw = 0.0f;
}

// The members go in reverse order after this; the overlay's rows must go before the overlay,
// and a dialog still open must not answer a destroyed editor.
c_application_state_tile_editor::~c_application_state_tile_editor()
{
    if (mm_file_chooser* chooser = file_chooser_registered())
        chooser->cancel(this);
    if (mm_question_box* question = question_box_registered())
        question->cancel(this);
    properties.clear();
}

void c_application_state_tile_editor::activate(mm_platform& platform, c_application_data&)
{
    editor_state_activate(platform);
}

void c_application_state_tile_editor::load(mm_platform& platform, c_application_data& data)
{
    // Needed again here: after_unload clears the manager, so a second load of the same object
    // would otherwise leave the drain switched off.
    drain.manager = &resource_manager;
    color_map_image.allocate(mm_image_format_rgba, color_map_side, color_map_side);
    // Made only when there is none yet, so a later load keeps an existing target.
    if (color_map_target == nullptr)
        color_map_target =
            resource_manager.create_target(color_map_side, color_map_side, format_rgba8, format_depth,
                                           "mm_resource_target");

    // Each camera value starts equal to its target, so there is nothing left to move towards at
    // the start.
    camera_focus = camera_focus_target = mm_vec3{};
    camera_distance = camera_distance_target = -1100.0f;
    camera_yaw = camera_yaw_target = -pi;
    camera_pitch = camera_pitch_target = 0.6f;
    camera.far_plane = 20100.0f;
    placement_point = mm_vec3{};
    ctrl_held = shift_held = alt_held = rotate_held = 0;
    mouse_moved = show_normals = show_sea_floor_height = 0;
    show_ocean = 1;
    selected_object = nullptr;

    dev_ui.init(platform, resource_manager);
    // The build fills the widget pointers that the toggle lines after layout_and_init use, so it
    // can't be moved below them. The dialogs are attached once the overlay has been laid out.
    build_interface(platform.file_system);
    dev_ui.layout_and_init();
    dev_ui_dialogs_attach(&dev_ui, &platform.file_system);

    // load does not reset paint_trees and paint_mode, so the new widgets are set to match the
    // fields. Modes 0, 1 and 2 each light one of the three toggles.
    paint_panel->visible = paint_trees != 0 ? 1 : 0;
    spawn_toggle->set_state(paint_mode == 0);
    despawn_toggle->set_state(paint_mode == 1);
    erase_toggle->set_state(paint_mode == 2);

    game_settings_get().season_flags = 0xff;
    // Bit 0 is Halloween and bit 1 is Christmas. The toggles follow what the getter returns, not
    // the 0xff stored above.
    const uint32_t seasons = game_settings_get_season_flags();
    halloween_toggle->set_state((seasons & 1u) != 0);
    christmas_toggle->set_state((seasons & 2u) != 0);
    wireframe_toggle->set_state(renderer.show_wireframe != 0);

    uint32_t ocean_random = 0;
    ocean.init(&platform.profiler, deferred, ocean_random);
    // Written as sRGB bytes over 255 and converted to linear before they are stored.
    ocean.water_colors[0] = color_srgb_to_linear(100.0f / 255.0f, 200.0f / 255.0f, 1.0f);
    ocean.water_colors[1] = color_srgb_to_linear(20.0f / 255.0f, 40.0f / 255.0f, 50.0f / 255.0f);
    ocean.set_wave_targets(0.02f, 0.05f, 0.00001f);

    physics.create_world(nullptr, nullptr);
    renderer.create_resources(platform, deferred, resource_manager, data.graphics);

    {
        const auto game_data = std::make_unique<c_game_data>();
        const auto sounds = std::make_unique<c_audio_sound_bank>();
        definitions.load_all(platform.file_system, deferred, *game_data, *sounds);
        // Run inside the block, while game_data and sounds still exist. It also carries out
        // anything that the gizmo, ocean and renderer setup above left in the queue.
        deferred.execute_all(resource_manager);
    }
}

void c_application_state_tile_editor::build_interface(mm_file_system& files)
{
    build_left_panel();
    gizmo.init(files, deferred, resource_manager);
    properties.create_panel(dev_ui, c_properties_element_container::tile_editor_event_id);
    build_view_panel();
    build_paint_panel();
}

void c_application_state_tile_editor::build_left_panel()
{
    auto* left = dev_ui.add_child(new mm_dev_ui_layout_column(anchor_top_left, 10, -10, 200, 10, 10, black));
    left_panel = left;
    left_panel_scroll = 0;
    // Cells as wide as their labels need, in even pixels so that a label starting at its
    // box's left edge lands on whole pixels.
    auto* file_row = left->add_child(new mm_dev_ui_layout_row(10));
    // Shares of 1, 2 and 1 give the file name box two parts of four, half of the width the cells
    // divide.
    in_cell(*file_row, new mm_dev_ui_item_text("File"), 1);
    file_name_box = in_cell(*file_row, new mm_dev_ui_item_editbox("", 0), 2);
    in_cell(*file_row, new mm_dev_ui_item_button_press("...", 0, 1), 1);

    auto* file_buttons = left->add_child(new mm_dev_ui_layout_row(10));
    in_cell(*file_buttons, new mm_dev_ui_item_button_press("Load", 0, 2));
    in_cell(*file_buttons, new mm_dev_ui_item_button_press("Save", 0, 3));
    in_cell(*file_buttons, new mm_dev_ui_item_button_press("Reset", 0, 4));

    // Its four items do not fit side by side in the column's width: two lines of two.
    auto* batch_row = left->add_child(new mm_dev_ui_layout_row(10));
    in_cell(*batch_row, new mm_dev_ui_item_button_press("Export Rotated", 0, 5));
    in_cell(*batch_row, new mm_dev_ui_item_button_press("Resave All", 0, 63));
    auto* map_row = left->add_child(new mm_dev_ui_layout_row(10));
    filter_box = in_cell(*map_row, new mm_dev_ui_item_editbox("", 0), 1);
    in_cell(*map_row, new mm_dev_ui_item_button_toggle("Toggle Map Render", 64, 64), 2);

    left->add_child(new mm_dev_ui_item_text("Scene Objects"));
    struct labelled_code
    {
        const char* label;
        uint32_t code;
    };
    // Table order is button order. The codes have gaps and 8 stands before 7, so each code must
    // stay with its label and can't be derived from its position.
    static constexpr labelled_code adds[] = {
        {"Add Mesh", 6},
        {"Add Physics Mesh", 8},
        {"Add Physics Triangle Mesh", 7},
        {"Add Dynamic Physics Box", 9},
        {"Add Ambient Light", 11},
        {"Add Omni Light", 12},
        {"Add Spotlight", 13},
        {"Add Tube Light", 14},
        {"Add Screen", 15},
        {"Add Interactable", 16},
        {"Add Two Position Logic", 17},
        {"Add Rotation Logic", 18},
        {"Add Light Logic", 19},
        {"Add Multi Switch Logic", 20},
        {"Add Audio Logic", 21},
        {"Add Edit Grid", 22},
        {"Add Marker", 23},
        {"Add Mission Zone", 24},
        {"Add Dynamic Marker", 25},
        {"Add Ladder", 26},
        {"Add Perch", 27},
        {"Add Fire", 28},
        {"Add Bed (invisible)", 30},
        {"Add Train Track", 31},
    };
    for (const labelled_code& add : adds)
        button(*left, add.label, add.code);
    left->add_child(new mm_dev_ui_item_button_toggle("Paint Trees", 32, 32));
    button(*left, "Add Volcano", 62);
    button(*left, "Add Mineral", 66);

    left->add_child(new mm_dev_ui_item_text("Misc"));
    auto* tests = left->add_child(new mm_dev_ui_layout_row(10));
    in_cell(*tests, new mm_dev_ui_item_button_press("Test (creative)", 0, 45));
    in_cell(*tests, new mm_dev_ui_item_button_press("Test (career)", 0, 44));
}

void c_application_state_tile_editor::build_view_panel()
{
    auto* view = dev_ui.add_child(new mm_dev_ui_layout_column(anchor_top_centre, 0, -10, 480, 10, 10, black));

    auto* settings = view->add_child(new mm_dev_ui_layout_row(10));
    auto* axes = settings->add_column();
    // Two different codes here, 34 and 35; the three toggles below repeat one, so their code alone
    // does not tell on from off.
    local_transform_toggle = axes->add_child(new mm_dev_ui_item_button_toggle("Local Transform", 34, 35));
    axes->add_child(new mm_dev_ui_item_button_toggle("Show Normals", 47, 47));
    axes->add_child(new mm_dev_ui_item_button_toggle("Hide Ocean", 48, 48));
    axes->add_child(new mm_dev_ui_item_button_toggle("Show Sea Floor Height", 49, 49));

    auto* grid = settings->add_column();
    snap_grid_toggle = grid->add_child(new mm_dev_ui_item_button_toggle("Snap Grid", 36, 37));
    auto* distance_row = grid->add_child(new mm_dev_ui_layout_row(10));
    in_cell(*distance_row, new mm_dev_ui_item_text("Distance"));
    // The starting texts repeat the constructor's values: "1.00" for a snap_step of 1.0 and,
    // below, "15" for angle_step in degrees. They are set separately, so change them together.
    grid_distance_box = in_cell(*distance_row, new mm_dev_ui_item_editbox("1.00", 38));
    auto* grid_angle_row = grid->add_child(new mm_dev_ui_layout_row(10));
    in_cell(*grid_angle_row, new mm_dev_ui_item_text("Angle"));
    grid_angle_box = in_cell(*grid_angle_row, new mm_dev_ui_item_editbox("15", 39));

    auto* world = settings->add_column();
    snap_world_toggle = world->add_child(new mm_dev_ui_item_button_toggle("Snap World", 40, 41));
    auto* world_angle_row = world->add_child(new mm_dev_ui_layout_row(10));
    in_cell(*world_angle_row, new mm_dev_ui_item_text("Angle"));
    world_angle_box = in_cell(*world_angle_row, new mm_dev_ui_item_editbox("0", 42));

    auto* shown = view->add_child(new mm_dev_ui_layout_row(10));
    halloween_toggle = in_cell(*shown, new mm_dev_ui_item_button_toggle("Show Halloween", 50, 50));
    christmas_toggle = in_cell(*shown, new mm_dev_ui_item_button_toggle("Show Christmas", 51, 51));
    wireframe_toggle = in_cell(*shown, new mm_dev_ui_item_button_toggle("Show Wireframe", 65, 65));

    auto* offset = view->add_child(new mm_dev_ui_layout_row(10));
    in_cell(*offset, new mm_dev_ui_item_text("Move Offset"));
    // The loop variable is a reference to the pointer, so each new box is stored in its member
    // slot.
    for (mm_dev_ui_item_editbox*& box : move_offset_boxes)
        box = in_cell(*offset, new mm_dev_ui_item_editbox("0", 0));
    apply_button = in_cell(*offset, new mm_dev_ui_item_button_press("Apply", 0, 46));
}

void c_application_state_tile_editor::build_paint_panel()
{
    paint_panel = dev_ui.add_child(new mm_dev_ui_layout_column(anchor_bottom_right, -10, 10, 240, 10, 10, black));
    paint_panel->add_child(new mm_dev_ui_item_text("Paint Mode"));
    auto* modes = paint_panel->add_child(new mm_dev_ui_layout_row(10));
    // These three pass 0 as the second code, where the other toggles pass a non-zero one. load
    // lights the one that matches paint_mode.
    spawn_toggle = in_cell(*modes, new mm_dev_ui_item_button_toggle("Spawn", 52, 0));
    despawn_toggle = in_cell(*modes, new mm_dev_ui_item_button_toggle("Despawn", 53, 0));
    erase_toggle = in_cell(*modes, new mm_dev_ui_item_button_toggle("Erase", 54, 0));
    struct labelled_box
    {
        const char* label;
        const char* text;
        uint32_t code;
        // Address of the member that receives the new box; unload sets the same members back to
        // null.
        mm_dev_ui_item_editbox** held;
    };
    // Not static, unlike the table of add buttons: it holds addresses inside this editor object.
    const labelled_box boxes[] = {
        {"Radius", "50.0", 55, &paint_radius_box},
        {"Spawn Rate", "4", 56, &spawn_rate_box},
        {"Placement Radius", "6.0", 57, &placement_radius_box},
        {"Placement Radius Variance", "0.0", 58, &placement_variance_box},
        {"Planting Depth Max", "0.5", 59, &planting_depth_box},
        {"Scale Min", "0.8", 60, &scale_min_box},
        {"Scale Max", "1.2", 61, &scale_max_box},
    };
    for (const labelled_box& b : boxes)
    {
        paint_panel->add_child(new mm_dev_ui_item_text(b.label));
        *b.held = paint_panel->add_child(new mm_dev_ui_item_editbox(b.text, b.code));
    }
}

void c_application_state_tile_editor::unload(mm_platform&, c_application_data&)
{
    // Detached first, since the dialogs were given the address of dev_ui, whose children are
    // cleared below.
    dev_ui_dialogs_detach();
    tile_editor_cancel_pick(scene);
    tile_editor_release_debris_vehicles(scene);
    // The property rows go before the overlay's children, and the panel pointer is dropped so that
    // it does not outlive the panel.
    properties.clear();
    properties.panel = nullptr;
    // The overlay's text meshes go now: when the application stops, or switches to another
    // state, the state's resources are all released before the state itself is deleted.
    dev_ui.children.clear();
    // Both can point at overlay elements that are now gone; on_char would otherwise call through a
    // stale active pointer.
    dev_ui.own_style.hovered = dev_ui.own_style.active = nullptr;
    // These members point at widgets the overlay owned. A pointer newly stored by a build function
    // has to be cleared here too.
    file_name_box = filter_box = grid_distance_box = grid_angle_box = world_angle_box = nullptr;
    paint_radius_box = spawn_rate_box = placement_radius_box = placement_variance_box = nullptr;
    planting_depth_box = scale_min_box = scale_max_box = nullptr;
    std::fill(std::begin(move_offset_boxes), std::end(move_offset_boxes), nullptr);
    local_transform_toggle = halloween_toggle = christmas_toggle = wireframe_toggle = nullptr;
    snap_grid_toggle = snap_world_toggle = spawn_toggle = despawn_toggle = erase_toggle = nullptr;
    apply_button = nullptr;
    paint_panel = nullptr;
    left_panel = nullptr;
}

void c_application_state_tile_editor::after_unload()
{
    // Run before the drain is switched off, so work queued during unload still reaches the
    // manager.
    deferred.execute_all(resource_manager);
    // The application now collects and releases every resource of the manager, and deletes
    // the state only afterwards: what the members queue when they are destroyed (the ocean's,
    // the renderer's and the definitions' objects) must then not be run against it. The
    // queue deletes those events unexecuted.
    drain.manager = nullptr;
}

void c_application_state_tile_editor::on_char(mm_platform&, c_application_data&, uint32_t code_point)
{
    // Without a focused element the character is dropped. unload nulls the pointer, so a character
    // arriving after it ends here as well.
    if (mm_dev_ui_element* focused = dev_ui.own_style.active)
        focused->on_char(dev_ui.events, code_point);
}
