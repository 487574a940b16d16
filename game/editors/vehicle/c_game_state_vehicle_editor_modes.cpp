/*
 * Switches the vehicle editor between its modes and handles the choices that go with them: the
 * piece to place, the hotbar slot, the paint colour and the click and edit sounds.
 * vehicle_editor_set_mode first undoes the old mode, then stores the new one, updates the toolbar
 * and symmetry, and starts what the new mode needs. Choosing a component or microcontroller goes
 * through it to reach build mode before the placement is reset. UI pointers are checked for null,
 * so the editor state still changes when there is no interface.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/serialise/mm_document.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_make_selection.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/scene/c_scene.h"

#include <cstring>

namespace
{
// Sound bank ids of the editor's clicks.
constexpr uint32_t sound_click = 1;
constexpr uint32_t sound_placed = 4;
constexpr uint32_t sound_placed_other = 7;
constexpr uint32_t sound_removed = 8;

// The modes listed here are the ones whose case in vehicle_editor_set_mode calls restore_symmetry
// on leaving. The two lists have to agree: a mode that is forced off but saves its plane on
// leaving would overwrite the user's choice with 0.
bool forces_symmetry_off(int32_t mode)
{
    return mode == mode_select || mode == mode_move || mode == mode_logic || mode == mode_merge ||
           mode == mode_selection;
}

// The top toolbar's button that shows a mode, by its place on the toolbar; -1 for a mode
// without one.
int32_t mode_button_index(int32_t mode)
{
    // The numbers index top_toolbar->buttons directly, so moving a button on the toolbar means
    // changing them here.
    switch (mode)
    {
    case mode_select:
        return 8;
    case mode_erase:
        return 9;
    case mode_paint:
        return 10;
    case mode_move:
        return 11;
    case mode_logic:
        return 12;
    case mode_merge:
        return 13;
    case mode_selection:
        return 14;
    default:
        return -1;
    }
}

void hide_panel(c_ui_vehicle_editor_slideout_toolshelf* panel)
{
    if (panel != nullptr)
        panel->set_shown(false, false);
}
}

// Plane 0 means no symmetry and 1 to 3 stand for axes 0 to 2. A chosen plane of 2 gives the flags
// 0, 1, 0.
void c_game_state_vehicle_editor::restore_symmetry()
{
    symmetry_plane_active = symmetry_plane_chosen;
    for (int32_t axis = 0; axis < 3; ++axis)
        symmetry_axis_flags[axis] = symmetry_plane_active == axis + 1 ? 1 : 0;
}

// Runs in a fixed order, since leaving needs the old value of mode and the plane must be saved
// before symmetry is forced off. For example, going from build with plane 2 to select stores 2 as
// chosen and sets the active plane to 0; going on to erase brings 2 back.
void c_game_state_vehicle_editor::vehicle_editor_set_mode(int32_t new_mode)
{
    // Hover and drag state is dropped even when the mode stays the same, so a drag begun before
    // the call does not carry on after it.
    hover_target = 0;
    is_dragging = 0;
    drag_started = 0;

    c_ui_vehicle_editor_paint_box* paint_box = ui_root != nullptr ? ui_root->paint_box : nullptr;
    // The colour sliders stay open between painting and building, which both use the colour.
    auto hide_colour_sliders = [&] {
        if (paint_box != nullptr)
            hide_panel(paint_box->custom_colors_toolshelf);
    };

    // Leave the old mode. The property panel and the selection toolshelves follow with them.
    switch (mode)
    {
    case mode_build:
        // Choosing a piece while already building calls this with the same mode; the chooser and
        // sliders then stay as they are.
        if (new_mode != mode_build)
        {
            if (ui_root != nullptr)
                ui_root->set_chooser_shown(ui.ctx, false);
            symmetry_plane_chosen = symmetry_plane_active;
            if (new_mode != mode_paint)
                hide_colour_sliders();
        }
        break;
    case mode_erase:
        symmetry_plane_chosen = symmetry_plane_active;
        break;
    case mode_select:
    case mode_logic:
    case mode_merge:
        restore_symmetry();
        break;
    case mode_move:
        restore_symmetry();
        vehicle_move_widget_active = 0;
        // The plane goes back to the vehicle's origin, which may have moved.
        vehicle_editor_set_section_plane(section_plane_axis);
        break;
    case mode_selection:
        // Both widgets let go, so a drag cut short by the mode change is not still marked as
        // running when selection mode comes back.
        move_widgets[move_widget_selection].dragging = false;
        box_widget.dragging = false;
        if (ui_root != nullptr)
        {
            if (ui_root->selection_toolshelf != nullptr && ui_root->selection_toolshelf->toolshelf != nullptr)
                ui_root->selection_toolshelf->toolshelf->set_shown(false, false);
            if (ui_root->clipboard_toolshelf != nullptr && ui_root->clipboard_toolshelf->toolshelf != nullptr)
                ui_root->clipboard_toolshelf->toolshelf->set_shown(false, false);
        }
        restore_symmetry();
        break;
    case mode_microcontroller:
        if (services != nullptr)
            services->leave();
        reload_microcontroller_library = 1;
        if (ui_root != nullptr)
            ui_root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_editing);
        break;
    case mode_paint:
        if (new_mode != mode_paint)
        {
            symmetry_plane_chosen = symmetry_plane_active;
            if (new_mode != mode_build)
                hide_colour_sliders();
            if (paint_box != nullptr)
                hide_panel(paint_box->paint_toolshelf);
        }
        break;
    default:
        break;
    }

    // The switch above works on the old mode; from here on the steps go by new_mode.
    mode = new_mode;

    if (ui_root != nullptr && ui_root->top_toolbar != nullptr)
    {
        c_ui_vehicle_editor_top_toolbar& toolbar = *ui_root->top_toolbar;
        // Build mode clears the toggle group. A mode with no button, such as the microcontroller
        // one, gives -1 and leaves the toggles as they were.
        const int32_t index = mode_button_index(new_mode);
        if (new_mode == mode_build)
            toolbar.toggle_group.set_toggled(ui.ctx, nullptr, false);
        else if (index >= 0)
            if (auto* toggle = dynamic_cast<c_ui_element_point_button_toggle*>(toolbar.buttons[index]))
                toolbar.toggle_group.set_toggled(ui.ctx, toggle, true);
    }

    // Only the active plane and flags are cleared. symmetry_plane_chosen keeps the user's plane,
    // also when going straight from one of these modes to another.
    if (forces_symmetry_off(new_mode))
    {
        symmetry_plane_active = 0;
        for (uint8_t& flag : symmetry_axis_flags)
            flag = 0;
    }
    if (new_mode == mode_selection)
    {
        // The toolshelf of the clipboard's state, and the selection as the vehicle is now.
        set_clipboard_state(clipboard_state);
        // The voxels are brought up to date before either branch uses the selection. Clipboard
        // state 0 takes the selection afresh; any other state checks the pending paste against the
        // vehicle instead.
        vehicle_editor_update_selection_voxels();
        if (clipboard_state == 0)
            vehicle_editor_take_selection(false);
        else
            vehicle_editor_rebuild_paste_conflicts();
    }
    else if (new_mode == mode_workshop_submitting)
        upload.submit();
    else if (new_mode == mode_microcontroller)
    {
        // The sub-editor reopens on the view it last showed, and the vehicle editor's own view is
        // put away until the mode is left, when view_editing returns.
        if (services != nullptr)
            services->set_view(services->last_view());
        if (ui_root != nullptr)
            ui_root->show_view(ui.ctx, c_ui_vehicle_editor_interface::view_none);
    }
}

void c_game_state_vehicle_editor::vehicle_editor_choose_definition(const component_definition* definition)
{
    if (definition == nullptr)
        return;
    // The mode comes first, so the old mode is wound up before the placement restarts with an
    // identity rotation.
    vehicle_editor_set_mode(mode_build);
    math_mat3_s32_identity(placement.rotation);
    placement.start();
    selected_definition = definition;
    piece_changed = 1;
    microcontroller_definition->set_mirror_flags(definition->mirror_flags);
    // The piece is already chosen at this point; what follows only makes the chooser show it.
    if (ui_root == nullptr || ui_root->component_chooser == nullptr)
        return;
    c_ui_component_chooser& chooser = *ui_root->component_chooser;
    if (chooser.selected_entry != nullptr)
        chooser.selected_entry->selected = 0;
    // Cleared before the search, so a definition with no entry in the chooser leaves nothing
    // marked. At most the first matching entry is selected.
    chooser.selected_entry = nullptr;
    for (component_chooser_entry* e : chooser.entries)
    {
        if (e->kind != component_chooser_entry_component || e->definition != definition)
            continue;
        e->selected = 1;
        chooser.selected_entry = e;
        // The info panel is rebuilt only when it shows a different entry.
        if (chooser.info->shown_entry != e)
        {
            chooser.info->shown_entry = e;
            chooser.info->show_entry(ui.ctx);
        }
        break;
    }
}

void c_game_state_vehicle_editor::vehicle_editor_choose_microcontroller(microprocessor_definition* design)
{
    if (design == nullptr)
        return;
    vehicle_editor_set_mode(mode_build);
    math_mat3_s32_identity(placement.rotation);
    placement.start();
    // Microcontrollers share one component definition. What sets the chosen design apart is its
    // copy in microcontroller_definition, filled below.
    selected_definition = microprocessor_definition_ref;
    piece_changed = 1;
    mm_document scratch(mm_document_binary, 1);
    microcontroller_definition->copy_from(*design, scratch);
    // The block shape is built from the design just copied, so it has to follow copy_from.
    microcontroller_definition->build_block_shape();
    if (microprocessor_definition_ref != nullptr)
        microcontroller_definition->set_mirror_flags(microprocessor_definition_ref->mirror_flags);
}

void c_game_state_vehicle_editor::vehicle_editor_select_hotbar_slot(uint32_t slot)
{
    if (slot >= c_ui_component_hotbar::slot_count)
        return;
    const component_chooser_entry* entry = nullptr;
    // The slot is checked against the hotbar's real size as well as slot_count, as the bar may
    // hold fewer slots. Without a bar the entry stays null, and only the click is heard.
    if (ui_root != nullptr && ui_root->hotbar != nullptr && slot < ui_root->hotbar->slots.size())
        entry = ui_root->hotbar->slots.get(slot)->entry;
    if (entry != nullptr && entry->kind == component_chooser_entry_component)
        vehicle_editor_choose_definition(entry->definition);
    else if (entry != nullptr && entry->kind == component_chooser_entry_microcontroller)
        vehicle_editor_choose_microcontroller(const_cast<microprocessor_definition*>(entry->design));
    // An empty slot still clicks.
    play_click_sound();
}

void c_game_state_vehicle_editor::play_click_sound()
{
    // The third argument varies a little from click to click: a random value of 0 gives 0.9 and
    // 32767 gives 1.1.
    scene->audio.play_sound(sound_click, false, 0.9f + 0.2f * float(mm_rand()) / 32767.0f, ui_sound_volume);
}

// keep_sliders leaves the colour sliders alone, as enter asks for, and clear_pick ends a colour
// pick in progress. Both colour members are set together, so no change is left between them.
void c_game_state_vehicle_editor::vehicle_editor_set_paint_color(mm_color8 color, bool keep_sliders, bool clear_pick)
{
    paint_color = color;
    paint_color_previous = color;
    if (clear_pick)
        pick_in_progress = 0;
    if (ui_root == nullptr || ui_root->paint_box == nullptr)
        return;
    c_ui_vehicle_editor_paint_box& box = *ui_root->paint_box;
    // The comparison covers all four bytes, so a change in alpha alone also updates the swatch,
    // though alpha has no slider below.
    if (c_ui_vehicle_editor_paint_button* swatch = box.current_color_button;
        swatch != nullptr && std::memcmp(&swatch->color, &color, sizeof(color)) != 0)
        swatch->set_color(ui.ctx, color);
    if (keep_sliders || box.custom_colors_toolshelf == nullptr)
        return;
    paint_slider_toolshelf& sliders = *box.custom_colors_toolshelf;
    const uint8_t bytes[] = {color.r, color.g, color.b};
    c_ui_element_slider* channels[] = {sliders.red_slider, sliders.green_slider, sliders.blue_slider};
    // The sliders take the byte value itself, 0 to 255, snapped to the slider's own step;
    // paint_color keeps the exact value.
    for (uint32_t i = 0; i < 3; ++i)
        if (channels[i] != nullptr)
            channels[i]->set_value(ui.ctx, channels[i]->snap_to_step(float(bytes[i])));
}

void c_game_state_vehicle_editor::vehicle_editor_play_edit_sound(uint32_t sound_class, bool placed)
{
    // Removal uses one sound whatever the class. When placing, classes 1 to 5 give sound 4, while
    // 0 or 6 and above give sound 7.
    const uint32_t id = !placed ? sound_removed : sound_class >= 1 && sound_class <= 5 ? sound_placed : sound_placed_other;
    scene->audio.play_sound(id, false, 1.0f, ui_sound_volume);
}
