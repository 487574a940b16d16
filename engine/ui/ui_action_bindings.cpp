/*
 * Replaces action markers in a text by the text of their key bindings. The expander scans from
 * left to right, copies the plain stretches and hands each name between the markers to the lookup,
 * which strips the capitals flag and asks the UI services. Inserted text is not scanned again, so
 * a marker inside a binding text is left as it is.
 */
#include "engine/ui/ui_action_bindings.h"

#include "engine/ui/mm_ui_services.h"

#include <string_view>

mm_string ui_get_action_binding_text(const mm_string& name)
{
    mm_string action = name;
    const std::string_view view(name.c_str(), name.length);
    const std::size_t caret = view.find('^');
    const bool capitals = caret != std::string_view::npos;
    // "^use" looks up "use", and a binding text of "e" comes back as "E".
    if (capitals)
        action.erase_char(uint32_t(caret));
    mm_string text;
    if (!ui_services().get_action_binding_text(action, text))
        return mm_string();
    return capitals ? text.to_upper() : text;
}

mm_string ui_expand_action_bindings(const mm_string& text)
{
    static constexpr std::string_view open = "$[";
    static constexpr std::string_view close = "]";
    const std::string_view view(text.c_str(), text.length);
    mm_string result;
    std::size_t pos = 0;
    for (;;)
    {
        const std::size_t start = view.find(open, pos);
        if (start == std::string_view::npos)
        {
            result.append(text.substr(uint32_t(pos)));
            return result;
        }
        result.append(text.substr(uint32_t(pos), int32_t(start - pos)));
        const std::size_t name_start = start + open.size();
        const std::size_t end = view.find(close, name_start);
        if (end == std::string_view::npos)
        {
            result.append(text.substr(uint32_t(start)));
            return result;
        }
        result.append(ui_get_action_binding_text(text.substr(uint32_t(name_start), int32_t(end - name_start))));
        // In "a$[b]c" start is 1, name_start 3 and end 4, so the scan resumes at 5, on the "c".
        pos = end + close.size();
    }
}
