#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/scene/c_scene.h"

void c_game_state_vehicle_editor::create_ui_root(mm_platform& platform, mm_ui_context& ctx, mm_string* hotbar_keys)
{
    auto* root = new c_ui_vehicle_editor_interface(&platform);
    ui.add_leaf_child(ctx, root);
    ui_root = root;
    // The paint box's swatches, the saved custom colours, the file views' grids, the
    // settings toggles and the chooser's lists are filled here once those panels exist.

    // The hotbar from the stored keys: a key names a definition (a design's path once the
    // chooser lists designs); one that names nothing usable leaves its slot empty.
    const bool all_unlocked = game_settings_get_game_mode_settings().unlock_all_components;
    c_ui_component_hotbar* hotbar = root->hotbar;
    for (uint32_t n = 0; hotbar != nullptr && n < c_ui_component_hotbar::slot_count && n < hotbar->slots.size(); ++n)
    {
        const component_definition* definition = scene->components.find_by_name(hotbar_keys[n]);
        if (definition == nullptr || (definition->unlocked == 0 && !all_unlocked))
            continue;
        const component_chooser_entry* entry = nullptr;
        for (const std::unique_ptr<component_chooser_entry>& held : root->hotbar_entries)
            if (held->definition == definition)
                entry = held.get();
        if (entry == nullptr)
        {
            auto made = std::make_unique<component_chooser_entry>();
            made->kind = component_chooser_entry_component;
            made->definition = definition;
            entry = made.get();
            root->hotbar_entries.push_back(std::move(made));
        }
        c_ui_component_hotbar::hotbar_slot* slot = hotbar->slots.get(n);
        if (slot->entry != entry)
            hotbar->assign_entry(ctx, hotbar_keys, entry, slot);
    }

    // The first choice: slot 0's definition, else the plain block.
    const component_chooser_entry* first =
        hotbar != nullptr && !hotbar->slots.empty() ? hotbar->slots.get(0)->entry : nullptr;
    if (first != nullptr && first->definition != nullptr)
        vehicle_editor_choose_definition(first->definition);
    if (selected_definition == nullptr)
        vehicle_editor_choose_definition(scene->components.find_by_name(mm_string("01_block")));
}
