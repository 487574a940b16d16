#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/serialise/mm_document.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/scene/c_scene.h"

namespace
{
// Sound bank ids of the editor's clicks.
constexpr uint32_t sound_click = 1;
constexpr uint32_t sound_placed = 4;
constexpr uint32_t sound_placed_other = 7;
constexpr uint32_t sound_removed = 8;

bool forces_symmetry_off(int32_t mode)
{
    return mode == mode_select || mode == mode_move || mode == mode_logic || mode == mode_merge ||
           mode == mode_selection;
}
}

void c_game_state_vehicle_editor::restore_symmetry()
{
    symmetry_plane_active = symmetry_plane_chosen;
    for (int32_t axis = 0; axis < 3; ++axis)
        symmetry_axis_flags[axis] = symmetry_plane_active == axis + 1 ? 1 : 0;
}

void c_game_state_vehicle_editor::vehicle_editor_set_mode(int32_t new_mode)
{
    hover_target = 0;
    dragging = 0;
    drag_started = 0;

    // Leave the old mode. The toolbars' toggles, the paint box's toolshelves, the property
    // panel and the selection toolshelves follow here once those panels exist.
    switch (mode)
    {
    case mode_build:
        if (new_mode != mode_build)
        {
            if (ui_root != nullptr)
                ui_root->set_chooser_shown(ui.ctx, false);
            symmetry_plane_chosen = symmetry_plane_active;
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
        break;
    case mode_selection:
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
            symmetry_plane_chosen = symmetry_plane_active;
        break;
    default:
        break;
    }

    mode = new_mode;

    if (forces_symmetry_off(new_mode))
    {
        symmetry_plane_active = 0;
        for (uint8_t& flag : symmetry_axis_flags)
            flag = 0;
    }
    if (new_mode == mode_workshop_submitting)
        upload.submit();
    else if (new_mode == mode_microcontroller)
    {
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
    vehicle_editor_set_mode(mode_build);
    math_mat3_s32_identity(placement.rotation);
    placement.start();
    selected_definition = definition;
    microcontroller_definition->set_mirror_flags(definition->mirror_flags);
    // The chooser marks the entry of the definition and shows it in its info panel once it
    // exists.
}

void c_game_state_vehicle_editor::vehicle_editor_choose_microcontroller(microprocessor_definition* design)
{
    if (design == nullptr)
        return;
    vehicle_editor_set_mode(mode_build);
    math_mat3_s32_identity(placement.rotation);
    placement.start();
    selected_definition = microprocessor_definition_ref;
    mm_document scratch(mm_document_binary, 1);
    microcontroller_definition->copy_from(*design, scratch);
    microcontroller_definition->build_block_shape();
    if (microprocessor_definition_ref != nullptr)
        microcontroller_definition->set_mirror_flags(microprocessor_definition_ref->mirror_flags);
}

void c_game_state_vehicle_editor::vehicle_editor_select_hotbar_slot(uint32_t slot)
{
    if (slot >= c_ui_component_hotbar::slot_count)
        return;
    const component_chooser_entry* entry = nullptr;
    if (ui_root != nullptr && ui_root->hotbar != nullptr && slot < ui_root->hotbar->slots.size())
        entry = ui_root->hotbar->slots.get(slot)->entry;
    if (entry != nullptr && entry->kind == component_chooser_entry_component)
        vehicle_editor_choose_definition(entry->definition);
    else if (entry != nullptr && entry->kind == component_chooser_entry_microcontroller)
        vehicle_editor_choose_microcontroller(const_cast<microprocessor_definition*>(entry->design));
    // An empty slot still clicks.
    scene->audio.play_sound(sound_click, false, 0.9f + 0.2f * float(mm_rand()) / 32767.0f, ui_sound_volume);
}

void c_game_state_vehicle_editor::vehicle_editor_set_paint_color(mm_color8 color, bool keep_sliders, bool clear_pick)
{
    paint_color = color;
    paint_color_previous = color;
    if (clear_pick)
        pick_in_progress = 0;
    (void)keep_sliders;
    // The paint box's swatch and, unless kept, its red, green and blue sliders (each through
    // c_ui_element_slider::snap_to_step and set_value) follow once the paint box exists.
}

void c_game_state_vehicle_editor::vehicle_editor_play_edit_sound(uint32_t sound_class, bool placed)
{
    const uint32_t id = !placed ? sound_removed : sound_class >= 1 && sound_class <= 5 ? sound_placed : sound_placed_other;
    scene->audio.play_sound(id, false, 1.0f, ui_sound_volume);
}
