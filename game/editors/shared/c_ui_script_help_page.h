#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_scroll_container;
struct script_help_page;

// A read-only help page of a script editor: the headings, paragraphs and code blocks of one
// page of script_help_pages.txt in a scrolling list, built once by init. Texts with an id
// take the language loaded at that moment; code blocks are the same in every language.
class c_ui_script_help_page : public c_ui_element_view_container
{
public:
    static constexpr float scrollbar_strip = 0.02f;
    static constexpr float paragraph_gap = 0.025f;
    static constexpr float code_indent = 0.025f;

    // A child; set by init.
    c_ui_element_scroll_container* entry_list = nullptr;
    // Null gives an empty list.
    const script_help_page* content = nullptr;

    c_ui_script_help_page(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                          const script_help_page* page);

    // Starts hidden; the editor shows it from its tab.
    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The width of the list's entries.
    float entry_width() const;
};

// The builders of a page's entries; `width` is the page's entry width.
void script_help_add_heading(c_ui_script_help_page& page, mm_ui_context& ctx, float width, const mm_string& text);
void script_help_add_text(c_ui_script_help_page& page, mm_ui_context& ctx, float width, const mm_string& text);
void script_help_add_code(c_ui_script_help_page& page, mm_ui_context& ctx, float width, const mm_string& text);
