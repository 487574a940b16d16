#pragma once

class c_game_state_vehicle_editor;
class c_render_draw_lists;
class c_render_pipeline;
class c_render_shared_resources;
class mm_platform;

// The frame's second pass: the lists the scene pass filled rendered into the window (or the
// lists' output target), then the editor's own marks over them with the solid-colour
// material (the mode's previews, erase shells, logic network or move widget, the section
// and symmetry planes, the selection grid's network and gizmo, the centre of mass), and last
// the editor's UI and its developer panel.
void vehicle_editor_render_overlays(c_game_state_vehicle_editor& editor, mm_platform& platform,
                                    c_render_pipeline& pipeline, c_render_draw_lists& lists,
                                    const c_render_shared_resources* shared);
