#include "ui/HtmlBlockDialog.h"

#include "builder/HtmlBodyFile.h"
#include "ui/QtBridge.h"
#include "ui/WindowControls.h"
#include "ui/WindowMemory.h"

#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

namespace scrivlet {

namespace {

// Qt takes a filter's patterns from the last "(...)", space-separated; the description before it
// is what the user sees, since the dialogs hide the patterns. Desktop dialogs cut a description at
// its first "(", so Qt's own dialog is used. "*.*" would leave out names without a dot here, so
// "any file" lists everything.
const QStringList loadFilters = {
    QStringLiteral("Html body(*.Htb) (*.htb)"),
    QStringLiteral("text file (*.txt) (*.txt)"),
    QStringLiteral("any file(*.*) (*)"),
};
const QString saveFilter = QStringLiteral("Html body(*.htb) (*.htb)");

// The body as the user sees it: one line per paragraph, CR LF between them. The document's
// plain-text export would turn no-break spaces into spaces, so the lines are read one by one.
QString bodyText(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock line = document.begin(); line.isValid(); line = line.next())
        lines << line.text();
    // A line break typed with Shift+Enter stays inside its paragraph as a line separator.
    return lines.join(QStringLiteral("\r\n")).replace(QChar::LineSeparator, QStringLiteral("\r\n"));
}

void showError(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, tableText(StringKey::ProductName), text, QMessageBox::Ok, owner);
    box.exec();
}

void showFileError(QWidget* owner, const QString& what, const QString& path, const std::error_code& error)
{
    showError(owner, what.arg(QDir::toNativeSeparators(path), toQString(error.message())));
}

} // namespace

HtmlBlockDialog::HtmlBlockDialog(QWidget* parent) : IncludeDialog(parent, tr("Include Html"), QSize(286, 207))
{
    addLabel(tr("Title:"), {8, 8});
    m_titleEdit = windowTextBox(QString(), true, this);
    m_titleEdit->setGeometry(46, 4, 235, 22);

    m_loadButton = addFlatButton(QStyle::SP_DialogOpenButton, tr("Load"), {4, 43, 41, 33}, Qt::ToolButtonTextUnderIcon);
    m_saveButton = addFlatButton(QStyle::SP_DialogSaveButton, tr("Save"), {4, 91, 41, 33}, Qt::ToolButtonTextUnderIcon);

    m_bodyEdit = new QPlainTextEdit(this);
    m_bodyEdit->setGeometry(48, 32, 233, 105);
    m_bodyEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_bodyEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_bodyEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_bodyEdit->setTabChangesFocus(true);
    paintInCaptionTextColor(m_bodyEdit);

    addLabel(tr("Locate:"), {8, 147});
    m_placementBox = new QComboBox(this);
    m_placementBox->setGeometry(48, 144, 233, 21);
    m_placementBox->addItems({QStringLiteral("Top"), QStringLiteral("Bottom")});
    paintInCaptionTextColor(m_placementBox);

    m_okButton = addFlatButton(QStyle::SP_DialogOkButton, tr("OK"), {123, 175, 73, 25}, Qt::ToolButtonTextBesideIcon);
    m_cancelButton = addFlatButton(QStyle::SP_DialogCancelButton, tr("Cancel"), {208, 175, 73, 25}, Qt::ToolButtonTextBesideIcon);

    setTabOrder(m_bodyEdit, m_placementBox);
    setTabOrder(m_placementBox, m_titleEdit);
    m_bodyEdit->setFocus();

    connect(m_loadButton, &QToolButton::clicked, this, &HtmlBlockDialog::loadBody);
    connect(m_saveButton, &QToolButton::clicked, this, &HtmlBlockDialog::saveBody);
    connect(m_okButton, &QToolButton::clicked, this, &HtmlBlockDialog::acceptIfValid);
    connect(m_cancelButton, &QToolButton::clicked, this, &QDialog::reject);
    m_placementBox->setCurrentIndex(static_cast<int>(HtmlPlacement::Top));
}

HtmlInclude HtmlBlockDialog::block() const
{
    HtmlInclude block;
    block.title = toBytes(m_titleEdit->text());
    block.body = toBytes(bodyText(*m_bodyEdit->document()));
    block.placement = static_cast<HtmlPlacement>(m_placementBox->currentIndex());
    return block;
}

void HtmlBlockDialog::setBlock(const HtmlInclude& block)
{
    m_titleEdit->setText(toQString(block.title));
    m_bodyEdit->setPlainText(toQString(block.body)); // every CR LF, CR or LF starts a line
    m_placementBox->setCurrentIndex(static_cast<int>(block.placement));
}

void HtmlBlockDialog::setTitleCheck(std::vector<std::string> titles, int editedIndex)
{
    m_titles = std::move(titles);
    m_editedIndex = editedIndex;
}

void HtmlBlockDialog::loadBody()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(loadFilters);
    WindowMemory::keepFolder(dialog, QStringLiteral("htmlBlocks"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    std::string body;
    if (const std::error_code error = loadHtmlBody(toBytes(path), body)) {
        showFileError(this, tr("Cannot read the file \"%1\":\n%2"), path, error);
        return;
    }
    m_bodyEdit->setPlainText(toQString(body));
}

void HtmlBlockDialog::saveBody()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The body goes to the name as typed, no extension added, and replaces a file of that name without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(saveFilter);
    WindowMemory::keepFolder(dialog, QStringLiteral("htmlBlocks"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (const std::error_code error = saveHtmlBody(toBytes(path), block().body))
        showFileError(this, tr("Cannot write the file \"%1\":\n%2"), path, error);
}

void HtmlBlockDialog::acceptIfValid()
{
    const HtmlInclude candidate = block();
    if (const auto refusal = checkHtmlBlock(candidate.title, candidate.body, m_titles, m_editedIndex)) {
        showError(this, tableText(*refusal));
        return;
    }
    accept();
}

} // namespace scrivlet
