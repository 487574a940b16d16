#pragma once

#include "engine/templates/mm_queue.h"
#include "game/world/objects/properties/c_properties_element.h"
#include "game/world/objects/properties/c_properties_element_bool.h"
#include "game/world/objects/properties/c_properties_element_f32.h"
#include "game/world/objects/properties/c_properties_element_file.h"
#include "game/world/objects/properties/c_properties_element_flag.h"
#include "game/world/objects/properties/c_properties_element_mode.h"
#include "game/world/objects/properties/c_properties_element_prev_next.h"
#include "game/world/objects/properties/c_properties_element_rgba.h"
#include "game/world/objects/properties/c_properties_element_rotation_f64.h"
#include "game/world/objects/properties/c_properties_element_string.h"
#include "game/world/objects/properties/c_properties_element_u32.h"
#include "game/world/objects/properties/c_properties_element_xyz.h"
#include "game/world/objects/properties/c_properties_element_xyz_f64.h"
#include "game/world/objects/properties/c_properties_element_xyz_s32.h"

#include <cstdint>

class mm_dev_ui_composite;

// Builds and runs one property panel of a developer editor: whoever describes the selected
// thing adds one row per value, in the order they are to appear. The owner sets `panel` and
// `event_id` (or calls create_panel) before the first add, and clears or destroys the builder
// before its overlay goes.
class c_properties_element_container
{
public:
    // Owned, in the order added.
    mm_queue<c_properties_element*> rows;
    // Not owned.
    mm_dev_ui_layout_column* panel = nullptr;
    int32_t event_id = 0;
    // Survives `clear`, so values move between objects.
    properties_clipboard clipboard;

    c_properties_element_container() = default;
    virtual ~c_properties_element_container();
    c_properties_element_container(const c_properties_element_container&) = delete;
    c_properties_element_container& operator=(const c_properties_element_container&) = delete;

    void add_string(const mm_string& label, mm_string* value, c_properties_element_string::callback_t callback, void* user);
    void add_f32(const mm_string& label, float* value, c_properties_element_f32::callback_t callback, void* user);
    void add_u32(const mm_string& label, uint32_t* value, c_properties_element_u32::callback_t callback, void* user);
    void add_flag(const mm_string& label, uint32_t* value, uint32_t bit_index,
                  c_properties_element_flag::callback_t callback, void* user);
    void add_bool(const mm_string& label, bool* value, c_properties_element_bool::callback_t callback, void* user);
    void add_xyz(const mm_string& label, float* value, c_properties_element_xyz::callback_t callback, void* user);
    void add_xyz_f64(const mm_string& label, double* value, c_properties_element_xyz_f64::callback_t callback,
                     void* user);
    void add_xyz_s32(const mm_string& label, int32_t* value, c_properties_element_xyz_s32::callback_t callback,
                     void* user);
    void add_rotation_f64(const mm_string& label, mm_mat4_f64* value,
                          c_properties_element_rotation_f64::callback_t callback, void* user);
    void add_rgba(const mm_string& label, float* value, c_properties_element_rgba::callback_t callback, void* user);
    // Returns the row: the caller adds its options at once.
    c_properties_element_mode* add_mode(const mm_string& label, c_properties_element_mode::getter_t getter,
                                        c_properties_element_mode::setter_t setter, void* user);
    void add_file(const mm_string& label, mm_string* value, c_properties_element_file::callback_t callback, void* user);
    void add_prev_next(const mm_string& label, const mm_string& first_caption, const mm_string& second_caption,
                       c_properties_element_prev_next::callback_t callback, void* user);

    static constexpr int32_t tile_editor_event_id = 33;
    static constexpr int32_t definition_editor_event_id = 17;

    // The editors' panel: a column 240 pixels wide, 10 pixels in from the top-right corner of
    // `overlay`, gaps and margins of 10, black, headed "Properties" (a heading `clear` keeps).
    // It becomes `panel`, with `id` as `event_id`.
    mm_dev_ui_layout_column* create_panel(mm_dev_ui_composite& overlay, int32_t id);
    // After a rebuild: the panel's layout, then its init, so new items get their sizes,
    // places and text meshes.
    void layout_panel();

    // Destroys every row; items the owner put into the panel itself stay.
    void clear();
    // Refreshes every row from its bound value (the owner's fixed update).
    void read_values();
    // The panel's event: every row commits what its items say; always false.
    virtual bool handle_event();
};
