/*
 * Paints a line in two passes: the base class draws it, then the folder goes into the room left
 * after the name. The size hint adds the same gap and the folder's full width to the base width,
 * so a line given its hinted width has room for both.
 */
#include "ui/SourceLineDelegate.h"

#include <QApplication>
#include <QPainter>

namespace scrivlet {

namespace {

constexpr int folderGap = 8; // pixels between the name and its folder

QString folderOf(const QModelIndex& index)
{
    return index.data(Qt::ToolTipRole).toString();
}

} // namespace

SourceLineDelegate::SourceLineDelegate(int height, QObject* parent) : FixedHeightDelegate(height, parent) { }

void SourceLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    FixedHeightDelegate::paint(painter, option, index);
    const QString folder = folderOf(index);
    if (folder.isEmpty())
        return;
    QStyleOptionViewItem line = option;
    // Fills in the item's own text and font, which the measuring below needs.
    initStyleOption(&line, index);
    const QStyle* style = line.widget ? line.widget->style() : QApplication::style();
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &line, line.widget);
    const int nameWidth = line.fontMetrics.horizontalAdvance(line.text);
    QRect folderArea = textArea.adjusted(nameWidth + folderGap, 0, 0, 0);
    // No room is left: a text area of 100 pixels with a name of 95 gives 100 - 95 - 8 = -3.
    if (folderArea.width() <= 0)
        return;
    const bool selected = line.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(line.font);
    painter->setPen(line.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    // Cutting in the middle keeps both the start of the path and its last folder in view.
    painter->drawText(folderArea, Qt::AlignLeft | Qt::AlignVCenter,
                      line.fontMetrics.elidedText(folder, Qt::ElideMiddle, folderArea.width()));
    painter->restore();
}

QSize SourceLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = FixedHeightDelegate::sizeHint(option, index);
    const QString folder = folderOf(index);
    if (!folder.isEmpty())
        size.rwidth() += folderGap + option.fontMetrics.horizontalAdvance(folder);
    return size;
}

} // namespace scrivlet
