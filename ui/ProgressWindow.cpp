#include "ui/ProgressWindow.h"

#include "ui/QtBridge.h"

#include <QApplication>
#include <QFrame>
#include <QProgressBar>
#include <QStyle>

namespace scrivlet {

namespace {

// A status line in black on the window's button-face background, sized to its text.
ShadowLabel* statusLine(QWidget* parent, const char* text, QPoint at)
{
    auto* label = new ShadowLabel(QString::fromLatin1(text), parent);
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

    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Sunken);
    m_frame->setGeometry(0, 0, 285, 76);
    m_headingLabel = statusLine(this, "Making Ebook,Please wait...", {6, 4});
    m_stageLabel = statusLine(this, "Copying Somthing...", {7, 21});
    m_detailLabel = statusLine(this, "Passing Noname", {8, 58});
    m_detailLabel->setShowAccelChar(false); // it shows paths: an "&" in a file name is part of the name
    m_progressBar = new QProgressBar(this);
    m_progressBar->setGeometry(8, 37, 273, 17);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
}

void ProgressWindow::start(int stepCount)
{
    m_progress.start(stepCount);
    m_progressBar->setValue(0);
    if (const QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    show();
    raise();
}

void ProgressWindow::setStage(StringKey key)
{
    m_stageLabel->setText(tableText(key));
}

void ProgressWindow::setDetail(const QString& text)
{
    // A long path is shortened in its middle, so both its start and its file name stay readable
    // within the window's frame; the label then takes the size of what it shows.
    const int room = m_progressBar->geometry().right() + 1 - m_detailLabel->x();
    m_detailLabel->setToolTip(text);
    m_detailLabel->setText(m_detailLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
}

void ProgressWindow::advance()
{
    m_progress.advance();
    m_progressBar->setValue(m_progress.position());
}

void ProgressWindow::pump()
{
    QApplication::processEvents();
}

} // namespace scrivlet
