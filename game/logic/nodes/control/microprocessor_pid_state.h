#pragma once

#include "engine/foundation/serialise/mm_document.h"

// The running state of a PID controller, which works per tick: the integral is
// the plain sum of the errors and the derivative the plain difference of two
// ticks' errors, with no time step and no limits.
struct microprocessor_pid_state
{
    float total_error = 0.0f;
    float previous_error = 0.0f;
    // False on the first active tick, which has no derivative term.
    bool previous_error_valid = false;

    // The output of one tick; an inactive tick clears the state and gives 0.
    float step(bool active, float setpoint, float process, float kp, float ki, float kd)
    {
        if (!active)
        {
            *this = microprocessor_pid_state{};
            return 0.0f;
        }
        const float error = setpoint - process;
        total_error += error;
        const float derivative = previous_error_valid ? error - previous_error : 0.0f;
        previous_error = error;
        previous_error_valid = true;
        return (ki * total_error + kp * error) + kd * derivative;
    }

    // "te", "pe", "pes".
    void serialise(mm_document& document, mm_xml_node* node)
    {
        document.serialise_float(node, "te", total_error, 0.0f);
        document.serialise_float(node, "pe", previous_error, 0.0f);
        document.serialise_bool(node, "pes", previous_error_valid, false);
    }
};
