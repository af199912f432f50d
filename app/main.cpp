/*
 * Passes only argv[0] to runProgram(), whose result becomes the exit code.
 */
#include "app/startup/Startup.h"

int main(int, char **argv)
{
    return runProgram(argv[0]);
}
