// The decorated label: its painting, pixel by pixel, its property setters and its blinking.
#include "controls/ShadowLabel.h"
#include "ControlColorText.h"
#include "LabelPainting.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <vector>

using namespace scrivlet;
using namespace scrivlet::test;

namespace {

// Red differs from the colours a new label has, while blue and navy equal its default
// blinkHighColor and blinkLowColor. So setting red is a change, and setting blinkHighColor to blue
// is none.
const ControlColor red = ControlColor::rgb(255, 0, 0);
const ControlColor blue = ControlColor::rgb(0, 0, 255);
const ControlColor navy = ControlColor::rgb(0, 0, 128);

QTimer* blinkTimerOf(ShadowLabel& label)
{
    // findChild() returns the first QTimer among the label's children, or null. This relies on the
    // blink timer being a child of the label and the only timer there.
    return label.findChild<QTimer*>();
}

// The bounding box of the pixels that 'inside' picks in a picture of 'size'.
QRect boxOf(QSize size, const std::function<bool(int, int)>& inside)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. If nothing
    // is picked it stays null, and isEmpty() tells the caller. Edges are inclusive: pixels in
    // columns 3 and 7 give left() 3, right() 7 and a width of 5.
    QRect box;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (inside(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The text alone, as a label with no shadow paints it: the pixels the text passes draw on.
std::function<bool(int, int)> textPixels(const QString& caption, QSize size)
{
    // The tests build their expected pictures from these pixels, so they do not depend on which
    // font the machine has or how its letters look. The size must be that of the label under test,
    // or the text could lie or wrap differently.
    auto label = paintedLabel(caption, size);
    label->setShadowShown(false);
    const QImage plain = painting(*label);
    return pixelsOf(plain, fontColor);
}

} // namespace

// Each test makes its own labels, so the tests share nothing but constants and can run alone or in
// any order. Where pixels count, the label comes from paintedLabel() with its known colours; where
// values or timing count, a ShadowLabel is made directly.
class ShadowLabelTest : public QObject {
    Q_OBJECT

private slots:
    void newLabelHasTheDefaults();
    void newLabelIsDeepBiggerThanAPlainLabel();
    void settersStoreWhatTheyAccept_data();
    void settersStoreWhatTheyAccept();
    void changedValueRepaints_data();
    void changedValueRepaints();
    void autoSizeFitsTheTextWithoutRoomForTheShadow();

    void frameLiesOnTheStatedPixels_data();
    void frameLiesOnTheStatedPixels();
    void textPasses_data();
    void textPasses();
    void transparentLabelLeavesTheSurfaceUnderIt();
    void captionIsCutAfter255Characters();
    void ampersandFollowsTheAcceleratorFlag_data();
    void ampersandFollowsTheAcceleratorFlag();
    void textIsLaidOutFromTheTop_data();
    void textIsLaidOutFromTheTop();
    void tabsLineUpAtTabStops();

    void blinkModeChanges_data();
    void blinkModeChanges();
    void hiddenBlinkPhaseDrawsOnlyBackgroundAndFrame();
    void timerDrivesTheBlinking();
    void periodOfZeroGivesNoTicks();
    void blinkTimerDiesWithTheLabel();
};

void ShadowLabelTest::newLabelHasTheDefaults()
{
    ShadowLabel label;
    QCOMPARE(label.blinkHighColor(), ControlColor::rgb(0, 0, 255));
    QCOMPARE(label.blinkLowColor(), ControlColor::rgb(0, 0, 128));
    QCOMPARE(label.border(), LabelBorder::None);
    QCOMPARE(label.shadowShown(), true);
    QCOMPARE(label.blinkInterval(), 300);
    QCOMPARE(label.blinkMode(), LabelBlink::Off);
    // A system colour, not the RGB value it may look like at the moment; the two compare as
    // different.
    QCOMPARE(label.shadowColor(), SystemColor::buttonHighlight);
    QCOMPARE(label.shadowOffset(), 1);
    QCOMPARE(label.transparent(), false);
    QCOMPARE(label.showAccelChar(), true);
    QCOMPARE(label.autoSize(), true);
    QTimer* timer = blinkTimerOf(label);
    QVERIFY(timer);
    // The timer exists and has its period from the start, although blinking is off and it does not
    // run.
    QCOMPARE(timer->interval(), 300);
    QVERIFY(!timer->isActive());
}

void ShadowLabelTest::newLabelIsDeepBiggerThanAPlainLabel()
{
    QWidget parent;
    QLabel plain(&parent);
    ShadowLabel decorated(&parent);
    // The one pixel each way is the default shadowOffset. Both labels have a parent because Qt
    // gives a child another initial size than a window: 100 by 30, which makes the decorated one
    // 101 by 31. Once a caption is set, autoSize fits the text without this extra pixel.
    QCOMPARE(decorated.size(), plain.size() + QSize(1, 1));
}

void ShadowLabelTest::settersStoreWhatTheyAccept_data()
{
    // The value handed in and the value read back are separate columns, because an ignored value
    // leaves the old one in place.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    const auto color = [](const ControlColor& value) { return QVariant::fromValue(value); };
    QTest::newRow("blinkHighColor") << QByteArray("blinkHighColor") << color(red) << color(red);
    QTest::newRow("blinkLowColor, a system colour")
        << QByteArray("blinkLowColor") << color(SystemColor::buttonShadow) << color(SystemColor::buttonShadow);
    QTest::newRow("shadowColor") << QByteArray("shadowColor") << color(red) << color(red);
    QTest::newRow("border") << QByteArray("border") << QVariant::fromValue(LabelBorder::Lowered)
                            << QVariant::fromValue(LabelBorder::Lowered);
    QTest::newRow("shadowShown off") << QByteArray("shadowShown") << QVariant(false) << QVariant(false);
    QTest::newRow("shadowOffset 2") << QByteArray("shadowOffset") << QVariant(2) << QVariant(2);
    // Accepted offsets are 1 and 2. The three rows from here hand in values on both sides of that
    // range, and the default 1 must remain.
    QTest::newRow("robustness: shadowOffset 0 is ignored") << QByteArray("shadowOffset") << QVariant(0) << QVariant(1);
    QTest::newRow("robustness: shadowOffset 3 is ignored") << QByteArray("shadowOffset") << QVariant(3) << QVariant(1);
    QTest::newRow("robustness: shadowOffset -1 is ignored") << QByteArray("shadowOffset") << QVariant(-1) << QVariant(1);
    QTest::newRow("blinkInterval") << QByteArray("blinkInterval") << QVariant(120) << QVariant(120);
    QTest::newRow("robustness: blinkInterval is not range-checked")
        << QByteArray("blinkInterval") << QVariant(-5) << QVariant(-5);
    QTest::newRow("blinkMode") << QByteArray("blinkMode") << QVariant::fromValue(LabelBlink::SwapColors)
                               << QVariant::fromValue(LabelBlink::SwapColors);
}

void ShadowLabelTest::settersStoreWhatTheyAccept()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    ShadowLabel label;
    // True here means that the property is declared and the type fits, not that the value was
    // taken: a shadowOffset of 3 passes this line and is caught by the next. A misspelt name would
    // give false, since Qt then stores it as a dynamic property.
    QVERIFY(label.setProperty(property.constData(), value));
    QCOMPARE(label.property(property.constData()), stored);
    // The row with -5 is left out, as it is stored in the label without being a usable period for
    // the timer.
    if (property == "blinkInterval" && value.toInt() > 0)
        QCOMPARE(blinkTimerOf(label)->interval(), value.toInt()); // the period goes to the timer too
}

void ShadowLabelTest::changedValueRepaints_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("repaints");
    QTest::newRow("a new blinkHighColor") << QByteArray("blinkHighColor") << QVariant::fromValue(red) << true;
    // Blue is the default, so this setter call changes nothing and must not cause a repaint.
    QTest::newRow("the same blinkHighColor") << QByteArray("blinkHighColor") << QVariant::fromValue(blue) << false;
    QTest::newRow("a new blinkLowColor") << QByteArray("blinkLowColor") << QVariant::fromValue(red) << true;
    QTest::newRow("a new shadowColor") << QByteArray("shadowColor") << QVariant::fromValue(red) << true;
    QTest::newRow("a new Border") << QByteArray("border") << QVariant::fromValue(LabelBorder::Raised) << true;
    QTest::newRow("shadowShown off") << QByteArray("shadowShown") << QVariant(false) << true;
    QTest::newRow("shadowOffset 2") << QByteArray("shadowOffset") << QVariant(2) << true;
    QTest::newRow("shadowOffset 3, ignored") << QByteArray("shadowOffset") << QVariant(3) << false;
    // A new period asks for a repaint as well, even though blinking is off in this label.
    QTest::newRow("a new blinkInterval") << QByteArray("blinkInterval") << QVariant(50) << true;
    QTest::newRow("a new Blink mode") << QByteArray("blinkMode") << QVariant::fromValue(LabelBlink::HideText) << true;
    QTest::newRow("the same Blink mode") << QByteArray("blinkMode") << QVariant::fromValue(LabelBlink::Off) << false;
}

void ShadowLabelTest::changedValueRepaints()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, repaints);

    // Counts the paint events the label receives.
    class PaintCounter : public QObject {
    public:
        int paints = 0;
        // An event filter needs no signals, so the class does without Q_OBJECT, which a local
        // class could not have. Returning false passes the event on, and the label still paints
        // itself.
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    // Declared after the counter and therefore destroyed before it, so the filter object is alive
    // for as long as the label can send it events.
    ShadowLabel label(QStringLiteral("Caption"));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // Showing the label causes paint events of its own. They are worked off before the filter goes
    // in, or they would count as repaints by the setter.
    QCoreApplication::processEvents();
    label.installEventFilter(&counter);
    QVERIFY(label.setProperty(property.constData(), value));
    // A repaint asked for with update() is only queued; it arrives while events are processed.
    // Several requests may be merged into one, so the check asks whether there was a paint event,
    // not how many.
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints > 0, repaints);
}

void ShadowLabelTest::autoSizeFitsTheTextWithoutRoomForTheShadow()
{
    ShadowLabel label(QStringLiteral("Save folder:"));
    const QFontMetrics metrics = label.fontMetrics();
    // The width is the text's advance and the height one line of the font, although the shadow is
    // on and reaches one pixel further.
    QCOMPARE(label.size(), QSize(metrics.horizontalAdvance(QStringLiteral("Save folder:")), metrics.height()));
    QCOMPARE(label.sizeHint(), label.size());

    label.setText(QStringLiteral("Index file Title:"));
    // The label resizes as soon as the caption changes, without a layout or a shown window; the
    // same goes for the new font below.
    QCOMPARE(label.width(), metrics.horizontalAdvance(QStringLiteral("Index file Title:")));

    QFont bigger = label.font();
    bigger.setPixelSize(30);
    label.setFont(bigger);
    QCOMPARE(label.height(), QFontMetrics(bigger).height());

    label.setText(QStringLiteral("two\nlines"));
    // Two lines take exactly twice the font's height, with no extra leading between them.
    QCOMPARE(label.height(), 2 * QFontMetrics(bigger).height());

    label.setAutoSize(false);
    // Noted after autoSize is off, so the longer caption has to leave this size alone.
    const QSize fixed = label.size();
    label.setText(QStringLiteral("a much longer caption than before"));
    QCOMPARE(label.size(), fixed);
}

void ShadowLabelTest::frameLiesOnTheStatedPixels_data()
{
    // The first colour belongs to the left and top sides, the second to the right and bottom. For
    // no frame both are the background, which makes the expected picture plain.
    QTest::addColumn<LabelBorder>("border");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::newRow("LabelBorder::None: no frame") << LabelBorder::None << backgroundColor << backgroundColor;
    QTest::newRow("LabelBorder::Single: window frame all round") << LabelBorder::Single << frameRoleColor << frameRoleColor;
    QTest::newRow("LabelBorder::Raised: highlight top left, shadow bottom right")
        << LabelBorder::Raised << highlightColor << shadowRoleColor;
    QTest::newRow("LabelBorder::Lowered: shadow top left, highlight bottom right")
        << LabelBorder::Lowered << shadowRoleColor << highlightColor;
}

void ShadowLabelTest::frameLiesOnTheStatedPixels()
{
    QFETCH(LabelBorder, border);
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    // An empty caption leaves the frame as the one thing drawn over the background.
    auto label = paintedLabel(QString(), QSize(10, 10));
    label->setBorder(border);
    // Columns and rows 0 and 8 are framed, 9 is left alone; the second colour takes the
    // top-right and bottom-left corners.
    const QImage expected = pictureOf({10, 10}, [&](int x, int y) {
        // For example (0, 0) takes the first colour, (8, 0), (0, 8) and (8, 8) the second, and (9,
        // 0) stays background. The last framed column and row are thus the size less 2.
        if ((x == 8 && y <= 8) || (y == 8 && x <= 8))
            return second;
        if ((x == 0 && y < 8) || (y == 0 && x < 8))
            return first;
        return backgroundColor;
    });
    COMPARE_IMAGES(painting(*label), expected);
}

void ShadowLabelTest::textPasses_data()
{
    QTest::addColumn<bool>("ctl3D");
    QTest::addColumn<int>("deep");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<ControlColor>("textColor");
    QTest::addColumn<ControlColor>("background");
    QTest::addColumn<bool>("shadowShows");
    QTest::addColumn<QColor>("shownText"); // the colour the text pixels take

    const ControlColor text = ControlColor::fixed(fontColor.rgb());
    const ControlColor window = SystemColor::buttonFace;
    // Looks the same on screen as the system colour in the line above, but is a different
    // ControlColor. The last three rows turn on this: the label compares the colour values and not
    // what they look like.
    const ControlColor windowLookAlike = ControlColor::fixed(backgroundColor.rgb());
    QTest::newRow("nominal: shadow 1 pixel right and down") << true << 1 << true << text << window << true << fontColor;
    QTest::newRow("nominal: shadow 2 pixels right and down") << true << 2 << true << text << window << true << fontColor;
    QTest::newRow("shadowShown off: no shadow") << false << 1 << true << text << window << false << fontColor;
    QTest::newRow("disabled: shadow as ever, text in grey") << true << 1 << false << text << window << true << grayTextColor;
    QTest::newRow("disabled, shadowShown off: grey text only") << false << 2 << false << text << window << false << grayTextColor;
    // With equal colours neither text nor shadow is drawn, although shadowShown is on.
    QTest::newRow("font colour equals the background colour: nothing")
        << true << 1 << true << windowLookAlike << windowLookAlike << false << backgroundColor;
    QTest::newRow("font colour equals the background system colour: nothing")
        << true << 1 << true << window << window << false << backgroundColor;
    // Here the text is drawn in a colour that cannot be told from the background. It still shows
    // in the picture, because the letters cover part of the shadow under them.
    QTest::newRow("RGB look-alike of the background's system colour still draws")
        << true << 1 << true << windowLookAlike << window << true << backgroundColor;
}

void ShadowLabelTest::textPasses()
{
    QFETCH(bool, ctl3D);
    QFETCH(int, deep);
    QFETCH(bool, enabled);
    QFETCH(ControlColor, textColor);
    QFETCH(ControlColor, background);
    QFETCH(bool, shadowShows);
    QFETCH(QColor, shownText);

    const QString caption = QStringLiteral("Ag&y");
    const QSize size(40, 20);
    const auto text = textPixels(caption, size);
    // If the caption drew nothing, the expected picture would be plain background and the
    // comparison would say nothing about the text.
    QVERIFY2(!boxOf(size, text).isEmpty(), "the caption paints pixels of its own");

    auto label = paintedLabel(caption, size);
    label->setShadowShown(ctl3D);
    label->setShadowOffset(deep);
    label->setEnabled(enabled);
    label->setFontColor(textColor);
    label->setColor(background);
    // Background first, the shadow moved by shadowOffset over it, the text over both.
    const QImage expected = pictureOf(size, [&](int x, int y) {
        // The layers are asked from the top down, since the text is painted last. With deep 2,
        // pixel (5, 5) is shadow if (3, 3) is text and (5, 5) itself is not.
        if (text(x, y))
            return shownText;
        // Near the left and top edges this asks for negative positions, such as column -2 for x =
        // 0 and deep 2. Those have to count as no text.
        if (shadowShows && text(x - deep, y - deep))
            return shadowColor;
        return backgroundColor;
    });
    COMPARE_IMAGES(painting(*label), expected);
}

void ShadowLabelTest::transparentLabelLeavesTheSurfaceUnderIt()
{
    const QSize size(40, 20);
    const auto text = textPixels(QStringLiteral("Ag"), size);
    auto label = paintedLabel(QStringLiteral("Ag"), size);
    label->setTransparent(true);
    label->setBorder(LabelBorder::Single);
    // For the 40 by 20 label the frame's far sides are column 38 and row 18; column 39 and row 19
    // stay outside it.
    const int right = size.width() - 2;
    const int bottom = size.height() - 2;
    // The surface, the frame over it, the shadow over that, the text over all.
    const QImage expected = pictureOf(size, [&](int x, int y) {
        if (text(x, y))
            return fontColor;
        // The shadow is asked before the frame because it is painted over it. The 1 is the default
        // shadowOffset, which this test does not change.
        if (text(x - 1, y - 1))
            return shadowColor;
        if (((x == 0 || x == right) && y <= bottom) || ((y == 0 || y == bottom) && x <= right))
            return frameRoleColor;
        // With transparent set no background is filled in, so the pixels left over must show the
        // surface the label was painted on.
        return underneathColor;
    });
    COMPARE_IMAGES(painting(*label), expected);
}

void ShadowLabelTest::captionIsCutAfter255Characters()
{
    // 254 narrow letters, then a wide one as the 255th, then more: all on one line.
    const QString first255 = QString(254, QLatin1Char('i')) + QLatin1Char('M');
    const QSize size(2000, 20);
    // The label is far wider than the text needs. In a narrow one the end of the caption could
    // fall outside the 20 rows, and the pictures would be equal whatever was cut.
    const QImage exactly255 = painting(*paintedLabel(first255, size));
    const QImage longer = painting(*paintedLabel(first255 + QStringLiteral("WWWW"), size));
    const QImage only254 = painting(*paintedLabel(first255.left(254), size));
    COMPARE_IMAGES(longer, exactly255);
    // The comparison above would also pass if the cut came one character too early. That the
    // picture changes with the 255th character rules this out.
    QVERIFY2(exactly255 != only254, "the 255th character is drawn");
}

void ShadowLabelTest::ampersandFollowsTheAcceleratorFlag_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("prefixes");
    // The reference label draws its caption literally, so it can stand for any wanted text, an &
    // included.
    QTest::addColumn<QString>("sameAs"); // a caption drawn with the flag off
    QTest::addColumn<bool>("same");
    QTest::newRow("on: && shows one &") << "Tom && Jerry" << true << "Tom & Jerry" << true;
    QTest::newRow("off: every & is drawn") << "Tom & Jerry" << false << "Tom & Jerry" << true;
    QTest::newRow("off: && is drawn twice") << "Tom && Jerry" << false << "Tom & Jerry" << false;
    // This row and the next belong together: "&Save" with the flag on matches neither "Save",
    // because of the underline, nor the literal "&Save", because the & itself is gone.
    QTest::newRow("on: & underlines instead of showing") << "&Save" << true << "Save" << false;
    QTest::newRow("on: & is not drawn") << "&Save" << true << "&Save" << false;
}

void ShadowLabelTest::ampersandFollowsTheAcceleratorFlag()
{
    QFETCH(QString, caption);
    QFETCH(bool, prefixes);
    QFETCH(QString, sameAs);
    QFETCH(bool, same);
    const QSize size(100, 20);
    auto label = paintedLabel(caption, size);
    label->setShowAccelChar(prefixes);
    auto plain = paintedLabel(sameAs, size);
    plain->setShowAccelChar(false);
    // Compared as a yes or no, because some rows ask for pictures that differ.
    QCOMPARE(painting(*label) == painting(*plain), same);
}

void ShadowLabelTest::textIsLaidOutFromTheTop_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("shift"); // of the free room, how much lies left of the text: 0, 0.5 or 1

    const int anyVertical = Qt::AlignVCenter; // the label always draws from its top
    QTest::newRow("nominal: one line at the left") << "Save folder:" << 150 << int(Qt::AlignLeft | anyVertical) << 1 << 0.0;
    QTest::newRow("right alignment") << "Save folder:" << 150 << int(Qt::AlignRight | anyVertical) << 1 << 1.0;
    QTest::newRow("centred") << "Save folder:" << 150 << int(Qt::AlignHCenter | anyVertical) << 1 << 0.5;
    QTest::newRow("words wrap in a narrow label") << "Save folder" << 50 << int(Qt::AlignLeft) << 2 << 0.0;
    QTest::newRow("a line break starts a line") << "Save\nfolder" << 150 << int(Qt::AlignLeft) << 2 << 0.0;
    // The text's advance does not account for where the tab stops lie, but with a shift of 0 the
    // free room drops out of the check.
    QTest::newRow("tabs are expanded") << "Save\tfolder" << 150 << int(Qt::AlignLeft) << 1 << 0.0;
}

void ShadowLabelTest::textIsLaidOutFromTheTop()
{
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(int, alignment);
    QFETCH(int, lines);
    QFETCH(double, shift);
    const QSize size(width, 60);
    auto label = paintedLabel(caption, size);
    // Without the shadow the ink box is that of the letters alone.
    label->setShadowShown(false);
    label->setAlignment(Qt::Alignment(alignment));
    const QRect ink = boxOf(size, pixelsOf(painting(*label), fontColor));
    const QFontMetrics metrics = label->fontMetrics();

    // The label is 60 rows high, so centred text would fail here. With a line of 14 rows it would
    // start near row 23, while the limit is row 7.
    QVERIFY2(ink.top() < metrics.height() / 2, "the text starts at the top");
    // The last ink must lie within the last expected line. With lines of 14 rows and two of them,
    // that is a row from 14 to 27, so one line too few or too many is noticed.
    QVERIFY2(ink.bottom() >= (lines - 1) * metrics.height() && ink.bottom() < lines * metrics.height(),
             qPrintable(QStringLiteral("ink from row %1 to %2").arg(ink.top()).arg(ink.bottom())));

    // The same caption at the left edge of a label just wide enough for it, moved by the alignment.
    auto leftAligned = paintedLabel(caption, size);
    leftAligned->setShadowShown(false);
    const QRect leftInk = boxOf(size, pixelsOf(painting(*leftAligned), fontColor));
    QVERIFY(!leftInk.isEmpty());
    if (lines == 1) {
        // In a label 150 wide a caption of 60 leaves a room of 90: right alignment moves the ink
        // by 90, centring by 45. Both sides measure ink, so the empty columns before the first
        // letter cancel out, and one pixel is allowed for rounding.
        const int room = width - metrics.horizontalAdvance(caption);
        QVERIFY(qAbs(ink.left() - leftInk.left() - shift * room) <= 1);
    }
    // For the captions of two lines this is the one check across: with a shift of 0 the ink has to
    // begin in column 2 or before.
    QVERIFY(ink.left() <= 2 + shift * width);
}

void ShadowLabelTest::tabsLineUpAtTabStops()
{
    const QSize size(200, 20);
    auto shortStart = paintedLabel(QStringLiteral("a\tX"), size);
    auto longStart = paintedLabel(QStringLiteral("abc\tX"), size);
    const QRect shortInk = boxOf(size, pixelsOf(painting(*shortStart), fontColor));
    const QRect longInk = boxOf(size, pixelsOf(painting(*longStart), fontColor));
    QVERIFY(!shortInk.isEmpty());
    // The X is the last ink in both, so equal right edges mean that it stands in the same column
    // although "abc" is wider than "a". A tab replaced by a fixed number of spaces would fail.
    QCOMPARE(shortInk.right(), longInk.right());
    // The tab must also reach further than a single space would after the longer start.
    QVERIFY(shortInk.right() > shortStart->fontMetrics().horizontalAdvance(QStringLiteral("abc X")));
}

namespace {

// One step of a blink case: an action, then the font colour it must leave.
struct BlinkStep {
    // Tick means a direct call of the label's tick handler. The fields an action does not use are
    // ignored, while expected and timerRuns are checked after every step.
    enum Action { SetFontColor, SetBlink, Tick } action;
    ControlColor color;                // for SetFontColor
    LabelBlink mode = LabelBlink::Off; // for SetBlink
    ControlColor expected;
    bool timerRuns = false;
};

struct BlinkCase {
    const char* name;
    std::vector<BlinkStep> steps;
};

// Expects the colour to be taken at once. The timer is off by default here because the cases set
// the font colour while the label is not blinking.
BlinkStep fontColorTo(ControlColor color, bool timerRuns = false)
{
    return {BlinkStep::SetFontColor, color, LabelBlink::Off, color, timerRuns};
}

// The expected colour is the one right after the change of mode, before the first tick. The timer
// has to run for any mode but Off.
BlinkStep blinkTo(LabelBlink mode, ControlColor expected)
{
    return {BlinkStep::SetBlink, {}, mode, expected, mode != LabelBlink::Off};
}

// Ticks come from a running timer, except in the case that calls the handler with blinking off.
BlinkStep tick(ControlColor expected, bool timerRuns = true)
{
    return {BlinkStep::Tick, {}, LabelBlink::Off, expected, timerRuns};
}

// The labels of these cases keep their defaults: background the window's system colour, blinkHighColor
// blue, blinkLowColor navy, font colour at construction the window-text system colour. Their palette
// makes the two system colours look like an RGB value each.
QPalette blinkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(200, 200, 200));
    // The same RGB value as the default blinkHighColor. If the label compared colours as they
    // look, it would take fresh window text for blinkHighColor and start with blinkLowColor.
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    return palette;
}

const std::vector<BlinkCase>& blinkCases()
{
    // These two and the constructed colour are expected by identity: the text is hidden by giving
    // it the background's system colour, not that colour's RGB value.
    const ControlColor background = SystemColor::buttonFace;
    const ControlColor backgroundLookAlike = ControlColor::rgb(200, 200, 200);
    const ControlColor constructed = SystemColor::windowText;
    // Built on the first call and kept, so the names and indexes handed to Qt Test stay valid. In
    // HideText the ticks switch between the background and the remembered colour; in SwapColors a
    // tick gives blinkLowColor if the colour is blinkHighColor, otherwise blinkHighColor. Entering
    // SwapColors from Off brings the remembered colour back first. In the sixth case red is
    // remembered on entering HideText, navy is set later while off, and SwapColors still starts
    // from red.
    static const std::vector<BlinkCase> cases = {
        {"LabelBlink::Off to LabelBlink::HideText and back ends with the colour it had",
         {fontColorTo(red), blinkTo(LabelBlink::HideText, red), tick(background), tick(red), tick(background),
          blinkTo(LabelBlink::Off, red)}},
        {"LabelBlink::Off to LabelBlink::SwapColors puts the colour of construction back, then starts with blinkHighColor",
         {fontColorTo(red), blinkTo(LabelBlink::SwapColors, constructed), tick(blue), tick(navy), tick(blue),
          blinkTo(LabelBlink::Off, constructed)}},
        {"LabelBlink::SwapColors starts with blinkLowColor when the font colour is blinkHighColor already",
         {fontColorTo(blue), blinkTo(LabelBlink::HideText, blue), blinkTo(LabelBlink::SwapColors, blue), tick(navy), tick(blue)}},
        {"LabelBlink::HideText to LabelBlink::SwapColors puts the colour remembered on entering LabelBlink::HideText back",
         {fontColorTo(red), blinkTo(LabelBlink::HideText, red), tick(background), blinkTo(LabelBlink::SwapColors, red),
          tick(blue)}},
        {"leaving LabelBlink::HideText while hidden shows the text again",
         {fontColorTo(red), blinkTo(LabelBlink::HideText, red), tick(background), blinkTo(LabelBlink::Off, red)}},
        {"the remembered colour changes only on entering LabelBlink::HideText",
         {fontColorTo(red), blinkTo(LabelBlink::HideText, red), blinkTo(LabelBlink::Off, red), fontColorTo(navy),
          blinkTo(LabelBlink::SwapColors, red)}},
        {"an RGB look-alike of the background's system colour is not the background",
         {fontColorTo(backgroundLookAlike), blinkTo(LabelBlink::HideText, backgroundLookAlike), tick(background),
          tick(backgroundLookAlike)}},
        {"window text that looks like blinkHighColor is not blinkHighColor",
         {blinkTo(LabelBlink::SwapColors, constructed), tick(blue), tick(navy)}},
        {"a tick without blinking changes nothing", {fontColorTo(red), tick(red, false)}},
    };
    return cases;
}

} // namespace

void ShadowLabelTest::blinkModeChanges_data()
{
    QTest::addColumn<int>("index");
    // The rows carry an index, and the test looks the steps up again in the same list; the case's
    // sentence becomes the row's name.
    for (int index = 0; index < int(blinkCases().size()); ++index)
        QTest::newRow(blinkCases()[std::size_t(index)].name) << index;
}

void ShadowLabelTest::blinkModeChanges()
{
    QFETCH(int, index);
    ShadowLabel label(QStringLiteral("Blinking"));
    // Set before the first step, so that the system colours have their look-alikes from the start.
    label.setPalette(blinkPalette());
    int number = 0;
    for (const BlinkStep& step : blinkCases()[std::size_t(index)].steps) {
        ++number;
        switch (step.action) {
        case BlinkStep::SetFontColor:
            label.setFontColor(step.color);
            break;
        case BlinkStep::SetBlink:
            label.setBlinkMode(step.mode);
            break;
        case BlinkStep::Tick:
            // Called directly, so the steps need no waiting. The real timer cannot add a tick in
            // between, because it fires from the event loop and none runs inside this loop.
            label.blinkTimerTick();
            break;
        }
        // Compares the colour values themselves, so a system colour and its RGB look-alike count
        // as different; the message describes both for that reason.
        QVERIFY2(label.fontColor() == step.expected,
                 qPrintable(QStringLiteral("step %1: font colour %2, expected %3")
                                .arg(number)
                                .arg(describe(label.fontColor()), describe(step.expected))));
        QVERIFY2(blinkTimerOf(label)->isActive() == step.timerRuns, qPrintable(QStringLiteral("step %1: timer").arg(number)));
    }
}

void ShadowLabelTest::hiddenBlinkPhaseDrawsOnlyBackgroundAndFrame()
{
    const QSize size(40, 20);
    auto label = paintedLabel(QStringLiteral("Ag"), size);
    label->setBorder(LabelBorder::Raised);
    // A label with no caption and the same frame is the picture of the hidden phase: if the shadow
    // were left behind when the text goes, the two would differ.
    auto bare = paintedLabel(QString(), size);
    bare->setBorder(LabelBorder::Raised);

    label->setBlinkMode(LabelBlink::HideText);
    // Changing the mode leaves the text showing; this first tick hides it and the second brings it
    // back.
    label->blinkTimerTick();
    COMPARE_IMAGES(painting(*label), painting(*bare));
    label->blinkTimerTick();
    QVERIFY2(painting(*label) != painting(*bare), "the next tick shows the text again");
}

void ShadowLabelTest::timerDrivesTheBlinking()
{
    ShadowLabel label(QStringLiteral("Blinking"));
    label.setBlinkInterval(10);
    label.setBlinkMode(LabelBlink::SwapColors);
    // QTRY_COMPARE runs the event loop while it waits, which lets the real timer fire. High, low
    // and high again show that the colours alternate and that the timer repeats.
    QTRY_COMPARE(label.fontColor(), label.blinkHighColor());
    QTRY_COMPARE(label.fontColor(), label.blinkLowColor());
    QTRY_COMPARE(label.fontColor(), label.blinkHighColor());

    label.setBlinkMode(LabelBlink::Off);
    const ControlColor stopped = label.fontColor();
    // Five periods of 10 ms, long enough for a timer still running to change the colour.
    QTest::qWait(50);
    QCOMPARE(label.fontColor(), stopped);
}

void ShadowLabelTest::periodOfZeroGivesNoTicks()
{
    ShadowLabel label(QStringLiteral("Blinking"));
    label.setBlinkInterval(0);
    label.setBlinkMode(LabelBlink::SwapColors);
    // A QTimer with a period of 0 would fire on each pass of the event loop, so the label must not
    // start it, though the blink mode is set.
    QVERIFY(!blinkTimerOf(label)->isActive());
    QTest::qWait(50);
    // Still the colour of construction: no tick has come.
    QCOMPARE(label.fontColor(), SystemColor::windowText);

    label.setBlinkInterval(10); // a period again: the ticks come
    // The mode was kept through the period of 0, so the new period alone starts the timer, with no
    // second call of setBlinkMode().
    QVERIFY(blinkTimerOf(label)->isActive());
    QTRY_COMPARE(label.fontColor(), label.blinkHighColor());
}

void ShadowLabelTest::blinkTimerDiesWithTheLabel()
{
    auto label = std::make_unique<ShadowLabel>(QStringLiteral("Blinking"));
    label->setBlinkMode(LabelBlink::HideText);
    // QPointer turns null when its object is destroyed, so the timer can be asked about after the
    // label is gone.
    QPointer<QTimer> timer = blinkTimerOf(*label);
    QVERIFY(timer && timer->isActive());
    // The timer is running at this moment. If it outlived the label, its next tick would reach a
    // destroyed object.
    label.reset();
    QVERIFY(timer.isNull());
}

QTEST_MAIN(ShadowLabelTest)
#include "ShadowLabelTest.moc"
