// Make from the main window, end to end, with its message boxes answered as a user would.
#include "DialogDriving.h"
#include "ProgressWindow.h"
#include "TForm1.h"
#include "TForm2.h"
#include "TForm3.h"
#include "TempDir.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QCheckBox>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace scrivlet;

namespace {

struct SeenBox {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;
    QString caption;
    bool makeEnabled = true;
    bool progressVisible = false;
};

} // namespace

class MakeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void finishedMakeWritesTheBookAndSaysSo();
    void overwriteQuestionBelongsToTheProgressWindowAndInputCannotDisturbTheMake();
    void noToTheFolderQuestionStopsBeforeAnythingIsWritten();
    void problemsAreShownInPlaceOfSuccess();
    void missingSaveFolderIsAnError();

private:
    void addSources(const QStringList& names);
    // Answers the next message box with 'button', noting what it showed; 'during' runs inside it first.
    void answerBox(SeenBox& seen, QMessageBox::StandardButton button, std::function<void()> during = {});

    std::unique_ptr<test::TempDir> m_dir;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TForm2> m_pictureDialog;
    std::unique_ptr<TForm3> m_htmlDialog;
    std::unique_ptr<ProgressWindow> m_progress;
};

void MakeTest::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void MakeTest::init()
{
    qunsetenv("TMPDIR"); // the last test's folder is gone: the new one goes into the system's
    m_dir = std::make_unique<test::TempDir>();
    qputenv("TMPDIR", QByteArray::fromStdString(m_dir->path()));
    m_form = std::make_unique<TForm1>(false);
    m_pictureDialog = std::make_unique<TForm2>(m_form.get());
    m_htmlDialog = std::make_unique<TForm3>(m_form.get());
    m_progress = std::make_unique<ProgressWindow>(m_form.get());
    m_form->attachWindows(m_pictureDialog.get(), m_htmlDialog.get(), m_progress.get());
}

void MakeTest::cleanup()
{
    m_pictureDialog.reset();
    m_htmlDialog.reset();
    m_progress.reset();
    m_form.reset();
    m_dir.reset();
}

void MakeTest::addSources(const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << QString::fromStdString(m_dir->path() + "src/") + name;
    test::whenFileDialogOpens(paths);
    m_form->SpeedButton1->click();
}

void MakeTest::answerBox(SeenBox& seen, QMessageBox::StandardButton button, std::function<void()> during)
{
    test::whenModalOpens([this, &seen, button, during](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen = {box->text(), box->icon(), box->standardButtons(), box->parentWidget(), box->windowTitle(),
                m_form->SpeedButton13->isEnabled(), m_progress->isVisible()};
        if (during)
            during();
        box->button(button)->click();
    });
}

void MakeTest::finishedMakeWritesTheBookAndSaysSo()
{
    m_dir->write("src/one.txt", "One\r\ntext");
    m_dir->write("src/two.htm", "<body>Two");
    addSources({"one.txt", "two.htm"});
    m_form->Edit1->setText(QString::fromStdString(m_dir->path() + "book"));

    SeenBox seen;
    answerBox(seen, QMessageBox::Ok);
    m_form->SpeedButton13->click();

    QCOMPARE(seen.text, QStringLiteral("Finish made eBook."));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.caption, QStringLiteral("Scrivlet"));
    QCOMPARE(seen.owner, m_form.get());
    QVERIFY2(!seen.makeEnabled, "Make must be disabled while a make runs");
    QVERIFY2(!seen.progressVisible, "the progress window closes before the closing message");
    QVERIFY(m_form->SpeedButton13->isEnabled());
    QCOMPARE(m_form->Edit1->text(), QString::fromStdString(m_dir->path() + "book/"));
    QCOMPARE(m_form->settings().saveFolder, m_dir->path() + "book/");
    for (const char* name : {"book/MyEBook0.HTM", "book/MyEBook1.HTM", "book/index.htm"})
        QVERIFY2(test::exists(m_dir->path() + name), name);
    QVERIFY(test::readBytes(m_dir->path() + "book/index.htm").find(">Two</Font>") != std::string::npos);
}

void MakeTest::overwriteQuestionBelongsToTheProgressWindowAndInputCannotDisturbTheMake()
{
    m_dir->write("src/one.txt", "One");
    m_dir->write("book/MyEBook0.HTM", "old");
    addSources({"one.txt"});
    m_form->Edit1->setText(QString::fromStdString(m_dir->path() + "book"));

    SeenBox question;
    SeenBox closing;
    QSignalSpy refreshed(m_form.get(), &TForm1::previewRefreshed);
    int refreshesDuringTheMake = -1;
    answerBox(question, QMessageBox::Yes, [this, &closing, &refreshed, &refreshesDuringTheMake] {
        // Input while the make waits for an answer: a new lead name, and an option that would
        // make a sample page (and its title) in the middle of the make.
        m_form->Edit4->setText(QStringLiteral("Changed"));
        m_form->CheckBox2->click();
        refreshesDuringTheMake = int(refreshed.count());
        answerBox(closing, QMessageBox::Ok);
    });
    m_form->SpeedButton13->click();

    QCOMPARE(refreshesDuringTheMake, 0);
    QCOMPARE(refreshed.count(), 1); // the refresh waited for the make's end
    QVERIFY(test::readBytes(m_dir->path() + "book/index.htm").find(">One</Font>") != std::string::npos);

    QCOMPARE(question.text, QString::fromStdString("File " + m_dir->path() + "book/MyEBook0.HTM already exist,overwrite it?"));
    QCOMPARE(question.owner, m_progress.get());
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(question.icon, QMessageBox::NoIcon);
    QVERIFY(question.progressVisible);
    QCOMPARE(closing.text, QStringLiteral("Finish made eBook."));
    QVERIFY(test::readBytes(m_dir->path() + "book/MyEBook0.HTM") != "old");
    QVERIFY(!test::exists(m_dir->path() + "book/Changed0.HTM"));
    QCOMPARE(m_form->settings().leadName, std::string("Changed"));
}

void MakeTest::noToTheFolderQuestionStopsBeforeAnythingIsWritten()
{
    m_dir->write("src/one.txt", "One");
    addSources({"one.txt"});
    m_form->Edit1->setText(QString::fromStdString(m_dir->path() + "src"));

    SeenBox question;
    answerBox(question, QMessageBox::No);
    m_form->SpeedButton13->click();

    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.owner, m_form.get());
    QVERIFY(question.text.startsWith(QString::fromStdString("The location you selected:\n " + m_dir->path() + "src/ \n")));
    QVERIFY(!question.progressVisible);
    QVERIFY(!test::exists(m_dir->path() + "src/index.htm"));
    QCOMPARE(m_form->Edit1->text(), QString::fromStdString(m_dir->path() + "src/"));
}

void MakeTest::problemsAreShownInPlaceOfSuccess()
{
    m_dir->write("src/fine.txt", "Fine");
    m_dir->write("src/nobody.htm", "<p>no body tag</p>");
    addSources({"nobody.htm", "fine.txt"});
    m_form->Edit1->setText(QString::fromStdString(m_dir->path() + "book"));

    SeenBox report;
    answerBox(report, QMessageBox::Ok);
    m_form->SpeedButton13->click();

    QCOMPARE(report.icon, QMessageBox::Warning);
    QCOMPARE(report.owner, m_form.get());
    QVERIFY2(report.text.contains(QString::fromStdString(m_dir->path() + "src/nobody.htm: skipped")), qPrintable(report.text));
    QVERIFY(test::exists(m_dir->path() + "book/MyEBook0.HTM"));
}

void MakeTest::missingSaveFolderIsAnError()
{
    SeenBox error;
    answerBox(error, QMessageBox::Ok);
    m_form->SpeedButton13->click();
    QCOMPARE(error.text, QStringLiteral("you have not specify a location to save files."));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QVERIFY(m_form->SpeedButton13->isEnabled());
}

QTEST_MAIN(MakeTest)
#include "MakeTest.moc"
