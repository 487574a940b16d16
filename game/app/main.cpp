/*
 * Passes the process arguments to application_main and returns its exit code.
 */
#include "game/app/application_main.h"

int main(int argc, char** argv)
{
    return application_main(argc, argv);
}
