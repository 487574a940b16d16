#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The player's issue id: the key of the support sign-in link, so it must not be guessable.
// 63 characters drawn uniformly from the 62 letters and digits of issue_id_alphabet by the
// system's random source, then one check character computed from them.
constexpr uint32_t issue_id_length = 64;
constexpr const char* issue_id_alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A new id; empty only when the system's random source fails, so that no weak id is made.
mm_string generate_issue_id();

// The check character of the first issue_id_length - 1 characters: the sum of each one's
// alphabet position times its place (1 to 63), modulo 62, as an alphabet character; a
// character outside the alphabet counts as position 0. Every checker of ids uses this rule.
char issue_id_check_character(const char* first_63);
