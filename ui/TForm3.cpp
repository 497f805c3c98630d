#include "TForm3.h"

#include "HtmlBodyFile.h"
#include "LocalText.h"
#include "WindowControls.h"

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

TForm3::TForm3(QWidget* parent) : IncludeDialog(parent, tr("Include Html"), QSize(286, 207))
{
    addLabel(tr("Title:"), {8, 8});
    Edit1 = windowTextBox(QString(), true, this);
    Edit1->setGeometry(46, 4, 235, 22);

    SpeedButton1 = addFlatButton(QStyle::SP_DialogOpenButton, tr("Load"), {4, 43, 41, 33}, Qt::ToolButtonTextUnderIcon);
    SpeedButton2 = addFlatButton(QStyle::SP_DialogSaveButton, tr("Save"), {4, 91, 41, 33}, Qt::ToolButtonTextUnderIcon);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(48, 32, 233, 105);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    paintInCaptionTextColor(Memo1);

    addLabel(tr("Locate:"), {8, 147});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(48, 144, 233, 21);
    ComboBox1->addItems({QStringLiteral("Top"), QStringLiteral("Bottom")});
    paintInCaptionTextColor(ComboBox1);

    SpeedButton3 = addFlatButton(QStyle::SP_DialogOkButton, tr("OK"), {123, 175, 73, 25}, Qt::ToolButtonTextBesideIcon);
    SpeedButton4 = addFlatButton(QStyle::SP_DialogCancelButton, tr("Cancel"), {208, 175, 73, 25},
                              Qt::ToolButtonTextBesideIcon);

    setTabOrder(Memo1, ComboBox1);
    setTabOrder(ComboBox1, Edit1);
    Memo1->setFocus();

    connect(SpeedButton1, &QToolButton::clicked, this, &TForm3::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm3::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm3::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm3::SpeedButton4Click);
    FormCreate();
}

HtmlInclude TForm3::block() const
{
    HtmlInclude block;
    block.title = toBytes(Edit1->text());
    block.body = toBytes(bodyText(*Memo1->document()));
    block.placement = static_cast<HtmlPlacement>(ComboBox1->currentIndex());
    return block;
}

void TForm3::setBlock(const HtmlInclude& block)
{
    Edit1->setText(toQString(block.title));
    Memo1->setPlainText(toQString(block.body)); // every CR LF, CR or LF starts a line
    ComboBox1->setCurrentIndex(static_cast<int>(block.placement));
}

void TForm3::setTitleCheck(std::vector<std::string> titles, int editedIndex)
{
    m_titles = std::move(titles);
    m_editedIndex = editedIndex;
}

void TForm3::FormCreate()
{
    ComboBox1->setCurrentIndex(static_cast<int>(HtmlPlacement::Top));
}

void TForm3::SpeedButton1Click()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(loadFilters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    std::string body;
    if (const std::error_code error = loadHtmlBody(toBytes(path), body)) {
        showFileError(this, tr("Cannot read the file \"%1\":\n%2"), path, error);
        return;
    }
    Memo1->setPlainText(toQString(body));
}

void TForm3::SpeedButton2Click()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The body goes to the name as typed, no extension added, and replaces a file of that name without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(saveFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (const std::error_code error = saveHtmlBody(toBytes(path), block().body))
        showFileError(this, tr("Cannot write the file \"%1\":\n%2"), path, error);
}

void TForm3::SpeedButton3Click()
{
    const HtmlInclude candidate = block();
    if (const auto refusal = checkHtmlBlock(candidate.title, candidate.body, m_titles, m_editedIndex)) {
        showError(this, tableText(*refusal));
        return;
    }
    accept();
}

void TForm3::SpeedButton4Click()
{
    reject();
}


} // namespace scrivlet
