// The decorated controls as the windows use them: every caption a shadowed label with its window's
// font and colours, every list, check box and text box black under a teal hover colour.
#include "ControlColorText.h"
#include "WindowsUnderTest.h"
#include "controls/ShadowLabel.h"
#include "controls/WrappingTabWidget.h"
#include "ui/HtmlBlockDialog.h"
#include "ui/MainWindow.h"
#include "ui/PictureDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/SplashWindow.h"

#include <QProgressBar>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace scrivlet;

namespace {

// A fixed RGB value, not the window text role: ControlColor holds the two unequal even where both
// look black, so a control that took its colour from the palette would fail.
const ControlColor black = ControlColor::rgb(0, 0, 0);
const ControlColor teal = ControlColor::rgb(0, 128, 128);

// The windows under test, the splash among them.
struct AllWindows {
    // These windows and the splash are made and destroyed together, as one set for each test row.
    test::WindowsUnderTest windows;
    SplashWindow splash;

    QWidget* window(const QString& name)
    {
        if (name == QLatin1String("main window"))
            return &windows.mainWindow;
        if (name == QLatin1String("picture dialog"))
            return &windows.pictureDialog;
        if (name == QLatin1String("HTML dialog"))
            return &windows.htmlDialog;
        if (name == QLatin1String("progress window"))
            return &windows.progress;
        // Names not matched above, "splash" among them, give the splash window.
        return &splash;
    }
};

// The decorated labels of 'window' itself, not of the windows it owns.
QList<ShadowLabel*> labelsOf(QWidget* window)
{
    // findChildren searches all levels, which includes dialogs that have this window as their
    // parent.
    QList<ShadowLabel*> labels = window->findChildren<ShadowLabel*>();
    // window() gives the nearest top-level window above a label. Without this filter a dialog's
    // captions could be counted for its owner too.
    labels.removeIf([window](const ShadowLabel* label) { return label->window() != window; });
    return labels;
}

QStringList captionsOf(QWidget* window)
{
    QStringList captions;
    // The order is that of the child objects, not of the screen, so the caller sorts before
    // comparing.
    for (const ShadowLabel* label : labelsOf(window))
        captions << label->text();
    return captions;
}

// One hover-colour control of a window, and the pointer and frame it shows.
struct HoverCase {
    const char* name;
    // Finds the control when it is called, because the windows are made anew for each row while
    // the case table stays.
    std::function<QWidget*(AllWindows&)> control;
    Qt::CursorShape cursor;
    int framed; // text boxes: 1 framed, 0 not; -1 for the others
};

// The table is built on first use and kept until the program ends. Its functions hold no window
// pointers, so the test and its data slot can share it. The names double as row names and must
// therefore differ.
const std::vector<HoverCase>& hoverCases()
{
    static const std::vector<HoverCase> cases = {
        {"main window: save folder box", [](AllWindows& w) { return w.windows.mainWindow.filesTab().m_saveFolderEdit; },
         Qt::IBeamCursor, 0},
        {"main window: lead name box", [](AllWindows& w) { return w.windows.mainWindow.filesTab().m_leadNameEdit; },
         Qt::IBeamCursor, 0},
        {"main window: index file name box", [](AllWindows& w) { return w.windows.mainWindow.stylesTab().m_indexFileNameEdit; },
         Qt::IBeamCursor, 0},
        {"main window: index title box", [](AllWindows& w) { return w.windows.mainWindow.stylesTab().m_indexTitleEdit; },
         Qt::IBeamCursor, 0},
        {"main window: View", [](AllWindows& w) { return w.windows.mainWindow.filesTab().m_viewCheckBox; },
         Qt::PointingHandCursor, -1},
        {"main window: Do not realignment.", [](AllWindows& w) { return w.windows.mainWindow.cleanupTab().m_noRealignBox; },
         Qt::PointingHandCursor, -1},
        {"main window: Delete from text after get Title.",
         [](AllWindows& w) { return w.windows.mainWindow.cleanupTab().m_cutTitleBox; }, Qt::PointingHandCursor, -1},
        {"main window: ignore character.if it more than:",
         [](AllWindows& w) { return w.windows.mainWindow.cleanupTab().m_dropRepeatsBox; }, Qt::PointingHandCursor, -1},
        {"main window: source file list", [](AllWindows& w) { return w.windows.mainWindow.filesTab().m_sourceList; },
         Qt::PointingHandCursor, -1},
        {"main window: picture list", [](AllWindows& w) { return w.windows.mainWindow.includesTab().m_pictureGroup->m_list; },
         Qt::PointingHandCursor, -1},
        {"main window: HTML block list", [](AllWindows& w) { return w.windows.mainWindow.includesTab().m_htmlGroup->m_list; },
         Qt::PointingHandCursor, -1},
        {"picture dialog: path box", [](AllWindows& w) { return w.windows.pictureDialog.m_pathEdit; }, Qt::IBeamCursor, 1},
        {"HTML dialog: title box", [](AllWindows& w) { return w.windows.htmlDialog.m_titleEdit; }, Qt::IBeamCursor, 1},
    };
    return cases;
}

template <class Control> bool hasHoverColors(QWidget* widget, const ControlColor& leave, const ControlColor& enter)
{
    // Gives null for a widget of another type, and then the result is false; so the caller can try
    // one control type after another.
    auto* control = qobject_cast<Control*>(widget);
    // Besides the two stored colours, the colour shown now is compared with the rest colour: the
    // control must be at rest, with no pointer over it.
    return control && control->restColor() == leave && control->hoverColor() == enter && control->fontColor() == leave;
}

} // namespace

class DecoratedWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each row, not just once for each slot.
    void init();
    void cleanup();

    void everyCaptionOfAWindowIsDecorated_data();
    void everyCaptionOfAWindowIsDecorated();
    void captionsHaveTheirWindowsLook_data();
    void captionsHaveTheirWindowsLook();
    void hoverControlsAreBlackAndTurnTeal_data();
    void hoverControlsAreBlackAndTurnTeal();
    void listItemsAre15PixelsHigh();
    void pointerOverTheMainWindowTurnsOneControlTealAtATime();
    void checkBoxCaptionsFitAtTheRestoredSize();
    void progressDetailLineShowsPathsInsideTheWindow_data();
    void progressDetailLineShowsPathsInsideTheWindow();

private:
    std::unique_ptr<AllWindows> m_all;
};

void DecoratedWindowsTest::init()
{
    // Fresh windows for each row, so a list line or detail text set in one does not reach the
    // next.
    m_all = std::make_unique<AllWindows>();
}

void DecoratedWindowsTest::cleanup()
{
    // Destroys the windows before the next row makes its own and while the application object
    // still lives.
    m_all.reset();
}

void DecoratedWindowsTest::everyCaptionOfAWindowIsDecorated_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("captions");
    // The captions are compared letter for letter, so a spelling changed in a window has to be
    // changed here too. A caption may appear in several windows, as "Locate:" does, because labels
    // are gathered for one window at a time.
    QTest::newRow("main window") << "main window"
                                 << QStringList{"Save folder:", "File lead name:",  "Back color:",       "Text font:",
                                                "Title font:",  "Index File Name:", "Index file Title:", "Make:",
                                                "EPUB file:",   "Author:",          "Language:",         "Cover:"};
    QTest::newRow("picture dialog") << "picture dialog" << QStringList{"Picture:", "Locate:", "Size:"};
    QTest::newRow("HTML dialog") << "HTML dialog" << QStringList{"Title:", "Locate:"};
    QTest::newRow("progress window") << "progress window"
                                     << QStringList{"Making Ebook,Please wait...", "Copying Somthing...", "Passing Noname"};
    QTest::newRow("splash") << "splash"
                            << QStringList{"Scrivlet", "Ver 1.21", "Made with care by the Scrivlet team", "Help: click Help"};
}

void DecoratedWindowsTest::everyCaptionOfAWindowIsDecorated()
{
    QFETCH(QString, window);
    QFETCH(QStringList, captions);
    QStringList found = captionsOf(m_all->window(window));
    // Both lists are sorted, so the order does not matter, while a missing, extra or doubled
    // caption still fails.
    found.sort();
    captions.sort();
    QCOMPARE(found, captions);
    // These values are expected of all labels in all the windows; what differs from window to
    // window is checked in captionsHaveTheirWindowsLook.
    for (const ShadowLabel* label : labelsOf(m_all->window(window))) {
        // No window makes a label blink or framed.
        QCOMPARE(label->blinkHighColor(), ControlColor::rgb(0, 0, 255));
        QCOMPARE(label->blinkLowColor(), ControlColor::rgb(0, 0, 128));
        QCOMPARE(label->border(), LabelBorder::None);
        QCOMPARE(label->shadowShown(), true);
        QCOMPARE(label->blinkInterval(), 300);
        QCOMPARE(label->blinkMode(), LabelBlink::Off);
        QCOMPARE(label->shadowOffset(), 1);
    }
}

void DecoratedWindowsTest::captionsHaveTheirWindowsLook_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<ControlColor>("fontColor");
    QTest::addColumn<ControlColor>("shadowColor");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QSize>("fixedSize"); // invalid: auto-size

    // A palette role, so the shadow follows the palette; comparing it with a fixed RGB white would
    // fail.
    const ControlColor highlight = SystemColor::buttonHighlight;
    // Seven of the main window's twelve captions have their look fixed here. The row name holds
    // window and caption together, which keeps the two "Locate:" rows of the dialogs apart.
    for (const char* caption :
         {"Save folder:", "File lead name:", "Back color:", "Text font:", "Title font:", "Index File Name:", "Index file Title:"})
        QTest::addRow("main window: %s", caption)
            << "main window" << caption << "Arial" << 12 << true << black << highlight << false << QSize();
    for (const char* caption : {"Picture:", "Locate:", "Size:"})
        QTest::addRow("picture dialog: %s", caption)
            << "picture dialog" << caption << "MS Sans Serif" << 11 << false << black << highlight << false << QSize();
    for (const char* caption : {"Title:", "Locate:"})
        QTest::addRow("HTML dialog: %s", caption)
            << "HTML dialog" << caption << "MS Sans Serif" << 11 << false << black << highlight << false << QSize();
    for (const char* caption : {"Making Ebook,Please wait...", "Copying Somthing...", "Passing Noname"})
        QTest::addRow("progress window: %s", caption)
            << "progress window" << caption << "MS Sans Serif" << 11 << false << black << highlight << false << QSize();
    // The one caption with a fixed size: 185 by 38 is a valid QSize, so auto-size is expected to
    // be off.
    QTest::newRow("splash: product name") << "splash"
                                          << "Scrivlet"
                                          << "Comic Sans MS" << 27 << false << ControlColor::rgb(255, 255, 0)
                                          << ControlColor::rgb(128, 128, 64) << true << QSize(185, 38);
    // Among the splash captions this one takes the window text role; the other three have fixed
    // RGB colours.
    QTest::newRow("splash: version") << "splash"
                                     << "Ver 1.21"
                                     << "MS Sans Serif" << 11 << false << SystemColor::windowText << highlight << true << QSize();
    QTest::newRow("splash: maker's credit") << "splash"
                                            << "Made with care by the Scrivlet team"
                                            << "Comic Sans MS" << 13 << false << ControlColor::rgb(255, 255, 255)
                                            << ControlColor::rgb(0, 128, 0) << true << QSize();
    QTest::newRow("splash: contact") << "splash"
                                     << "Help: click Help"
                                     << "Comic Sans MS" << 13 << false << ControlColor::rgb(0, 0, 160)
                                     << ControlColor::rgb(255, 255, 255) << true << QSize();
}

void DecoratedWindowsTest::captionsHaveTheirWindowsLook()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(ControlColor, fontColor);
    QFETCH(ControlColor, shadowColor);
    QFETCH(bool, transparent);
    QFETCH(QSize, fixedSize);

    // Stays null when no label has the caption, and QVERIFY below then ends the test before the
    // pointer is used.
    ShadowLabel* label = nullptr;
    for (ShadowLabel* candidate : labelsOf(m_all->window(window)))
        if (candidate->text() == caption)
            label = candidate;
    QVERIFY(label);
    // QFont gives the family that was asked for, not the one found on the system, so this holds on
    // a machine without the font.
    QCOMPARE(label->font().family(), family);
    // pixelSize is -1 for a font set in points, so this also demands a size given in pixels.
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->fontColor(), fontColor);
    QCOMPARE(label->shadowColor(), shadowColor);
    QCOMPARE(label->transparent(), transparent);
    // An empty QSize() has the width and height -1 and is invalid, which stands for auto-size in
    // the rows.
    QCOMPARE(label->autoSize(), !fixedSize.isValid());
    if (fixedSize.isValid())
        QCOMPARE(label->size(), fixedSize);
    else
        QCOMPARE(label->size(), label->sizeHint()); // the caption's own size
}

void DecoratedWindowsTest::hoverControlsAreBlackAndTurnTeal_data()
{
    // A row carries just the index, because a column's type must be known to Qt's meta-object
    // system; int is, and the case is looked up again in the test.
    QTest::addColumn<int>("index");
    for (int index = 0; index < int(hoverCases().size()); ++index)
        QTest::newRow(hoverCases()[std::size_t(index)].name) << index;
}

void DecoratedWindowsTest::hoverControlsAreBlackAndTurnTeal()
{
    QFETCH(int, index);
    const HoverCase& hover = hoverCases()[std::size_t(index)];
    // Looked up in the windows that init has just made for this row.
    QWidget* control = hover.control(*m_all);
    // Exactly which of the three control types it is does not matter here; a cast to the wrong one
    // gives false, and one match is enough.
    QVERIFY(hasHoverColors<HoverLineEdit>(control, black, teal) || hasHoverColors<HoverCheckBox>(control, black, teal)
            || hasHoverColors<HoverListWidget>(control, black, teal));
    QCOMPARE(control->cursor().shape(), hover.cursor);
    // Cases with -1 are passed over. A case with 0 or 1 must name a HoverLineEdit, because the
    // result of the cast is used without a test for null.
    if (hover.framed >= 0)
        QCOMPARE(qobject_cast<HoverLineEdit*>(control)->hasFrame(), hover.framed == 1);
}

void DecoratedWindowsTest::listItemsAre15PixelsHigh()
{
    MainWindow& window = m_all->windows.mainWindow;
    // The braces need one element type for all three pointers, so the source list is cast to the
    // class it shares with the others.
    for (HoverListWidget* list : {static_cast<HoverListWidget*>(window.filesTab().m_sourceList),
                                  window.includesTab().m_pictureGroup->m_list, window.includesTab().m_htmlGroup->m_list}) {
        // An empty list has no row to measure, and sizeHintForRow would give -1.
        list->addItem(QStringLiteral("A line"));
        QCOMPARE(list->sizeHintForRow(0), 15);
    }
}

void DecoratedWindowsTest::pointerOverTheMainWindowTurnsOneControlTealAtATime()
{
    MainWindow& window = m_all->windows.mainWindow;
    window.show();
    // Mouse moves reach the controls only once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // mouseMove is given the main window, so the middle of a nested control is converted to that
    // window's coordinates.
    const auto middleOf = [&window](QWidget* widget) { return widget->mapTo(&window, widget->rect().center()); };

    QTest::mouseMove(&window, middleOf(window.filesTab().m_leadNameEdit));
    // Enter events arrive through the event loop, so the colour is polled until it turns teal or
    // the time is up.
    QTRY_COMPARE(window.filesTab().m_leadNameEdit->fontColor(), teal);
    QCOMPARE(window.filesTab().m_sourceList->fontColor(), black);
    QTest::mouseMove(&window, middleOf(window.filesTab().m_sourceList));
    QTRY_COMPARE(window.filesTab().m_sourceList->fontColor(), teal);
    // Leaving the box must have turned it black again by the time the list is teal; a control that
    // kept its hover colour would fail here.
    QCOMPARE(window.filesTab().m_leadNameEdit->fontColor(), black);
}

void DecoratedWindowsTest::checkBoxCaptionsFitAtTheRestoredSize()
{
    MainWindow& window = m_all->windows.mainWindow;
    // The measurements below say something about this size alone, so the window must start with
    // it.
    QCOMPARE(window.size(), QSize(558, 426));
    // Tabs count from 0, so this is the fourth. It is chosen before the window is shown, since a
    // page that was never current may not have its final layout yet.
    window.m_tabs->setCurrentIndex(3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QCheckBox* box :
         {window.cleanupTab().m_noRealignBox, window.cleanupTab().m_cutTitleBox, window.cleanupTab().m_dropRepeatsBox}) {
        // The room the style leaves the caption beside the indicator, and what the caption needs there.
        QStyleOptionButton option;
        // Copies the size, state and font details of the box into the option, but not its caption,
        // which is set separately.
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        // The width is the real one and the height practically unlimited, so the result tells how
        // tall the wrapped caption would be. An ampersand that marks a shortcut is not counted as
        // a character.
        const QRect needed = box->fontMetrics().boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX),
                                                             Qt::TextWordWrap | Qt::TextShowMnemonic, box->text());
        // A single word too long to wrap makes the width too large; too many lines make the height
        // too large.
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(), qPrintable(box->text()));
        // right() is the last column inside the box, so it must be less than the parent's width.
        QVERIFY(box->geometry().right() < box->parentWidget()->width());
    }
}

void DecoratedWindowsTest::progressDetailLineShowsPathsInsideTheWindow_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("nominal: a short path") << "Passing /books/one.txt" << false;
    // Where shortcuts are marked by an ampersand, the label would swallow this one.
    QTest::newRow("an ampersand is part of the name") << "Passing /books/Tom & Jerry.txt" << false;
    // Six folders of 40 letters and a slash are 246 characters; with "Passing /" and "last.txt"
    // the line has 263, too long for the window.
    QTest::newRow("a long path is shortened in its middle")
        << "Passing /" + QString(40, QLatin1Char('d')).append(QLatin1Char('/')).repeated(6) + "last.txt" << true;
}

void DecoratedWindowsTest::progressDetailLineShowsPathsInsideTheWindow()
{
    QFETCH(QString, detail);
    QFETCH(bool, shortened);
    ProgressWindow& progress = m_all->windows.progress;
    progress.setDetail(detail);
    ShadowLabel* line = progress.m_detailLabel;
    // The tool tip keeps the full text even when the line is shortened.
    QCOMPARE(line->toolTip(), detail);
    QVERIFY(!line->showAccelChar());
    // The right end of the progress bar is the limit for the line.
    QVERIFY(line->geometry().right() <= progress.m_progressBar->geometry().right());
    // The label must have taken its new text's size; with the earlier one it would cut the text
    // off or leave a gap.
    QCOMPARE(line->size(), line->sizeHint());
    if (shortened) {
        // The start and the file name must survive, with the ellipsis character U+2026 between
        // them. How many letters are left depends on the font, so the whole text is not compared.
        QVERIFY(line->text().startsWith(QStringLiteral("Passing /")));
        QVERIFY(line->text().endsWith(QStringLiteral("/last.txt")));
        QVERIFY(line->text().contains(QChar(0x2026)));
    } else {
        QCOMPARE(line->text(), detail);
    }
}

// Creates the application object that widgets need before the test object and its windows exist.
QTEST_MAIN(DecoratedWindowsTest)
#include "DecoratedWindowsTest.moc"
