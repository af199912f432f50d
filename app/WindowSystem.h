#pragma once

// What the window system does with the program's windows, where it differs
// from one system to another.

// Whether a window asked to be maximised may be mapped and exposed at its
// restored size first, and maximised only afterwards.
bool maximisesAfterMapping();
