#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_audio_manager;
class c_ui_element_text;

// A row of a property panel: a label column `label_width` wide and a control after
// `control_gap`, bound through a pointer to one variable of the edited object. The
// container sets the row's size before init; init builds the label and the control from
// the bound value and may make the row taller. From then on the control is the source of
// truth: the panel's owner calls commit_value on every row once per frame, which writes
// the control's state back to the variable. The bound variables must outlive the row.
class c_ui_properties_element : public c_ui_element_composite_ext
{
public:
    float label_width = 0.28f;
    float control_gap = 0.025f;
    mm_color8 label_color{255, 255, 255, 128};

    c_ui_properties_element();

    // Writes the control's current state back to the bound variable; nothing for rows
    // without one. The audio manager may be null.
    virtual void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio);

protected:
    // The label of the row at height y of the label column, attached.
    c_ui_element_text* add_label(mm_ui_context& ctx, const mm_string& text, float y = 0.0f);
    // The control column.
    float control_x() const { return label_width + control_gap; }
    float control_width() const { return width - label_width - control_gap; }
    // The row grows to a part's height.
    void grow_to(float part_height);
};

// Gives an element's text layout colour entries 1 to 3 of the property panels' markup.
void ui_properties_set_markup_colors(c_ui_element_text& text);
