// The font picker: face, size and colour come back as set or chosen; effects stay in the dialog only.
#include "ui/FontDialog.h"
#include "DialogDriving.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace scrivlet;

namespace {

// Each test presets a FontDialog with setFontChoice(), works its child widgets, and compares what
// fontChoice() gives back with the row's expected values. The helpers reach the widgets by object
// name and type. Where the dialog is run with exec(), the call blocks until it closes, so the
// steps inside it are handed to whenModalOpens() beforehand and their findings are compared after
// exec() returns.
template <class Widget> Widget* part(const FontDialog& dialog, const char* name)
{
    auto* found = dialog.findChild<Widget*>(QLatin1String(name));
    // qFatal() ends the whole test program, which is why callers use the result without a null
    // check. A widget of another class under the same name counts as missing too.
    if (!found)
        qFatal("the font dialog has no %s", name);
    return found;
}

// The order is bold, italic, underline, strike-out; the expected lists in the effects test rely on
// it.
QList<QCheckBox*> effectBoxes(const FontDialog& dialog)
{
    return {part<QCheckBox>(dialog, "boldBox"), part<QCheckBox>(dialog, "italicBox"), part<QCheckBox>(dialog, "underlineBox"),
            part<QCheckBox>(dialog, "strikeOutBox")};
}

QList<bool> ticks(const FontDialog& dialog)
{
    QList<bool> ticked;
    for (const QCheckBox* box : effectBoxes(dialog))
        ticked << box->isChecked();
    return ticked;
}

// Clicks the real button, so the dialog closes by its own OK or Cancel handling. The dialog must
// have a button box holding 'which'.
void closeWith(FontDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

QString installedFace()
{
    // value(0) gives an empty string when the list of families is empty, and
    // presetComesBackAfterOk() skips on that.
    return QFontDatabase::families().value(0);
}

} // namespace

class FontDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void presetComesBackAfterOk_data();
    void presetComesBackAfterOk();
    void coloursKeepRedInTheLowestByte_data();
    void coloursKeepRedInTheLowestByte();
    void effectsStayInTheDialogOnly_data();
    void effectsStayInTheDialogOnly();
    void sizeStaysWithinOneToSeven_data();
    void sizeStaysWithinOneToSeven();
};

void FontDialogTest::initTestCase()
{
    // Makes the colour dialog one of Qt's own widgets on every platform, so the test can find it
    // as the active modal widget and drive it. This runs once, before any test creates a dialog.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Each row names the face set first and the one set over it, covering changes between installed
// and missing faces in both directions.
void FontDialogTest::presetComesBackAfterOk_data()
{
    QTest::addColumn<QString>("earlierFace");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("size");
    QTest::addColumn<unsigned>("color");
    const QString installed = installedFace();
    // The u suffix matters: Qt Test checks a value's type against its column, and a plain int
    // would not fit the unsigned one.
    QTest::newRow("an installed face") << QStringLiteral("System") << installed << 3 << 0xFFFFFFu;
    QTest::newRow("a face that is not installed") << installed << QStringLiteral("System") << 5 << 0x00FFFFu;
    QTest::newRow("a face not installed, twice") << QStringLiteral("System") << QStringLiteral("System") << 3 << 0u;
    QTest::newRow("size 1, a mixed colour") << installed << installed << 1 << 0x123456u;
    QTest::newRow("size 7, black") << QStringLiteral("Nowhere Sans") << QStringLiteral("Verdana Made Up") << 7 << 0u;
}

void FontDialogTest::presetComesBackAfterOk()
{
    QFETCH(QString, earlierFace);
    QFETCH(QString, face);
    QFETCH(int, size);
    QFETCH(unsigned, color);
    if (installedFace().isEmpty())
        QSKIP("no font is installed");
    FontDialog dialog;
    // Size 4 and colour 0x808080 occur in no row, so anything left over from this first preset
    // makes a comparison fail.
    dialog.setFontChoice({earlierFace.toStdString(), 4, 0x808080});
    dialog.setFontChoice({face.toStdString(), size, color});

    QString shownFace;
    // The name is only stored here and compared after exec(): a failing QCOMPARE inside the lambda
    // would return from the lambda, not from the test.
    test::whenModalOpens([&dialog, &shownFace](QWidget*) {
        shownFace = part<QFontComboBox>(dialog, "faceBox")->currentText();
        closeWith(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(shownFace, face);
    const FontChoice chosen = dialog.fontChoice();
    QCOMPARE(QString::fromStdString(chosen.faceName), face);
    QCOMPARE(chosen.size, size);
    QCOMPARE(chosen.color, ColorValue(color));
}

// The expected value has red in the lowest byte, green above it and blue on top: orange (255, 128,
// 0) becomes 0x0080FF.
void FontDialogTest::coloursKeepRedInTheLowestByte_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<unsigned>("value");
    QTest::newRow("preset red shows red") << QStringLiteral("preset") << QColor(255, 0, 0) << 0x0000FFu;
    QTest::newRow("preset blue shows blue") << QStringLiteral("preset") << QColor(0, 0, 255) << 0xFF0000u;
    QTest::newRow("blue from the colour dialog") << QStringLiteral("colour dialog") << QColor(0, 0, 255) << 0xFF0000u;
    QTest::newRow("orange from the colour dialog") << QStringLiteral("colour dialog") << QColor(255, 128, 0) << 0x0080FFu;
    QTest::newRow("colour dialog cancelled keeps the preset")
        << QStringLiteral("colour dialog cancelled") << QColor(1, 2, 3) << 0x030201u;
    // For the swatch rows 'how' is also the tooltip by which the test finds the button.
    QTest::newRow("red from the row") << QStringLiteral("Red") << QColor(255, 0, 0) << 0x0000FFu;
    QTest::newRow("navy from the row") << QStringLiteral("Navy") << QColor(0, 0, 128) << 0x800000u;
}

void FontDialogTest::coloursKeepRedInTheLowestByte()
{
    QFETCH(QString, how);
    QFETCH(QColor, color);
    QFETCH(unsigned, value);
    FontDialog dialog;
    // Other rows start from 0x030201, that is red 1, green 2, blue 3. Only the cancelled row
    // expects that value back, so a choice that changes nothing fails the rest.
    dialog.setFontChoice({"System", 3, how == "preset" ? value : 0x030201u});

    if (how.startsWith(QStringLiteral("colour dialog"))) {
        const bool accept = how == QStringLiteral("colour dialog");
        test::whenModalOpens([color, accept](QWidget* modal) {
            if (auto* colors = qobject_cast<QColorDialog*>(modal)) {
                // Before cancelling, green is made current, so a dialog that ignored the cancel
                // would give 0x00FF00 instead of 0x030201.
                colors->setCurrentColor(accept ? color : QColor(Qt::green));
                accept ? colors->accept() : colors->reject();
            }
            // Closes whatever is still open, such as a modal window of another kind, so the click
            // below does not wait on it.
            if (modal->isVisible())
                modal->close();
        });
        part<QToolButton>(dialog, "colorButton")->click();
    } else if (how != QStringLiteral("preset")) {
        QToolButton* swatch = nullptr;
        for (QToolButton* button : dialog.findChildren<QToolButton*>()) {
            if (button->toolTip() == how)
                swatch = button;
        }
        QVERIFY(swatch);
        swatch->click();
    }

    QCOMPARE(dialog.fontChoice().color, ColorValue(value));
    // The sample's text colour is checked beside the stored value, so a byte order swapped on one
    // side only is noticed.
    QCOMPARE(part<QLabel>(dialog, "sampleLine")->palette().color(QPalette::WindowText), color);
}

void FontDialogTest::effectsStayInTheDialogOnly_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("closedBy");
    QTest::addColumn<QList<bool>>("kept");
    // The test clicks bold and underline, the first and third boxes, hence true, false, true,
    // false.
    QTest::newRow("kept after OK") << QDialogButtonBox::Ok << QList<bool>{true, false, true, false};
    QTest::newRow("dropped by Cancel") << QDialogButtonBox::Cancel << QList<bool>{false, false, false, false};
}

// Runs one dialog object twice: the first run sets the ticks and closes by the row's button, the
// second reads what is still ticked.
void FontDialogTest::effectsStayInTheDialogOnly()
{
    QFETCH(QDialogButtonBox::StandardButton, closedBy);
    QFETCH(QList<bool>, kept);
    FontDialog dialog;
    // The parentheses around the list keep the macro from taking its commas as argument
    // separators.
    QCOMPARE(ticks(dialog), (QList<bool>{false, false, false, false})); // no style preselected

    dialog.setFontChoice({"System", 3, 0xFFFFFF});
    test::whenModalOpens([&dialog, closedBy](QWidget*) {
        part<QCheckBox>(dialog, "boldBox")->click();
        part<QCheckBox>(dialog, "underlineBox")->click();
        closeWith(dialog, closedBy);
    });
    dialog.exec();

    // The other font's picker opens the same dialog.
    dialog.setFontChoice({"System", 5, 0x00FFFF});
    QList<bool> offered;
    test::whenModalOpens([&dialog, &offered](QWidget*) {
        // Read on opening, before anything is clicked in this second run.
        offered = ticks(dialog);
        closeWith(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(offered, kept);
    const FontChoice chosen = dialog.fontChoice();
    QCOMPARE(chosen.faceName, std::string("System"));
    QCOMPARE(chosen.size, 5);
    QCOMPARE(chosen.color, ColorValue(0x00FFFF));
}

void FontDialogTest::sizeStaysWithinOneToSeven_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("size");
    QTestEventList none;
    QTest::newRow("preset 0 shows as 1") << 0 << none << 1;
    QTest::newRow("preset -3 shows as 1") << -3 << none << 1;
    QTest::newRow("preset 8 shows as 7") << 8 << none << 7;
    QTest::newRow("preset 4 stays") << 4 << none << 4;

    QTestEventList threeUp;
    threeUp.addKeyClick(Qt::Key_Up);
    threeUp.addKeyClick(Qt::Key_Up);
    threeUp.addKeyClick(Qt::Key_Up);
    // From 6 the first Up reaches 7 and the other two must change nothing.
    QTest::newRow("Up stops at 7") << 6 << threeUp << 7;
    QTestEventList threeDown;
    threeDown.addKeyClick(Qt::Key_Down);
    threeDown.addKeyClick(Qt::Key_Down);
    threeDown.addKeyClick(Qt::Key_Down);
    QTest::newRow("Down stops at 1") << 2 << threeDown << 1;
    QTestEventList typeNine;
    // Ctrl+A selects the present number, so the typed digit replaces it instead of being added to
    // it.
    typeNine.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    typeNine.addKeyClicks(QStringLiteral("9"));
    QTest::newRow("typing 9 is refused") << 3 << typeNine << 3;
    QTestEventList typeTwelve;
    typeTwelve.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    typeTwelve.addKeyClicks(QStringLiteral("12"));
    // The 1 is accepted and replaces the 3; the 2 would make 12, above 7, and is refused, leaving
    // 1.
    QTest::newRow("typing 12 keeps the 1") << 3 << typeTwelve << 1;
}

void FontDialogTest::sizeStaysWithinOneToSeven()
{
    QFETCH(int, preset);
    QFETCH(QTestEventList, keys);
    QFETCH(int, size);
    FontDialog dialog;
    dialog.setFontChoice({"System", preset, 0});
    // The keys go straight to the spin box, so the dialog is not shown here. An empty list sends
    // nothing and leaves the preset's own limiting to be checked.
    keys.simulate(part<QSpinBox>(dialog, "sizeBox"));
    QCOMPARE(dialog.fontChoice().size, size);
}

QTEST_MAIN(FontDialogTest)
#include "FontDialogTest.moc"
