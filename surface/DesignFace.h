#pragma once

#include <QString>

// The family a font asks for in place of a face the screens and documents were
// designed in ("MS Sans Serif", or on Windows its successor "Microsoft Sans
// Serif"; "Courier New", "Times New Roman"): the face
// itself where the system has it (Windows), else the metric-compatible
// Liberation face (Debian, Wine, the web). Fonts name a family the system has,
// not one Qt must substitute: Qt looks up a missing family's whole sorted list
// of fallbacks at once, which took most of start-up with many fonts installed.
// Each face is looked up the first time it is asked for, after start-up has
// registered the program's own faces; any other family is returned as it is.
QString designFace(const QString &face);
