#pragma once

class mm_ui_context;
class mm_ui_element;

// Makes `entry` the element that has the keyboard, as a press on it would: the element that
// had it first hears that it lost it (an edit box still editing ends and its end command
// reaches the root that `entry` hangs under), then `entry` hears that it has it.
void ui_give_keyboard(mm_ui_context& ctx, mm_ui_element& entry);

// The element keys and typed text go to: the one holding the keyboard (an edit box given it by
// a press or by its dialog), else the modal element of this step (a dialog, an open list).
mm_ui_element* ui_keyboard_element(const mm_ui_context& ctx);
