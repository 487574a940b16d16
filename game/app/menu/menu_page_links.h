#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The pages the main menu's links open: their addresses are settings of the installation,
// environment variables that are unset (no link opens) unless an installation names them.
// 26 the community chat, 27 the game's workshop page, 28 the video tutorials, 71 the shop.
mm_string menu_page_address(uint32_t command);
// Opens the command's page in the desktop's browser; false when it has no address or the
// browser cannot be started.
bool menu_page_open(uint32_t command);

// The platform accounts given developer rights: the decimal ids in
// TIDEHOLLOW_PRIVILEGED_ACCOUNTS, separated by commas or blanks; none when unset. Read once
// at start-up.
void menu_read_privileged_accounts();
