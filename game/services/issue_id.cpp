/*
 * Builds an id by drawing random bytes in batches, keeping those that map evenly onto the
 * alphabet, and closing with a weighted check character. generate_issue_id gives up with an empty
 * string if a batch can't be filled.
 */
#include "game/services/issue_id.h"

#include "engine/foundation/system/mm_log_output.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace
{

constexpr uint32_t alphabet_size = 62;
// Bytes at or above this would favour the first letters (256 is no multiple of 62).
constexpr uint32_t unbiased_limit = 256 - 256 % alphabet_size;

bool fill_random(uint8_t* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size)
    {
        // May deliver fewer bytes than asked for, so the loop goes on from where it stopped.
        ssize_t got = ::getrandom(bytes + done, size - done, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += std::size_t(got);
    }
    return true;
}

uint32_t alphabet_position(char c)
{
    const char* found = std::strchr(issue_id_alphabet, c);
    // strchr also finds the terminator, which would give position 62.
    return c != '\0' && found != nullptr ? uint32_t(found - issue_id_alphabet) : 0;
}

} // namespace

char issue_id_check_character(const char* first_63)
{
    uint32_t sum = 0;
    // For "ab" the sum is 1 * 0 + 2 * 1 = 2, which gives 'c'.
    for (uint32_t i = 0; i + 1 < issue_id_length && first_63[i] != '\0'; ++i)
        sum += (i + 1) * alphabet_position(first_63[i]);
    return issue_id_alphabet[sum % alphabet_size];
}

mm_string generate_issue_id()
{
    char id[issue_id_length + 1] = {};
    uint32_t made = 0;
    uint8_t bytes[64];
    while (made + 1 < issue_id_length)
    {
        if (!fill_random(bytes, sizeof(bytes)))
        {
            log_output_write(log_level_file, "No issue id: the system's random source failed");
            return mm_string();
        }
        for (uint8_t b : bytes)
        {
            // Bytes 248 to 255 are dropped, so one batch may not be enough.
            if (b < unbiased_limit && made + 1 < issue_id_length)
                id[made++] = issue_id_alphabet[b % alphabet_size];
        }
    }
    id[made] = issue_id_check_character(id);
    return mm_string(id);
}
