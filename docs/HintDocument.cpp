/*
 * Builds the hint text of the parameter screen as constant data, five paragraphs of styled runs.
 * Two local helpers fix the typeface, size and indent, so the table in hintDocument states just
 * the words and the exceptions to plain black.
 */
#include "docs/GuidanceDocument.h"

namespace {

TextRun text(const QString &words, QColor color = Qt::black, bool capitals = false)
{
    return TextRun{words, QStringLiteral("Courier New"), 12, color, capitals};
}

// The mark's 12 points match the size text() gives its runs, but the two numbers are set
// separately: a change of size has to be made in both.
Paragraph paragraph(std::vector<Run> runs)
{
    return Paragraph{0, 12, std::move(runs)};
}

} // namespace

const GuidanceDocument &hintDocument()
{
    // Built on the first call and shared by later ones, so the returned reference stays good until
    // the program exits.
    static const GuidanceDocument document{
        10778,
        {
            paragraph({text(QStringLiteral("I valori PROSPETTICI ASSONOMETRICI sono quelli che danno movimento alla "
                                           "figura. Essi sono nell\u2019ordine dall\u2019alto: 45-45."))}),
            paragraph({text(QStringLiteral("Tuttavia possono essere variati per una diversa la prospettiva: provare a "
                                           "sostituire quelli imposti con altri."))}),
            paragraph({text(QStringLiteral("Provare con ")), text(QStringLiteral("valori delle costanti"), Qt::red, true),
                       text(QStringLiteral(" 10-4 e distanza dall\u2019origine 20. "))}),
            paragraph({text(QStringLiteral("Con distanza dall\u2019origine 0, la figura ruota sull\u2019 asse z dando "
                                           "l\u2019ellissoide."))}),
            paragraph({text(QStringLiteral("La longitudine \u00e8 la larghezza.  La latitudine \u00e8 l\u2019 altezza "))}),
        },
    };
    return document;
}
