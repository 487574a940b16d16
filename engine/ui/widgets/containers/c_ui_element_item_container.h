#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

// The common part of the containers that arrange a sequence of child widgets, their items:
// the items in order (also children, which own them), the item that last reported a hover
// and the one that last reported a click, and the removal of items. Notifications from
// children that are not items go no further. Items are removed through remove_item or
// clear, which keep the remembered items valid.
class c_ui_element_item_container : public c_ui_element_composite_ext
{
public:
    mm_queue<c_ui_element_composite_ext*> items;
    c_ui_element_composite_ext* hovered_item = nullptr;
    c_ui_element_composite_ext* clicked_item = nullptr;

    using c_ui_element_composite_ext::c_ui_element_composite_ext;

    // Every item gets the alpha, in order; other children get nothing.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // From an item: remembers it and passes the hover on with this container as sender.
    void on_child_hover(mm_ui_context& ctx, c_ui_element_composite_ext* sender, c_ui_element_composite_ext* element,
                        uint32_t arg) override;
    // From an item: remembers it and passes the click on with this container as sender.
    void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;

    // Places the items; each kind of container has its own arrangement.
    virtual void layout(mm_ui_context&) {}

    // Attaches the widget as a child with this container as handler, appends it to the
    // items and lays out.
    template <class W>
    W* add_element(mm_ui_context& ctx, W* element)
    {
        if (add_child(ctx, element) == nullptr)
            return nullptr;
        items.push_back(element);
        layout(ctx);
        return element;
    }
    // Takes the item out of the items and the children (released and deleted), keeping the
    // order of the rest, then lays out; an element that is not an item only lays out.
    void remove_item(mm_ui_context& ctx, c_ui_element_composite_ext* item);
    // Removes every item, first to last, then lays out.
    void clear(mm_ui_context& ctx);
    bool is_item(const c_ui_element_composite_ext* element) const;

protected:
    // An item reported a hover, after it was remembered and before the hover goes on.
    virtual void on_item_hovered(mm_ui_context&, c_ui_element_composite_ext*) {}

private:
    // Index of the item, or the item count.
    uint32_t find_item(const c_ui_element_composite_ext* element) const;
    // Forgets the item as hovered or clicked and deletes it as a child.
    void drop_item(mm_ui_context& ctx, c_ui_element_composite_ext* item);
};
