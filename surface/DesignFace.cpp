/*
 * Maps a design typeface to the family to ask for, through a small table that also remembers each
 * answer once found.
 */
#include "surface/DesignFace.h"

#include <QFontDatabase>

#include <optional>

QString designFace(const QString &face)
{
    struct Choice
    {
        QString design;
        QString substitute;
        // Empty until the face is first asked for. The answer then holds for the rest of the run,
        // so a face registered later goes unnoticed.
        std::optional<QString> family;
    };
    static Choice choices[] = {
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), {}},
        // Windows' TrueType successor of the same metrics, which it asks for there.
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), {}},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), {}},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), {}},
    };
    for (Choice &choice : choices)
        if (choice.design == face) {
            // The substitute is taken without checking that the system has it.
            if (!choice.family)
                choice.family = QFontDatabase::hasFamily(face) ? face : choice.substitute;
            return *choice.family;
        }
    return face;
}
