/*
 * Looks up menu page addresses and the privileged accounts in environment variables, so a page
 * whose variable is unset does not open and an unset account variable gives an empty list.
 */
#include "game/app/menu/menu_page_links.h"

#include "engine/foundation/session/mm_privileged_accounts.h"
#include "game/services/c_application_data.h"

#include <charconv>
#include <cstdlib>
#include <vector>

mm_string menu_page_address(uint32_t command)
{
    const char* variable = nullptr;
    switch (command)
    {
    case 26:
        variable = "TIDEHOLLOW_COMMUNITY_CHAT_URL";
        break;
    case 27:
        variable = "TIDEHOLLOW_WORKSHOP_URL";
        break;
    case 28:
        variable = "TIDEHOLLOW_VIDEO_TUTORIALS_URL";
        break;
    case 71:
        variable = "TIDEHOLLOW_SHOP_URL";
        break;
    default:
        return mm_string();
    }
    // std::getenv returns null for an unset variable; it becomes the empty address that
    // menu_page_open treats as no page.
    const char* value = std::getenv(variable);
    return mm_string(value != nullptr ? value : "");
}

bool menu_page_open(uint32_t command)
{
    const mm_string address = menu_page_address(command);
    return !address.empty() && support_link_open(address);
}

void menu_read_privileged_accounts()
{
    const char* text = std::getenv("TIDEHOLLOW_PRIVILEGED_ACCOUNTS");
    std::vector<uint64_t> accounts;
    for (const char* p = text; p != nullptr && *p != '\0';)
    {
        // Anything but a digit separates ids, so "12, 34;56" gives 12, 34 and 56.
        if (*p < '0' || *p > '9')
        {
            ++p;
            continue;
        }
        const char* end = p;
        while (*end >= '0' && *end <= '9')
            ++end;
        uint64_t id = 0;
        // An id that does not fit in 64 bits names no account.
        if (std::from_chars(p, end, id).ec == std::errc{})
            accounts.push_back(id);
        // Moves on even when the number was too large, or the loop would never end.
        p = end;
    }
    set_privileged_accounts(accounts);
}
