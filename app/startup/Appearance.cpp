#include "app/startup/Appearance.h"

#include "app/shell/controls/DesignFont.h"
#include "app/startup/ProgramIcon.h"
#include "app/startup/FocusMarkStyle.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>

namespace {

// The light scheme the screens were designed in, whatever the desktop's theme:
// their fixed colours (white fields, red marks, the orange button, black text on
// white documents) are chosen against it. Each role's colour when enabled, and
// when disabled.
QPalette designPalette()
{
    struct Entry
    {
        QPalette::ColorRole role;
        QRgb enabled;
        QRgb disabled;
    };
    static constexpr Entry kEntries[] = {
        {QPalette::WindowText, 0xff000000, 0xffbebebe},  {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},       {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},  {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},      {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},   {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7}, {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000}, {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette palette;
    for (const Entry &e : kEntries) {
        palette.setColor(QPalette::Active, e.role, QColor::fromRgba(e.enabled));
        palette.setColor(QPalette::Inactive, e.role, QColor::fromRgba(e.enabled));
        palette.setColor(QPalette::Disabled, e.role, QColor::fromRgba(e.disabled));
    }
    return palette;
}

} // namespace

QStyle *programStyle()
{
    // Fusion paints a button in its palette's colour, as the screens are designed;
    // Windows' own styles paint every button white.
    return new FocusMarkStyle;
}

void setupAppearance(QApplication &app)
{
    // Faces built into the program where the system has none to offer (the web),
    // registered before any font asks for its design face's family (designFace).
    const QDir builtIn(QStringLiteral(":/fonts"));
    for (const QString &face : builtIn.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(builtIn.filePath(face));
    QApplication::setStyle(programStyle());
    QApplication::setFont(designFont(8));
    QApplication::setPalette(designPalette());
    QApplication::setWindowIcon(programIcon());
    // The menu entry's name: task bars group the four screens under it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.toro.Toro"));

    auto *translator = new QTranslator(&app);
    // The system's copy where Qt is installed (Debian), else the one built into the program (Windows, the web).
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(QStringLiteral("qtbase_it"), QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(translator);
}
