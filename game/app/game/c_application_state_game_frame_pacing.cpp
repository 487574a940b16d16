/*
 * Holds back frames in the vehicle editor while its picture is still. Each fixed step tells
 * editor_pacing whether anything is moving, and wants_frame adds changes of the window size before
 * asking whether a frame is due. Outside the editor each frame is wanted.
 */
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

bool c_application_state_game::editor_frames_paced() const
{
    const c_game_state_switch& context = game_states.shared;
    // A pending switch ends the pacing before the state changes, so the way out of the editor is
    // not held back.
    return context.current == game_state_index_vehicle_editor && !context.is_switch_pending();
}

bool c_application_state_game::editor_moving(const mm_platform& platform) const
{
    for (uint8_t held : platform.input.keys_held)
        if (held != 0)
            return true;
    // A connected pad counts as movement even when nobody touches it, because only its presence is
    // tested.
    for (const mm_platform_pad& pad : platform.input.pads)
        if (pad.present != 0)
            return true;
    if (ui.ctx.text_entry_active != 0)
        return true;
    if (vehicle_editor == nullptr)
        return false;
    // Icons not yet done count as movement too, so frames keep coming while they are being made.
    return vehicle_editor->ui.ctx.text_entry_active != 0 || vehicle_editor->component_icons_done == 0 ||
           vehicle_editor->dev_panel.is_rotating();
}

void c_application_state_game::update_fixed(mm_platform& platform, c_application_data&)
{
    if (editor_frames_paced())
        editor_pacing.note_step(editor_moving(platform));
}

bool c_application_state_game::wants_frame(mm_platform& platform, c_application_data&)
{
    if (!editor_frames_paced())
    {
        // Back in the editor, its first frame comes at once.
        editor_pacing.forget_picture();
        return true;
    }
    // The change is noted before frame_due is asked, so the answer already takes the new window
    // size into account.
    if (platform.window_width != paced_frame_size[0] || platform.window_height != paced_frame_size[1])
        editor_pacing.note_change();
    return editor_pacing.frame_due();
}
