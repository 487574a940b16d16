/*
 * Holds one process-wide services pointer and answers with a built-in fallback while it is null,
 * so callers need no null check.
 */
#include "engine/ui/mm_ui_services.h"

#include <atomic>

namespace
{

// Stands in until the game registers its services.
class ui_services_none final : public mm_ui_services
{
public:
    mm_string get_text(uint32_t) const override { return mm_string(); }
    bool get_action_binding_text(const mm_string&, mm_string&) const override { return false; }
    bool is_action_pad_button(const mm_string&, int32_t, uint32_t) const override { return false; }
};

std::atomic<mm_ui_services*> g_registered{nullptr};

} // namespace

void ui_services_register(mm_ui_services* services)
{
    g_registered.store(services, std::memory_order_release);
}

const mm_ui_services& ui_services()
{
    static const ui_services_none none;
    // Pairs with the release store: a thread that sees the pointer also sees the writes made
    // before registration.
    const mm_ui_services* registered = g_registered.load(std::memory_order_acquire);
    return registered != nullptr ? *registered : none;
}
