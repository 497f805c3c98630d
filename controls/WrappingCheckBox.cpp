/*
 * Lets a check box grow in height as its caption wraps. The height is measured with the same
 * contents rectangle and text flags that painting uses, so the lines counted are the lines drawn.
 */
#include "controls/WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace scrivlet {

namespace {

constexpr int captionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // Without the height-for-width flag in the policy, layouts would not ask heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect WrappingCheckBox::captionRect(int width, int height) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, height);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

bool WrappingCheckBox::hasHeightForWidth() const
{
    return true;
}

int WrappingCheckBox::heightForWidth(int width) const
{
    const QRect room = captionRect(width, QWIDGETSIZE_MAX);
    // A box narrower than its indicator leaves no caption width, so at least 1 pixel is measured.
    const QRect text
        = fontMetrics().boundingRect(QRect(0, 0, qMax(1, room.width()), QWIDGETSIZE_MAX), captionFlags, this->text());
    // Two lines of 16 pixels give 36, while a short caption keeps the normal check box height.
    return qMax(QCheckBox::sizeHint().height(), text.height() + 4);
}

QSize WrappingCheckBox::sizeHint() const
{
    const QSize single = QCheckBox::sizeHint();
    return {single.width(), heightForWidth(single.width())};
}

QSize WrappingCheckBox::minimumSizeHint() const
{
    return {QCheckBox::sizeHint().height() * 3, QCheckBox::sizeHint().height()};
}

void WrappingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style would otherwise draw the caption on one line beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option); // the indicator, and the focus frame
    painter.drawItemText(captionRect(width(), height()), captionFlags, option.palette, isEnabled(), caption,
                         QPalette::WindowText);
}

bool WrappingCheckBox::hitButton(const QPoint& position) const
{
    // Makes the whole widget clickable, including further caption lines.
    return rect().contains(position);
}

} // namespace scrivlet
