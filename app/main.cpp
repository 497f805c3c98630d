// The desktop program. It reads no arguments: scrivlet-make makes books from scripts.
#include "LocalText.h"
#include "ScrivletApplication.h"
#include "ScrivletWindows.h"

int main(int argc, char* argv[])
{
    using namespace scrivlet;
    ScrivletApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("scrivlet"));
    QApplication::setApplicationDisplayName(tableText(ProductName));

    ScrivletWindows windows;
    windows.show();
    return app.exec();
}
