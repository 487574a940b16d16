/*
 * Turns a table of help entries into a scrolling list of widgets. init makes the list, resolves
 * each entry's text and hands it to the script_help_add functions, which append to page.entry_list
 * and do nothing while it is null. They get the width that entry_width works out, so the list has
 * to exist before entries are added. script_help_find_page looks up a page by name, and its result
 * can serve as the constructor's content.
 */
#include "game/editors/shared/c_ui_script_help_page.h"

#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/shared/script_help_entries.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstring>

namespace
{

constexpr float glyph_scale = 0.0005f;
constexpr float heading_margin = 0.05f;
constexpr mm_color8 paragraph_color{255, 255, 255, 100};

} // namespace

// Linear search with an exact, case-sensitive comparison; if two pages share a name, the first in
// the table is returned.
const script_help_page* script_help_find_page(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < script_help_page_count; ++i)
        if (std::strcmp(script_help_pages[i].name, name) == 0)
            return &script_help_pages[i];
    return nullptr;
}

c_ui_script_help_page::c_ui_script_help_page(float x_offset, float y_offset, float box_width, float box_height,
                                             uint32_t anchor_kind, const script_help_page* page)
    : content(page)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

float c_ui_script_help_page::entry_width() const
{
    // The strip keeps room beside the entries: a list 1.0 wide gives entries of 0.98. Before init
    // there is no list and the page's own width stands in.
    return (entry_list != nullptr ? entry_list->width : width) - scrollbar_strip;
}

void c_ui_script_help_page::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);
    entry_list = add_child(ctx, new c_ui_element_scroll_container(0.0f, 0.0f, width, height, 0, 0.0f));
    const float w = entry_width();
    if (content != nullptr)
        for (uint32_t i = 0; i < content->entry_count; ++i)
        {
            const script_help_entry& entry = content->entries[i];
            // Id 0 is a valid text; only a negative id picks the literal. The string is made for
            // gaps too, which leave it unused.
            const mm_string text = entry.text_id >= 0 ? localisation_get_text(uint32_t(entry.text_id))
                                                      : mm_string(entry.literal);
            switch (entry.kind)
            {
            case script_help_heading:
                script_help_add_heading(*this, ctx, w, text);
                break;
            case script_help_text:
                script_help_add_text(*this, ctx, w, text);
                break;
            case script_help_code:
                script_help_add_code(*this, ctx, w, text);
                break;
            case script_help_gap:
                entry_list->add_spacer(ctx, entry.gap_height);
                break;
            }
        }
    entry_list->layout(ctx);
}

void c_ui_script_help_page::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The list is still null when init calls set_shown, so an alpha arriving that early has
    // nothing to act on.
    if (entry_list != nullptr)
        entry_list->set_alpha(ctx, value);
}

void script_help_add_heading(c_ui_script_help_page& page, mm_ui_context& ctx, float width, const mm_string& text)
{
    if (page.entry_list == nullptr)
        return;
    // The heading upper-cases its own title; built on a blank and then given the text, the
    // label keeps the text's case.
    auto* heading = page.entry_list->add_item(
        ctx, new c_ui_element_heading(width, mm_string(" "), glyph_scale, heading_margin));
    if (heading == nullptr || heading->text_element == nullptr)
        return;
    // refresh_text is skipped when the text is already the blank the heading was built with.
    if (heading->text_element->text.not_equals(text))
    {
        heading->text_element->text = text;
        heading->text_element->refresh_text(ctx);
    }
}

void script_help_add_text(c_ui_script_help_page& page, mm_ui_context& ctx, float width, const mm_string& text)
{
    if (page.entry_list == nullptr)
        return;
    // The gap is a list item of its own, placed before the paragraph, so each paragraph adds two
    // items.
    page.entry_list->add_spacer(ctx, c_ui_script_help_page::paragraph_gap);
    page.entry_list->add_item(
        ctx, new c_ui_element_text(0.0f, 0.0f, width, 0.0f, 0, text, 0, paragraph_color, glyph_scale, 0.8f, true));
}

void script_help_add_code(c_ui_script_help_page& page, mm_ui_context& ctx, float width, const mm_string& text)
{
    if (page.entry_list == nullptr)
        return;
    // The indent is taken off the width here and added to x below, so the right edge stays put: a
    // width of 0.98 gives a box 0.955 wide starting at 0.025.
    auto* box = page.entry_list->add_item(
        ctx, new c_ui_element_editbox_adv_text(0.0f, 0.0f, width - c_ui_script_help_page::code_indent, 0.0f, 0,
                                               true, true));
    if (box == nullptr)
        return;
    box->set_text(ctx, text);
    box->x = c_ui_script_help_page::code_indent;
}
