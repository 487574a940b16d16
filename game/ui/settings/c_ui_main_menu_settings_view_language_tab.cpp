#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"

#include "engine/foundation/mm_user_paths.h"
#include "engine/templates/mm_file_directory_list.h"
#include "game/app/services/c_language_info.h"
#include "game/app/services/localisation_language_files.h"

#include <algorithm>
#include <string>
#include <vector>

c_ui_main_menu_settings_view::language_tab::language_tab(float x_offset, float y_offset, float box_width,
                                                         float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

void c_ui_main_menu_settings_view::language_tab::refresh(mm_file_system& files)
{
    options.clear();
    selected = no_selection;
    options.push_back(language_option{});

    mm_queue<c_file_directory_entry> listing;
    user_directory_list(files, listing, mm_string("xml"), false, false, mm_string(own_folder).to_wstring());
    std::vector<std::u16string> names;
    for (const c_file_directory_entry& entry : listing)
    {
        const std::size_t slash = entry.path.rfind(u'/');
        std::u16string leaf = slash == std::u16string::npos ? entry.path : entry.path.substr(slash + 1);
        const std::size_t dot = leaf.rfind(u'.');
        if (dot == std::u16string::npos || dot == 0)
            continue;
        names.push_back(leaf.substr(0, dot));
    }
    std::sort(names.begin(), names.end());
    for (const std::u16string& name : names)
    {
        language_option option;
        mm_string base;
        base.assign_wstring(name);
        option.file_path = mm_string(own_folder).concat_c_string("/").concat(base);
        option.file_name = option.file_path;
        option.store = mm_file_root_user_data;
        option.own = true;
        c_language_info info;
        if (localisation_load_language_info(info, files, option.file_path.concat_c_string(".xml"),
                                            mm_file_root_user_data))
            option.workshop_upload_id = info.workshop_upload_id;
        options.push_back(option);
    }
}

const c_ui_main_menu_settings_view::language_tab::language_option*
c_ui_main_menu_settings_view::language_tab::selected_option() const
{
    if (selected >= options.size())
        return nullptr;
    return &options.get(selected);
}
