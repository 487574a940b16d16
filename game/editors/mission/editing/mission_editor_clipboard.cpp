/*
 * Carries a component through the system clipboard as text. Copying writes the selected component
 * out; pasting parses the text into a temporary, checks it, has add_component make a fresh
 * component of the same kind in the open location, and copies the chosen fields across. The new
 * component keeps its own id, and it is selected last, once its fields are complete.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/platform/mm_clipboard.h"
#include "game/editors/mission/editing/mission_component_placement.h"
#include "game/editors/mission/editing/mission_working_copies.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/world/addons/addon_component_type.h"

namespace
{

// Kept by a text without a "c" element or without a kind in it.
constexpr uint32_t no_kind = UINT32_MAX;

// The upper bound also turns away no_kind, which is the largest 32-bit value.
bool pastable_kind(uint32_t kind)
{
    return kind <= addon_component_type_creature && kind != addon_component_type_unused;
}

} // namespace

// With nothing selected it returns false and leaves `out` as it was, so copy_selected_component
// does not touch the clipboard.
bool c_game_state_mission_editor::selected_component_text(mm_string& out)
{
    if (selected_component == nullptr)
        return false;
    playlist_component_to_text(*selected_component, out, false);
    return true;
}

void c_game_state_mission_editor::copy_selected_component()
{
    mm_string text;
    if (selected_component_text(text))
        clipboard_set_text(text);
}

void c_game_state_mission_editor::paste_component(mm_platform& platform)
{
    mm_string text;
    if (clipboard_get_text(text))
        paste_component_text(platform, text);
}

void c_game_state_mission_editor::paste_component_text(mm_platform& platform, const mm_string& text)
{
    // The clipboard may hold any program's text.
    c_playlist_location_component copied;
    // Set before parsing, so a text that names no kind is refused by pastable_kind instead of
    // passing with a default one.
    copied.component_type = no_kind;
    if (text.empty() || !playlist_component_from_text(text, copied) || !pastable_kind(copied.component_type) ||
        !playlist_component_is_finite(copied))
        return;

    // Null when no location is open or a component limit is reached; the paste then ends without a
    // change.
    c_playlist_location_component* pasted = add_component(platform, copied.component_type);
    if (pasted == nullptr)
        return;
    // The parent named in the text is not taken over: the copy starts without one.
    pasted->vehicle_parent_id = 0;
    // On its own box as the kind gives it; the copied box comes after.
    mission_stand_on_point(*pasted, placement_point);

    pasted->spawn_bounds = copied.spawn_bounds;
    // Replaces the "id_" name that add_component made from the new id.
    pasted->name = copied.name;
    pasted->display_name = copied.display_name;
    pasted->is_sea_floor_object = copied.is_sea_floor_object;
    pasted->show_zone_on_map = copied.show_zone_on_map;
    pasted->zone_type = copied.zone_type;
    pasted->zone_radius = copied.zone_radius;
    pasted->dynamic_object_type = copied.dynamic_object_type;
    pasted->loot_type = copied.loot_type;
    pasted->character_outfit_category = copied.character_outfit_category;
    pasted->character_type = copied.character_type;
    pasted->character_special_outfit = copied.character_special_outfit;
    pasted->spawn_local_offset = copied.spawn_local_offset;
    // Only another component's working copy: any other file would show whatever it names.
    if (mission_is_working_vehicle_path(copied.vehicle_file_name, int32_t(copied.vehicle_file_store)))
    {
        // When the test fails, a pasted vehicle keeps the path and store add_component gave it,
        // which name the working copy under its own id.
        pasted->vehicle_file_name = copied.vehicle_file_name;
        pasted->vehicle_file_store = copied.vehicle_file_store;
    }
    pasted->vehicle_is_static = copied.vehicle_is_static;
    pasted->vehicle_is_no_sleep = copied.vehicle_is_no_sleep;
    pasted->vehicle_is_editable = copied.vehicle_is_editable;
    pasted->vehicle_is_invulnerable = copied.vehicle_is_invulnerable;
    pasted->vehicle_is_show_on_map = copied.vehicle_is_show_on_map;
    pasted->vehicle_is_transponder_active = copied.vehicle_is_transponder_active;
    pasted->is_fire_lit = copied.is_fire_lit;
    pasted->is_explosion = copied.is_explosion;
    pasted->explosion_magnitude = copied.explosion_magnitude;
    pasted->flare_hue = copied.flare_hue;
    pasted->is_flare_lit = copied.is_flare_lit;
    pasted->vehicle_button_name = copied.vehicle_button_name;
    pasted->animal_type = copied.animal_type;
    pasted->creature_type = copied.creature_type;
    // The temporary is not read again, so its links can be moved out.
    pasted->graph_links = std::move(copied.graph_links);

    // Must follow the copying: select_component reads the bounds, transform and zone type to set
    // up the gizmos and fills the property panel from the component.
    select_component(pasted->id);
    if (selected_component != nullptr && selected_component->component_type == addon_component_type_vehicle)
    {
        // A file is chosen for the copy.
        if (ui_root != nullptr && ui_root->load_vehicle_view != nullptr)
            ui_root->load_vehicle_view->replace_target = selected_component->id;
        // The view opens after replace_target is set, so the file picked there goes to this
        // component.
        set_view(platform, mission_editor_view_choose_vehicle, false);
    }
}
