#include "ui/ScrivletApplication.h"

#include "builder/StringTable.h"
#include "ui/QtBridge.h"

#include <QMessageBox>

#include <exception>

namespace scrivlet {

namespace {

void showUncaught(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), tableText(StringKey::ProductName), text);
}

} // namespace

ScrivletApplication::ScrivletApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt's own file dialogs show the filter descriptions whole; desktop ones cut them at their first "(".
    setAttribute(Qt::AA_DontUseNativeDialogs);
    // The windows name the faces they were designed with; these are the free faces closest to them.
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

bool ScrivletApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showUncaught(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showUncaught(tr("An unexpected error occurred."));
    }
    return false;
}

} // namespace scrivlet
