/*
 * Builds a block's localisation keys from its file name and answers small questions about its
 * nodes and flags. Each text getter goes through definition_text; the two description getters then
 * expand action bindings in the result, while the display name is returned as translated.
 */
#include "game/vehicle/definitions/component_definition.h"

#include "engine/ui/ui_action_bindings.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

// "def_" + name + suffix, looked up at every call so that a change of language shows at once.
mm_string definition_text(const mm_string& file_name, const char* suffix)
{
    return localisation_translate_text(mm_string("def_").concat(file_name).concat_c_string(suffix));
}

bool is_signal_type(int32_t type)
{
    // Type 8 is left out, although component_logic_node_index matches it by mode as it does these
    // five.
    return type == 0 || type == 1 || type == 5 || type == 6 || type == 7;
}

} // namespace

mm_string component_definition::get_display_name() const
{
    return definition_text(file_name, "_name");
}

mm_string component_definition::get_short_description() const
{
    return ui_expand_action_bindings(definition_text(file_name, "_s_desc"));
}

mm_string component_definition::get_description() const
{
    // File name "x" gives def_x_s_desc, a space, then def_x_desc, with bindings expanded once over
    // the joined text.
    mm_string text = definition_text(file_name, "_s_desc").concat_c_string(" ");
    text.append(definition_text(file_name, "_desc"));
    return ui_expand_action_bindings(text);
}

// Appends in list order; what out already holds stays.
void component_definition::collect_signal_logic_nodes(mm_queue<component_logic_node_definition>& out,
                                                      int32_t mode) const
{
    for (const component_logic_node_definition& node : logic_nodes)
    {
        if (node.mode == mode && is_signal_type(node.type))
            out.push_back(node);
    }
}

bool component_definition::is_multibody_part() const
{
    return (flags & (flag_multibody_parent | flag_multibody_child)) != 0;
}

bool component_definition::is_multibody_parent() const
{
    return (flags & flag_multibody_parent) != 0;
}
