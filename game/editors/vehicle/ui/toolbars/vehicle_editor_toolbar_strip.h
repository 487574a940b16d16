#pragma once

class c_ui_element_composite_ext;
class c_ui_element_rectangle;
class mm_ui_context;

// The gap around a toolbar's separator bars.
constexpr float vehicle_editor_toolbar_separator_gap = 0.05f;

// The dark strip behind a toolbar's buttons, centred on its top edge and far wider than any
// window, so it spans the screen however wide it is.
c_ui_element_rectangle* vehicle_editor_toolbar_add_strip(mm_ui_context& ctx, c_ui_element_composite_ext& toolbar,
                                                         float height);
