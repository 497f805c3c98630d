// The hover-colour list, check and text boxes: which colour their text shows, before, while and
// after the pointer is over them.
#include "ControlColorText.h"
#include "controls/HoverCheckBox.h"
#include "controls/HoverLineEdit.h"
#include "controls/HoverListWidget.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QTest>

#include <functional>
#include <memory>

using namespace scrivlet;

namespace {

// The same tests run on a list, a check box and a text box by wrapping each in a HoverControl, a
// set of callables over their common colour accessors. A test sets the leave and enter colours,
// brings the pointer in or out, and checks both the colour the control reports and the pixels it
// paints. Most tests send enter and leave events directly; the last moves the mouse and lets Qt
// produce them. Kind selects the control and travels through the test data as an int.
const ControlColor black = ControlColor::rgb(0, 0, 0);
const ControlColor teal = ControlColor::rgb(0, 128, 128);
const ControlColor red = ControlColor::rgb(255, 0, 0);
const ControlColor blue = ControlColor::rgb(0, 0, 255);

// One of the three controls, seen through what they have in common.
struct HoverControl {
    // Not owned: the parent given at creation deletes the widget, and the callables below hold the
    // same bare pointer, so none may be used after that.
    QWidget* widget = nullptr;
    std::function<ControlColor()> leave;
    std::function<ControlColor()> enter;
    // The colour in use at the moment, as opposed to the two that are set for leave and enter.
    std::function<ControlColor()> fontColor;
    std::function<void(ControlColor)> setLeave;
    std::function<void(ControlColor)> setEnter;
};

// Works for any class with these five accessors; no common base class is needed.
template <class Control> HoverControl hoverControl(Control* control)
{
    return {control,
            [control] { return control->restColor(); },
            [control] { return control->hoverColor(); },
            [control] { return control->fontColor(); },
            [control](ControlColor color) { control->setRestColor(color); },
            [control](ControlColor color) { control->setHoverColor(color); }};
}

// The order counts: HoverWindow creates its controls in this order and control() uses the value as
// an index.
enum Kind { ListBox, CheckBox, TextBox };

// Creates a control of 'kind' on 'parent', holding some text.
HoverControl createControl(Kind kind, QWidget* parent)
{
    switch (kind) {
    case ListBox: {
        auto* list = new HoverListWidget(parent);
        list->addItems({QStringLiteral("First line"), QStringLiteral("Second line")});
        return hoverControl(list);
    }
    case CheckBox:
        return hoverControl(new HoverCheckBox(QStringLiteral("Check me"), parent));
    case TextBox:
        // Leaves the switch for the return at the end, so a value outside the enum also gives a
        // text box.
        break;
    }
    return hoverControl(new HoverLineEdit(QStringLiteral("Some text"), parent));
}

// A shown window holding one control of each kind side by side, with text drawn without antialiasing.
class HoverWindow {
public:
    HoverWindow()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        // shows() looks for an exact colour. Smoothed glyph edges are blends with the background,
        // and thin text might then hold no pixel of the pure colour.
        font.setStyleStrategy(QFont::NoAntialias);
        m_window.setFont(font);
        auto* row = new QHBoxLayout(&m_window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Must follow the order of Kind, since control() indexes by it.
        for (Kind kind : {ListBox, CheckBox, TextBox}) {
            m_controls.push_back(createControl(kind, &m_window));
            row->addWidget(m_controls.back().widget);
        }
        m_window.resize(450, 80);
        m_window.show();
    }

    // Tests wait for this before they look at pixels or move the mouse.
    bool exposed() { return QTest::qWaitForWindowExposed(&m_window); }
    QWidget& window() { return m_window; }
    // The reference stays valid as long as the window, because the list is filled in the
    // constructor only.
    HoverControl& control(Kind kind) { return m_controls[std::size_t(kind)]; }

private:
    QWidget m_window;
    std::vector<HoverControl> m_controls;
};

// Delivers the event at once, without moving the real pointer. The position is the control's
// middle, given in its own, the window's and the screen's coordinates: 150 by 80 gives (75, 40) in
// its own.
void sendEnter(QWidget* widget)
{
    const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent enter(inside, widget->mapTo(widget->window(), inside), widget->mapToGlobal(inside));
    QCoreApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

// Gives true when the control shows pixels of 'color': its text drawn in it.
bool shows(QWidget* widget, const ControlColor& color)
{
    // grab() paints the widget afresh into a pixmap, so no pending repaint has to be awaited and
    // windows lying over it do not matter.
    const QImage image = widget->grab().toImage();
    // The colour is resolved against the widget's own palette. rgb() sets alpha to 255, so the
    // match is with opaque pixels.
    const QRgb wanted = color.resolve(widget->palette()).rgb();
    // One matching pixel anywhere is enough, frame and background included, so tests also check
    // that a colour is absent when it should be.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted)
                return true;
    return false;
}

// Rows shared by the tests that take one control; Qt Test calls the slot named after a test with
// _data added to get them.
void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("list box") << int(ListBox);
    QTest::newRow("check box") << int(CheckBox);
    QTest::newRow("text box") << int(TextBox);
}

} // namespace

class HoverControlsTest : public QObject {
    Q_OBJECT

private slots:
    void newControlIsBlackWithTheHand_data() { addKinds(); }
    void newControlIsBlackWithTheHand();
    void leaveColourShowsAtOnce_data() { addKinds(); }
    void leaveColourShowsAtOnce();
    void enterColourShowsWhileThePointerIsOver_data() { addKinds(); }
    void enterColourShowsWhileThePointerIsOver();
    void coloursSetWhileThePointerIsOver_data() { addKinds(); }
    void coloursSetWhileThePointerIsOver();
    void pointerMovesStraightFromOneControlIntoAnother_data();
    void pointerMovesStraightFromOneControlIntoAnother();
};

void HoverControlsTest::newControlIsBlackWithTheHand()
{
    QFETCH(int, kind);
    // Declared before the control and never shown: the defaults are read from the accessors alone,
    // and the parent deletes the widget at the end.
    QWidget parent;
    const HoverControl control = createControl(Kind(kind), &parent);
    QCOMPARE(control.leave(), black);
    QCOMPARE(control.enter(), black);
    QCOMPARE(control.widget->cursor().shape(), Qt::PointingHandCursor);
}

void HoverControlsTest::leaveColourShowsAtOnce()
{
    QFETCH(int, kind);
    HoverWindow window;
    QVERIFY(window.exposed());
    HoverControl& control = window.control(Kind(kind));
    // Shows that red is not in the control to begin with, so red found later comes from the new
    // colour.
    QVERIFY(!shows(control.widget, red));
    control.setLeave(red);
    QCOMPARE(control.leave(), red);
    QCOMPARE(control.fontColor(), red);
    QVERIFY(shows(control.widget, red));
}

void HoverControlsTest::enterColourShowsWhileThePointerIsOver()
{
    QFETCH(int, kind);
    HoverWindow window;
    QVERIFY(window.exposed());
    HoverControl& control = window.control(Kind(kind));
    control.setLeave(black);
    control.setEnter(teal);
    // Setting the enter colour alone must not change what is shown while the pointer is elsewhere.
    QCOMPARE(control.fontColor(), black);
    QVERIFY(!shows(control.widget, teal));

    sendEnter(control.widget);
    QCOMPARE(control.fontColor(), teal);
    QVERIFY(shows(control.widget, teal));

    sendLeave(control.widget);
    QCOMPARE(control.fontColor(), black);
    // The enter colour has to be gone from the painted text, not just from the reported value.
    QVERIFY(!shows(control.widget, teal));
    QVERIFY(shows(control.widget, black));
}

// The two setters differ while the pointer is over: black and teal are replaced by red and blue,
// and only red takes effect immediately.
void HoverControlsTest::coloursSetWhileThePointerIsOver()
{
    QFETCH(int, kind);
    HoverWindow window;
    QVERIFY(window.exposed());
    HoverControl& control = window.control(Kind(kind));
    control.setLeave(black);
    control.setEnter(teal);
    sendEnter(control.widget);

    control.setLeave(red); // shown at once, though the pointer is over the control
    QCOMPARE(control.fontColor(), red);
    control.setEnter(blue); // waits for the next entry
    QCOMPARE(control.fontColor(), red);
    QVERIFY(shows(control.widget, red));
    QVERIFY(!shows(control.widget, blue));

    // The new leave colour must hold here; black would mean the control had gone back to one
    // remembered on entry.
    sendLeave(control.widget);
    QCOMPARE(control.fontColor(), red);
    // The second entry picks up blue, set during the first one, and not the earlier teal.
    sendEnter(control.widget);
    QCOMPARE(control.fontColor(), blue);
    QVERIFY(shows(control.widget, blue));
}

// The controls stand side by side in the order list, check, text, so two rows go to the right-hand
// neighbour and the last jumps back over the check box.
void HoverControlsTest::pointerMovesStraightFromOneControlIntoAnother_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("list box to check box") << int(ListBox) << int(CheckBox);
    QTest::newRow("check box to text box") << int(CheckBox) << int(TextBox);
    QTest::newRow("text box to list box") << int(TextBox) << int(ListBox);
}

void HoverControlsTest::pointerMovesStraightFromOneControlIntoAnother()
{
    QFETCH(int, from);
    QFETCH(int, to);
    HoverWindow window;
    QVERIFY(window.exposed());
    // All three get the same pair, so a control shows teal only if it believes the pointer is over
    // it.
    for (Kind kind : {ListBox, CheckBox, TextBox}) {
        window.control(kind).setLeave(black);
        window.control(kind).setEnter(teal);
    }
    HoverControl& first = window.control(Kind(from));
    HoverControl& second = window.control(Kind(to));
    // The moves are addressed to the window, so a control's middle is converted to window
    // coordinates.
    const auto middleOf = [&window](QWidget* widget) { return widget->mapTo(&window.window(), widget->rect().center()); };

    // Qt drops a move to where the pointer already is, and the last test may have left it there.
    QTest::mouseMove(&window.window(), QPoint(1, 1));
    QTest::mouseMove(&window.window(), middleOf(first.widget));
    // Waits and retries, since the enter event may arrive only once the event loop has handled the
    // move.
    QTRY_COMPARE(first.fontColor(), teal);
    QCOMPARE(second.fontColor(), black);

    QTest::mouseMove(&window.window(), middleOf(second.widget));
    QTRY_COMPARE(second.fontColor(), teal);
    // No retry is needed: Qt sends the leave to the old widget before the enter to the new one, so
    // it has arrived by the time the second control is teal.
    QCOMPARE(first.fontColor(), black);
    QVERIFY(shows(second.widget, teal));
    QVERIFY(!shows(first.widget, teal));
}

QTEST_MAIN(HoverControlsTest)
#include "HoverControlsTest.moc"
