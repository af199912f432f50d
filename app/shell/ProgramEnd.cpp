/*
 * Asks the main event loop to exit with code 0; the call itself returns.
 */
#include "app/shell/ProgramEnd.h"

#include <QCoreApplication>

void endProgramLoop()
{
    QCoreApplication::exit(0);
}
