/*
 * Tests a microcontroller, its upload name and its custom thumbnail against the upload rules. No
 * check ends the run early, so the player sees every problem at once; a caller who wants a verdict
 * on this design alone passes an empty list.
 */
#include "game/editors/microcontroller/workshop/microcontroller_upload_check.h"

#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/editors/vehicle/vehicle_editor_workshop_upload.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t largest_side = 6;
constexpr uint32_t text_bad_thumbnail = 765;

// "Micro Controller" and " MICROCONTROLLER" both become "microcontroller", so spacing or case does
// not turn the default name into a new one.
mm_string folded(const mm_string& text)
{
    return text.remove_chars(" ").to_lower();
}

} // namespace

bool validate_microcontroller_upload(const c_microprocessor_editor& editor, const mm_string& name,
                                     mm_queue<mm_string>& errors, mm_file_system& files)
{
    const microprocessor_definition& design = editor.definition;
    if (name.remove_chars(" ").empty())
        errors.push_back(mm_string("Workshop upload must have a name"));
    if (folded(name).equals(folded(mm_string("Microcontroller"))))
        errors.push_back(mm_string("Workshop upload must be renamed to something other than '")
                             .concat(name)
                             .concat_c_string("'"));
    // A side of 6 passes and 7 fails; the message spells out the same limit.
    if (design.width > largest_side || design.length > largest_side)
        errors.push_back(mm_string("Microcontroller must not be larger than 6x6 voxels"));
    if (design.group.nodes.empty())
        errors.push_back(mm_string("You cannot upload an empty microcontroller"));

    // Flags rather than messages inside the loop, so many bad nodes give one message. Without
    // nodes any_output stays false and the design is refused.
    bool any_output = false;
    bool any_misplaced = false;
    for (const microprocessor_io_node* io_node : design.nodes)
    {
        any_output = any_output || io_node->node.mode == 0;
        any_misplaced = any_misplaced || !design.is_cell_free_for_node(*io_node);
    }
    if (!any_output)
        errors.push_back(mm_string("Your microcontroller has no outputs"));
    if (any_misplaced)
        errors.push_back(mm_string("Your microcontroller has invalid logic nodes that must be removed or repositioned"));

    // One row that is not zero is enough for a symbol.
    bool blank = true;
    for (uint32_t row : design.symbol)
        blank = blank && row == 0;
    if (blank)
        errors.push_back(mm_string("Your microcontroller must not have a blank symbol"));

    if (workshop_custom_thumbnail_chosen(editor.custom_thumbnail))
    {
        // The pixels are dropped; only whether they can be read matters.
        mm_byte_buffer pixels;
        if (!workshop_read_custom_thumbnail(files, editor.custom_thumbnail, pixels))
            errors.push_back(localisation_get_text(text_bad_thumbnail));
    }
    return errors.empty();
}
