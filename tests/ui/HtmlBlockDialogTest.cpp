// The "Include Html" dialog: the checks of OK, the body as it crosses to the book, and Load and Save of body files.
#include "ui/HtmlBlockDialog.h"
#include "DialogDriving.h"
#include "TempDir.h"
#include "ui/QtBridge.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

using namespace scrivlet;

namespace {

// The tests compare these refusal texts character for character, so capitals, punctuation and the
// line break in the second one are part of what is expected.
const QString needTitleAndBody = QStringLiteral("you must specify Title and Body.");
const QString titleTaken = QStringLiteral("The Title you specified has already Exist.\nPlease rename title.");

// Keeps the order of the list, because the edited index given to setTitleCheck() counts into these
// same rows.
std::vector<std::string> byteTitles(const QStringList& titles)
{
    std::vector<std::string> bytes;
    for (const QString& title : titles)
        bytes.push_back(toBytes(title));
    return bytes;
}

// A failed QCOMPARE prints a QByteArray with its control characters escaped, so a CR missing
// before an LF can be seen in the output. The whole length is taken over, so a NUL in the text
// would count as a difference too.
QByteArray bytesOf(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

QString qPath(const std::string& path)
{
    return QString::fromStdString(path);
}

// A null combo gives an empty list, which then fails the comparison with the expected texts
// instead of crashing the run.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int row = 0; combo && row < combo->count(); ++row)
        texts << combo->itemText(row);
    return texts;
}

// In the file dialog that opens next, picks 'path', or cancels when it is empty.
void answerFileDialog(const QString& path)
{
    // Call this before the click that opens the file dialog, because that click returns only once
    // the dialog has closed. The path is captured by value since the lambda runs after this
    // function has returned.
    test::whenModalOpens([path](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        // For any other kind of modal window the cast gives null, nothing is picked, and the
        // window is simply closed below.
        if (files && !path.isEmpty())
            test::pickFiles(*files, {path});
        // Still open when nothing was picked or the dialog refused the name: cancel, so the test goes on.
        if (modal->isVisible())
            modal->close();
    });
}

// The dialog's button with 'caption': "Load", "Save", "OK" or "Cancel".
QToolButton* button(const HtmlBlockDialog& dialog, const QString& caption)
{
    // Goes through all descendants and takes the first whose text equals the caption exactly.
    for (QToolButton* candidate : dialog.findChildren<QToolButton*>()) {
        if (candidate->text() == caption)
            return candidate;
    }
    // qFatal() ends the program, so callers may use the returned pointer without a null check.
    qFatal("no button captioned %s", qPrintable(caption));
}

// Sets the widgets directly, without key events. Line breaks in the body are written as "\n" here
// and become CR LF only when block() reads the body back. The placement is a row of the combo box:
// 0 is Top, 1 is Bottom.
void fillIn(HtmlBlockDialog& dialog, const QString& title, const QString& body, int placement)
{
    dialog.m_titleEdit->setText(title);
    dialog.m_bodyEdit->setPlainText(body);
    dialog.m_placementBox->setCurrentIndex(placement);
}

} // namespace

// Every test function builds its own dialog, so nothing typed in one row reaches the next. Qt Test
// finds the slots by name: a slot ending in "_data" fills the table, and the slot without that
// ending runs once for each row and fetches the columns by their names, which must match.
class HtmlBlockDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void firstOpeningOffersTheDefaults();
    void okChecksTitleAndBody_data();
    void okChecksTitleAndBody();
    void addingTheSameBlockTwiceIsRefused();
    void fieldsKeepTheirValuesBetweenOpenings_data();
    void fieldsKeepTheirValuesBetweenOpenings();
    void bodyCrossesAsShown_data();
    void bodyCrossesAsShown();
    void typedLinesAreSeparatedByCrLf();
    void fileDialogsShowTheirFilters_data();
    void fileDialogsShowTheirFilters();
    void loadMakesEveryBreakCrLf_data();
    void loadMakesEveryBreakCrLf();
    void saveWritesTheBodyExactly_data();
    void saveWritesTheBodyExactly();
    void failedOrCancelledFileKeepsTheBody_data();
    void failedOrCancelledFileKeepsTheBody();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
};

void HtmlBlockDialogTest::initTestCase()
{
    // A native file dialog has no Qt child widgets. With Qt's own dialog the tests can pick a file
    // and look up the combo box of file types.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void HtmlBlockDialogTest::firstOpeningOffersTheDefaults()
{
    HtmlBlockDialog dialog;
    // The parentheses around the list keep the macro from taking the comma inside the braces as
    // one between its arguments.
    QCOMPARE(comboTexts(dialog.m_placementBox), (QStringList{"Top", "Bottom"}));
    QVERIFY(!dialog.m_placementBox->isEditable());
    // Read through block() and not from the widgets, so that the way from empty boxes to empty
    // byte strings is covered as well.
    const HtmlInclude block = dialog.block();
    QCOMPARE(block.title, std::string());
    QCOMPARE(block.body, std::string());
    QCOMPARE(block.placement, HtmlPlacement::Top);
}

// The column "titles" is what the book already holds, and "editedIndex" is the row of it being
// modified, or -1 when a block is added. An empty "message" means that OK must accept.
void HtmlBlockDialogTest::okChecksTitleAndBody_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("editedIndex");
    QTest::addColumn<QString>("message");
    const QStringList book{"Header", "Footer"};

    QTest::newRow("refused: empty title") << QString() << "<hr>" << book << -1 << needTitleAndBody;
    QTest::newRow("refused: empty body") << "Banner" << QString() << book << -1 << needTitleAndBody;
    QTest::newRow("refused: both empty") << QString() << QString() << QStringList() << -1 << needTitleAndBody;
    // "Footer" is also taken here, yet the expected text is the one about missing input, which
    // fixes the order of the two checks.
    QTest::newRow("refused: empty body comes before a taken title") << "Footer" << QString() << book << -1 << needTitleAndBody;
    // Only a body of length zero counts as empty. "\n" is one character and passes untrimmed, as
    // do the two spaces used as a title in the next row.
    QTest::newRow("accepted: a body of only a line break") << "Banner"
                                                           << "\n"
                                                           << book << -1 << QString();
    QTest::newRow("accepted: a title of spaces") << "  "
                                                 << "<hr>" << book << -1 << QString();
    QTest::newRow("refused: the exact title of another block") << "Footer"
                                                               << "<hr>" << book << -1 << titleTaken;
    QTest::newRow("accepted: differs only in letter case") << "footer"
                                                           << "<hr>" << book << -1 << QString();
    QTest::newRow("accepted: differs only by a trailing space") << "Footer "
                                                                << "<hr>" << book << -1 << QString();
    // Row 1 is "Footer" itself, so it is left out of the search. The same title with -1 is refused
    // above.
    QTest::newRow("accepted: modifying a block keeps its own title") << "Footer"
                                                                     << "<hr>" << book << 1 << QString();
    QTest::newRow("refused: modifying renames to another block's title") << "Header"
                                                                         << "<hr>" << book << 1 << titleTaken;
    // The edited row is left out by its position, not by its title: with index 0 skipped, the
    // "Header" at index 1 still clashes.
    QTest::newRow("refused: a title the book holds twice, modifying one")
        << "Header"
        << "<hr>" << QStringList{"Header", "Header"} << 0 << titleTaken;
}

void HtmlBlockDialogTest::okChecksTitleAndBody()
{
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QStringList, titles);
    QFETCH(int, editedIndex);
    QFETCH(QString, message);
    HtmlBlockDialog dialog;
    dialog.setTitleCheck(byteTitles(titles), editedIndex);
    fillIn(dialog, title, body, 1);
    // Shown with show() and not exec(), so the click on OK returns here, and visibility and
    // result() tell what it did.
    dialog.show();

    // The log must exist before the click, because a refusal opens its message box while the click
    // is still being handled.
    test::MessageBoxLog log;
    dialog.m_okButton->click();

    if (message.isEmpty()) {
        QCOMPARE(log.boxes().size(), 0);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        return;
    }
    // QCOMPARE leaves the function when it fails, so constFirst() below is never reached with an
    // empty list.
    QCOMPARE(log.boxes().size(), 1);
    const test::ShownBox& box = log.boxes().constFirst();
    QCOMPARE(box.text, message);
    QCOMPARE(box.caption, QStringLiteral("Scrivlet"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.owner, &dialog);
    // A refusal must leave the dialog open with everything still in it. The placement was set to
    // 1, which is not the default, so a reset to the first row would show up here.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.m_titleEdit->text(), title);
    QCOMPARE(dialog.m_bodyEdit->toPlainText(), body);
    QCOMPARE(dialog.m_placementBox->currentIndex(), 1);
}

void HtmlBlockDialogTest::addingTheSameBlockTwiceIsRefused()
{
    HtmlBlockDialog dialog;
    dialog.setTitleCheck({}, -1);
    // Registered before exec(), which does not return until the dialog closes. The modal window
    // that opens is the dialog itself, so the parameter is not needed.
    test::whenModalOpens([&dialog](QWidget*) {
        fillIn(dialog, QStringLiteral("Footer"), QStringLiteral("<hr>"), 0);
        dialog.m_okButton->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));

    // The book now holds the block; the dialog offers it again, untouched.
    dialog.setTitleCheck({"Footer"}, -1);
    test::MessageBoxLog log;
    QString offered;
    // The refused OK leaves the dialog open, so the click on Cancel is what lets exec() return.
    // The title is read first, as it was offered on opening.
    test::whenModalOpens([&dialog, &offered](QWidget*) {
        offered = dialog.m_titleEdit->text();
        dialog.m_okButton->click();
        dialog.m_cancelButton->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(offered, QStringLiteral("Footer"));
    // Cancel is clicked in either case, so the Rejected result alone proves little. The one logged
    // box shows that OK was refused.
    QCOMPARE(log.boxes().size(), 1);
    QCOMPARE(log.boxes().constFirst().text, titleTaken);
}

void HtmlBlockDialogTest::fieldsKeepTheirValuesBetweenOpenings_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::addColumn<int>("result");
    QTest::newRow("closed by OK") << QStringLiteral("OK") << int(QDialog::Accepted);
    QTest::newRow("closed by Cancel") << QStringLiteral("Cancel") << int(QDialog::Rejected);
    // An empty "closedBy" stands for closing the window itself. QDialog treats that as reject(),
    // hence the same result as Cancel.
    QTest::newRow("closed by the close box, which cancels") << QString() << int(QDialog::Rejected);
}

void HtmlBlockDialogTest::fieldsKeepTheirValuesBetweenOpenings()
{
    QFETCH(QString, closedBy);
    QFETCH(int, result);
    HtmlBlockDialog dialog;
    test::whenModalOpens([&dialog, closedBy](QWidget*) {
        fillIn(dialog, QStringLiteral("Banner"), QStringLiteral("<b>\nnews</b>"), 1);
        if (closedBy.isEmpty())
            dialog.close();
        else
            button(dialog, closedBy)->click();
    });
    QCOMPARE(dialog.exec(), result);

    HtmlInclude offered;
    // The second opening is read while the dialog is up and before Cancel, so the values are those
    // a user would be offered.
    test::whenModalOpens([&dialog, &offered](QWidget*) {
        offered = dialog.block();
        dialog.m_cancelButton->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(offered.title, std::string("Banner"));
    // The body was filled in with a bare "\n" and comes out with CR LF, so block() converts the
    // break even after the dialog has been closed and reopened.
    QCOMPARE(bytesOf(offered.body), QByteArray("<b>\r\nnews</b>"));
    QCOMPARE(offered.placement, HtmlPlacement::Bottom);
}

// The rows use CR LF for every break, the form in which block() returns them, so the bytes going
// in and coming out can be compared for equality.
void HtmlBlockDialogTest::bodyCrossesAsShown_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("lines joined by CR LF") << QByteArray("<p>\r\nnews</p>");
    QTest::newRow("a last line that ends with a break") << QByteArray("<hr>\r\n");
    QTest::newRow("only a line break") << QByteArray("\r\n");
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\n\r\nb");
    QTest::newRow("blanks and tabs at line ends kept") << QByteArray("a  \r\n\tb\t");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one. The bytes C2 A0 are a no-break space in UTF-8. QPlainTextEdit::toPlainText() turns that
    // character into an ordinary space, so the row passes only if the body is read in a way that
    // keeps it.
    QTest::newRow("a no-break space kept") << QByteArray("a\xC2\xA0"
                                                         "b");
}

void HtmlBlockDialogTest::bodyCrossesAsShown()
{
    QFETCH(QByteArray, body);
    HtmlBlockDialog dialog;
    // The title and Bottom differ from the defaults of a new dialog, so a setBlock() that dropped
    // either would fail below.
    dialog.setBlock({"Title", body.toStdString(), HtmlPlacement::Bottom});
    const HtmlInclude block = dialog.block();
    QCOMPARE(bytesOf(block.body), body);
    QCOMPARE(block.title, std::string("Title"));
    QCOMPARE(block.placement, HtmlPlacement::Bottom);
}

void HtmlBlockDialogTest::typedLinesAreSeparatedByCrLf()
{
    HtmlBlockDialog dialog;
    dialog.show();
    QTest::keyClicks(dialog.m_bodyEdit, QStringLiteral("ab"));
    QTest::keyClick(dialog.m_bodyEdit, Qt::Key_Return);
    QTest::keyClicks(dialog.m_bodyEdit, QStringLiteral("cd"));
    // Shift+Return puts a line separator into the same paragraph instead of starting a new one.
    // Both kinds of break must come out as CR LF, so three typed pieces give "ab\r\ncd\r\nef".
    QTest::keyClick(dialog.m_bodyEdit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(dialog.m_bodyEdit, QStringLiteral("ef"));
    QVERIFY(dialog.isVisible()); // Enter in the body starts a line and leaves the dialog open
    QCOMPARE(bytesOf(dialog.block().body), QByteArray("ab\r\ncd\r\nef"));
}

// The order of the filters counts as well as their text, because the first one must be selected
// when the dialog opens.
void HtmlBlockDialogTest::fileDialogsShowTheirFilters_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("Load") << QStringLiteral("Load") << QStringList{"Html body(*.Htb)", "text file (*.txt)", "any file(*.*)"};
    QTest::newRow("Save") << QStringLiteral("Save") << QStringList{"Html body(*.htb)"};
}

void HtmlBlockDialogTest::fileDialogsShowTheirFilters()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, filters);
    HtmlBlockDialog dialog;
    QStringList shown;
    // If no combo box is found, this stays -1 and "shown" stays empty, so both comparisons fail
    // instead of passing unnoticed.
    int selected = -1;
    test::whenModalOpens([&shown, &selected](QWidget* modal) {
        // "fileTypeCombo" is the object name inside Qt's own file dialog, so this lookup depends
        // on native dialogs being switched off in initTestCase().
        if (const auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            shown = comboTexts(types);
            selected = types->currentIndex();
        }
        modal->close();
    });
    button(dialog, caption)->click();
    QCOMPARE(shown, filters);
    QCOMPARE(selected, 0);
}

void HtmlBlockDialogTest::loadMakesEveryBreakCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("LF only") << QByteArray("<p>\nnews\n</p>\n") << QByteArray("<p>\r\nnews\r\n</p>\r\n");
    QTest::newRow("CR only") << QByteArray("<p>\rnews\r</p>") << QByteArray("<p>\r\nnews\r\n</p>");
    QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    // Traced: the lone CR after "a" and the lone LF after "b" give one break each. After "c" the
    // first CR has no LF behind it and is a break of its own, then CR LF is the second, so an
    // empty line appears before "d".
    QTest::newRow("mixed breaks, CR CR LF is two") << QByteArray("a\rb\nc\r\r\nd") << QByteArray("a\r\nb\r\nc\r\n\r\nd");
    // The length is passed because the constructor without one would stop at the first NUL and
    // lose the bytes this row is about. Everything from the NUL on is dropped by Load, which
    // leaves "ab\r\n".
    QTest::newRow("stops at NUL") << QByteArray("ab\r\n\0cd\r\n", 8) << QByteArray("ab\r\n");
    QTest::newRow("NUL first gives an empty body") << QByteArray("\0abc", 4) << QByteArray();
    QTest::newRow("an empty file") << QByteArray() << QByteArray();
}

void HtmlBlockDialogTest::loadMakesEveryBreakCrLf()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, body);
    test::TempDir dir;
    const QString path = qPath(dir.write("block.htb", file.toStdString()));
    HtmlBlockDialog dialog;
    // The old body makes a Load that did nothing visible, even in rows that expect an empty body.
    // "Kept" and Bottom show that Load replaces the body alone.
    fillIn(dialog, QStringLiteral("Kept"), QStringLiteral("old body"), 1);

    test::MessageBoxLog log;
    answerFileDialog(path);
    dialog.m_loadButton->click();

    QCOMPARE(log.boxes().size(), 0);
    const HtmlInclude block = dialog.block();
    QCOMPARE(bytesOf(block.body), body);
    QCOMPARE(block.title, std::string("Kept"));
    QCOMPARE(block.placement, HtmlPlacement::Bottom);
}

// "name" is relative to the temporary folder. An empty "existing" means that no such file is there
// before the save.
void HtmlBlockDialogTest::saveWritesTheBodyExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("lines get CR LF") << "<p>\nnews</p>"
                                     << "block.htb" << QByteArray() << QByteArray("<p>\r\nnews</p>");
    QTest::newRow("a last break is kept") << "<hr>\n"
                                          << "block.htb" << QByteArray() << QByteArray("<hr>\r\n");
    QTest::newRow("a name without extension gets none") << "<hr>"
                                                        << "block" << QByteArray() << QByteArray("<hr>");
    QTest::newRow("another extension stays") << "<hr>"
                                             << "block.txt" << QByteArray() << QByteArray("<hr>");
    // The old file has 31 bytes and the new body 4, so a save that wrote over the start without
    // cutting the rest would leave a tail.
    QTest::newRow("a longer file is replaced whole")
        << "<hr>"
        << "block.htb" << QByteArray("an older and much longer body\r\n") << QByteArray("<hr>");
}

void HtmlBlockDialogTest::saveWritesTheBodyExactly()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QByteArray, existing);
    QFETCH(QByteArray, written);
    test::TempDir dir;
    if (!existing.isEmpty())
        dir.write(name.toStdString(), existing.toStdString());
    HtmlBlockDialog dialog;
    fillIn(dialog, QStringLiteral("Kept"), typed, 0);

    test::MessageBoxLog log;
    // Folder and name are joined without a separator, so dir.path() has to end with one.
    answerFileDialog(qPath(dir.path()) + name);
    dialog.m_saveButton->click();

    QCOMPARE(log.boxes().size(), 0);
    // Listing the folder catches an extension that was added to the name as well as a second file
    // left behind by the save.
    QCOMPARE(QDir(qPath(dir.path())).entryList(QDir::Files), QStringList{name});
    QCOMPARE(bytesOf(test::readBytes(dir / name.toStdString())), written);
    // Saving converts the breaks for the file only; the text in the box keeps its plain "\n".
    QCOMPARE(dialog.m_bodyEdit->toPlainText(), typed);
}

// An empty "name" cancels the file dialog, and "error" tells whether one message box is expected
// afterwards.
void HtmlBlockDialogTest::failedOrCancelledFileKeepsTheBody_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("error");
    QTest::newRow("Load cancelled") << QStringLiteral("Load") << QString() << false;
    // A pipe exists, but is no file to read a body from.
    QTest::newRow("Load of a pipe") << QStringLiteral("Load") << QStringLiteral("pipe.htb") << true;
    QTest::newRow("Save cancelled") << QStringLiteral("Save") << QString() << false;
    QTest::newRow("Save into a missing folder") << QStringLiteral("Save") << QStringLiteral("missing/block.htb") << true;
}

void HtmlBlockDialogTest::failedOrCancelledFileKeepsTheBody()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(bool, error);
    test::TempDir dir;
    const QString folder = qPath(dir.path());
    // The pipe is made in every row, so the listing at the end is the same for all of them. Nobody
    // writes to it, and a plain blocking open for reading would wait for a writer and hang the
    // test, so Load has to refuse it without that.
    QCOMPARE(::mkfifo((dir / "pipe.htb").c_str(), 0600), 0);
    HtmlBlockDialog dialog;
    fillIn(dialog, QStringLiteral("Kept"), QStringLiteral("kept\nbody"), 1);

    test::MessageBoxLog log;
    // A cancelled row must pass an empty string. The folder plus an empty name would be a path,
    // and the helper would try to pick it.
    answerFileDialog(name.isEmpty() ? QString() : folder + name);
    button(dialog, caption)->click();

    QCOMPARE(log.boxes().size(), error ? 1 : 0);
    if (error) {
        const test::ShownBox& box = log.boxes().constFirst();
        // Only the full path is looked for, which leaves the rest of the wording free. On failure
        // the text of the box is printed.
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(folder + name)), qPrintable(box.text));
        QCOMPARE(box.caption, QStringLiteral("Scrivlet"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.owner, &dialog);
    }
    QCOMPARE(bytesOf(dialog.block().body), QByteArray("kept\r\nbody"));
    // QDir lists a pipe only when QDir::System is given. With directories included too, the list
    // also shows that the failed save did not create "missing".
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{"pipe.htb"});
}

// Return in the body box has no row here, because there it starts a new line, as
// typedLinesAreSeparatedByCrLf() checks.
void HtmlBlockDialogTest::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inBody");
    QTest::newRow("Esc in the title box") << int(Qt::Key_Escape) << false;
    QTest::newRow("Return in the title box") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in the title box") << int(Qt::Key_Enter) << false;
    QTest::newRow("Esc in the body box") << int(Qt::Key_Escape) << true;
}

void HtmlBlockDialogTest::enterAndEscapeDoNothing()
{
    QFETCH(int, key);
    QFETCH(bool, inBody);
    HtmlBlockDialog dialog;
    // Title and body are both filled in so that a key which did trigger OK would be accepted and
    // close the dialog. With an empty box, OK would be refused and the dialog would stay open for
    // the wrong reason.
    fillIn(dialog, QStringLiteral("Banner"), QStringLiteral("<hr>"), 0);
    dialog.show();
    // The two boxes have different pointer types, so one is cast to QWidget* to give the
    // conditional expression a common type.
    QTest::keyClick(inBody ? static_cast<QWidget*>(dialog.m_bodyEdit) : dialog.m_titleEdit, Qt::Key(key));
    QVERIFY(dialog.isVisible());
}

// Generates main() with an application object and runs the slots above. The moc output is included
// after it because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(HtmlBlockDialogTest)
#include "HtmlBlockDialogTest.moc"
