#pragma once

// The process's resident memory now, in MiB; negative if the system does not say.
double residentMb();
