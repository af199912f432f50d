#pragma once

// A program started with standard input, output or error closed would hand
// those numbers to the first files it opens, the display connection among
// them, and Qt's warnings would then be written into it. Called first, it takes
// such numbers on the null device where the platform has them.
void openClosedStandardDescriptors();
