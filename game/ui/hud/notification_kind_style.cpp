/*
 * Looks up a notification kind's card style in a fixed table. The row's position is the kind's
 * number, so the rows must keep the order of the constants.
 */
#include "game/ui/hud/notification_kind_style.h"

notification_kind_style notification_kind_get_style(int32_t kind)
{
    constexpr mm_color8 accent{192, 120, 86, 255};
    constexpr mm_color8 yellow{244, 226, 60, 255};
    constexpr mm_color8 red{220, 0, 0, 255};
    constexpr mm_color8 green{60, 244, 130, 255};
    constexpr mm_color8 pink{244, 60, 160, 255};
    static const notification_kind_style styles[] = {
        {accent, "missions", false}, {yellow, "missions", false}, {red, "missions", true},
        {red, "missions", true},     {green, "missions", true},   {green, "network", false},
        {red, "network", false},     {accent, "network", false},  {accent, "messages", false},
        {green, "star", false},      {red, "network", false},     {pink, "research", false},
    };
    // Twelve rows cover kinds 0 to 11; -1 and 12 both get the default style.
    if (kind < 0 || kind >= int32_t(sizeof(styles) / sizeof(styles[0])))
        return {};
    return styles[kind];
}
