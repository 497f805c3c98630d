#include "ui/MakeMessageBox.h"

#include "builder/StringTable.h"
#include "ui/QtBridge.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

namespace scrivlet {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(const Message& message)
{
    switch (message.buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        if (message.offersToAll)
            return QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel;
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::YesToAll:
        return MessageAnswer::YesToAll;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::NoToAll:
        return MessageAnswer::NoToAll;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

// A box taller than the screen hides its buttons: a longer text shows this many of its first lines
// and its last one (where a closing message names the index page), and the whole under "Show Details...".
constexpr qsizetype shownLines = 20;

// The closing messages of a make that reached its pages: their subject is the index page.
bool namesTheIndexPage(StringKey key)
{
    return key == StringKey::FinishedBook || key == StringKey::FinishedWithProblems || key == StringKey::CancelledWithIndex
        || key == StringKey::CancelledIndexKept;
}

} // namespace

MakeMessageBox::MakeMessageBox(const Message& message, QWidget* owner)
    : QMessageBox(boxIcon(message.icon), tableText(StringKey::ProductName), toQString(message.text), boxButtons(message), owner)
{
    if (const QStringList lines = text().split(QLatin1Char('\n')); lines.size() > shownLines + 2) {
        setDetailedText(text());
        setText(lines.first(shownLines).join(QLatin1Char('\n')) + QLatin1Char('\n')
                + tr("... %1 more lines are listed under Show Details.").arg(lines.size() - shownLines - 1) + QLatin1Char('\n')
                + lines.constLast());
    }
    // Escape or the close box give the box's escape button: No, or Cancel where there is one, and
    // Ok where "Open the book" stands beside it.
    if (namesTheIndexPage(message.key) && QFileInfo(toQString(message.subject)).isFile()) {
        m_indexPath = message.subject;
        m_openBookButton = addButton(tr("Open the book"), QMessageBox::ActionRole);
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
    }
}

MessageAnswer MakeMessageBox::ask()
{
    const int button = exec();
    if (m_openBookButton && clickedButton() == m_openBookButton) {
        openBookInBrowser(m_indexPath, parentWidget());
        return MessageAnswer::Ok;
    }
    return answerOf(button);
}

bool askToStopMake(QWidget* owner)
{
    Message question;
    question.key = StringKey::StopMakeQuestion;
    question.text = std::string(loadString(StringKey::StopMakeQuestion));
    question.buttons = MessageButtons::YesNo;
    question.icon = MessageIcon::Question;
    return MakeMessageBox(question, owner).ask() == MessageAnswer::Yes;
}

void openBookInBrowser(const std::string& indexPath, QWidget* owner)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(toQString(indexPath))))
        return;
    QMessageBox(QMessageBox::Warning, tableText(StringKey::ProductName),
                toQString(formatString(StringKey::BookNotOpened, indexPath)), QMessageBox::Ok, owner)
        .exec();
}

} // namespace scrivlet
