/*
 * Answers the chooser's questions about one entry: its name, whether a search finds it, whether it
 * may be shown, its group, its picture and its hotbar key. Nearly every answer branches on kind
 * and also checks the matching pointer, so an entry whose definition, node type or design is
 * missing gets a neutral result instead of a null access. Pictures take two steps: show_picture
 * sets what is there now, and follow_picture, called again later, swaps the pictogram for a target
 * made since.
 */
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"

#include "engine/render/c_resource_object.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/logic/nodes/e_microprocessor_node_category.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_category.h"

#include <cstdio>
#include <cstring>

namespace
{

bool contains(const mm_string& haystack, const mm_string& needle)
{
    // A plain, case-sensitive substring test, so callers bring both texts to lower case first.
    return std::strstr(haystack.c_str(), needle.c_str()) != nullptr;
}

// The name a design was saved under: its file's name without the folder and ".xml".
mm_string saved_file_name(const mm_string& path)
{
    // A path without a slash gives -1, so the name starts at 0 and is the whole path.
    const int32_t slash = path.rfind("/", 0);
    mm_string name = path.substr(uint32_t(slash + 1));
    const int32_t extension = name.rfind(".xml", 0);
    // The extension is cut only at the very end: "pump.xml" has it at 4, and 4 + 4 is the length
    // 8, so "pump" remains, while "pump.xml.bak" is kept whole.
    if (extension >= 0 && uint32_t(extension) + 4 == name.length)
        name = name.substr(0, extension);
    return name;
}

} // namespace

mm_string component_chooser_search_text(const mm_string& text)
{
    // Lower case comes first because the kept set has no capitals; the other way round they would
    // be dropped. "Small Pump-2" becomes "small pump2".
    return text.to_lower().keep_chars("abcdefghijklmnopqrstuvwxyz0123456789 ");
}

mm_string component_chooser_entry::get_display_name() const
{
    if (kind == component_chooser_entry_component && definition != nullptr)
        return definition->get_display_name();
    if (kind == component_chooser_entry_node_type && node_type != nullptr)
        return node_type->name;
    if (kind == component_chooser_entry_microcontroller && design != nullptr)
        return design->name;
    return mm_string("Unknown");
}

bool component_chooser_entry::matches_search(const mm_string& search) const
{
    // An empty search finds everything, which includes a typed text that held nothing but dropped
    // characters.
    if (search.empty())
        return true;
    // The search is matched as one piece, not word by word: "small pump" is found by "all pu" but
    // not by "pump small".
    if (contains(component_chooser_search_text(get_display_name()), search))
        return true;
    if (kind == component_chooser_entry_component && definition != nullptr)
    {
        // The definition's own name is tried beside the display name, so either one finds the
        // block.
        if (contains(component_chooser_search_text(definition->name), search) ||
            contains(component_category_name(uint32_t(definition->category)).to_lower(), search))
            return true;
        for (const mm_string& tag : definition->tag_list)
            if (contains(tag.to_lower(), search))
                return true;
    }
    if (kind == component_chooser_entry_node_type && node_type != nullptr)
    {
        if (contains(microprocessor_node_category_name(node_type->category).to_lower(), search))
            return true;
        for (const mm_string& word : node_type->keywords)
            if (contains(word.to_lower(), search))
                return true;
    }
    if (kind == component_chooser_entry_microcontroller && design != nullptr)
    {
        // A design named by the player is still a microcontroller to whoever looks for one.
        if (contains(component_chooser_search_text(mm_string(microprocessor_definition::default_name)), search))
            return true;
        // A saved design keeps its own name, so the name it was saved under finds it too. A
        // Workshop file's name is not the player's.
        if (design->is_workshop == 0 && contains(component_chooser_search_text(saved_file_name(design_path)), search))
            return true;
    }
    return false;
}

bool component_chooser_entry::is_available() const
{
    if (hidden != 0)
        return false;
    switch (kind)
    {
    case component_chooser_entry_component:
        // The entry's unlocked flag is a copy, but the game mode setting is read at each call, so
        // changing that setting shows at the next call without rebuilding the entries.
        return definition != nullptr &&
               (unlocked != 0 || game_settings_get_game_mode_settings().unlock_all_components);
    case component_chooser_entry_node_type:
        return node_type != nullptr && !node_type->hidden;
    case component_chooser_entry_microcontroller:
        return design != nullptr;
    default:
        return false;
    }
}

int32_t component_chooser_entry::group_number() const
{
    // The numbers are unique within one kind only: 0 may be a block category, a node category or
    // the saved designs. Compare them between entries of the same kind.
    if (kind == component_chooser_entry_component && definition != nullptr)
        return definition->category;
    if (kind == component_chooser_entry_node_type && node_type != nullptr)
        return int32_t(node_type->category);
    if (kind == component_chooser_entry_microcontroller && design != nullptr)
        return design->is_workshop != 0 ? 1 : 0;
    return 0;
}

namespace
{

// The picture a block or a design has drawn for it; null for a node type.
const c_resource_handle* entry_picture(const component_chooser_entry& entry)
{
    // The address points into the definition or design, so it holds no longer than that object
    // does.
    if (entry.kind == component_chooser_entry_component && entry.definition != nullptr)
        return &entry.definition->icon_target;
    if (entry.kind == component_chooser_entry_microcontroller && entry.design != nullptr)
        return &entry.design->preview_texture;
    return nullptr;
}

// Its target once the main thread has made it; null before.
mm_resource_target* made_target(const c_resource_handle* picture)
{
    // dynamic_cast gives null both for a handle without an object and for an object of another
    // class, so one test below covers both.
    const auto* target = picture != nullptr ? dynamic_cast<const c_resource_object_target*>(picture->object) : nullptr;
    return target != nullptr ? target->target : nullptr;
}

} // namespace

void component_chooser_entry_show_picture(mm_ui_context& ctx, const component_chooser_entry& entry,
                                          c_ui_element_image& image, c_ui_element_icon_rectangle& icon)
{
    // Both widgets are cleared first, since a button may have shown another entry whose sprite or
    // texture would otherwise stay.
    icon.set_sprite(ctx, mm_string());
    image.render_texture = nullptr;
    const c_resource_handle* picture = entry_picture(entry);
    if (picture != nullptr)
        image.render_texture = made_target(picture);
    else if (entry.kind == component_chooser_entry_node_type && entry.node_type != nullptr)
    {
        if (entry.node_type->icon != nullptr)
            image.render_texture = entry.node_type->icon;
        else if (!entry.node_type_key.empty())
        {
            icon.set_sprite(ctx, entry.node_type_key);
            // Leaves before the fallback below, which would replace the node's own sprite because
            // render_texture is still null.
            return;
        }
    }
    // Without a picture (no renderer, or nothing to show) the block pictogram stands in.
    if (image.render_texture == nullptr)
        icon.set_sprite(ctx, mm_string("component"));
}

void component_chooser_entry_follow_picture(mm_ui_context& ctx, const component_chooser_entry& entry,
                                            c_ui_element_image& image, c_ui_element_icon_rectangle& icon)
{
    // Cheap enough to repeat: once the texture is set the first test ends it, and a node type has
    // no entry picture, so it never gets further. Going through show_picture also removes the
    // pictogram.
    if (image.render_texture == nullptr && made_target(entry_picture(entry)) != nullptr)
        component_chooser_entry_show_picture(ctx, entry, image, icon);
}

mm_string component_chooser_entry_hotbar_key(const component_chooser_entry& entry)
{
    switch (entry.kind)
    {
    case component_chooser_entry_component:
        return entry.definition != nullptr ? entry.definition->file_name : mm_string();
    case component_chooser_entry_microcontroller:
        return entry.design != nullptr ? entry.design_path : mm_string();
    case component_chooser_entry_node_type:
        if (entry.node_type != nullptr)
        {
            // A 32-bit number has at most 10 digits, so 16 characters hold it and its null.
            char text[16];
            // Counting from 1 gives the first node type the key "1", so whoever reads the key back
            // must subtract 1 to get the index.
            std::snprintf(text, sizeof text, "%u", entry.node_type_index + 1);
            return mm_string(text);
        }
        return mm_string();
    default:
        return mm_string();
    }
}
