#include "ProgressWindow.h"

#include "LocalText.h"

#include <QApplication>
#include <QFrame>
#include <QProgressBar>
#include <QStyle>

namespace scrivlet {

namespace {

// A status line in black on the window's button-face background, sized to its text.
TDRLabel* statusLine(QWidget* parent, const char* text, QPoint at)
{
    auto* label = new TDRLabel(QString::fromLatin1(text), parent);
    label->setFontColor(ControlColor::rgb(0, 0, 0));
    label->setColor(ControlColor::system(QPalette::Button));
    label->move(at);
    return label;
}

} // namespace

ProgressWindow::ProgressWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setFixedSize(285, 76);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    QPalette text = palette();
    text.setColor(QPalette::WindowText, Qt::black);
    setPalette(text);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 0, 285, 76);
    Label1 = statusLine(this, "Making Ebook,Please wait...", {6, 4});
    Label3 = statusLine(this, "Copying Somthing...", {7, 21});
    Label2 = statusLine(this, "Passing Noname", {8, 58});
    Label2->setShowAccelChar(false); // it shows paths: an "&" in a file name is part of the name
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(8, 37, 273, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
}

void ProgressWindow::start(int stepCount)
{
    m_progress.start(stepCount);
    ProgressBar1->setValue(0);
    if (const QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    show();
    raise();
}

void ProgressWindow::setStage(StringKey key)
{
    Label3->setText(tableText(key));
}

void ProgressWindow::setDetail(const QString& text)
{
    // A long path is shortened in its middle, so both its start and its file name stay readable
    // within the window's frame; the label then takes the size of what it shows.
    const int room = ProgressBar1->geometry().right() + 1 - Label2->x();
    Label2->setToolTip(text);
    Label2->setText(Label2->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
}

void ProgressWindow::advance()
{
    m_progress.advance();
    ProgressBar1->setValue(m_progress.position());
}

void ProgressWindow::pump()
{
    QApplication::processEvents();
}

} // namespace scrivlet
