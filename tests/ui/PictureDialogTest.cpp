// The "Include Picture" dialog: what its fields give, when OK closes it, and the browse button.
#include "ui/PictureDialog.h"
#include "DialogDriving.h"
#include "Pictures.h"
#include "TempDir.h"
#include "controls/SpinEdit.h"
#include "ui/QtBridge.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

using namespace scrivlet;

namespace {

// The ways of ending the dialog that the tests compare. It serves as a column type in the test
// data.
enum class Closing { Ok, Cancel, CloseBox };

// Ends an open dialog. While exec() is running it has to be called from inside the dialog's own
// event loop, as the whenModalOpens callback does.
void closeBy(PictureDialog& dialog, Closing closing)
{
    switch (closing) {
    case Closing::Ok:
        dialog.m_okButton->click();
        break;
    case Closing::Cancel:
        dialog.m_cancelButton->click();
        break;
    case Closing::CloseBox:
        // QWidget::close sends the same close event as the window's close box, and QDialog turns
        // that event into a rejection.
        dialog.close();
        break;
    }
}

// Resolves links, so one file reached by two spellings of its path compares equal. Qt gives an
// empty string for a file that does not exist, so compare existing files: two missing ones would
// look the same.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

QString qPath(const std::string& path)
{
    return QString::fromStdString(path);
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// the two must be renamed together. Each run builds its own dialog, so no row depends on the one
// before it.
class PictureDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void firstOpeningOffersTheDefaults();
    void fieldsKeepTheirValuesBetweenOpenings_data();
    void fieldsKeepTheirValuesBetweenOpenings();
    void okNeedsAPathAndAsksAboutWhatIsNoPicture_data();
    void okNeedsAPathAndAsksAboutWhatIsNoPicture();
    void pathThatIsNoPictureIsNamedWithItsReason_data();
    void pathThatIsNoPictureIsNamedWithItsReason();
    void sizeTextReadsAsAWholeNumber_data();
    void sizeTextReadsAsAWholeNumber();
    void browseStartsOnThePathAndSetsIt_data();
    void browseStartsOnThePathAndSetsIt();
    void pickedPictureGivesItsOwnSize_data();
    void pickedPictureGivesItsOwnSize();
    void browsePreviewShowsPicturesOnly_data();
    void browsePreviewShowsPicturesOnly();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
};

void PictureDialogTest::initTestCase()
{
    // The browse tests look for child widgets of QFileDialog, and those exist only in Qt's own
    // dialog.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void PictureDialogTest::firstOpeningOffersTheDefaults()
{
    // Not shown at all: the fields can be read without opening the dialog.
    PictureDialog dialog;
    QStringList placements;
    for (int row = 0; row < dialog.m_placementBox->count(); ++row)
        placements << dialog.m_placementBox->itemText(row);
    // The list's order is the placement's number.
    QCOMPARE(placements, (QStringList{"Top Left", "Top Right", "Top Center", "Bottom Left", "Bottom Right", "Bottom Center"}));
    QVERIFY(!dialog.m_placementBox->isEditable());

    const PictureInclude picture = dialog.picture();
    QCOMPARE(picture.path, std::string());
    QCOMPARE(picture.placement, PicturePlacement::TopLeft);
    // Zero is what the size boxes give until a size is entered or a picture is picked.
    QCOMPARE(picture.width, 0);
    QCOMPARE(picture.height, 0);
}

// The result column is what exec() must return. The values must survive in all three rows, even
// where the dialog is cancelled.
void PictureDialogTest::fieldsKeepTheirValuesBetweenOpenings_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<int>("result");
    QTest::newRow("closed by OK") << Closing::Ok << int(QDialog::Accepted);
    QTest::newRow("closed by Cancel") << Closing::Cancel << int(QDialog::Rejected);
    QTest::newRow("closed by the close box, which cancels") << Closing::CloseBox << int(QDialog::Rejected);
}

void PictureDialogTest::fieldsKeepTheirValuesBetweenOpenings()
{
    QFETCH(Closing, closing);
    QFETCH(int, result);
    test::TempDir dir;
    const QString sea = qPath(dir / "sea view.png");
    // A real picture, so that OK closes the dialog at once. A path that cannot be read would bring
    // up a question this test does not answer.
    QImage(4, 3, QImage::Format_RGB32).save(sea);
    PictureDialog dialog;

    // Armed before exec(), which blocks until the dialog is closed.
    test::whenModalOpens([&dialog, closing, sea](QWidget*) {
        dialog.m_pathEdit->setText(sea);
        // Counted from 0, row 4 is "Bottom Right", which is what the second opening must offer.
        dialog.m_placementBox->setCurrentIndex(4);
        dialog.m_widthEdit->setValue(120);
        // A negative size is kept as it is, neither refused nor changed to 0.
        dialog.m_heightEdit->setValue(-7);
        closeBy(dialog, closing);
    });
    QCOMPARE(dialog.exec(), result);

    PictureInclude offered;
    test::whenModalOpens([&dialog, &offered](QWidget*) {
        // Read while the dialog is open for the second time, so a reset done on opening would show
        // up here.
        offered = dialog.picture();
        dialog.m_cancelButton->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(offered.path, toBytes(sea));
    QCOMPARE(offered.placement, PicturePlacement::BottomRight);
    QCOMPARE(offered.width, 120);
    QCOMPARE(offered.height, -7);
}

// In the answer column NoButton has a second meaning: the test then expects no box at all.
void PictureDialogTest::okNeedsAPathAndAsksAboutWhatIsNoPicture_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder, which holds a picture and a text file
    QTest::addColumn<int>("answer");   // to the question; NoButton: no question
    QTest::addColumn<bool>("accepted");
    QTest::newRow("refused: empty path, no question") << QString() << int(QMessageBox::NoButton) << false;
    QTest::newRow("a picture: accepted, no question") << QStringLiteral("dot.png") << int(QMessageBox::NoButton) << true;
    QTest::newRow("a missing file, kept after Yes") << QStringLiteral("missing.png") << int(QMessageBox::Yes) << true;
    QTest::newRow("a missing file, not kept after No") << QStringLiteral("missing.png") << int(QMessageBox::No) << false;
    QTest::newRow("a text file, kept after Yes") << QStringLiteral("notes.png") << int(QMessageBox::Yes) << true;
    QTest::newRow("spaces only, not trimmed, kept after Yes") << QStringLiteral("   ") << int(QMessageBox::Yes) << true;
}

void PictureDialogTest::okNeedsAPathAndAsksAboutWhatIsNoPicture()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    test::TempDir dir;
    QImage(8, 6, QImage::Format_RGB32).save(qPath(dir / "dot.png"));
    // Its name ends in .png but it holds words, so the row shows that the content decides and not
    // the name.
    dir.write("notes.png", "words");
    // Blank names are used as they stand. With the folder in front, the empty name would become
    // the folder's path and the empty-path case would be lost, while "dot.png" does need the
    // folder.
    const QString path = name.isEmpty() || name.trimmed().isEmpty() ? name : qPath(dir.path()) + name;
    PictureDialog dialog;
    dialog.m_widthEdit->setValue(-1); // sizes are not checked
    // Opened with show() and not exec(), so the test can go on and check afterwards whether the
    // dialog is still visible.
    dialog.show();
    QTest::keyClicks(dialog.m_pathEdit, path);

    // The answer must be ready before OK is clicked, since the question is modal. In rows without
    // a question it goes unused.
    test::MessageBoxLog boxes({{static_cast<QMessageBox::StandardButton>(answer)}});
    dialog.m_okButton->click();
    QCOMPARE(boxes.boxes().size(), answer == QMessageBox::NoButton ? 0 : 1);
    if (!boxes.boxes().isEmpty()) {
        const test::ShownBox& question = boxes.boxes().constFirst();
        QVERIFY2(question.text.startsWith(QStringLiteral("The file ") + path + QStringLiteral(" cannot be read as a picture: ")),
                 qPrintable(question.text));
        QVERIFY(question.text.endsWith(QStringLiteral(".\nKeep it all the same?")));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.owner, &dialog);
        QCOMPARE(question.caption, QStringLiteral("Scrivlet"));
    }
    // This check is the one that tells a refusal: result() is 0 before any closing, and 0 is also
    // the value of Rejected.
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // The path is given back exactly as typed, spaces included, whether or not it was accepted.
    QCOMPARE(dialog.picture().path, toBytes(path));
}

void PictureDialogTest::pathThatIsNoPictureIsNamedWithItsReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); // under the fields; empty: nothing shown
    QTest::newRow("a picture") << QStringLiteral("dot.png") << QString();
    QTest::newRow("missing") << QStringLiteral("missing.png") << QStringLiteral("missing.png: No such file or directory");
    QTest::newRow("a folder") << QStringLiteral("sub") << QStringLiteral("sub: Is a directory");
    QTest::newRow("empty") << QStringLiteral("empty.gif") << QStringLiteral("empty.gif: the file is empty");
    // A picture whose size cannot be told is still a picture, so nothing is shown for it.
    QTest::newRow("an SVG picture of unknown size") << QStringLiteral("fluid.svg") << QString();
    QTest::newRow("a text file named .png") << QStringLiteral("notes.png")
                                            << QStringLiteral("notes.png: it is not a picture that can be read");
}

void PictureDialogTest::pathThatIsNoPictureIsNamedWithItsReason()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    test::TempDir dir;
    QImage(8, 6, QImage::Format_RGB32).save(qPath(dir / "dot.png"));
    dir.write("notes.png", "words");
    dir.write("empty.gif", "");
    // Writing a file below sub/ is what creates the folder that the "a folder" row names.
    dir.write("sub/inside.txt", "");
    // It has a viewBox but no width or height, so it reads as a picture without a size of its own.
    dir.write("fluid.svg", "<svg viewBox=\"0 0 4 4\"/>");
    PictureDialog dialog;
    // A child counts as visible only when its window is, so the label checks need the dialog to be
    // shown.
    dialog.show();

    // Typing passes through unfinished paths, such as the folder alone. What counts is the label
    // after the last character.
    QTest::keyClicks(dialog.m_pathEdit, qPath(dir.path()) + name);

    QCOMPARE(dialog.m_problemLabel->isVisible(), !shown.isEmpty());
    // The label starts with the bare file name, such as "missing.png: ", to stay short. The
    // tooltip checked below carries the full path.
    QVERIFY2(dialog.m_problemLabel->text().startsWith(shown), qPrintable(dialog.m_problemLabel->text()));
    QCOMPARE(dialog.m_problemLabel->toolTip().isEmpty(), shown.isEmpty());
    if (!shown.isEmpty())
        QVERIFY(dialog.m_problemLabel->toolTip().startsWith(qPath(dir.path()) + name + QStringLiteral(": ")));
    // These positions are checked in rows without a problem too, so the label has to keep its
    // place between the path box and OK while it is hidden.
    QVERIFY(dialog.m_problemLabel->geometry().top() > dialog.m_pathEdit->geometry().bottom());
    QVERIFY(dialog.m_problemLabel->geometry().bottom() < dialog.m_okButton->geometry().top());

    dialog.m_pathEdit->clear(); // no path, nothing to say
    QVERIFY(!dialog.m_problemLabel->isVisible());
}

void PictureDialogTest::sizeTextReadsAsAWholeNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters read as 0") << QStringLiteral("abc") << 0 << QStringLiteral("0");
    QTest::newRow("nothing reads as 0") << QString() << 0 << QStringLiteral("0");
    QTest::newRow("a number with a unit reads as 0") << QStringLiteral("12px") << 0 << QStringLiteral("0");
    // The largest 32-bit int is 2147483647. This number is one more, and it reads as 0 instead of
    // wrapping round to a negative size.
    QTest::newRow("a number beyond 32 bits reads as 0") << QStringLiteral("2147483648") << 0 << QStringLiteral("0");
    QTest::newRow("minus five passes unchanged") << QStringLiteral("-5") << -5 << QStringLiteral("-5");
    QTest::newRow("the largest number passes") << QStringLiteral("2147483647") << 2147483647 << QStringLiteral("2147483647");
    // Written as -2147483647 - 1 because 2147483648 does not fit an int, and the minus sign is
    // applied after the literal is read.
    QTest::newRow("the smallest number passes")
        << QStringLiteral("-2147483648") << int(-2147483647 - 1) << QStringLiteral("-2147483648");
}

void PictureDialogTest::sizeTextReadsAsAWholeNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    QFETCH(QString, shown);
    PictureDialog dialog;
    dialog.m_pathEdit->setText(QStringLiteral("/p/a.png"));
    for (SpinEdit* box : {dialog.m_widthEdit, dialog.m_heightEdit}) {
        // A start value other than 0, so that a 0 read later comes from the typed text and not
        // from an untouched box.
        box->setValue(33);
        // Select and Delete empty the box even in the row that types nothing, which makes that row
        // a test of empty text.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
    }

    // Read before the shown text is checked, because by then the box must hold the number that was
    // read: "abc" gives 0 and the box shows "0".
    const PictureInclude picture = dialog.picture();
    QCOMPARE(picture.width, number);
    QCOMPARE(picture.height, number);
    QCOMPARE(dialog.m_widthEdit->text(), shown);
    QCOMPARE(dialog.picture().width, number); // what the box now shows reads the same again
    QCOMPARE(dialog.m_heightEdit->text(), dialog.m_widthEdit->text());
}

void PictureDialogTest::browseStartsOnThePathAndSetsIt_data()
{
    QTest::addColumn<bool>("pick");
    QTest::newRow("cancelled: the path stays") << false;
    QTest::newRow("a file picked: the path is its full path") << true;
}

void PictureDialogTest::browseStartsOnThePathAndSetsIt()
{
    QFETCH(bool, pick);
    test::TempDir dir;
    // The content does not matter here. The files are needed because the dialog must find them,
    // and their names match the picture filter.
    const QString sea = qPath(dir.write("sea.jpg", "not really a picture"));
    const QString logo = qPath(dir.write("logo.gif", "nor this"));
    PictureDialog dialog;
    dialog.m_pathEdit->setText(sea);

    QString startFolder;
    QStringList startSelection;
    QStringList shownFilters;
    // Stays at -1 if the type list is not found, so the check for 0 cannot pass by accident.
    int shownFilter = -1;
    // The references are good because the file dialog runs inside the click below, while these
    // locals still exist.
    test::whenModalOpens([&, pick](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        // A modal of another kind is closed so that the click can return. The checks then fail on
        // the empty values, where an open modal would hang the test.
        if (!files) {
            modal->close();
            return;
        }
        startFolder = files->directory().absolutePath();
        startSelection = files->selectedFiles();
        // This is the name Qt gives the type list inside its own file dialog.
        if (const auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            for (int row = 0; row < types->count(); ++row)
                shownFilters << types->itemText(row);
            shownFilter = types->currentIndex();
        }
        if (pick)
            test::pickFiles(*files, {logo});
        // Picking a file normally closes the dialog. In the cancelled row, or if the pick did not
        // close it, this lets the click return.
        if (files->isVisible())
            files->reject();
    });
    dialog.m_browseButton->click();

    // Both sides go through canonical, since the temporary folder may be reached through a link.
    QCOMPARE(canonical(startFolder), canonical(qPath(dir.path())));
    QCOMPARE(startSelection.size(), 1);
    QCOMPARE(canonical(startSelection.value(0)), canonical(sea));
    QCOMPARE(shownFilters,
             (QStringList{
                 "Pictures (*.jpg;*.jpeg;*.png;*.gif;*.svg;*.webp;*.bmp;*.ico)",
                 "JPEG (*.jpg;*.jpeg)",
                 "PNG (*.png)",
                 "GIF (*.gif)",
                 "SVG (*.svg)",
                 "WebP (*.webp)",
                 "BMP (*.bmp)",
                 "Icons (*.ico)",
                 "All files (*)",
             }));
    QCOMPARE(shownFilter, 0);
    // After a cancel the path is still the old one. After a pick it is the new file with its full
    // path.
    QCOMPARE(canonical(dialog.m_pathEdit->text()), canonical(pick ? logo : sea));
    QVERIFY(QFileInfo(dialog.m_pathEdit->text()).isAbsolute());
}

// The last two rows expect 33 and 44, the values the test puts in beforehand: a file that gives no
// size must not overwrite what the user entered.
void PictureDialogTest::pickedPictureGivesItsOwnSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("a PNG picture") << QStringLiteral("dot.png") << 8 << 6;
    QTest::newRow("a GIF picture") << QStringLiteral("wide.gif") << 300 << 2;
    QTest::newRow("a WebP picture") << QStringLiteral("photo.webp") << 3 << 2;
    QTest::newRow("an SVG picture in pixels") << QStringLiteral("fixed.svg") << 120 << 90;
    QTest::newRow("an SVG picture of unknown size: the sizes stay") << QStringLiteral("fluid.svg") << 33 << 44;
    QTest::newRow("a text file named .png: the sizes stay") << QStringLiteral("notes.png") << 33 << 44;
}

void PictureDialogTest::pickedPictureGivesItsOwnSize()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    test::TempDir dir;
    QImage(8, 6, QImage::Format_RGB32).save(qPath(dir / "dot.png"));
    // A GIF stores its width in two bytes. A reader that took only the low byte of 300 would give
    // 300 - 256 = 44.
    dir.write("wide.gif", test::gifPicture(300, 2));
    dir.write("photo.webp", test::webpPicture());
    // The unit is dropped, so "120px" gives 120. A percentage, as in the next file, depends on
    // where the picture is placed and gives no size in pixels.
    dir.write("fixed.svg", "<svg width=\"120px\" height=\"90px\"></svg>");
    dir.write("fluid.svg", "<svg width=\"100%\" height=\"100%\"></svg>");
    dir.write("notes.png", "words");
    PictureDialog dialog;
    // Two different values, neither of them 0, so that swapped, cleared and untouched boxes can be
    // told apart.
    dialog.m_widthEdit->setValue(33);
    dialog.m_heightEdit->setValue(44);

    test::whenFileDialogOpens({qPath(dir.path()) + name});
    dialog.m_browseButton->click();

    QCOMPARE(QFileInfo(dialog.m_pathEdit->text()).fileName(), name);
    QCOMPARE(dialog.picture().width, width);
    QCOMPARE(dialog.picture().height, height);
}

void PictureDialogTest::browsePreviewShowsPicturesOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a small picture") << QStringLiteral("dot.png") << true;
    // At 1200 pixels wide it must shrink by a factor of at least 7.5 to fit the limit of 160
    // checked below.
    QTest::newRow("a large picture, scaled down") << QStringLiteral("wide.png") << true;
    QTest::newRow("a text file") << QStringLiteral("notes.txt") << false;
    QTest::newRow("a folder") << QStringLiteral("sub") << false;
}

void PictureDialogTest::browsePreviewShowsPicturesOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, shown);
    test::TempDir dir;
    const QString folder = qPath(dir.path());
    QImage(8, 6, QImage::Format_RGB32).save(folder + "dot.png");
    QImage(1200, 300, QImage::Format_RGB32).save(folder + "wide.png");
    dir.write("notes.txt", "words");
    dir.write("sub/inside.txt", "");
    PictureDialog dialog;

    QSize previewSize;
    // Kept apart from the size: rows that expect no preview would otherwise pass even if the
    // preview label did not exist.
    bool previewFound = false;
    test::whenModalOpens([&](QWidget* modal) {
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (auto* preview = files->findChild<QLabel*>(QStringLiteral("picturePreview"))) {
                previewFound = true;
                // Emitted by hand in place of selecting a file in the list. The size is read on
                // the next line, so the preview has to be updated before emit returns.
                emit files->currentChanged(folder + name);
                previewSize = preview->pixmap().size();
            }
        }
        // Closes the modal whatever it is, because the browse click does not return before that.
        modal->close();
    });
    dialog.m_browseButton->click();

    QVERIFY(previewFound);
    // A label without a picture gives a pixmap of 0 by 0, which counts as empty.
    QCOMPARE(!previewSize.isEmpty(), shown);
    QVERIFY(previewSize.width() <= 160 && previewSize.height() <= 160);
}

// The size boxes are a widget class of their own and could treat these keys differently from the
// path box, so both kinds are tried.
void PictureDialogTest::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inSizeBox");
    QTest::newRow("Esc in the path box") << int(Qt::Key_Escape) << false;
    QTest::newRow("Return in the path box") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in the path box") << int(Qt::Key_Enter) << false;
    QTest::newRow("Esc in a size box") << int(Qt::Key_Escape) << true;
    QTest::newRow("Return in a size box") << int(Qt::Key_Return) << true;
}

void PictureDialogTest::enterAndEscapeDoNothing()
{
    QFETCH(int, key);
    QFETCH(bool, inSizeBox);
    PictureDialog dialog;
    // A path is filled in so that a key which reached OK would not be stopped by the refusal of an
    // empty path.
    dialog.m_pathEdit->setText(QStringLiteral("/p/a.png"));
    dialog.show();
    // The two boxes are of different types, so one branch is cast to the base class to give the
    // expression a common type.
    QWidget* target = inSizeBox ? static_cast<QWidget*>(dialog.m_widthEdit) : dialog.m_pathEdit;
    // A key that the box does not use is passed up to the dialog, where a plain QDialog would
    // close on Esc and press its default button on Return or Enter.
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(dialog.isVisible());
}

// Creates the application object that the widgets need before it runs the test slots.
QTEST_MAIN(PictureDialogTest)
#include "PictureDialogTest.moc"
