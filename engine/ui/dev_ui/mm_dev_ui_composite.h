#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/dev_ui/mm_dev_ui_element.h"

#include <cstdint>

// An element that owns children, kept in insertion order; later children draw over
// earlier ones. Only leaves are ever hit.
class mm_dev_ui_composite : public mm_dev_ui_element
{
public:
    mm_queue_owned<mm_dev_ui_element> children;

    mm_dev_ui_composite(uint32_t anchor_kind, int32_t x_offset, int32_t y_offset, uint32_t box_width,
                        uint32_t box_height);

    // The child's origin inside a parent box of size w x h, relative to the parent's origin,
    // by the child's anchor and offset. Differences are taken on the unsigned sizes, so a
    // child larger than its parent wraps far outside it rather than going negative.
    static void get_child_position(const mm_dev_ui_element& child, uint32_t w, uint32_t h, int32_t& cx,
                                   int32_t& cy);

    // Takes ownership; the child takes this composite's style.
    template <class T>
    T* add_child(T* child)
    {
        child->style = style;
        children.push_back(child);
        return child;
    }
    // Releases and deletes the child; nothing happens for an element that is no child.
    void remove_child(mm_dev_ui_element* child);

    // On every child in order, visible or not.
    void init() override;
    void layout() override;
    void update() override;
    mm_dev_ui_element* find_element_at(int32_t ox, int32_t oy, int32_t px, int32_t py) override;
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;
};
