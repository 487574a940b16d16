#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_grid_container;
class c_ui_element_heading;
class c_ui_element_named_editbox;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_slider;
class c_ui_mission_editor_location_image;
struct c_playlist;
struct c_playlist_location;

// The characters an addon's or a location's name may hold: punctuation, letters, digits,
// space and underscore.
extern const char* const playlist_name_characters;

// The mission editor's overview of the addon being edited, one scrolling page: the addon's
// name, then its environment-mod locations, then its own locations, each location a card
// with a rename box, the tile's map and buttons. The cards only raise commands; the
// editor state builds the page from its playlist and acts on them.
class c_ui_mission_editor_playlist_view : public c_ui_element_view_container
{
public:
    // The addon's name, typed straight into the playlist shown.
    class section_properties : public c_ui_element_composite_ext
    {
    public:
        c_ui_element_heading* heading = nullptr;
        c_ui_element_named_editbox* name_box = nullptr;
        // Not owned; null until the state shows its playlist.
        c_playlist* playlist = nullptr;

        explicit section_properties(float section_width);

        void init(mm_ui_context& ctx) override;
        // The children, then the box's text becomes the playlist's name and the heading.
        void update(mm_platform& platform, mm_ui_context& ctx) override;
        // The heading and the name box.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
        // The name box under the heading; the height covers both.
        void layout();
    };

    // What the two kinds of location card share: the rename box, the map, the buttons and
    // the id of the playlist location shown.
    class location_card : public c_ui_element_composite_ext
    {
    public:
        // The commands of one kind of card.
        struct commands
        {
            uint32_t delete_location;
            uint32_t select_tile;
            uint32_t test;
            uint32_t edit;
        };

        c_ui_element_rectangle* background = nullptr;
        c_ui_element_editbox* name_box = nullptr;
        c_ui_element_point_button* delete_button = nullptr;
        c_ui_element_point_button* edit_button = nullptr;
        c_ui_element_point_button* select_button = nullptr;
        c_ui_element_point_button* test_button = nullptr;
        c_ui_mission_editor_location_image* image = nullptr;
        uint32_t location_id = 0;

        location_card(float cell_width, float cell_height, const commands& codes);

        void init(mm_ui_context& ctx) override;
        // Every child.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    private:
        commands m_commands;
    };

    // A heading with its "new" button over a three-column grid of cards.
    class location_section : public c_ui_element_composite_ext
    {
    public:
        c_ui_element_point_button* new_button = nullptr;
        c_ui_element_heading* heading = nullptr;
        c_ui_element_grid_container* grid = nullptr;
        // The cards in the order added; the grid owns them.
        mm_queue<location_card*> thumbnails;

        void init(mm_ui_context& ctx) override;
        // The new button, the heading and the grid.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
        // The grid under the heading; the height covers both.
        void layout(mm_ui_context& ctx);
        // Appends a card for the playlist location.
        location_card* add_location(mm_ui_context& ctx, const c_playlist_location& location);
        // The id of the location whose card was clicked last; 0 while none was.
        uint32_t clicked_location_id() const;

    protected:
        struct kind
        {
            uint32_t new_command;
            uint32_t new_tooltip_text;
            const char* new_tooltip;
            uint32_t heading_text;
            const char* heading;
            location_card::commands card_commands;
        };

        location_section(float section_width, const kind& texts);
        // A card of one grid cell, not yet initialised.
        virtual location_card* make_card(float cell_width, float cell_height, const location_card::commands& codes);
        // Called once the card is in the grid and holds the location's id.
        virtual void show_location(mm_ui_context&, location_card&, const c_playlist_location&) {}

    private:
        kind m_kind;
    };

    // The addon's own locations.
    class section_locations : public location_section
    {
    public:
        using location_thumbnail = location_card;

        explicit section_locations(float section_width);
    };

    // The locations whose tile the addon modifies; their cards also carry the spawn limit.
    class section_env_mod_locations : public location_section
    {
    public:
        class location_thumbnail : public location_card
        {
        public:
            c_ui_element_slider* limit_slider = nullptr;

            using location_card::location_card;

            // The common parts, then the limit slider at 1.
            void init(mm_ui_context& ctx) override;
            void set_alpha(mm_ui_context& ctx, uint8_t value) override;
            // Snapped to the slider's step and kept within 0 to 100.
            void set_limit(mm_ui_context& ctx, float value);
        };

        explicit section_env_mod_locations(float section_width);

    protected:
        location_card* make_card(float cell_width, float cell_height, const location_card::commands& codes) override;
        // The slider shows the location's spawn count.
        void show_location(mm_ui_context& ctx, location_card& card, const c_playlist_location& location) override;
    };

    c_ui_element_scroll_container* scroll = nullptr;
    section_properties* properties = nullptr;
    section_locations* locations = nullptr;
    section_env_mod_locations* env_mod_locations = nullptr;

    // Below the toolbar, 2.4 x 1.66, centred.
    c_ui_mission_editor_playlist_view();

    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    // The three sections and then the page, after the sections changed.
    void layout(mm_ui_context& ctx);
};
