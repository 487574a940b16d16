#pragma once

#include "engine/ui/widgets/containers/c_ui_element_item_container.h"

class c_ui_element_capsule_vertical;
class c_ui_element_scrollbar;

// The vertical list of the game's screens: it stacks its items from the top down with a
// fixed gap, clips them to its box and scrolls them by the wheel (0.1 units a notch, a
// positive wheel towards the top), by dragging the handle on its right edge, or in gamepad
// navigation by bringing the hovered item just into view. The shown scroll position
// follows its target by a fifth of the distance per update step, and at once while the
// handle is dragged. A scroll s moves the content up by s. The handle is shown while the
// content is taller than the box.
//
// Its first three children are an invisible receiver filling the box, which catches wheel
// turns between items, the track and the handle; items come after them, so they are drawn
// over the track and hit before it.
class c_ui_element_scroll_container : public c_ui_element_item_container
{
public:
    // Fills the container's box and passes wheel turns over it to the container.
    class c_ui_element_empty_scroll_receiver : public c_ui_element_composite_ext
    {
    public:
        using c_ui_element_composite_ext::c_ui_element_composite_ext;

        // Itself strictly inside its box.
        mm_ui_element* hit_test(float x, float y) override;
        // Alpha 0 hides it.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    // Height of the stacked items with their gaps.
    float content_height = 0.0f;
    // The scroll position shown, and the one it approaches.
    float scroll = 0.0f;
    float target_scroll = 0.0f;
    c_ui_element_empty_scroll_receiver* receiver = nullptr;
    float spacing = 0.0f;
    // Whether layout also stacks invisible items.
    bool include_hidden = true;
    c_ui_element_capsule_vertical* track = nullptr;
    c_ui_element_scrollbar* scrollbar = nullptr;

    // Transparent, empty; init makes the receiver, the track and the handle.
    c_ui_element_scroll_container(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind, float gap);

    void init(mm_ui_context& ctx) override;
    // The children's update, one step of the scroll, then the handle and the fixed parts.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Both draw the children clipped to the box.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    void render_overlay(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // Null outside the box (its edges count as inside), else the children's answer.
    mm_ui_element* hit_test(float x, float y) override;
    // The content moves up by the scroll.
    mm_vec2 get_content_offset() const override { return {0.0f, scroll}; }
    // The track, the receiver and the items take it; the handle too while it is needed.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // A drag of the handle or a wheel turn; a wheel over a list with nothing to scroll goes
    // on to the handler.
    void on_child_scroll(mm_ui_context& ctx, c_ui_element_composite_ext* sender, int32_t wheel) override;
    // A new box size: the receiver, the track and the handle follow, then the items.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;
    // Restacks the items (after their heights or visibility changed) and keeps the target
    // scroll within the content.
    void layout(mm_ui_context& ctx) override;

    // Attaches the item below the others, whether visible or not.
    template <class W>
    W* add_item(mm_ui_context& ctx, W* item)
    {
        return add_item_ordered(ctx, item, false);
    }
    // As add_item; with `front` the item goes first in the items. It is still placed below
    // the content, and reaches the top at the next layout.
    template <class W>
    W* add_item_ordered(mm_ui_context& ctx, W* item, bool front)
    {
        if (add_child(ctx, item) == nullptr)
            return nullptr;
        stack_item(ctx, item, front);
        return item;
    }
    // Appends an empty item of width 0 and the given height.
    c_ui_element_composite_ext* add_spacer(mm_ui_context& ctx, float spacer_height);

    // The largest scroll: how far the content reaches below the box.
    float max_scroll() const;

protected:
    // In gamepad navigation, scrolls the hovered element just into view.
    void on_item_hovered(mm_ui_context& ctx, c_ui_element_composite_ext* element) override;

private:
    // Puts an attached item into the items (first or last), places it below the content
    // and shows the handle when needed.
    void stack_item(mm_ui_context& ctx, c_ui_element_composite_ext* item, bool front);
    // Sizes the handle to the share of the content in view and places it on the track.
    void place_handle(mm_ui_context& ctx);
    // The handle's alpha for the content: shown only while it is taller than the box.
    uint8_t handle_alpha(uint8_t value) const { return content_height > height ? value : 0; }
};
