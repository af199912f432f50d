#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Numbers as the user writes and reads them, in the conventions of the locale
// (QLocale(), the system's unless a default was set).

// At most 15 significant digits, no trailing zeros: "0,51" in Italian.
QString NumberToText(double value, const QLocale &locale = QLocale());

// Blanks around an optional sign, digits with the locale's group separators
// only in their places, an optional decimal separator and exponent. Only texts
// that denote a finite double are numbers.
std::optional<double> parseNumberText(QStringView text, const QLocale &locale = QLocale());

bool IsNumericText(const QString &text);
double TextToNumber(const QString &text);
