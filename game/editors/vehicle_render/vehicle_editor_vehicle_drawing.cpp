/*
 * Turns the edited vehicle and the clipboard vehicle into draw records. For each body of the
 * vehicle a look is chosen from the editor's mode, and the same look then colours both the voxel
 * surface and the records its components emit. An editor_draw_sink carries the lists, the camera
 * position and the clip state through these steps. Warning icons are updated body by body along
 * the way, and icons whose component is gone are swept out once the last body is done.
 */
#include "game/editors/vehicle_render/vehicle_editor_vehicle_drawing.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle_render/editor_draw_sink.h"
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/vehicle/body/assemblies/track_links.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/render/body_mesh_chunks.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <cmath>
#include <unordered_set>

namespace
{

constexpr float default_light = 0.9f;
constexpr mm_color8 white = {255, 255, 255, 255};
constexpr mm_color8 grabbed = {192, 120, 86, 255};
constexpr mm_color8 blink = {230, 230, 230, 255};
constexpr mm_color8 marked_grey = {150, 150, 150, 255};
constexpr mm_color8 dark_glass = {0, 0, 0, 60};
constexpr mm_color8 clipboard_grey = {50, 64, 64, 255};
constexpr uint32_t record_glass = 0x7f000000u;

// The body's local matrix applies first and the group's second. The local one is widened so that
// the product stays in double precision.
mm_mat4_f64 body_world(const mm_mat4_f64& group, const c_scene_vehicle_body& body)
{
    return math_mat4_f64_mul(group, math_mat4_f64_from_mat4(body.local_transform));
}

// Entries of the erase list may be null and are passed over. An empty list gives false, which is
// why is_marked tests the list's size before it asks.
bool body_holds_listed(const c_game_state_vehicle_editor& editor, const c_scene_vehicle_body& body)
{
    for (const c_scene_vehicle_component_base* component : editor.erase_list)
        if (component != nullptr && component->body == &body)
            return true;
    return false;
}

// True for the bodies the pending action leaves alone. In build mode that is each body but the one
// under the cursor: with three bodies and cursor_body_index 1, bodies 0 and 2 are marked. In the
// other modes it is a body holding none of the listed components. Empty lists mark nothing.
// `index` must be the body's position in the vehicle's list, since it is compared with the
// cursor's index.
bool is_marked(const c_game_state_vehicle_editor& editor, const c_scene_vehicle_body& body, uint32_t index)
{
    if (editor.mode == mode_build)
        return editor.placement_list.size() != 0 && index != editor.cursor_body_index;
    return editor.erase_list.size() != 0 && !body_holds_listed(editor, body);
}

// With a nonzero clipboard_state the selection mode no longer counts here, so the vehicle goes
// back from glass to its ordinary look.
bool in_make_selection(const c_game_state_vehicle_editor& editor)
{
    return editor.mode == mode_selection && editor.clipboard_state == 0;
}

// `special` means that the look's colour overrides the body's own. `glass` is set only together
// with `special`. The defaults describe an ordinary body, drawn in its own colours.
struct body_look
{
    mm_color8 color = white;
    float light = default_light;
    bool special = false;
    bool glass = false;
};

body_look look_of(const c_game_state_vehicle_editor& editor, const c_scene_vehicle_body& body, uint32_t index)
{
    body_look look;
    const bool marked = is_marked(editor, body, index);
    // Glass is decided after merge mode and before grey, so a body that is also marked still turns
    // to glass in these modes.
    const bool glass_modes = editor.mode == mode_select || editor.mode == mode_logic ||
                             (in_make_selection(editor) && editor.selection_hide_flag == 0);
    look.special = editor.mode == mode_merge || marked || glass_modes;
    if (!look.special)
        return look;
    if (editor.mode == mode_merge)
    {
        look.color = vehicle_editor_merge_palette_color(index);
        const c_scene_vehicle_component_base* hovered = editor.hovered_component;
        // The order of these tests matters. A hovered body with the button held is shown as
        // grabbed, even if it is also the first one chosen. A body that is hovered without the
        // button, and is not the first one, matches no branch and keeps its full palette colour,
        // which sets it off from the paled rest.
        if (hovered != nullptr && hovered->body == &body && editor.left_button_down != 0)
        {
            look.color = grabbed;
            look.light = 0.5f;
        }
        else if (&body == editor.merge_first_body)
        {
            // The body chosen first blinks twice a second until the second is chosen.
            if (get_time_ms() % 500u > 250u)
            {
                // At 1300 ms the remainder is 300 and the blink colour shows; at 1100 ms it is 100
                // and the body keeps its palette colour, not paled.
                look.color = blink;
                look.light = 0.5f;
            }
        }
        else if (hovered == nullptr || hovered->body != &body)
        {
            const mm_color8 pale = editor_color_toward(look.color, {230, 230, 230, 255}, 0.6f);
            look.color = pale;
        }
        return look;
    }
    if (glass_modes)
    {
        look.color = dark_glass;
        look.glass = true;
        return look;
    }
    look.color = marked_grey;
    return look;
}

// A list's records in the body's look; the glass look turns opaque records into dark glass
// and leaves out the rest.
void add_list_records(editor_draw_sink& sink, const c_mesh_render_list& list, float light, uint8_t force,
                      bool glass_mode)
{
    for (const mesh_draw_record& r : list.meshes)
    {
        const c_resource_object_geometry* mesh = editor_record_geometry(r);
        const uint8_t mirrored = r.flags[editor_record_flag::mirrored];
        if (glass_mode)
        {
            // Glass and additive records are skipped, and the `continue` below also passes over
            // the shadow caster, so components cast no shadow in the glass look.
            if (r.material_class == mesh_draw_record::material_opaque)
                sink.glass(mesh, r.first_index, r.index_count, r.world, r.world_bounds, light, record_glass, mirrored);
            continue;
        }
        switch (r.material_class)
        {
        case mesh_draw_record::material_opaque:
        {
            editor_draw_sink::opaque_look look;
            std::copy(std::begin(r.colors), std::end(r.colors), look.colors);
            look.preview = r.flags[editor_record_flag::preview];
            // The caller's wish to force the colour counts only for records that allow tinting;
            // the others keep their own colours.
            look.force_color = uint8_t(force != 0 && r.flags[editor_record_flag::tint_allowed] != 0 ? 1 : 0);
            // A mirrored transform reverses the winding of the triangles, so the front face has to
            // be switched along with it.
            look.front_face = mirrored;
            sink.opaque(mesh, r.first_index, r.index_count, r.world, r.world_bounds, light, look);
            sink.lists.add_shadow_caster(mesh, r.first_index, r.index_count, r.world, r.world, r.world_bounds, mirrored,
                                         0);
            break;
        }
        case mesh_draw_record::material_glass:
            sink.glass(mesh, r.first_index, r.index_count, r.world, r.world_bounds, light, record_glass, mirrored);
            break;
        case mesh_draw_record::material_additive:
            sink.additive(mesh, r.first_index, r.index_count, r.world, r.world_bounds, light, r.colors[0],
                          r.intensity, mirrored, r.flags[editor_record_flag::extra]);
            break;
        // Records of other material classes are dropped.
        default:
            break;
        }
    }
}

void draw_voxel_items(editor_draw_sink& sink, const c_scene_vehicle_body& body, const mm_mat4_f64& world,
                      const body_look& look)
{
    const uint32_t color = packed(look.color);
    // Each part has up to three geometries: 0 is the solid surface, 1 the glass and 2 the additive
    // one. Slots 1 and 2 may be empty and are tested before use; slot 0 is drawn without a test.
    for (const body_mesh_chunk* chunk : body.surface_chunks.chunks)
        for (const body_mesh_part* part : chunk->parts)
        {
            const c_resource_object_geometry* main = editor_geometry(part->geometry[0]);
            const mm_aabb_f64 box = math_aabb_f64_transform(world, part->bounds);
            const mm_aabb_f64 box2 = editor_box_of_corners(world, part->bounds);
            if (look.glass)
                sink.glass(main, 0, 0, world, box, look.light, color, 0);
            else
            {
                editor_draw_sink::opaque_look surface;
                surface.colors[0] = surface.colors[1] = surface.colors[2] = color;
                // For an ordinary body the colour is white and not forced. For a special one the
                // look's colour replaces the surface's own.
                surface.force_color = look.special ? 1 : 0;
                surface.disable_color_replace = 1;
                if (sink.clipped)
                {
                    // The cut's inner faces in black just behind the surface.
                    editor_draw_sink::opaque_look cap;
                    cap.colors[0] = cap.colors[1] = cap.colors[2] = 0xff000000u;
                    cap.force_color = 1;
                    cap.polygon_offset = 1;
                    // The same switch that mirrored records use. Here it picks the faces turned
                    // away from the viewer, which come into sight where the plane has cut the
                    // front ones off.
                    cap.front_face = 1;
                    cap.disable_color_replace = 1;
                    sink.opaque(main, 0, 0, world, box, look.light, cap);
                }
                sink.opaque(main, 0, 0, world, box, look.light, surface);
            }
            // Reached by the glass look as well, so a body turned to glass keeps the shadow of its
            // solid surface.
            sink.lists.add_shadow_caster(main, 0, 0, world, world, box2, 0, 0);
            if (look.glass)
                continue;
            if (!part->geometry[1].empty())
                sink.glass(editor_geometry(part->geometry[1]), 0, 0, world, box2, look.light, record_glass, 0);
            // Additive parts are left out of a special look, while the glass parts above stay in
            // for merge and marked bodies.
            if (!part->geometry[2].empty() && !look.special)
                sink.additive(editor_geometry(part->geometry[2]), 0, 0, world, box2, look.light, color, 1.0f, 0, 1);
        }
}

// Warnings need the setting switched on, the component chooser absent or closed, build or logic
// mode, and the editing view. The pointers are tested ahead of their use in the same expression,
// so the order of the terms has to stay.
bool warnings_shown(const c_game_state_vehicle_editor& editor)
{
    const c_ui_vehicle_editor_interface* root = editor.ui_root;
    return editor.render_editor_errors != nullptr && *editor.render_editor_errors && root != nullptr &&
           (root->component_chooser == nullptr || root->component_chooser->shown == 0) &&
           (editor.mode == mode_build || editor.mode == mode_logic) &&
           root->view == c_ui_vehicle_editor_interface::view_editing;
}

void update_warning_icons(c_game_state_vehicle_editor& editor, c_scene_vehicle_body& body, const mm_mat4_f64& world,
                          float aspect, bool shown)
{
    if (editor.ui_root == nullptr)
        return;
    // Without a marker layer the icons hang on the UI root itself, and drop_signs_of_gone_parts
    // then leaves them alone.
    c_ui_element_composite_ext& layer =
        editor.ui_root->marker_layer != nullptr ? *editor.ui_root->marker_layer : *editor.ui_root;
    const mm_mat4 narrow = math_mat4_from_mat4_f64(world);
    for (c_scene_vehicle_component_base* component : body.components)
    {
        const mm_vec3_s32& v = component->voxel_position;
        // Voxel positions count in steps of a quarter unit: voxel (4, 0, -2) lies at (1, 0, -0.5)
        // in the body. The sum is done in single precision and widened again for the call below.
        const mm_vec3 at = math_mat4_transform_point(narrow, {float(v.x) * 0.25f, float(v.y) * 0.25f, float(v.z) * 0.25f});
        // Called with `shown` false as well, so that each component hears when its warning should
        // not be on view.
        component->update_warning_icon(editor.ui.ctx, layer, aspect,
                                       mm_vec3_f64{double(at.x), double(at.y), double(at.z)}, editor.camera,
                                       component == editor.hovered_component, shown);
    }
}

// The signs of parts no longer in the vehicle leave the markers' layer: a load or a clear
// replaces the vehicle, and an erase or an undo deletes parts, all with no word to the UI,
// which owns the signs. What is left there stood over the last frame a part was drawn in.
void drop_signs_of_gone_parts(c_game_state_vehicle_editor& editor)
{
    if (editor.ui_root == nullptr || editor.ui_root->marker_layer == nullptr)
        return;
    c_ui_element_composite_ext& layer = *editor.ui_root->marker_layer;
    // Holds the icons that components of the vehicle still own. Every other child of the layer is
    // removed below, so nothing but warning icons can live there. The vehicle is not tested for
    // null here; the caller has done so.
    std::unordered_set<const mm_ui_element*> shown;
    for (const c_scene_vehicle_body* body : editor.vehicle->bodies)
        for (const c_scene_vehicle_component_base* component : body->components)
            if (component->warning_icon != nullptr)
                shown.insert(component->warning_icon);
    // Runs from the back, so that removing a child does not shift those still to be visited. Three
    // children are visited as 2, 1, 0, and an empty layer not at all.
    for (uint32_t i = layer.children.size(); i-- > 0;)
        if (shown.count(layer.children.get(i)) == 0)
            layer.remove_child(editor.ui.ctx, layer.children.get(i));
}

bool direction_arrows(const c_game_state_vehicle_editor& editor)
{
    return editor.show_editor_only_mesh != nullptr && *editor.show_editor_only_mesh && editor.mode != mode_select;
}

} // namespace

mm_color8 vehicle_editor_merge_palette_color(uint32_t i)
{
    constexpr mm_color8 first[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                    {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}};
    if (i < 6)
        return first[i];
    // Body 6 gets (246, 171, 57). The pattern repeats every 255 bodies, so 261 has the colour of
    // 6.
    return {uint8_t((41u * i) % 255u), uint8_t((71u * i) % 255u), uint8_t((52u * i) % 255u), 255};
}

void vehicle_editor_draw_vehicle(c_game_state_vehicle_editor& editor, c_render_draw_lists& lists, float aspect)
{
    if (editor.vehicle == nullptr)
        return;
    const mm_mat4_f64& group = editor.vehicle->transform;
    editor_draw_sink sink{lists, math_mat4_f64_translation(editor.camera.transform), false, {}};
    // Clipping follows the record in the lists, so the section plane must be set before this call.
    sink.clipped = lists.section_plane.active != 0;
    sink.clip = editor_clip_plane(lists.section_plane);
    const bool warnings = warnings_shown(editor);
    const bool arrows = direction_arrows(editor);
    uint32_t index = 0;
    for (c_scene_vehicle_body* body : editor.vehicle->bodies)
    {
        const mm_mat4_f64 world = body_world(group, *body);
        // The counter advances once per body in list order, which ties a body to its palette
        // colour and to the cursor's index.
        const body_look look = look_of(editor, *body, index++);
        draw_voxel_items(sink, *body, world, look);

        c_mesh_render_list list;
        mm_queue<track_link_instance> track_links;
        // Direction arrows go into the same list as the components, so they receive the body's
        // look too; a null pointer leaves them out.
        body->draw(list, track_links, world, world, editor_component_draw_args(look.special, look.color),
                   arrows ? &list : nullptr, true);
        update_warning_icons(editor, *body, world, aspect, warnings);
        add_list_records(sink, list, look.light, look.special ? 1 : 0, look.glass);
    }
    // Has to wait until the loop has updated the icons of the last body.
    drop_signs_of_gone_parts(editor);
}

void vehicle_editor_draw_clipboard(c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                                   const mm_mat4_f64& clipboard_transform)
{
    if (editor.vehicle == nullptr || editor.clipboard_vehicle == nullptr)
        return;
    // Flashes during the negative half of the sine: a pulse of 4.0 gives about -0.76 and flashes,
    // 1.0 gives about 0.84 and is drawn solid.
    const bool flash = editor.clipboard_state != 0 && std::sin(editor.highlight_pulse) < 0.0f;
    // Clipboard bodies are placed through three matrices: their own local one, then the
    // clipboard's, then the vehicle's.
    const mm_mat4_f64 base = math_mat4_f64_mul(editor.vehicle->transform, clipboard_transform);
    // The clipboard is never cut: the plane is off in this mode.
    editor_draw_sink sink{lists, math_mat4_f64_translation(editor.camera.transform), false, {}};
    const bool arrows = direction_arrows(editor);
    mm_color8 color = white;
    for (c_scene_vehicle_body* body : editor.clipboard_vehicle->bodies)
    {
        const mm_mat4_f64 world = body_world(base, *body);
        for (const body_mesh_chunk* chunk : body->surface_chunks.chunks)
            for (const body_mesh_part* part : chunk->parts)
            {
                color = clipboard_grey;
                const c_resource_object_geometry* main = editor_geometry(part->geometry[0]);
                const mm_aabb_f64 box = math_aabb_f64_transform(world, part->bounds);
                if (flash)
                    sink.additive(main, 0, 0, world, box, default_light, packed(color), 1.0f, 0, 1);
                else
                {
                    editor_draw_sink::opaque_look look;
                    look.colors[0] = look.colors[1] = look.colors[2] = packed(color);
                    look.disable_color_replace = 1;
                    sink.opaque(main, 0, 0, world, box, default_light, look);
                }
                lists.add_shadow_caster(main, 0, 0, world, world, box, 0, 0);
                // A flashing part is just its additive surface and its shadow; glass and additive
                // extras return in the solid half.
                if (flash)
                    continue;
                if (!part->geometry[1].empty())
                    sink.glass(editor_geometry(part->geometry[1]), 0, 0, world, box, default_light, record_glass, 0);
                if (!part->geometry[2].empty())
                    sink.additive(editor_geometry(part->geometry[2]), 0, 0, world, box, default_light, packed(color), 1.0f,
                                  0, 0);
            }

        c_mesh_render_list list;
        mm_queue<track_link_instance> track_links;
        body->draw(list, track_links, world, world, editor_component_draw_args(false, color), arrows ? &list : nullptr,
                   true);
        if (!flash)
        {
            // The colour is not forced here, so components of a solid clipboard keep their own
            // colours.
            add_list_records(sink, list, default_light, 0, false);
            continue;
        }
        // While flashing, every record is drawn additively in one colour, whatever its material
        // class, and adds no shadow.
        for (const mesh_draw_record& r : list.meshes)
            sink.additive(editor_record_geometry(r), r.first_index, r.index_count, r.world, r.world_bounds,
                          default_light, packed(color), 1.0f, r.flags[editor_record_flag::mirrored], 1);
    }
}
