/*
 * Builds a titled group of rows and animates it between its header alone and its full height. A
 * click on the header only flips `folded`; update then moves the openness towards that state and
 * derives the arrow's angle, the rows' places and the clip height from it. init has to run before
 * add_row, because rows are placed against the header's height.
 */
#include "engine/ui/widgets/properties/c_ui_properties_collapsible_section.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

// The starting height of a row. Its init may make it taller, so later layout reads row->height
// instead.
constexpr float row_height = 0.075f;
// A quarter turn, clockwise, at full openness.
constexpr float open_angle = -1.5707964f;

} // namespace

c_ui_properties_collapsible_section::c_ui_properties_collapsible_section(const mm_string& section_title)
    : c_ui_element_clip_container(0.0f, 0.0f, 0.0f, 0.0f, 0, mm_color8{}), title(section_title)
{
    openness.degree = 2;
}

// The width and height set by now are those of the folded section. The header takes them over and
// keeps them, while the section's own height changes with every update.
void c_ui_properties_collapsible_section::init(mm_ui_context& ctx)
{
    const float w = width;
    const float h = height;
    header = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, h, 0, 0, mm_color8{64, 145, 180, 255},
                                                              mm_color8{192, 120, 86, 255},
                                                              mm_color8{230, 230, 230, 255}, false));
    header->click_callback = &c_ui_properties_collapsible_section::on_header_click;
    header->user_data = this;
    header->set_alpha(ctx, 64);
    arrow = add_child(ctx, new c_ui_element_rotation_image(-h / 4.0f, -h / 4.0f, h / 2.0f, 2,
                                                           mm_color8{230, 230, 230, 255}, mm_string("resume")));
    // The width leaves out the left inset and the arrow's h / 2: w = 0.8 and h = 0.1 give 0.725.
    title_text = add_child(ctx, new c_ui_element_text(0.025f, 0.0f, w - 0.025f - h / 2.0f, h, 0, title, 3,
                                                      mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, false));
    underline = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, w, 0.0025f, 6, mm_color8{255, 255, 255, 50}));
    // Starting above 0 makes add_row put a second gap before the first row, which then begins 0.05
    // below the header, just where update places it.
    content_height = header_gap;
}

bool c_ui_properties_collapsible_section::toggle_folded()
{
    folded = folded ? 0 : 1;
    return folded != 0;
}

void c_ui_properties_collapsible_section::on_header_click(mm_ui_context&, void* section)
{
    if (section != nullptr)
        static_cast<c_ui_properties_collapsible_section*>(section)->toggle_folded();
}

void c_ui_properties_collapsible_section::add_row(mm_ui_context& ctx, c_ui_element_composite_ext* row)
{
    if (row == nullptr || header == nullptr)
        return;
    if (content_height > 0.0f)
        content_height += header_gap;
    row->width = width;
    row->height = row_height;
    // Places run downwards as negative y. The row's size and place are set before add_child, since
    // its init lays out the parts from them.
    row->y = -header->height - content_height;
    rows.push_back(row);
    add_child(ctx, row);
    // Read after add_child, when the row's init may have grown it.
    content_height += row->height;
}

void c_ui_properties_collapsible_section::update(mm_platform& platform, mm_ui_context& ctx)
{
    // Steps towards the target set by the previous update; the one set below counts from the next
    // step.
    openness.update();
    openness.set_target(folded ? 0.0f : 1.0f);
    if (header != nullptr)
    {
        const float open = openness.get();
        arrow->angle = open * open_angle;
        float s = header_gap;
        // Places are worked out afresh on each step, so a row that has changed its height pushes
        // down those after it.
        for (c_ui_element_composite_ext* row : rows)
        {
            s += header_gap;
            row->y = -header->height - s;
            s += row->height;
        }
        content_height = s;
        // With a header of 0.075 and two rows of 0.075, s is 0.225: the section is 0.325 high when
        // open, 0.2 at half openness and 0.075 when folded.
        height = (s + header_gap) * open + header->height;
        underline->set_visible(!folded);
    }
    // Runs last, so the base class works with this step's height and row places.
    c_ui_element_clip_container::update(platform, ctx);
}
