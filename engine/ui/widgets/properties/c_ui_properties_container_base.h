#pragma once

class c_ui_element_composite_ext;
class mm_ui_context;

// Where the owner of a property panel places its rows: the panel itself or one of its
// sections.
class c_ui_properties_container_base
{
public:
    virtual ~c_ui_properties_container_base() = default;

    // Sizes and places the row, attaches it (which runs its init) and keeps it.
    virtual void add_row(mm_ui_context& ctx, c_ui_element_composite_ext* row) = 0;
    // Removes every row.
    virtual void clear(mm_ui_context& ctx) = 0;
};
