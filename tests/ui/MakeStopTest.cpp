// Stopping a make from the window: the overwrite question's answers for all, Cancel at a question,
// the progress window's Cancel and Escape, and closing the main window during a make. A stopped
// make must leave every file that was there before whole, the index page included.
#include "FolderSnapshot.h"
#include "MakeDriving.h"
#include "builder/StringTable.h"

#include <QProgressBar>
#include <QTest>

#include <functional>
#include <memory>

using namespace scrivlet;
using test::BoxAnswer;
using test::qText;

namespace {

const std::string indexTail = "</div></body></html>";

QMessageBox::StandardButton button(int number)
{
    return static_cast<QMessageBox::StandardButton>(number);
}

// Gives the names of the files of 'after' that differ from 'before' or are new.
QStringList changedOrNew(const test::FolderSnapshot& before, const test::FolderSnapshot& after)
{
    QStringList names;
    for (const auto& [name, bytes] : after) {
        const auto earlier = before.find(name);
        if (earlier == before.end() || earlier->second != bytes)
            names << qText(name);
    }
    return names;
}

} // namespace

class MakeStopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void overwriteQuestionTakesAnAnswerForAll_data();
    void overwriteQuestionTakesAnAnswerForAll();
    void cancelAtAQuestionLeavesEveryEarlierFileWhole_data();
    void cancelAtAQuestionLeavesEveryEarlierFileWhole();
    void stopFromTheProgressWindowFinishesThePageInHand_data();
    void stopFromTheProgressWindowFinishesThePageInHand();
    void closingTheMainWindowDuringAMakeAsksToStopIt_data();
    void closingTheMainWindowDuringAMakeAsksToStopIt();

private:
    // Makes a first book of the sources one.txt and two.txt into "book", then changes both
    // sources, so that a page made again differs from the earlier one; without 'keepIndex' the
    // index page of that book is removed.
    void makeEarlierBook(bool keepIndex);
    // Calls 'act' when the progress bar moves on by its 'step'th step during the next make.
    void atStep(int step, std::function<void()> act);

    QString book() const { return qText(m_windows->dir / "book"); }
    std::string bookFile(const std::string& name) const { return m_windows->dir / ("book/" + name); }

    std::unique_ptr<test::WindowsUnderTest> m_windows;
};

void MakeStopTest::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void MakeStopTest::init()
{
    m_windows = std::make_unique<test::WindowsUnderTest>();
}

void MakeStopTest::cleanup()
{
    m_windows.reset();
}

void MakeStopTest::makeEarlierBook(bool keepIndex)
{
    m_windows->dir.write("src/one.txt", "One");
    m_windows->dir.write("src/two.txt", "Two");
    m_windows->dir.write("src/three.txt", "Three");
    test::addSources(*m_windows, {"one.txt", "two.txt"});
    {
        test::MessageBoxLog closing({{QMessageBox::Ok}});
        test::makeInto(*m_windows, book());
        QCOMPARE(closing.boxes().size(), 1);
    }
    QVERIFY(test::exists(bookFile("MyEBook1.HTM")));
    if (!keepIndex)
        std::filesystem::remove(bookFile("index.htm"));
    m_windows->dir.write("src/one.txt", "One again");
    m_windows->dir.write("src/two.txt", "Two again");
    test::addSources(*m_windows, {"three.txt"});
}

void MakeStopTest::atStep(int step, std::function<void()> act)
{
    auto steps = std::make_shared<int>(0);
    connect(m_windows->progress.m_progressBar, &QProgressBar::valueChanged, this, [step, act, steps](int value) {
        if (value > 0 && ++*steps == step)
            act();
    });
}

void MakeStopTest::overwriteQuestionTakesAnAnswerForAll_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("pagesRemade");
    QTest::newRow("Yes to All") << int(QMessageBox::YesToAll) << true;
    QTest::newRow("No to All") << int(QMessageBox::NoToAll) << false;
}

void MakeStopTest::overwriteQuestionTakesAnAnswerForAll()
{
    QFETCH(int, answer);
    QFETCH(bool, pagesRemade);
    makeEarlierBook(true);
    m_windows->dir.write("book/MyEBook2.HTM", "someone's page");
    const test::FolderSnapshot before = test::snapshot(m_windows->dir / "book");

    test::MessageBoxLog boxes({{button(answer)}, {QMessageBox::Ok}});
    test::makeInto(*m_windows, book());

    QCOMPARE(boxes.boxes().size(), 2); // one question for the three pages there, then the closing message
    const test::ShownBox& question = boxes.boxes().constFirst();
    QCOMPARE(question.text, qText("File " + bookFile("MyEBook0.HTM") + " already exist,overwrite it?"));
    QCOMPARE(question.buttons,
             QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel);
    QCOMPARE(question.owner, &m_windows->progress);
    const QString closing = boxes.boxes().constLast().text;
    const test::FolderSnapshot after = test::snapshot(m_windows->dir / "book");
    if (pagesRemade) {
        QCOMPARE(closing, qText("Finish made eBook.\nIts index page is " + bookFile("index.htm")));
        QCOMPARE(changedOrNew(before, after), (QStringList{"MyEBook0.HTM", "MyEBook1.HTM", "MyEBook2.HTM", "index.htm"}));
        QVERIFY(test::readBytes(bookFile("MyEBook2.HTM")).find("Three") != std::string::npos);
    } else {
        // Every page kept: nothing was made, and the message lists each source with its reason.
        QCOMPARE(after, before);
        // No skips a source without using up its page's number: each was asked about the first page.
        const std::string kept = ": skipped: its page " + bookFile("MyEBook0.HTM") + " is there already and was kept";
        QCOMPARE(closing,
                 qText("No page was made:\n" + m_windows->dir / "src/one.txt" + kept + "\n" + m_windows->dir / "src/two.txt"
                       + kept + "\n" + m_windows->dir / "src/three.txt" + kept));
        QCOMPARE(boxes.boxes().constLast().icon, QMessageBox::Critical);
        QVERIFY(!boxes.boxes().constLast().buttonTexts.contains(QStringLiteral("Open the book")));
    }
}

void MakeStopTest::cancelAtAQuestionLeavesEveryEarlierFileWhole_data()
{
    QTest::addColumn<bool>("earlierIndex");
    QTest::addColumn<int>("yesBeforeCancel");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QString>("closing");
    QTest::newRow("at the first question, an earlier index kept")
        << true << 0 << QStringList{} << "The make was cancelled. The index page %1book/index.htm was left as it was.";
    QTest::newRow("at the first question, no index before")
        << false << 0 << QStringList{} << "The make was cancelled before any page was made in %1book/";
    QTest::newRow("at a later question, an earlier index kept")
        << true << 1 << QStringList{"MyEBook0.HTM"}
        << "The make was cancelled. The index page %1book/index.htm was left as it was.";
    QTest::newRow("at a later question, no index before")
        << false << 1 << QStringList{"MyEBook0.HTM", "index.htm"}
        << "The make was cancelled. The index page %1book/index.htm lists the pages made before it.";
}

void MakeStopTest::cancelAtAQuestionLeavesEveryEarlierFileWhole()
{
    QFETCH(bool, earlierIndex);
    QFETCH(int, yesBeforeCancel);
    QFETCH(QStringList, changed);
    QFETCH(QString, closing);
    makeEarlierBook(earlierIndex);
    const test::FolderSnapshot before = test::snapshot(m_windows->dir / "book");

    QList<BoxAnswer> answers(yesBeforeCancel, {QMessageBox::Yes});
    answers << BoxAnswer{QMessageBox::Cancel} << BoxAnswer{QMessageBox::Ok};
    test::MessageBoxLog boxes(answers);
    test::makeInto(*m_windows, book());

    QCOMPARE(boxes.boxes().size(), yesBeforeCancel + 2);
    QCOMPARE(boxes.boxes().constLast().text, closing.arg(qText(m_windows->dir.path())));
    QCOMPARE(boxes.boxes().constLast().owner, &m_windows->mainWindow);
    QVERIFY(!m_windows->progress.isVisible());
    const test::FolderSnapshot after = test::snapshot(m_windows->dir / "book");
    QCOMPARE(changedOrNew(before, after), changed);
    for (const auto& [name, bytes] : before)
        QVERIFY2(after.contains(name), name.c_str());
    if (changed.contains(QStringLiteral("index.htm"))) {
        // Made whole: the page made before the Cancel, and the tail.
        const std::string index = test::readBytes(bookFile("index.htm"));
        QVERIFY(index.find(">One again</Font>") != std::string::npos);
        QVERIFY(index.find(">Two") == std::string::npos);
        QVERIFY(index.ends_with(indexTail));
    }
}

void MakeStopTest::stopFromTheProgressWindowFinishesThePageInHand_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void MakeStopTest::stopFromTheProgressWindowFinishesThePageInHand()
{
    QFETCH(bool, byEscape);
    makeEarlierBook(true);
    m_windows->dir.write("src/four.txt", "Four");
    test::addSources(*m_windows, {"four.txt"});
    const test::FolderSnapshot before = test::snapshot(m_windows->dir / "book");

    // The third step: the second source is about to be converted.
    bool buttonTaken = false;
    atStep(3, [this, byEscape, &buttonTaken] {
        if (byEscape)
            QTest::keyClick(&m_windows->progress, Qt::Key_Escape);
        else
            m_windows->progress.m_cancelButton->click();
        buttonTaken = !m_windows->progress.m_cancelButton->isEnabled();
    });
    auto boxes = std::make_unique<test::MessageBoxLog>(QList<BoxAnswer>{QMessageBox::YesToAll, QMessageBox::Ok});
    test::makeInto(*m_windows, book());

    QVERIFY(buttonTaken);
    QCOMPARE(boxes->texts(),
             (QStringList{qText("File " + bookFile("MyEBook0.HTM") + " already exist,overwrite it?"),
                          qText("The make was cancelled. The index page " + bookFile("index.htm") + " was left as it was.")}));
    // The second page, in hand when the stop came, was finished; nothing after it was started.
    const test::FolderSnapshot after = test::snapshot(m_windows->dir / "book");
    QCOMPARE(changedOrNew(before, after), (QStringList{"MyEBook0.HTM", "MyEBook1.HTM"}));
    QVERIFY(test::readBytes(bookFile("MyEBook1.HTM")).find("Two again") != std::string::npos);
    QVERIFY(test::readBytes(bookFile("MyEBook1.HTM")).ends_with("</Body>\r\n</Html>"));
    QVERIFY(!m_windows->progress.isVisible());
    QVERIFY(m_windows->mainWindow.m_makeButton->isEnabled());

    // The next make starts afresh: the stop asked for belonged to the one before.
    boxes.reset();
    test::MessageBoxLog again({{QMessageBox::YesToAll}, {QMessageBox::Ok}});
    m_windows->mainWindow.m_makeButton->click();
    QCOMPARE(again.texts().value(1), qText("Finish made eBook.\nIts index page is " + bookFile("index.htm")));
    QVERIFY(m_windows->progress.m_cancelButton->isEnabled());
}

void MakeStopTest::closingTheMainWindowDuringAMakeAsksToStopIt_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("Yes: the make stops and the window closes") << true;
    QTest::newRow("No: the make goes on") << false;
}

void MakeStopTest::closingTheMainWindowDuringAMakeAsksToStopIt()
{
    QFETCH(bool, stop);
    m_windows->dir.write("src/one.txt", "One");
    m_windows->dir.write("src/two.txt", "Two");
    test::addSources(*m_windows, {"one.txt", "two.txt"});
    m_windows->mainWindow.show();
    // The first step: the first source is about to be converted.
    atStep(1, [this] { m_windows->mainWindow.close(); });
    // A window that closes once the make has stopped still asks before the book's unsaved set-up
    // (the sources just added) is lost.
    test::MessageBoxLog boxes({{stop ? QMessageBox::Yes : QMessageBox::No}, {QMessageBox::Ok}, {QMessageBox::Discard}});
    test::makeInto(*m_windows, book());

    QCOMPARE(boxes.boxes().size(), stop ? 3 : 2);
    const test::ShownBox& question = boxes.boxes().constFirst();
    QCOMPARE(question.text, QString::fromLatin1(loadString(StringKey::StopMakeQuestion).data()));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.owner, &m_windows->mainWindow);
    const std::string index = test::readBytes(bookFile("index.htm"));
    QVERIFY(index.ends_with(indexTail));
    if (stop) {
        QCOMPARE(boxes.boxes().at(1).text,
                 qText("The make was cancelled. The index page " + bookFile("index.htm") + " lists the pages made before it."));
        QCOMPARE(boxes.boxes().at(2).buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        QVERIFY(!test::exists(bookFile("MyEBook1.HTM")));
        QVERIFY(index.find(">Two</Font>") == std::string::npos);
        QVERIFY(!m_windows->mainWindow.isVisible());
    } else {
        QCOMPARE(boxes.boxes().constLast().text, qText("Finish made eBook.\nIts index page is " + bookFile("index.htm")));
        QVERIFY(index.find(">Two</Font>") != std::string::npos);
        QVERIFY(m_windows->mainWindow.isVisible());
    }
    QVERIFY(index.find(">One</Font>") != std::string::npos);
}

QTEST_MAIN(MakeStopTest)
#include "MakeStopTest.moc"
