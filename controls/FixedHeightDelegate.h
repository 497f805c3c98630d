#pragma once

#include <QStyledItemDelegate>

namespace scrivlet {

/** Draws a view's items as QStyledItemDelegate does, each a fixed number of pixels high. */
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    /** Makes every item 'height' pixels high; 'parent' owns the delegate. */
    FixedHeightDelegate(int height, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_height;
};

} // namespace scrivlet
