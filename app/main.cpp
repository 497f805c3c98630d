// The desktop program. Its one argument, when given, is a book project to open at start;
// scrivlet-make makes books from scripts.
#include "ui/QtBridge.h"
#include "ui/ScrivletApplication.h"
#include "ui/ScrivletWindows.h"

#include <QIcon>

int main(int argc, char* argv[])
{
    using namespace scrivlet;
    ScrivletApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("scrivlet"));
    QApplication::setOrganizationName(QStringLiteral("scrivlet")); // settings in ~/.config/scrivlet/
    QApplication::setApplicationDisplayName(tableText(StringKey::ProductName));
    QApplication::setDesktopFileName(QStringLiteral("org.scrivlet.Scrivlet"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.scrivlet.Scrivlet"), QIcon(QStringLiteral(":/scrivlet/icon.png"))));

    ScrivletWindows windows;
    windows.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        windows.openProjectAtStart(arguments.at(1));
    return app.exec();
}
