#pragma once

// Healing and refills are not given at once: each tick 5 % of what is still to come is
// released from `amount` and returned; a rest below 0.01 is dropped.
float vitals_release_share(float& amount);
