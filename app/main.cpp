// The desktop program. It reads no arguments: scrivlet-make makes books from scripts.
#include "ui/QtBridge.h"
#include "ui/ScrivletApplication.h"
#include "ui/ScrivletWindows.h"

#include <QIcon>

int main(int argc, char* argv[])
{
    using namespace scrivlet;
    ScrivletApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("scrivlet"));
    QApplication::setApplicationDisplayName(tableText(StringKey::ProductName));
    QApplication::setDesktopFileName(QStringLiteral("org.scrivlet.Scrivlet"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.scrivlet.Scrivlet"), QIcon(QStringLiteral(":/scrivlet/icon.png"))));

    ScrivletWindows windows;
    windows.show();
    return app.exec();
}
