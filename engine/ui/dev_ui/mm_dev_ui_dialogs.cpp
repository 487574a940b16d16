/*
 * Passes calls from the showing editor on to one registered file chooser and one question box,
 * skipping whichever is null. Both pointers are borrowed and nothing here deletes them. While a
 * question is open it takes each click, and the overlay sees just those aimed at the question's
 * panel.
 */
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"

#include "engine/ui/dev_ui/mm_dev_ui.h"
#include "engine/ui/dev_ui/mm_dev_ui_file_chooser.h"
#include "engine/ui/dev_ui/mm_dev_ui_question_box.h"

namespace
{
mm_dev_ui_file_chooser* g_chooser = nullptr;
mm_dev_ui_question_box* g_question = nullptr;

// Searches the whole subtree but does not count the box itself, which is why the click test
// compares the panel separately.
bool holds(const mm_dev_ui_composite& box, const mm_dev_ui_element* element)
{
    for (const mm_dev_ui_element* child : box.children)
    {
        if (child == element)
            return true;
        if (const auto* inner = dynamic_cast<const mm_dev_ui_composite*>(child); inner != nullptr && holds(*inner, element))
            return true;
    }
    return false;
}
} // namespace

void dev_ui_dialogs_register(mm_dev_ui_file_chooser* chooser, mm_dev_ui_question_box* question)
{
    g_chooser = chooser;
    g_question = question;
}

void dev_ui_dialogs_attach(mm_dev_ui_composite* overlay, mm_file_system* files)
{
    if (g_chooser != nullptr)
        g_chooser->attach(overlay, files);
    if (g_question != nullptr)
        g_question->attach(overlay);
}

void dev_ui_dialogs_update()
{
    if (g_chooser != nullptr)
        g_chooser->update();
    if (g_question != nullptr)
        g_question->update();
}

void dev_ui_dialogs_detach()
{
    // Attaching to null makes the chooser answer a pending request with null and remove its list
    // from the old overlay, so that overlay must still exist.
    dev_ui_dialogs_attach(nullptr, nullptr);
}

bool dev_ui_dialogs_take_key(e_key_code key, uint32_t pressed)
{
    return g_question != nullptr && g_question->on_key(key, pressed);
}

bool dev_ui_dialogs_question_open()
{
    return g_question != nullptr && g_question->is_open();
}

bool dev_ui_dialogs_take_click(mm_dev_ui& overlay, uint32_t button, uint32_t pressed)
{
    if (!dev_ui_dialogs_question_open())
        return false;
    const mm_dev_ui_layout_column* panel = g_question->panel;
    // The press goes to what is hovered, the release to what was pressed.
    const mm_dev_ui_element* target = pressed != 0 ? overlay.own_style.hovered : overlay.own_style.active;
    // on_mouse_button picks its own target from the same hovered and active pointers, so the
    // element checked here is the one that gets the event.
    if (target != nullptr && (target == panel || holds(*panel, target)))
        overlay.on_mouse_button(button, pressed);
    return true;
}
