#pragma once

#include "engine/ui/widgets/properties/c_ui_properties_element.h"

class c_ui_element_editbox;

// A formula of a logic node typed by the player: a full-width label, the edit box with the
// formula coloured by token class, and a status line that says whether the formula
// compiles and runs. The text is written back whatever it holds; it is checked again
// only when it changed.
class c_ui_properties_element_text_infix_expression : public c_ui_properties_element
{
public:
    mm_string* bound = nullptr;
    mm_string label;
    c_ui_element_text* label_text = nullptr;
    c_ui_element_text* status_text = nullptr;
    c_ui_element_editbox* edit_box = nullptr;
    // The text last checked.
    mm_string checked_text;

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;

protected:
    // Whether the formula is on/off rather than numeric.
    virtual bool is_bool() const { return false; }
    // Compiles and runs the text once; false with `error` set when a step fails.
    bool check(const mm_string& text, mm_string& error) const;
};

// The on/off twin: highlighted and checked as an on/off formula.
class c_ui_properties_element_text_infix_expression_bool : public c_ui_properties_element_text_infix_expression
{
protected:
    bool is_bool() const override { return true; }
};
