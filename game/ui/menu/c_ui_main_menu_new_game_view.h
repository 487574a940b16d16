#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_dropdown_list.h"
#include "game/editors/mission_ui/locations/mission_location_entry.h"
#include "game/services/game_rules/game_settings.h"

#include <cstdint>

class c_ui_element_heading;
class c_ui_element_list_container;
class c_ui_element_named_checkbox;
class c_ui_element_named_editbox;
class c_ui_element_point_button;
class c_ui_element_rectangle_button;
class c_ui_element_text;
class c_ui_mission_editor_location_image;

// The game modes the new-game screen offers, each with its own settings preset.
enum e_game_mode : uint32_t
{
    game_mode_career = 0,
    game_mode_classic = 1,
    game_mode_custom = 2,
};

// The form that sets up a new world before a single-player or hosted game: seed, mode with
// its description, start location, addons and the two expansions. It starts nothing
// itself: Confirm pushes its command and the menu state reads the values.
class c_ui_main_menu_new_game_view : public c_ui_element_view_container
{
public:
    // One start location.
    using location_entry = mission_location_entry;

    // The row that shows the start location and opens the chooser.
    class settings_location : public c_ui_element_clip_container
    {
    public:
        // Children made by init.
        c_ui_element_rectangle_button* button = nullptr;
        c_ui_mission_editor_location_image* image = nullptr;
        c_ui_element_text* name_text = nullptr;
        // Not owned; null while none is set.
        const location_entry* location = nullptr;
        uint32_t command = 31;
        // The image draws the location again at the next update.
        bool redraw = false;

        settings_location(float box_width, float box_height);

        void init(mm_ui_context& ctx) override;
        // A pending redraw of the image, then the children.
        void update(mm_platform& platform, mm_ui_context& ctx) override;
        // Button, image and name.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
        // The entry becomes the row's and the image's; its name is shown.
        void set_location(mm_ui_context& ctx, const location_entry& entry);
    };

    // The row that opens the addon selector.
    class settings_env_mods : public c_ui_element_clip_container
    {
    public:
        c_ui_element_rectangle_button* button = nullptr;
        c_ui_element_text* label = nullptr;
        uint32_t command = 33;

        settings_env_mods(float box_width, float box_height);

        void init(mm_ui_context& ctx) override;
    };

    uint32_t current_game_mode = game_mode_career;
    // Children made by init.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_list_container* list = nullptr;
    c_ui_element_named_editbox* world_seed_box = nullptr;
    c_ui_element_named_dropdown_list<e_game_mode>* game_mode_list = nullptr;
    c_ui_element_text* mode_description = nullptr;
    settings_location* start_location_row = nullptr;
    // Filled by the menu state, in its table's order.
    mm_queue_owned<location_entry> locations;
    settings_env_mods* addons_row = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_point_button* confirm_button = nullptr;
    c_ui_element_named_checkbox* first_expansion_switch = nullptr;
    c_ui_element_named_checkbox* second_expansion_switch = nullptr;
    uint32_t confirm_command = 2;
    uint32_t back_command = 30;
    // Set by the menu state before it shows the view: the heading, the Custom preset and
    // where Back leads.
    bool multiplayer = false;
    // The heading's text id, set by the menu state; the heading follows it at the next update.
    uint32_t title_text = 14;
    mm_string custom_description;
    mm_string classic_description;
    mm_string career_description;

    c_ui_main_menu_new_game_view();

    // Builds the view, hidden at once.
    void init(mm_ui_context& ctx) override;
    // The container's step, then the mode follows the list and the description the mode.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Heading, list, the two buttons and both switches.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // The mode list's change callback (user data: the view): description, the preset's
    // start location, the list laid out again.
    static void on_game_mode_changed(mm_ui_context& ctx, void* view);
    // The first start location whose tile is the preset's base island; none keeps the row.
    void select_start_location(mm_ui_context& ctx, const game_settings::game_mode& preset);
    // The world seed box's text.
    mm_string world_seed_text() const;
    // Whether the expansion's content is switched on.
    bool first_expansion_enabled() const;
    bool second_expansion_enabled() const;

private:
    // The description of the mode, replaced only when it differs.
    void show_description(mm_ui_context& ctx, uint32_t mode);
    // The heading shows `title_text`.
    void show_title(mm_ui_context& ctx);
    uint32_t shown_title_text = 0;
};
