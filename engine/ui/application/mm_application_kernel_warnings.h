#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/application/mm_application_kernel.h"
#include "engine/ui/dev_ui/mm_dev_ui_composite.h"

#include <cstdint>

struct mm_dev_ui_sprite;

// One warning line: a black strip with the level's icon and the text, fully shown for 300
// frames and faded out over the next 120.
class mm_application_kernel::ui_warning : public mm_dev_ui_element
{
public:
    static constexpr uint32_t shown_frames = 300;
    static constexpr uint32_t hidden_age = 420;

    mm_font_text mesh;
    // Level 1 to 3 have an icon; any other level none.
    const mm_dev_ui_sprite* icon = nullptr;
    float uv[4] = {};
    mm_string text;
    uint32_t level = 1;
    uint32_t age = hidden_age;
    uint8_t alpha = 0;

    ui_warning();
    ~ui_warning() override;

    void init() override;
    void release() override;
    void update() override;
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;

    // Bakes the alpha into the text's vertices.
    void set_alpha(uint8_t value);

private:
    void pick_icon();
    void build_mesh();
};

// Four recycled lines, the newest at the bottom.
class mm_application_kernel::ui_warning_list : public mm_dev_ui_composite
{
public:
    static constexpr uint32_t line_count = 4;
    static constexpr uint32_t line_pitch = 33;

    // Oldest first; the children own the lines.
    mm_queue<ui_warning*> rotation;

    ui_warning_list();

    // Makes the four lines the first time; initialises them every time.
    void init() override;
    // The oldest line comes back as the newest with this text.
    void add_warning(const mm_string& value, uint32_t warning_level);

private:
    void place_lines();
};
