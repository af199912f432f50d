#pragma once

// Whether another copy of the program already runs in this session. If one
// does, its front-most window has been brought to the front, and this copy is
// to end without opening any.
bool handedToFirstCopy();
