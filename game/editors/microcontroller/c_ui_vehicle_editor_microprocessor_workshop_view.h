#pragma once

#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

class mm_file_system;

// The Workshop upload form of a microcontroller. This first version is the empty panel at
// its size; its parts come later.
class c_ui_vehicle_editor_microprocessor_workshop_view : public c_ui_element_view_container
{
public:
    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.8f;

    // Where the file thumbnails come from; not owned.
    mm_file_system* file_system = nullptr;

    explicit c_ui_vehicle_editor_microprocessor_workshop_view(mm_file_system* files);
};
