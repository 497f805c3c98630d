// The controls' colour value: an RGB value and a palette role are different colours, whatever they look like.
#include "controls/ControlColor.h"
#include "ControlColorText.h"

#include <QTest>

using namespace scrivlet;

// Qt Test runs each slot once for every row that the slot of the same name with _data has filled
// in; QFETCH takes the row's values by column name, so names and types must agree in both.
class ControlColorTest : public QObject {
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void resolving_data();
    void resolving();
};

void ControlColorTest::equality_data()
{
    QTest::addColumn<ControlColor>("first");
    QTest::addColumn<ControlColor>("second");
    QTest::addColumn<bool>("equal");
    QTest::newRow("nominal: the same RGB value") << ControlColor::rgb(0, 128, 128) << ControlColor::rgb(0, 128, 128) << true;
    QTest::newRow("nominal: RGB values one step apart")
        << ControlColor::rgb(0, 128, 128) << ControlColor::rgb(0, 128, 129) << false;
    QTest::newRow("nominal: the same role") << SystemColor::buttonHighlight << ControlColor::system(QPalette::Light) << true;
    QTest::newRow("nominal: two roles") << SystemColor::buttonHighlight << SystemColor::buttonShadow << false;
    // Both take the window text role and differ in the colour group alone, so equality must look
    // at the group as well.
    QTest::newRow("one role in two colour groups") << SystemColor::windowText << SystemColor::grayText << false;
    QTest::newRow("a role is no RGB value, even black for window text")
        << SystemColor::windowText << ControlColor::rgb(0, 0, 0) << false;
    QTest::newRow("a role is no RGB value, even white for button highlight")
        << SystemColor::buttonHighlight << ControlColor::rgb(255, 255, 255) << false;
    QTest::newRow("black by default") << ControlColor() << ControlColor::rgb(0, 0, 0) << true;
    // The top byte of the value is alpha: 0 here, but opaque in what rgb gives.
    QTest::newRow("alpha is ignored") << ControlColor::fixed(0x00102030u) << ControlColor::rgb(0x10, 0x20, 0x30) << true;
}

void ControlColorTest::equality()
{
    QFETCH(ControlColor, first);
    QFETCH(ControlColor, second);
    QFETCH(bool, equal);
    QCOMPARE(first == second, equal);
    // Compared in both directions, and != as well, so that the operators cannot disagree for a
    // row.
    QCOMPARE(second == first, equal);
    QCOMPARE(first != second, !equal);
}

void ControlColorTest::resolving_data()
{
    QPalette palette;
    // Without a group this sets the colour in all groups.
    palette.setColor(QPalette::Light, QColor(250, 251, 252));
    // The active and disabled groups get different colours, so a result shows which group was
    // asked.
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(1, 2, 3));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 131, 132));
    palette.setCurrentColorGroup(QPalette::Active);
    // A copy with the same colours; only its current group differs.
    QPalette disabled = palette;
    disabled.setCurrentColorGroup(QPalette::Disabled);

    QTest::addColumn<ControlColor>("color");
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("resolved");
    QTest::newRow("RGB value whatever the palette") << ControlColor::rgb(0, 128, 128) << palette << QColor(0, 128, 128);
    QTest::newRow("role looked up in the palette") << SystemColor::buttonHighlight << palette << QColor(250, 251, 252);
    QTest::newRow("current group of an active palette") << SystemColor::windowText << palette << QColor(1, 2, 3);
    QTest::newRow("current group of a disabled palette") << SystemColor::windowText << disabled << QColor(130, 131, 132);
    // The palette's current group is Active, yet the disabled colour is expected: this value names
    // its group itself.
    QTest::newRow("grey text whatever the current group") << SystemColor::grayText << palette << QColor(130, 131, 132);
}

void ControlColorTest::resolving()
{
    QFETCH(ControlColor, color);
    QFETCH(QPalette, palette);
    QFETCH(QColor, resolved);
    QCOMPARE(color.resolve(palette), resolved);
}

// The generated include has to follow, because a class with Q_OBJECT is declared in this source
// file.
QTEST_MAIN(ControlColorTest)
#include "ControlColorTest.moc"
