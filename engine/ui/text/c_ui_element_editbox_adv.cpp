/*
 * Puts a growing text editor into a scroll container and moves the window so that the caret stays
 * visible. init nests the editor in content and content in the container. Each update lets the
 * children run first, then fits content to the editor's height, lays the container out again and,
 * if the caret index changed, sets a new scroll target. Hits and alpha are routed to the editor
 * directly, not left to the nesting.
 */
#include "engine/ui/text/c_ui_element_editbox_adv.h"

#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scrollbar.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"

#include <algorithm>

namespace
{

// The scrollbar's strip on the right of the box.
constexpr float scrollbar_strip = 0.02f;
// Around the editor inside the content.
constexpr float editor_margin = 0.05f;
// Between the caret's line and the edge it is kept from, besides one line height.
constexpr float caret_edge_gap = 0.02f;

} // namespace

c_ui_element_editbox_adv::c_ui_element_editbox_adv(float x_offset, float y_offset, float box_width, float box_height,
                                                   uint32_t anchor_kind, bool code, bool is_read_only)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{0, 0, 0, 0}),
      code_mode(code), read_only(is_read_only)
{
}

void c_ui_element_editbox_adv::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    mm_color8 fill = code_mode ? mm_color8{42, 41, 39, 255} : mm_color8{82, 81, 79, 255};
    // Replaces either fill above, so a read-only box looks the same in code mode and in plain
    // mode.
    if (read_only)
        fill = mm_color8{0, 0, 0, 0};
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, 0, fill));
    background->set_alpha(ctx, 255);
    outline = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, width, height, 0, mm_color8{0, 0, 0, 0},
                                                                mm_string("main_ui_rectangle_outline")));
    scroll_container = add_child(ctx, new c_ui_element_scroll_container(0.0f, 0.0f, width, height, 0, 0.1f));
    // Narrower than the box by the scrollbar strip, and the editor is narrower again by its
    // margin: a box 1.0 wide gives 0.98 and 0.93.
    content = new c_ui_element_composite_ext(0.0f, 0.0f, width - scrollbar_strip, height, 0, mm_color8{0, 0, 0, 0});
    scroll_container->add_item(ctx, content);
    editor = content->add_child(ctx, new c_ui_element_editbox_adv_text(0.0f, 0.0f, content->width - editor_margin,
                                                                       content->height - editor_margin, 4, code_mode,
                                                                       read_only));
}

void c_ui_element_editbox_adv::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (editor == nullptr)
        return;
    // The editor changes its own height when its text is rebuilt, so content has to follow before
    // the container is laid out and before the caret arithmetic below uses it.
    content->height = editor->height + editor_margin;
    scroll_container->layout(ctx);
    if (scroll_container->track != nullptr && scroll_container->scrollbar != nullptr)
        scroll_container->track->set_visible(scroll_container->scrollbar->visible != 0);

    // Only a moved caret scrolls the box; otherwise each step would pull the view back to the
    // caret after the user had scrolled away.
    if (editor->caret != last_caret)
    {
        const float box = height;
        const float margin = editor->layout.line_height() + caret_edge_gap;
        const float shown = scroll_container->scroll;
        // The caret's height above the box centre when nothing is scrolled.
        float e = editor->caret_pos.y - content->height * 0.5f + box * 0.5f;
        // Both branches put the caret one margin inside the edge it crossed. With a box of 1.0,
        // content of 3.0, a margin of 0.1 and the caret in the middle, e is -1.0. Unscrolled, that
        // is below -0.4, so e becomes -1.1 and the target 0.6, which shows the caret at -0.4.
        bool scroll = true;
        if (e + shown > box * 0.5f - margin)
            e -= box - margin;
        else if (e + shown < margin - box * 0.5f)
            e -= margin;
        else
            scroll = false;
        // The inner max keeps the upper bound from going below 0 when the content is shorter than
        // the box, as std::clamp needs ordered bounds.
        if (scroll)
            scroll_container->target_scroll = std::clamp(-e - box * 0.5f, 0.0f, std::max(0.0f, content->height - box));
    }
    last_caret = editor->caret;
    set_alpha(ctx, 255);
}

mm_ui_element* c_ui_element_editbox_adv::hit_test(float x, float y)
{
    // Answers with the editor for the whole window, so a press below a short text still reaches
    // it. Points in the scrollbar strip go to the base class.
    if (editor != nullptr && x > 0.0f && x < width - scrollbar_strip && y > 0.0f && y < height)
        return editor;
    return c_ui_element_composite_ext::hit_test(x, y);
}

void c_ui_element_editbox_adv::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (background != nullptr)
        background->set_alpha(ctx, value);
    if (outline != nullptr)
        outline->set_alpha(ctx, value);
    if (scroll_container != nullptr)
        scroll_container->set_alpha(ctx, value);
    // Set after the container, so the editor's own value stands whatever the container does with
    // its items. With full_alpha off, 255 becomes 128.
    if (editor != nullptr)
        editor->set_alpha(ctx, full_alpha ? value : uint8_t(float(value) / 255.0f * 0.5019608f * 255.0f));
}
