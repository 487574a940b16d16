/*
 * Builds the vehicle editor's interface and brings it to the state the player last stored:
 * colours, toggles, camera choice, hotbar and first selected block. create_ui_root does the work
 * in a fixed order, since the hotbar keys are resolved by searching the chooser's entries and the
 * first selection is taken from hotbar slot 0. Missing preferences, custom colours or hotbar keys
 * are accepted and leave defaults or empty slots.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/editors/vehicle/ui/toolshelves/camera_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/scene/c_scene.h"

namespace
{

// A toggle that does not exist is passed over, so callers need no test of their own.
void set_toggle(c_ui_element_point_button_toggle* toggle, bool value)
{
    if (toggle != nullptr)
        toggle->set_toggled(value);
}

// A preference with no storage behind it reads as off.
bool stored(const bool* preference)
{
    return preference != nullptr && *preference;
}

// The chooser's first usable entry for a key: a block definition's name, then a design's
// path (the saved designs before the Workshop ones); the design wins when both match.
const component_chooser_entry* hotbar_entry_for(const c_ui_component_chooser& chooser, const c_scene& scene,
                                                const mm_string& key)
{
    const component_chooser_entry* found = nullptr;
    if (const component_definition* definition = scene.components.find_by_name(key))
    {
        // The search ends at the first entry for this definition even when that entry is
        // unavailable, so a later duplicate is not tried.
        for (const component_chooser_entry* e : chooser.entries)
            if (e->kind == component_chooser_entry_component && e->definition == definition)
            {
                if (e->is_available())
                    found = e;
                break;
            }
    }
    const microprocessor_library& library = scene.microprocessor_library;
    const microprocessor_library_entry* design = nullptr;
    for (const mm_queue_owned<microprocessor_library_entry>* list : {&library.local_entries, &library.workshop_entries})
    {
        // The null test keeps the first match while the loops run on, which is what gives local
        // designs precedence over Workshop ones with the same path.
        for (const microprocessor_library_entry* candidate : *list)
            if (design == nullptr && candidate->path == key)
                design = candidate;
    }
    if (design != nullptr)
    {
        for (const component_chooser_entry* e : chooser.entries)
            if (e->kind == component_chooser_entry_microcontroller && e->design == design)
            {
                // An unavailable design leaves an entry found by definition name in place, so the
                // key can still resolve to the block.
                if (e->is_available())
                    found = e;
                break;
            }
    }
    return found;
}

} // namespace

// Expects the scene, its component definitions and its microprocessor library to be loaded,
// because the chooser is filled from them. hotbar_keys may be null; otherwise it must point at
// slot_count strings or more.
void c_game_state_vehicle_editor::create_ui_root(mm_platform& platform, mm_ui_context& ctx, mm_string* hotbar_keys)
{
    auto* root = new c_ui_vehicle_editor_interface(&platform);
    ui.add_leaf_child(ctx, root);
    // The editor keeps this pointer beside the UI tree's, and its other methods test it for null
    // to learn whether there is an interface.
    ui_root = root;

    // The built-in colours, then the saved custom ones over the first swatches.
    for (const mm_color8& color : palette)
        root->paint_box->swatch_grid->add_swatch(ctx, color);
    root->paint_box->layout(ctx);
    // The smaller of the two counts limits the loop, so a short saved list leaves the remaining
    // swatches as they were and a long one is cut off.
    if (custom_colors != nullptr)
        for (uint32_t i = 0; i < paint_slider_toolshelf::custom_swatch_count && i < custom_colors->size(); ++i)
            root->paint_box->custom_colors_toolshelf->set_swatch_color(ctx, i, custom_colors->get(i));

    root->save_vehicle_view->refresh(ctx);
    root->load_vehicle_view->select_tab(c_ui_vehicle_editor_load_vehicle_view::tab_saved_index);
    root->load_vehicle_view->refresh(ctx);

    // The toggles start from the saved settings and the editor's own switches.
    c_ui_vehicle_editor_settings_box& settings = *root->settings_box;
    auto& panel = *settings.settings_panel;
    set_toggle(panel.centre_of_mass_button, stored(show_centre_of_mass));
    set_toggle(panel.rotation_labels_button, stored(show_rotation_ui));
    set_toggle(panel.direction_arrows_button, stored(show_editor_only_mesh));
    set_toggle(panel.grid_lines_button, stored(render_grid_lines));
    set_toggle(panel.world_view_button, world_view != 0);
    set_toggle(panel.measurements_button, stored(show_measurements));
    set_toggle(panel.editor_warnings_button, stored(render_editor_errors));
    set_toggle(settings.symmetry_toolshelf->move_widget_button, symmetry_widget_shown != 0);
    set_toggle(settings.section_plane_toolshelf->move_widget_button, section_widget_shown != 0);
    camera_toolshelf& cameras = *settings.camera_toolshelf;
    // Any mode other than 1, or no stored mode at all, shows as the orbit camera.
    const bool free_camera = camera_mode != nullptr && *camera_mode == 1;
    cameras.toggle_group.set_toggled(ctx, free_camera ? cameras.free_button : cameras.orbit_button, true);

    // The chooser has to be filled before the hotbar is read: hotbar_entry_for looks only among
    // its entries, and with none every slot would stay empty.
    c_ui_component_chooser& chooser = *root->component_chooser;
    chooser.add_component_definitions(ctx, scene->components);
    chooser.add_microcontrollers(ctx, scene->microprocessor_library);

    // The hotbar from the stored keys; a key that finds no usable entry leaves its slot empty.
    c_ui_component_hotbar* hotbar = root->hotbar;
    for (uint32_t n = 0; hotbar_keys != nullptr && n < c_ui_component_hotbar::slot_count && n < hotbar->slots.size();
         ++n)
    {
        const component_chooser_entry* entry = hotbar_entry_for(chooser, *scene, hotbar_keys[n]);
        c_ui_component_hotbar::hotbar_slot* slot = hotbar->slots.get(n);
        // A slot that already holds the entry is left alone. Nothing is assigned for a key without
        // a match, so this loop does not clear the stored key.
        if (entry != nullptr && slot->entry != entry)
            hotbar->assign_entry(ctx, hotbar_keys, entry, slot);
    }

    // The first choice: slot 0's definition, else the plain block.
    const component_chooser_entry* first = !hotbar->slots.empty() ? hotbar->slots.get(0)->entry : nullptr;
    // A slot holding an entry without a definition cannot supply the first choice, so it falls
    // through to the plain block like an empty slot.
    if (first != nullptr && first->definition != nullptr)
        vehicle_editor_choose_definition(first->definition);
    // Tests the selection itself rather than the slot, so a definition that is already selected is
    // not replaced by the plain block.
    if (selected_definition == nullptr)
        vehicle_editor_choose_definition(scene->components.find_by_name(mm_string("01_block")));
}
