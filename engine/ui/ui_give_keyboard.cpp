/*
 * Moves the keyboard between elements through ctx.captured, telling the loser before the pointer
 * changes.
 */
#include "engine/ui/ui_give_keyboard.h"

#include "engine/ui/mm_ui.h"
#include "engine/ui/ui_root_of.h"

void ui_give_keyboard(mm_ui_context& ctx, mm_ui_element& entry)
{
    if (ctx.captured != nullptr && ctx.captured != &entry)
    {
        mm_ui_element* lost = ctx.captured;
        lost->is_pressed = 0;
        if (mm_ui* root = ui_root_of(entry); root != nullptr)
            lost->on_capture_lost(ctx, root->commands);
        else
        {
            // Without a root there is no queue to fill, so the commands go into a local one and
            // are dropped with it.
            mm_ui_command_queue unheard;
            lost->on_capture_lost(ctx, unheard);
        }
    }
    ctx.captured = &entry;
    entry.on_capture(ctx);
}

mm_ui_element* ui_keyboard_element(const mm_ui_context& ctx)
{
    return ctx.captured != nullptr ? ctx.captured : ctx.modal;
}
