/*
 * Connects a vehicle editor to its microcontroller sub-editor and to the scene renderer. The
 * editor holds a pointer to this object from construction to destruction and calls through it;
 * input, updates and commands go on to the sub-editor, while drawing picks between the sub-editor
 * and the vehicle scene by the editor's mode. Designs are edited as a copy held in the sub-editor.
 * Methods that take an editor as a parameter mostly work on that one, whereas the sub-editor stays
 * tied to the one given at construction.
 */
#include "game/app/game/vehicle_editor_microcontroller_services.h"

#include "game/logic/c_scene_vehicle_component_microprocessor.h"

#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/commands/microcontroller_ui_commands.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_pass.h"
#include "game/editors/vehicle_render/thumbnails/vehicle_editor_thumbnails.h"
#include "game/editors/vehicle_render/vehicle_editor_scene_pass.h"
#include "game/render/resources/c_scene_renderer_service.h"
#include "game/services/c_application_data.h"
#include "game/world/scene/c_scene.h"

vehicle_editor_microcontroller_services::vehicle_editor_microcontroller_services(
    c_game_state_vehicle_editor& vehicle_editor, c_resource_manager_deferred& deferred, mm_resource_manager& gpu,
    c_application_data& data)
    : editor(vehicle_editor)
{
    // The sub-editor keeps to this editor's document and UI. It is constructed before the editor
    // receives the pointer below, so the editor cannot reach a half-built sub-editor through it.
    sub_editor.construct(deferred, gpu, data, &editor.component_document, nullptr, editor.ui);
    editor.services = this;
}

vehicle_editor_microcontroller_services::~vehicle_editor_microcontroller_services()
{
    // Cleared only while it still points here: if another services object has since taken the
    // place, its pointer must survive this destructor.
    if (editor.services == this)
        editor.services = nullptr;
}

// The parameter hides the member of the same name, so the mode, the draw lists and the scene come
// from the editor passed in.
void vehicle_editor_microcontroller_services::render(mm_platform& platform, c_game_state_vehicle_editor& editor,
                                                     c_game_state_renderer* renderer)
{
    if (editor.mode == mode_microcontroller)
    {
        sub_editor.render(platform);
        return;
    }
    // The cast gives null for a null renderer as well as for one of another kind. Both cases, and
    // a service without a pipeline yet, fall back to drawing without the scene, since the code
    // below dereferences the pipeline.
    auto* service = dynamic_cast<c_scene_renderer_service*>(renderer);
    if (service == nullptr || service->pipeline == nullptr)
    {
        editor.render_without_scene(platform);
        return;
    }
    // A window of height 0 would divide by zero, so it counts as square; 1280 by 720 gives about
    // 1.78.
    const float aspect = platform.window_height > 0 ? float(platform.window_width) / float(platform.window_height)
                                                    : 1.0f;
    // The lists are filled first because the overlay pass is handed the editor's draw lists right
    // after.
    vehicle_editor_fill_draw_lists(editor, aspect, service->shared_resources);
    vehicle_editor_render_overlays(editor, platform, *service->pipeline, *editor.draw_lists,
                                   service->shared_resources);
}

// Captures into an image in memory, whereas write_thumbnail takes a path; both use the editor
// passed in rather than the member.
void vehicle_editor_microcontroller_services::render_thumbnail_image(mm_platform& platform,
                                                                     c_game_state_vehicle_editor& current_editor,
                                                                     c_scene_vehicle_group& vehicle, mm_image& image,
                                                                     mm_color8 background)
{
    vehicle_editor_capture_thumbnail(current_editor, platform, vehicle, image, background);
}

void vehicle_editor_microcontroller_services::write_thumbnail(mm_platform& platform,
                                                              c_game_state_vehicle_editor& current_editor,
                                                              c_scene_vehicle_group& vehicle, const mm_string& path,
                                                              bool to_game_data, mm_color8 background)
{
    vehicle_editor_save_thumbnail(current_editor, platform, vehicle, path, to_game_data, background);
}

void vehicle_editor_microcontroller_services::render_pending_icons(mm_platform& platform,
                                                                   c_game_state_vehicle_editor& current_editor,
                                                                   bool editor_current)
{
    // The node and library pictures show only inside the editor, so they wait until it is current.
    if (!editor_current || &current_editor != &editor)
        return;
    // Node pictures need no scene; the library's pictures come from the microprocessor library
    // that the scene holds, so they are skipped while there is none.
    sub_editor.render_node_icons(platform);
    if (editor.scene != nullptr)
        sub_editor.render_library_icons(platform, editor.scene->microprocessor_library);
}

void vehicle_editor_microcontroller_services::create(mm_platform& platform, c_application_data& data,
                                                     mm_ui_context& ui)
{
    // The preferences come from the persistent settings and the audio player from the UI passed
    // in, not from the editor's own UI.
    sub_editor.create(platform, editor, data.persistent.editor_preferences, ui.audio_player);
}

void vehicle_editor_microcontroller_services::release(mm_platform&)
{
    sub_editor.release_resources();
}

void vehicle_editor_microcontroller_services::leave()
{
    sub_editor.leave();
}

// Undo history and clipboard go together, while the design being edited stays; clear_design is the
// separate call for that.
void vehicle_editor_microcontroller_services::clear_history()
{
    sub_editor.destroy_history();
    sub_editor.destroy_clipboard();
}

void vehicle_editor_microcontroller_services::clear_design()
{
    sub_editor.clear_design();
}

void vehicle_editor_microcontroller_services::set_view(uint32_t view)
{
    // Views are unsigned in this interface and signed in the sub-editor, hence the casts here and
    // in last_view.
    sub_editor.set_view(int32_t(view));
}

uint32_t vehicle_editor_microcontroller_services::last_view() const
{
    return uint32_t(sub_editor.main_view);
}

void vehicle_editor_microcontroller_services::update(mm_platform& platform, c_application_data&)
{
    sub_editor.update(platform);
}

void vehicle_editor_microcontroller_services::on_key(mm_platform& platform, e_key_code key, uint32_t action)
{
    sub_editor.on_key(platform, key, action);
}

void vehicle_editor_microcontroller_services::on_mouse_move(mm_platform& platform, const mm_platform_cursor& mouse,
                                                            float dx, float dy, int32_t wheel_steps)
{
    sub_editor.on_mouse_move(platform, mouse, dx, dy, wheel_steps);
}

void vehicle_editor_microcontroller_services::on_mouse_button(mm_platform& platform, const mm_platform_cursor& mouse,
                                                              uint32_t button, uint32_t pressed)
{
    sub_editor.on_mouse_button(platform, mouse, button, pressed);
}

bool vehicle_editor_microcontroller_services::handle_ui_command(mm_platform& platform, uint32_t command)
{
    // Without application data there are no persistent settings to hand over, so the command is
    // reported as not handled instead of dereferencing null.
    if (sub_editor.application_data == nullptr)
        return false;
    return microcontroller_handle_ui_command(sub_editor, platform, sub_editor.application_data->persistent, command);
}

void vehicle_editor_microcontroller_services::reload_design_view()
{
    // Does nothing while the interface or its design view does not exist, so it may be called at
    // any stage of the sub-editor's life.
    if (sub_editor.interface != nullptr && sub_editor.interface->design_view != nullptr)
        sub_editor.interface->design_view->reload(editor.ui.ctx);
}

void vehicle_editor_microcontroller_services::refresh_node_chooser()
{
    // Reset even when there is no chooser to refill, so the library icon progress starts again
    // from zero either way.
    sub_editor.library_icons_done = 0;
    if (sub_editor.interface != nullptr && sub_editor.interface->component_chooser != nullptr)
        sub_editor.interface->component_chooser->add_node_types(editor.ui.ctx);
}

void vehicle_editor_microcontroller_services::open_design(c_scene_vehicle_component_microprocessor& block)
{
    // The block's design is copied, so edits change the sub-editor's definition and not the block.
    // The block itself is remembered by plain pointer, without ownership: it must outlive that use
    // or be replaced by opening another.
    sub_editor.definition.copy_from(block.design, editor.component_document);
    sub_editor.edited_block = &block;
}

microprocessor_definition* vehicle_editor_microcontroller_services::edited_design()
{
    // Points at the working copy inside the sub-editor, so it is not null and stays valid as long
    // as this object; a later open_design changes the contents behind the same pointer.
    return &sub_editor.definition;
}
