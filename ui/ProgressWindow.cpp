#include "ui/ProgressWindow.h"

#include "ui/QtBridge.h"
#include "ui/WindowControls.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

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
    // The lines and the bar keep their places; the Cancel button takes a row of its own under them.
    const QSize size(285, 104);
    setFixedSize(size);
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
    m_frame->setGeometry(QRect(QPoint(0, 0), size));
    m_headingLabel = statusLine(this, "Making Ebook,Please wait...", {6, 4});
    m_stageLabel = statusLine(this, "Copying Somthing...", {7, 21});
    m_detailLabel = statusLine(this, "Passing Noname", {8, 58});
    m_detailLabel->setShowAccelChar(false); // it shows paths: an "&" in a file name is part of the name
    m_progressBar = new QProgressBar(this);
    m_progressBar->setGeometry(8, 37, 273, 17);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_cancelButton = flatButton(tr("Cancel"), QStyle::SP_DialogCancelButton, Qt::ToolButtonTextBesideIcon, this);
    m_cancelButton->setGeometry(208, 76, 73, 24);
    m_cancelButton->setToolTip(tr("Stop the make after the page in hand (Esc)"));
    connect(m_cancelButton, &QToolButton::clicked, this, &ProgressWindow::requestStop);
}

void ProgressWindow::start(int stepCount)
{
    m_progress.start(stepCount);
    m_progressBar->setValue(0);
    m_stopRequested = false;
    m_cancelButton->setEnabled(true);
    if (const QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    show();
    raise();
    activateWindow(); // so that Escape reaches it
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

void ProgressWindow::requestStop()
{
    m_stopRequested = true;
    m_cancelButton->setEnabled(false); // taken: the make stops at its next pump
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isVisible())
        requestStop();
    else
        QWidget::keyPressEvent(event);
}

} // namespace scrivlet
