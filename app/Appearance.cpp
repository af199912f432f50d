/*
 * Gives the application its fonts and Qt's own Italian texts. The substitutions make a font asked
 * for by its design name resolve to a Liberation one where that name is not installed.
 */
#include "app/Appearance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void setupAppearance(QApplication &app)
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QApplication::setFont(designFont(8));

    auto *translator = new QTranslator(&app);
    // If the file does not load, Qt's standard texts stay untranslated.
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

QFont designFont(double points, QFont::Weight weight)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}
