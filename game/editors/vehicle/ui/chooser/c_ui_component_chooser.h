#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/e_sort_compare_result.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"

#include <cstdint>

class c_ui_component_highlight;
class c_ui_component_stock_indicator;
class c_ui_element_capsule_tooltip;
class c_ui_element_editbox;
class c_ui_element_icon_rectangle;
class c_ui_element_image;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_rectangle_button;
class c_ui_element_rounded_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;
class c_ui_element_tool_shelf;
class c_ui_vehicle_component_data_table;
class component_definition_library;
class microprocessor_library;

// The "COMPONENT INVENTORY": a searchable grid of every placeable item, grouped three ways,
// beside an information panel on the chosen one. It only lists, filters, lays out and
// describes; its buttons push the UI commands that choose, drag and assign to the hotbar.
// The chooser owns its entries, one per definition, node type or design.
class c_ui_component_chooser : public c_ui_element_composite_ext
{
public:
    using entry = component_chooser_entry;

    enum class e_grouping : uint32_t
    {
        none = 0,
        category = 1,
        alphabetical = 2,
    };

    // Commands of a grid button: press, release, and a release within the double-click time
    // (pushed before its release command).
    static constexpr uint32_t command_set_drag_state_2 = 90;
    static constexpr uint32_t command_choose_component = 91;
    static constexpr uint32_t command_assign_to_hotbar = 92;

    class chooser_panel : public c_ui_element_composite_ext
    {
    public:
        static constexpr float panel_width = 1.6995f;
        static constexpr float panel_height = 1.4f;

        class component_button_container : public c_ui_element_composite_ext
        {
        public:
            class component_button : public c_ui_element_composite_ext
            {
            public:
                // Not owned.
                entry* shown_entry = nullptr;
                c_ui_element_rectangle_button* button = nullptr;
                c_ui_component_highlight* highlight = nullptr;
                c_ui_element_image* image = nullptr;
                c_ui_element_icon_rectangle* icon = nullptr;
                c_ui_element_capsule_tooltip* tooltip = nullptr;
                float target_x = 0.0f;
                float target_y = 0.0f;
                // Passes the current search.
                uint8_t matched = 1;
                uint8_t alpha = 255;
                // The entry's display name in lower case, taken once before a sort: each
                // comparison translating both names made sorting the library take seconds.
                mm_string sort_name;

                component_button(float x_offset, float y_offset, float cell, entry* e);

                // The button, picture, highlight and name tooltip.
                void init(mm_ui_context& ctx) override;
                // Glides towards the target and shows the highlight while the entry is selected.
                void update(mm_platform& platform, mm_ui_context& ctx) override;
                // Alpha 0 while unmatched or unavailable.
                void set_alpha(mm_ui_context& ctx, uint8_t value) override;
                // Passed on: the container records the button that was clicked.
                void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

                // The entry's picture and a fresh name tooltip.
                void rebuild_content(mm_ui_context& ctx);
            };

            e_grouping grouping = e_grouping::category;
            // In list order; children too.
            mm_queue<component_button*> buttons;
            mm_queue<c_ui_element_text*> headings;
            component_button* clicked_button = nullptr;
            // Lower case, letters, digits and blanks only.
            mm_string search_text;
            float cell = 0.14f;
            float gap = 0.01f;
            uint32_t columns = 1;
            uint32_t column = 0;
            uint32_t row = 0;
            // Summed height of the headings placed so far.
            float heading_offset = 0.0f;
            // The panel whose scroll container holds the grid; not owned.
            chooser_panel* panel = nullptr;

            component_button_container(float box_width, chooser_panel* owner);
            ~component_button_container() override;

            // The cell size and column count for the width.
            void init(mm_ui_context& ctx) override;
            void set_alpha(mm_ui_context& ctx, uint8_t value) override;
            // Records the button through which the click came.
            void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

            // A button for a new entry in the next grid cell.
            component_button* append_button(mm_ui_context& ctx, entry* e);
            // Sorts (with `sort`) and lays the grid out for the grouping; `jump` places the
            // buttons at once instead of letting them glide.
            void refresh(mm_ui_context& ctx, bool jump, bool sort);
            // Rebuilds the buttons of designs whose file was read again.
            void refresh_changed_microcontrollers(mm_ui_context& ctx);

            static e_sort_compare_result compare_by_group(const component_button* a, const component_button* b);
            static e_sort_compare_result compare_by_name(const component_button* a, const component_button* b);

        private:
            float step() const { return cell + gap; }
            void clear_headings(mm_ui_context& ctx);
            void add_heading(mm_ui_context& ctx, const mm_string& text);
            uint8_t alpha = 255;
        };

        c_ui_element_rounded_rectangle* background = nullptr;
        c_ui_element_text* title = nullptr;
        c_ui_element_rectangle* separators[2] = {};
        c_ui_element_tool_shelf* shelf = nullptr;
        // None, category, A to Z.
        c_ui_element_point_button* group_buttons[3] = {};
        c_ui_element_editbox* search = nullptr;
        c_ui_element_scroll_container* scroll = nullptr;
        component_button_container* container = nullptr;
        float last_content_height = 0.0f;

        chooser_panel();

        void init(mm_ui_context& ctx) override;
        // Reads the search field and lays the grid out again when the search changed.
        void update(mm_platform& platform, mm_ui_context& ctx) override;
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
        // A group button changes the grouping; the buttons glide to their new cells.
        void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

        // Lays the scroll container out again when the grid's height changed.
        void hand_on_content_height(mm_ui_context& ctx);
    };

    class info_panel : public c_ui_element_composite_ext
    {
    public:
        static constexpr float panel_x = 1.7245f;
        static constexpr float panel_width = 0.84975f;

        class component_overview : public c_ui_element_composite_ext
        {
        public:
            static constexpr float picture_side = 0.28f;

            c_ui_component_stock_indicator* stock = nullptr;
            c_ui_element_text* tags = nullptr;
            c_ui_element_image* image = nullptr;
            c_ui_element_icon_rectangle* icon = nullptr;
            c_ui_element_text* description = nullptr;
            c_ui_vehicle_component_data_table* table = nullptr;

            explicit component_overview(float box_width);

            void init(mm_ui_context& ctx) override;
            void set_alpha(mm_ui_context& ctx, uint8_t value) override;

            // Stacks the parts from the top; the height is their sum.
            void stack();
        };

        c_ui_element_rounded_rectangle* background = nullptr;
        c_ui_element_text* title = nullptr;
        c_ui_element_rectangle* separator = nullptr;
        c_ui_element_scroll_container* scroll = nullptr;
        component_overview* overview = nullptr;
        // Not owned.
        entry* shown_entry = nullptr;

        info_panel();

        void init(mm_ui_context& ctx) override;
        // The chooser fades the panel with the grid.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
        // Fills the panel from shown_entry and scrolls back to the top.
        void show_entry(mm_ui_context& ctx);
    };

    entry* selected_entry = nullptr;
    // Owned.
    mm_queue<entry*> entries;
    chooser_panel* panel = nullptr;
    info_panel* info = nullptr;
    // Set by the editor's screen; the chooser fades to it.
    uint8_t shown = 0;

    c_ui_component_chooser();
    ~c_ui_component_chooser() override;
    c_ui_component_chooser(const c_ui_component_chooser&) = delete;
    c_ui_component_chooser& operator=(const c_ui_component_chooser&) = delete;

    // The grid panel and the information panel.
    void init(mm_ui_context& ctx) override;
    // Opaque while shown, clear otherwise.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A click on a grid button shows its entry in the information panel.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // Lists the library's placeable definitions and lays the grid out at once, sorted.
    void add_component_definitions(mm_ui_context& ctx, const component_definition_library& library);
    // Lists the node types in catalogue order, without laying the grid out again.
    void add_node_types(mm_ui_context& ctx);
    // Lists the saved designs, then the Workshop ones, and lays the grid out at once, sorted.
    void add_microcontrollers(mm_ui_context& ctx, const microprocessor_library& library);
    // The entry of the button that last reported a click, or null.
    entry* get_clicked_entry() const;
    // Makes the node type's entry the selected one and shows it; none when it has no entry.
    void select_node_type(mm_ui_context& ctx, const microprocessor_node_description* node_type);
    // Rebuilds the buttons of designs whose file was read again, and shows such a design
    // again when the information panel shows it.
    void refresh_changed_microcontrollers(mm_ui_context& ctx);

private:
    // The entry showing `item`, made with a button when there is none yet.
    entry* entry_for(mm_ui_context& ctx, int32_t kind, const void* item);
};
