// The main window's handlers: what each writes into the settings, and which ones refresh the preview.
#include "ClickLabel.h"
#include "FontDialog.h"
#include "DialogDriving.h"
#include "ProgressWindow.h"
#include "SpinEdit.h"
#include "TForm1.h"
#include "TForm2.h"
#include "TForm3.h"
#include "TempDir.h"
#include "WindowsUnderTest.h"
#include "WrappingTabWidget.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace scrivlet;

namespace {

// Closes the next modal window with 'accepted', after 'prepare' has filled it in.
template <class Dialog>
void answerDialog(bool accepted, std::function<void(Dialog*)> prepare = {})
{
    test::whenModalOpens([accepted, prepare](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        QVERIFY(dialog);
        if (prepare)
            prepare(dialog);
        accepted ? static_cast<QDialog*>(dialog)->accept() : static_cast<QDialog*>(dialog)->reject();
    });
}

QStringList lines(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

void selectLine(QListWidget* list, int row)
{
    list->setCurrentRow(row);
    QVERIFY(list->item(row)->isSelected());
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshStartShowsTheDefaults();
    void refreshRules_data();
    void refreshRules();
    void editBoxesHoldTheSettings();
    void sourceListAddsRemovesAndMoves();
    void removeUpAndDownWithoutSelectionChangeNothing();
    void pictureListStaysInStepWithTheSettings();
    void cancelledPictureModifyKeepsTheEntryButNotTheDialog();
    void htmlBlockTitleMustBeFreeWhateverIsSelected();
    void colourPickWritesCaptionAndSwatch();
    void fontPickKeepsFaceSizeAndColour();
    void optionBoxesAndNumberBoxWriteTheirFields();

private:
    std::unique_ptr<test::WindowsUnderTest> m_windows;
};

void MainWindowTest::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void MainWindowTest::init()
{
    m_windows = std::make_unique<test::WindowsUnderTest>();
}

void MainWindowTest::cleanup()
{
    m_windows.reset();
}

void MainWindowTest::freshStartShowsTheDefaults()
{
    TForm1& form = m_windows->form;
    QCOMPARE(form.Edit1->text(), QString());
    QCOMPARE(form.Edit4->text(), QStringLiteral("MyEBook"));
    QCOMPARE(form.Edit2->text(), QStringLiteral("index.htm"));
    QCOMPARE(form.Edit3->text(), QStringLiteral("My  First Ebook"));
    QVERIFY(form.CheckBox4->isChecked());
    QVERIFY(!form.CheckBox1->isChecked() && !form.CheckBox2->isChecked() && !form.CheckBox3->isChecked());
    QCOMPARE(form.CSpinEdit1->value(), 6);
    QCOMPARE(form.StaticText1->text(), QStringLiteral("Color"));
    QCOMPARE(form.StaticText1->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(form.StaticText2->text(), QStringLiteral("System,3,16777215"));
    QCOMPARE(form.StaticText2->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(form.StaticText3->text(), QStringLiteral("System,5,65535"));
    QCOMPARE(form.StaticText3->palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(form.SpeedButton4->text(), QStringLiteral("   Add"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Scrivlet"));
    QCOMPARE(form.PageControl1->currentIndex(), 0);
    QCOMPARE(form.size(), QSize(558, 426));
}

namespace {

// What the user does, and how many times that refreshes the preview.
struct RefreshCase {
    const char* name;
    std::function<void(TForm1&)> act;
    int refreshes;
};

const std::vector<RefreshCase>& refreshCases()
{
    static const std::vector<RefreshCase> cases = {
        {"typing in the save folder box", [](TForm1& f) { QTest::keyClicks(f.Edit1, "/tmp/book"); }, 0},
        {"typing in the lead name box", [](TForm1& f) { QTest::keyClicks(f.Edit4, "X"); }, 0},
        {"typing in the index boxes",
         [](TForm1& f) {
             QTest::keyClicks(f.Edit2, "x");
             QTest::keyClicks(f.Edit3, "y");
         },
         0},
        {"ticking View", [](TForm1& f) { f.CheckBox4->click(); }, 0},
        {"ticking an option box", [](TForm1& f) { f.CheckBox2->click(); }, 1},
        {"a change of the number box", [](TForm1& f) { f.CSpinEdit1->stepBy(1); }, 1},
        {"Refresh", [](TForm1& f) { f.SpeedButton15->click(); }, 1},
        {"cancelled colour dialog",
         [](TForm1& f) {
             answerDialog<QColorDialog>(false);
             f.StaticText1Click();
         },
         0},
        {"accepted colour dialog",
         [](TForm1& f) {
             answerDialog<QColorDialog>(true);
             f.StaticText1Click();
         },
         1},
        {"cancelled font dialog",
         [](TForm1& f) {
             answerDialog<FontDialog>(false);
             f.StaticText2Click();
         },
         0},
        {"cancelled picture dialog",
         [](TForm1& f) {
             answerDialog<TForm2>(false);
             f.SpeedButton4->click();
         },
         0},
        {"picture Delete without a selection", [](TForm1& f) { f.SpeedButton5->click(); }, 0},
        {"html modify without a selection", [](TForm1& f) { f.SpeedButton9->click(); }, 0},
    };
    return cases;
}

} // namespace

void MainWindowTest::refreshRules_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < int(refreshCases().size()); ++index)
        QTest::newRow(refreshCases()[std::size_t(index)].name) << index;
}

void MainWindowTest::refreshRules()
{
    QFETCH(int, index);
    const RefreshCase& action = refreshCases()[std::size_t(index)];
    QSignalSpy refreshed(&m_windows->form, &TForm1::previewRefreshed);
    action.act(m_windows->form);
    QCOMPARE(refreshed.count(), action.refreshes);
}

void MainWindowTest::editBoxesHoldTheSettings()
{
    TForm1& form = m_windows->form;
    QTest::keyClicks(form.Edit1, "/tmp/out");
    form.Edit4->setText(QString());
    form.Edit2->setText(QStringLiteral("contents.html"));
    form.Edit3->setText(QStringLiteral("A <b>bold</b> book"));
    QCOMPARE(form.settings().saveFolder, std::string("/tmp/out"));
    QCOMPARE(form.settings().leadName, std::string());
    QCOMPARE(form.settings().indexFileName, std::string("contents.html"));
    QCOMPARE(form.settings().indexTitle, std::string("A <b>bold</b> book"));
}

void MainWindowTest::sourceListAddsRemovesAndMoves()
{
    TForm1& form = m_windows->form;
    const QString folder = QString::fromStdString(m_windows->dir.path());
    for (const char* name : {"a.txt", "b.htm", "c.txt"})
        m_windows->dir.write(name, "x");
    test::whenFileDialogOpens({folder + "a.txt", folder + "b.htm"});
    form.SpeedButton1->click();
    test::whenFileDialogOpens({folder + "a.txt", folder + "c.txt"});
    form.SpeedButton1->click();
    const QStringList added = {folder + "a.txt", folder + "b.htm", folder + "a.txt", folder + "c.txt"};
    QCOMPARE(lines(form.ListBox1), added);
    QCOMPARE(form.settings().sourceFiles.size(), std::size_t(4));

    selectLine(form.ListBox1, 1);
    form.SpeedButton2->click(); // remove b.htm
    QCOMPARE(lines(form.ListBox1), (QStringList{folder + "a.txt", folder + "a.txt", folder + "c.txt"}));
    QVERIFY(form.ListBox1->selectedItems().isEmpty());

    selectLine(form.ListBox1, 2);
    form.SpeedButton10->click(); // c.txt up
    QCOMPARE(form.ListBox1->currentRow(), 1);
    selectLine(form.ListBox1, 0);
    form.SpeedButton16->click(); // first a.txt down
    const QStringList expected = {folder + "c.txt", folder + "a.txt", folder + "a.txt"};
    QCOMPARE(lines(form.ListBox1), expected);
    QStringList inSettings;
    for (const std::string& path : form.settings().sourceFiles)
        inSettings << QString::fromStdString(path);
    QCOMPARE(inSettings, expected);
}

void MainWindowTest::removeUpAndDownWithoutSelectionChangeNothing()
{
    TForm1& form = m_windows->form;
    const QString folder = QString::fromStdString(m_windows->dir.path());
    m_windows->dir.write("a.txt", "x");
    m_windows->dir.write("b.txt", "x");
    test::whenFileDialogOpens({folder + "a.txt", folder + "b.txt"});
    form.SpeedButton1->click();
    const QStringList before = lines(form.ListBox1);

    form.ListBox1->clearSelection();
    for (QToolButton* button : {form.SpeedButton2, form.SpeedButton10, form.SpeedButton16})
        button->click();
    selectLine(form.ListBox1, 0);
    form.SpeedButton10->click(); // the first line cannot go up
    selectLine(form.ListBox1, 1);
    form.SpeedButton16->click(); // the last line cannot go down

    QCOMPARE(lines(form.ListBox1), before);
    QCOMPARE(form.settings().sourceFiles.size(), std::size_t(2));
}

void MainWindowTest::pictureListStaysInStepWithTheSettings()
{
    TForm1& form = m_windows->form;
    QSignalSpy refreshed(&form, &TForm1::previewRefreshed);
    for (const char* path : {"/p/one.jpg", "/q/two.gif", "/r/one.jpg"}) {
        answerDialog<TForm2>(true, [path](TForm2* dialog) { dialog->Edit1->setText(QString::fromLatin1(path)); });
        form.SpeedButton4->click();
    }
    QCOMPARE(lines(form.ListBox2), (QStringList{"one.jpg", "two.gif", "one.jpg"}));
    QCOMPARE(refreshed.count(), 3);

    selectLine(form.ListBox2, 1);
    form.SpeedButton5->click();
    QCOMPARE(lines(form.ListBox2), (QStringList{"one.jpg", "one.jpg"}));
    QCOMPARE(form.settings().pictureIncludes.size(), std::size_t(2));
    QCOMPARE(form.settings().pictureIncludes[1].path, std::string("/r/one.jpg"));

    selectLine(form.ListBox2, 1);
    answerDialog<TForm2>(true, [](TForm2* dialog) {
        QCOMPARE(dialog->Edit1->text(), QStringLiteral("/r/one.jpg")); // the former third entry
        dialog->Edit1->setText(QStringLiteral("/s/three.png"));
        dialog->ComboBox1->setCurrentIndex(5);
        dialog->CSpinEdit1->setValue(-5);
    });
    form.SpeedButton6->click();
    QCOMPARE(lines(form.ListBox2), (QStringList{"one.jpg", "three.png"}));
    QVERIFY(form.ListBox2->item(1)->isSelected());
    const PictureInclude& changed = form.settings().pictureIncludes[1];
    QCOMPARE(changed.path, std::string("/s/three.png"));
    QCOMPARE(changed.placement, PicturePlacement::BottomCenter);
    QCOMPARE(changed.width, -5);
    QCOMPARE(refreshed.count(), 5);
}

void MainWindowTest::cancelledPictureModifyKeepsTheEntryButNotTheDialog()
{
    TForm1& form = m_windows->form;
    answerDialog<TForm2>(true, [](TForm2* dialog) { dialog->Edit1->setText(QStringLiteral("/p/a.jpg")); });
    form.SpeedButton4->click();
    selectLine(form.ListBox2, 0);
    answerDialog<TForm2>(false, [](TForm2* dialog) { dialog->Edit1->setText(QStringLiteral("/p/changed.jpg")); });
    form.SpeedButton6->click();
    QCOMPARE(form.settings().pictureIncludes[0].path, std::string("/p/a.jpg"));
    QCOMPARE(lines(form.ListBox2), QStringList{"a.jpg"});

    answerDialog<TForm2>(false, [](TForm2* dialog) { QCOMPARE(dialog->Edit1->text(), QStringLiteral("/p/changed.jpg")); });
    form.SpeedButton4->click();
}

void MainWindowTest::htmlBlockTitleMustBeFreeWhateverIsSelected()
{
    TForm1& form = m_windows->form;
    for (const char* title : {"Header", "Footer"}) {
        answerDialog<TForm3>(true, [title](TForm3* dialog) {
            dialog->Edit1->setText(QString::fromLatin1(title));
            dialog->Memo1->setPlainText(QStringLiteral("<p>\nblock"));
        });
        form.SpeedButton7->click();
    }
    QCOMPARE(form.settings().htmlIncludes[0].body, std::string("<p>\r\nblock"));

    selectLine(form.ListBox3, 0);
    bool refused = false;
    test::whenModalOpens([&refused](QWidget* modal) {
        auto* dialog = qobject_cast<TForm3*>(modal);
        QVERIFY(dialog);
        dialog->Edit1->setText(QStringLiteral("Footer"));
        test::whenModalOpens(
            [&refused, dialog](QWidget* box) {
                auto* message = qobject_cast<QMessageBox*>(box);
                QVERIFY(message);
                refused = message->text() == QStringLiteral("The Title you specified has already Exist.\nPlease rename title.");
                message->accept();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            },
            dialog);
        dialog->SpeedButton3->click();
    });
    form.SpeedButton7->click();
    QVERIFY(refused);
    QCOMPARE(lines(form.ListBox3), (QStringList{"Header", "Footer"}));

    // Modifying a block may keep its own title.
    selectLine(form.ListBox3, 1);
    answerDialog<TForm3>(true, [](TForm3* dialog) { dialog->ComboBox1->setCurrentIndex(1); });
    form.SpeedButton9->click();
    QCOMPARE(form.settings().htmlIncludes[1].placement, HtmlPlacement::Bottom);
    QCOMPARE(form.settings().htmlIncludes[1].title, std::string("Footer"));
}

void MainWindowTest::colourPickWritesCaptionAndSwatch()
{
    TForm1& form = m_windows->form;
    answerDialog<QColorDialog>(false, [](QColorDialog* dialog) { dialog->setCurrentColor(Qt::blue); });
    form.StaticText1Click();
    QCOMPARE(form.StaticText1->text(), QStringLiteral("Color"));

    answerDialog<QColorDialog>(true, [](QColorDialog* dialog) {
        QCOMPARE(dialog->currentColor(), QColor(0, 128, 0));
        dialog->setCurrentColor(QColor(0, 0, 255));
    });
    form.StaticText1Click();
    QCOMPARE(form.settings().backColor, ColorValue(0xFF0000));
    QCOMPARE(form.StaticText1->text(), QStringLiteral("Color:16711680"));
    QCOMPARE(form.StaticText1->palette().color(QPalette::Window), QColor(0, 0, 255));
}

void MainWindowTest::fontPickKeepsFaceSizeAndColour()
{
    TForm1& form = m_windows->form;
    answerDialog<FontDialog>(true, [](FontDialog* dialog) {
        QCOMPARE(dialog->fontChoice().faceName, std::string("System"));
        QCOMPARE(dialog->fontChoice().size, 5);
        dialog->setFontChoice({"Liberation Serif", 7, 0x0000FF});
    });
    form.StaticText3Click();
    QCOMPARE(form.settings().titleFont.faceName, std::string("Liberation Serif"));
    QCOMPARE(form.settings().titleFont.size, 7);
    QCOMPARE(form.settings().titleFont.color, ColorValue(0x0000FF));
    QCOMPARE(form.StaticText3->text(), QStringLiteral("Liberation Serif,7,255"));
    QCOMPARE(form.StaticText3->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(form.settings().textFont.faceName, std::string("System"));
}

void MainWindowTest::optionBoxesAndNumberBoxWriteTheirFields()
{
    TForm1& form = m_windows->form;
    form.CheckBox1->click();
    form.CheckBox3->click();
    form.CSpinEdit1->setValue(-2);
    QVERIFY(form.settings().noRealign);
    QVERIFY(!form.settings().cutTitleFromText);
    QVERIFY(form.settings().dropRepeatRuns);
    QCOMPARE(form.settings().repeatLimit, -2);
    form.CSpinEdit1->findChild<QLineEdit*>()->setText(QStringLiteral("many"));
    QCOMPARE(form.settings().repeatLimit, 0);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
