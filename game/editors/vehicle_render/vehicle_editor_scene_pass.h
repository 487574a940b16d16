#pragma once

class c_game_state_vehicle_editor;
class c_render_shared_resources;

// The editor's scene for this frame: a new set of draw lists in the editor's slot (the
// previous frame's goes), the world handed to the renderer's scene submission, the section
// plane, then in order the world round the workbench, the workbench box, the selection grid,
// the symmetry plane, the vehicle, the previews, the mode's highlights and the clipboard.
// `aspect` is the view's width over its height; `shared` may be null (no block shapes).
// Nothing in the microcontroller mode, whose sub-editor draws the whole screen.
void vehicle_editor_fill_draw_lists(c_game_state_vehicle_editor& editor, float aspect,
                                    const c_render_shared_resources* shared);
