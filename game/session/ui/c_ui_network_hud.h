#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_icon;
class c_ui_element_rounded_rectangle;
class c_ui_element_text;
class mm_camera;
struct name_plate_record;

// The name plates floating over the other players' heads: each fades and shrinks with
// distance, hides behind the camera and turns green while its player speaks.
class c_ui_network_hud : public c_ui_element_composite_ext
{
public:
    class name_plate : public c_ui_element_composite_ext
    {
    public:
        static constexpr float plate_width = 0.8375f;
        static constexpr float plate_height = 0.14f;

        c_ui_element_text* name_text = nullptr;
        c_ui_element_rounded_rectangle* background = nullptr;
        c_ui_element_icon* icon = nullptr;
        mm_string player_name;
        uint16_t peer_id = 0;
        // 0 to 1: 1 at the camera, 0 from 75 m on.
        float opacity = 0.0f;

        name_plate(const mm_string& name, uint16_t peer);
        // The backdrop, the name and the icon; the plate starts hidden.
        void init(mm_ui_context& ctx) override;
        // Fades, scales and lays the plate out for its opacity; replaces the children's step.
        void update(mm_platform& platform, mm_ui_context& ctx) override;
        // The name and the icon take the alpha, the backdrop its square, so it fades first.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    // The plates in the order added; they are children, the queue only lists them.
    mm_queue<name_plate*> name_plates;

    c_ui_network_hud();

    // Forgets the plates, then releases the children.
    void release(mm_ui_context& ctx) override;
    // A hidden plate for the player.
    name_plate* add_name_plate(mm_ui_context& ctx, const mm_string& name, uint16_t peer_id);
    // Takes the plate out of the HUD; the last plate moves into its slot of name_plates.
    void remove_name_plate(mm_ui_context& ctx, uint16_t peer_id);
    // Shows and places the plate of the record's player, if there is one; `aspect` is the
    // view's width / height and `fraction` the interpolation between the record's positions.
    void update_name_plate(float aspect, mm_ui_context& ctx, const name_plate_record& record, float fraction,
                           const mm_camera& camera, bool show_name_plates);
    // The plate of a player, or null.
    name_plate* find_name_plate(uint16_t peer_id) const;
};
