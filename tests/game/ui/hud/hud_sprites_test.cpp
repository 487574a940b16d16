/*
 * Builds the sprite registry from the real files and looks up the names the HUD uses, both fixed
 * ones and those derived from item types. A name without a sprite fails here instead of leaving a
 * gap on screen.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/services/items/c_item_data.h"
#include "game/ui/hud/inventory_item_icon_name.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(hud_sprites, every_sprite_the_hud_names_is_drawn_into_the_build)
{
    mm_file_system files;
    mm_ui_context registry;
    build_ui_sprite_registry(files, registry);
    std::vector<std::string> names = {"controller", "speaker", "money", "missions", "star", "research",
                                      "blueprint", "fire", "oxygen", "wet", "high_pressure", "cold",
                                      "heater", "radiation", "redo", "checkbox_cross", "calendar",
                                      "main_ui_sundial", "main_ui_semicircle", "messages", "network"};
    for (uint32_t type = 0; type < c_item_data::item_count; ++type)
        for (uint32_t slot : {1u, 2u, 10u})
            names.push_back(inventory_item_icon_name(type, slot).c_str());
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        const mm_ui_sprite* sprite = registry.find_sprite(mm_string(name.c_str()));
        ASSERT_NE(sprite, nullptr);
        // A sprite that was found but has no width would draw nothing.
        EXPECT_GT(sprite->u_right, sprite->u_left);
    }
}

} // namespace
