#pragma once

#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "game/editors/mission_ui/locations/mission_location_entry.h"

#include <cstdint>

class c_ui_element_grid_container;
class c_ui_element_heading;
class c_ui_element_point_button;
class c_ui_element_rectangle_button;
class c_ui_element_scroll_container;
class c_ui_element_text;
class c_ui_mission_editor_location_image;
class mm_platform;

// The panel to choose a base or a location from: a heading, a scrolling grid of cards (each
// the location's name, its map and its description) and Back. Every card raises the same
// command; the grid remembers the card clicked, whose location the owner reads.
class c_ui_mission_editor_location_selector : public c_ui_element_view_container
{
public:
    // One card: a button over the whole cell with the location's name, map and description.
    class location : public c_ui_element_clip_container
    {
    public:
        // Not owned; its list outlives the chooser. Null shows "No location set".
        const mission_location_entry* location_option = nullptr;
        // Children made by init.
        c_ui_element_rectangle_button* button = nullptr;
        c_ui_mission_editor_location_image* image = nullptr;
        c_ui_element_text* title = nullptr;
        c_ui_element_text* description = nullptr;
        uint32_t select_command = 0;

        location(float box_width, float box_height, const mission_location_entry* option, uint32_t command);

        void init(mm_ui_context& ctx) override;
        // Button, image, title and description.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    static constexpr float panel_width = 2.4f;
    static constexpr float panel_height = 1.8f;

    // Children made by init.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_scroll_container* scroll = nullptr;
    c_ui_element_grid_container* grid = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    float cell_width = 0.56f;
    float cell_height = 0.84f;
    uint32_t back_command = 0;
    uint32_t select_command = 0;
    // The location whose tile the owner is choosing (0: none); the selector only keeps it.
    uint32_t location_id = 0;

    // Centred, 2.4 x 1.8; hidden until its owner shows it.
    c_ui_mission_editor_location_selector(uint32_t back, uint32_t select);

    // Heading, scrolling grid and Back, hidden at once.
    void init(mm_ui_context& ctx) override;
    // Heading, scroll container and Back.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Appends a card showing the record (not owned; null gives a card without a location); its
    // map picture is made when the card is first drawn.
    void add_location(mm_platform& platform, mm_ui_context& ctx, const mission_location_entry* entry);
    // The heading shows `text` (upper-cased, as every heading).
    void set_title(mm_ui_context& ctx, const mm_string& text);
    // The record of the card clicked last; null while none was.
    const mission_location_entry* selected_location() const;
};
