/*
 * Turns keys, mouse moves and clicks into camera targets, selection, painting and edits of the
 * tile. Input is offered in a fixed order, with the dialogs and the overlay before the gizmo and
 * the scene, and whoever takes it ends the handling. Edits go through one shared scene record,
 * which is bound to the editor's members before a helper runs and from which the selection is read
 * back afterwards. Camera input changes the targets only, and the fixed step eases the view
 * towards them.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_question_box.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/editors/shared/editor_widget_geometry.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/scene_object_hits_sort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr uint32_t button_left = 0;
constexpr uint32_t button_right = 1;
constexpr uint32_t button_middle = 2;
constexpr uint32_t main_menu_state = 1;
constexpr double paint_ray_length = 10000.0;
constexpr uint32_t paint_group = 127;
constexpr uint32_t paint_mask = 255;
constexpr float orbit_speed = 2.5f;
constexpr float pan_speed = 0.65f;
// Share of the present distance that one wheel step covers.
constexpr float wheel_speed = 0.08f;
// The camera never goes farther than this behind the focus.
constexpr float farthest_distance = -1500.0f;
// The left column's gap to the window's top and bottom, and its move per wheel step: two
// of its rows.
constexpr int64_t left_panel_margin = 10;
constexpr int64_t left_panel_wheel_step = 60;

// Takes lower case letters only and relies on the key codes running on from key_a without gaps:
// 'f' gives key_a + 5.
e_key_code letter(char c)
{
    return e_key_code(key_a + (c - 'a'));
}

double distance_between(const mm_vec3_f64& a, const mm_vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Looks in one direction only; whether two tracks are joined at all takes a call each way.
bool lists_track(const c_scene_object_train_track& track, const c_scene_object_train_track* other)
{
    for (const train_track_link& link : track.links)
        if (link.track == other)
            return true;
    return false;
}

// Adds one half of a link and does not look for duplicates, so the caller checks first and calls
// it once for each side. The id is a copy that can go stale, and saving refreshes it from the
// pointer.
void link_to(c_scene_object_train_track& track, c_scene_object_train_track& other)
{
    train_track_link link;
    link.track = &other;
    link.id = other.id;
    track.links.push_back(link);
}
} // namespace

// Points the shared record at this editor's own members and the platform's files, and hands it the
// current selection. A helper may change the selection in the record, so callers copy
// scene.selected_object back afterwards.
tile_editor_scene& c_application_state_tile_editor::bound_scene(mm_platform& platform)
{
    scene.definition = &definition;
    scene.files = &platform.file_system;
    scene.deferred = &deferred;
    scene.physics = &physics;
    scene.ladders = &ladders;
    scene.history = &history;
    scene.properties = &properties;
    scene.library = &definitions;
    scene.selected_object = selected_object;
    return scene;
}

void c_application_state_tile_editor::select(mm_platform& platform, c_scene_object* object)
{
    tile_editor_select(bound_scene(platform), object);
    selected_object = scene.selected_object;
}

// Only a pressed value of 1 counts as a press. The modifiers are handled before the shortcuts
// because they need the release too.
void c_application_state_tile_editor::on_key(mm_platform& platform, c_application_data& data, e_key_code key,
                                             uint32_t pressed)
{
    if (dev_ui_dialogs_take_key(key, pressed))
        return;
    // A focused element such as a text box gets the key first, so typing a name does not trigger
    // shortcuts.
    if (mm_dev_ui_element* focused = dev_ui.own_style.active)
        if (focused->on_key(dev_ui.events, uint32_t(key), pressed))
            return;
    const bool press = pressed == 1;
    if (key == key_left_shift)
    {
        shift_held = press ? 1 : 0;
        // Held Shift snaps without touching the "Snap Grid" toggle.
        gizmo.snap = press;
        return;
    }
    if (key == key_left_control)
    {
        ctrl_held = press ? 1 : 0;
        return;
    }
    if (key == key_left_alt)
    {
        alt_held = press ? 1 : 0;
        return;
    }
    if (!press)
        return;

    if (key == letter('w'))
        gizmo.mode = c_tile_editor_gizmo::mode_move;
    else if (key == letter('e'))
        gizmo.mode = c_tile_editor_gizmo::mode_rotate;
    else if (key == letter('r'))
    {
        // Tested before Ctrl, so with all three modifiers held the objects are renumbered and the
        // tile is not turned. Shift or Alt alone still picks the scale mode.
        if (shift_held != 0 && alt_held != 0)
        {
            definition.renumber_objects();
            // Its entries name the old numbers.
            history.clear();
        }
        else if (ctrl_held != 0)
        {
            // Called for its effect, to refresh the scene record before the turn.
            bound_scene(platform);
            turn_tile(1.5707963267948966);
        }
        else
            gizmo.mode = c_tile_editor_gizmo::mode_scale;
    }
    else if (key == letter('f'))
    {
        if (selected_object != nullptr)
        {
            const mm_vec3_f64 p = selected_object->get_position();
            camera_focus_target = {float(p.x), float(p.y), float(p.z)};
        }
    }
    else if (key == letter('l'))
    {
        // The home view: the origin seen from 1100 away, turned by half a circle and pitched by
        // about 34 degrees. Only targets are set, so the camera glides there.
        camera_focus_target = {0.0f, 0.0f, 0.0f};
        camera_distance_target = -1100.0f;
        camera_yaw_target = -3.14159265f;
        camera_pitch_target = 0.6f;
    }
    else if (key == letter('s'))
    {
        if (ctrl_held != 0 && file_name_box != nullptr && !file_name_box->text.empty())
            save_tile(platform, file_name_box->text);
    }
    else if (key == letter('z') && ctrl_held != 0)
    {
        // Ctrl+Shift+Z does the same as Ctrl+Y.
        if (shift_held != 0)
            history.redo();
        else
            history.undo();
        selected_object = scene.selected_object;
    }
    else if (key == letter('y') && ctrl_held != 0)
    {
        history.redo();
        selected_object = scene.selected_object;
    }
    else if (key == e_key_code(key_f1 + 4))
        xray = xray != 0 ? 0 : 1;
    else if (key == key_escape)
        leave(platform, data);
    else if (key == key_delete)
    {
        tile_editor_delete_selected(bound_scene(platform));
        selected_object = scene.selected_object;
    }
}

// Leaves at once when there is no file name to save under or no question box to ask with;
// otherwise the answer decides.
void c_application_state_tile_editor::leave(mm_platform& platform, c_application_data& data)
{
    mm_question_box* question = question_box_registered();
    if (file_name_box == nullptr || file_name_box->text.empty() || question == nullptr)
    {
        data.request_state(main_menu_state);
        return;
    }
    // The answer comes after this call has returned, so both pointers are kept for the callback
    // and must still be valid then.
    leaving_data = &data;
    leaving_platform = &platform;
    question->ask(mm_string("Exit"), mm_string("Do you wish to save your changes before exiting?"), false,
                  [](void* user, bool yes) {
                      auto* editor = static_cast<c_application_state_tile_editor*>(user);
                      if (yes && editor->leaving_platform != nullptr)
                          editor->save_tile(*editor->leaving_platform, editor->file_name_box->text);
                      // Reached with either answer; yes only puts a save before it.
                      editor->leaving_data->request_state(main_menu_state);
                  },
                  this);
}

// Limits the scroll to the part of the column that does not fit, then places the column. In a
// window 720 high the room is 700, so a column of 1000 may scroll by 300, which puts y at 290 and
// its lower edge 10 pixels above the bottom.
void c_application_state_tile_editor::clamp_left_panel(mm_platform& platform)
{
    if (left_panel == nullptr)
        return;
    // Room for the column between margins of 10 pixels at the window's top and bottom.
    const int64_t room = int64_t(platform.get_window_height()) - 2 * left_panel_margin;
    // Signed, because the room exceeds a short column and turns negative in a tiny window. A
    // column that fits gets 0, which also resets an old scroll.
    const int64_t over = std::max<int64_t>(0, int64_t(left_panel->height) - room);
    left_panel_scroll = uint32_t(std::min<int64_t>(left_panel_scroll, over));
    left_panel->y = int32_t(-left_panel_margin + int64_t(left_panel_scroll));
}

// Returns true when the wheel was used on the column, so that the caller does not zoom the camera
// as well.
bool c_application_state_tile_editor::scroll_left_panel(mm_platform& platform, const mm_platform_cursor& mouse,
                                                        int32_t wheel)
{
    if (left_panel == nullptr || left_panel->visible == 0)
        return false;
    const double w = std::max(1, platform.get_window_width());
    const double h = std::max(1, platform.get_window_height());
    // In the overlay's pixels, y up from the bottom; the column hangs from its top edge.
    const double px = (double(mouse.x) * 0.5 + 0.5) * w;
    // The cursor runs from -1 at the top to 1 at the bottom, so -1 becomes h and 1 becomes 0.
    const double py = (0.5 - double(mouse.y) * 0.5) * h;
    const double top = h + double(left_panel->y);
    if (px < double(left_panel->x) || px >= double(left_panel->x) + left_panel->width || py > top ||
        py < top - double(left_panel->height))
        return false;
    // The wheel turned towards the player (negative) brings the lower buttons up.
    const int64_t moved = int64_t(left_panel_scroll) - int64_t(wheel) * left_panel_wheel_step;
    // Held in range before the cast, as a negative value would wrap to a huge scroll: one step up
    // from 30 gives -30 and ends at 0. The upper limit that fits the column follows in
    // clamp_left_panel.
    left_panel_scroll = uint32_t(std::max<int64_t>(0, std::min<int64_t>(moved, UINT32_MAX)));
    clamp_left_panel(platform);
    // The buttons have moved under a resting cursor, so the hovered element is looked up again,
    // with no movement.
    dev_ui.update_hover(platform, mouse.x, mouse.y, 0.0f, 0.0f);
    return true;
}

void c_application_state_tile_editor::on_mouse_move(mm_platform& platform, c_application_data&,
                                                    const mm_platform_cursor& mouse, float dx, float dy, int32_t wheel)
{
    // Must come first, since the tests below read the hovered element it finds.
    dev_ui.update_hover(platform, mouse.x, mouse.y, dx, dy);
    if (wheel != 0 && scroll_left_panel(platform, mouse, wheel))
        return;
    if (dev_ui.own_style.hovered != nullptr)
        return;
    const mm_vec2 cursor{mouse.x, mouse.y};

    // With Ctrl and Alt held, each move of a drag duplicates the object and carries on with the
    // one the scene then has selected.
    if (gizmo.dragging && ctrl_held != 0 && alt_held != 0 && selected_object != nullptr)
    {
        // Copied by value, because the selection may be another object after the duplication.
        const mm_mat4_f64 copied = selected_object->transform;
        tile_editor_duplicate_selected(bound_scene(platform));
        selected_object = scene.selected_object;
        // The object now selected takes over the place and rotation of the dragged one, so the
        // drag goes on from the same spot.
        if (selected_object != nullptr && std::memcmp(copied.m, selected_object->transform.m, sizeof copied.m) != 0)
        {
            selected_object->set_position(&physics, copied.m[12], copied.m[13], copied.m[14]);
            selected_object->set_rotation(&physics, math_mat3_from_mat4_f64(copied));
        }
    }
    if (gizmo.on_mouse_move(platform, camera, cursor, selected_object))
        return;
    // Tells select_under that the next click is a fresh one and not a repeat on the same spot.
    mouse_moved = 1;

    if (paint_trees != 0)
    {
        const editor_widget_mouse ray = editor_widget_mouse_ray(platform, cursor, camera);
        const mm_segment_f64 segment{ray.ray.origin,
                                     {ray.ray.origin.x + ray.ray.direction.x * paint_ray_length,
                                      ray.ray.origin.y + ray.ray.direction.y * paint_ray_length,
                                      ray.ray.origin.z + ray.ray.direction.z * paint_ray_length}};
        mm_vec3_f64 hit;
        mm_physics_scene_object* object = nullptr;
        // On a miss the old paint_point stays as it was, so paint_hit has to be tested before the
        // point is used.
        paint_hit = physics.ray_cast_closest(segment, hit, object, paint_group, paint_mask) ? 1 : 0;
        if (paint_hit != 0)
            paint_point = hit;
    }
    if (rotate_held != 0)
    {
        // A dx of 0.1 turns the yaw target by 0.25 radians.
        camera_yaw_target += dx * orbit_speed;
        camera_pitch_target += dy * orbit_speed;
    }
    // Taken from the last fixed step, so the distances below are those of the view on screen and
    // not of the targets.
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    if (mouse.held[button_middle] != 0)
    {
        // Scaled by distance, so a drag moves the picture by a similar amount near and far: at
        // 1000 units a dx of 0.1 shifts the focus by 65 along the camera's x axis.
        const double h = pan_speed * distance_between(eye, camera_focus);
        const double* m = camera.transform.m;
        camera_focus_target.x += float(-m[0] * dx * h + m[4] * dy * h);
        camera_focus_target.y += float(-m[1] * dx * h + m[5] * dy * h);
        camera_focus_target.z += float(-m[2] * dx * h + m[6] * dy * h);
    }
    if (wheel != 0)
    {
        // The distance is negative behind the focus, so a negative wheel moves away. Settled at
        // -1000, one step gives -1080 or -920.
        camera_distance_target += float(distance_between(eye, camera_focus) * wheel_speed * wheel);
        if (camera_distance_target < farthest_distance)
            camera_distance_target = farthest_distance;
    }
}

void c_application_state_tile_editor::on_mouse_button(mm_platform& platform, c_application_data&,
                                                      const mm_platform_cursor& mouse, uint32_t button,
                                                      uint32_t pressed)
{
    // An open question takes every click; only its own buttons see them.
    if (dev_ui_dialogs_take_click(dev_ui, button, pressed))
        return;
    if (dev_ui.on_mouse_button(button, pressed))
        return;
    const mm_vec2 cursor{mouse.x, mouse.y};
    // Remembered before the gizmo handles the click, so the record of a move names the object that
    // was selected when the click came in.
    c_scene_object* held = selected_object;
    if (button == button_left &&
        gizmo.on_mouse_button(platform, camera, cursor, false, int32_t(pressed), selected_object))
    {
        if (held != nullptr)
        {
            // A press opens the record of a move and the release closes it, so one drag is
            // bracketed by one pair of calls.
            if (pressed == 1)
                tile_editor_record_move_start(bound_scene(platform), *held);
            else
                tile_editor_record_move_end(bound_scene(platform), *held);
        }
        return;
    }
    if (paint_trees == 0)
    {
        // Selects on release, and only when neither the overlay nor the gizmo has taken the click.
        if (button == button_left && pressed != 1)
            select_under(platform, cursor);
    }
    else if (button == button_left)
    {
        painting = pressed == 1 ? 1 : 0;
        // The end of a stroke also drops its growth front, so the next stroke starts with an empty
        // one.
        if (painting == 0)
            grow_front.clear();
    }
    // Tested apart from the left button's branches, so the view can be turned while painting too.
    if (button == button_right)
        rotate_held = pressed == 1 ? 1 : 0;
    return;
}

// Picks along the cursor's ray, drops objects out of season, then either changes the selection or
// links two tracks.
void c_application_state_tile_editor::select_under(mm_platform& platform, const mm_vec2& cursor)
{
    const editor_widget_mouse ray = editor_widget_mouse_ray(platform, cursor, camera);
    mm_queue<scene_object_hit> hits;
    definition.pick(hits, ray.ray);
    scene_object_hits_sort_by_cursor(hits, camera, cursor.x, cursor.y);
    const uint32_t seasons = game_settings_get_season_flags();
    // Walks backwards, so erasing an entry does not shift those still to be visited. With no hits
    // the loop does not run.
    for (uint32_t i = hits.size(); i-- > 0;)
    {
        const uint32_t mask = hits.get(i).object->seasonal_flags;
        // A mask of 0 belongs to no particular season and is kept. Otherwise one shared bit is
        // enough: 5 against 4 stays, 5 against 2 goes.
        if (mask != 0 && (mask & seasons) == 0)
            hits.erase(i);
    }

    // Ctrl alone, with something selected, is kept for linking tracks; adding Alt selects as
    // usual.
    if (ctrl_held == 0 || selected_object == nullptr || alt_held != 0)
    {
        c_scene_object* chosen = nullptr;
        if (!hits.empty())
        {
            chosen = hits.get(0).object;
            // Repeated clicks on one spot step through the hits. With A, B and C under the cursor,
            // B leads to C and C back to A; a lone hit that is already selected is deselected.
            if (mouse_moved == 0)
                for (uint32_t i = 0; i < hits.size(); ++i)
                    if (hits.get(i).object == selected_object)
                    {
                        if (i + 1 < hits.size())
                            chosen = hits.get(i + 1).object;
                        else if (hits.size() == 1)
                            chosen = nullptr;
                        break;
                    }
        }
        select(platform, chosen);
    }
    else if (c_scene_object_train_track* track = selected_object->as_train_track())
    {
        // Only the first other track in hit order is considered, whether or not it is linked
        // already.
        for (const scene_object_hit& hit : hits)
            if (c_scene_object_train_track* other = hit.object->as_train_track(); other != nullptr && other != track)
            {
                if (!lists_track(*track, other) && !lists_track(*other, track))
                {
                    link_to(*track, *other);
                    link_to(*other, *track);
                }
                break;
            }
    }
    // From here on a click counts as a repeat until the mouse moves over the scene again.
    mouse_moved = 0;
}
