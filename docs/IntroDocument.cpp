/*
 * Builds the intro screen's text as constant data: a heading, the explanation and a space kept in
 * line for the equation picture. Paragraphs of one run come from line, blank ones from empty, and
 * the one mixing text and picture is written out.
 */
#include "docs/GuidanceDocument.h"

namespace {

const QString kFace = QStringLiteral("Courier New");

// The one size serves both the run and the paragraph mark.
Paragraph line(const QString &text, double points = 12, int indent = 601)
{
    return Paragraph{indent, points, {TextRun{text, kFace, points}}};
}

Paragraph empty(double points, int indent)
{
    return Paragraph{indent, points, {}};
}

} // namespace

const GuidanceDocument &introDocument()
{
    // The picture's 1280 twips of height with a drop of 580 leave 700 above the baseline of its
    // line.
    static const GuidanceDocument document{
        10208,
        {
            line(QString(131, QLatin1Char(' '))),
            line(QStringLiteral("ROTAZIONE DI UNA FIGURA POSTA SU UN PIANO"), 18),
            empty(18, 601),
            line(QStringLiteral("Sia un\u2019 ellisse su un piano contenete l\u2019asse z e il cui centro coincide con "
                                "l\u2019origine cartesiano. Vedi il capitolo sui solidi.")),
            line(QStringLiteral("L\u2019equazione \u00e8:")),
            Paragraph{601, 12, {TextRun{QString(10, QLatin1Char(' ')), kFace, 12}, PictureRun{3600, 1280, 580}}},
            line(QStringLiteral("Dove OC \u00e8 la distanza del centro ellisse dall\u2019 Origine cartesiano.")),
            line(QStringLiteral("Per OC = 0 si avr\u00e0 un ellissoide ellittico, in quanto la figura ruoter\u00e0 sul "
                                "proprio asse.")),
            empty(12, 0),
            empty(12, 0),
            empty(12, 0),
            line(QStringLiteral("\t"), 12, 0),
        },
    };
    return document;
}
