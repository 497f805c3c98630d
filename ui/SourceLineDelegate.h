#pragma once

#include "controls/FixedHeightDelegate.h"

namespace scrivlet {

/**
 * Draws a line of the source list: the file's name as any list line, then, in a paler colour, the
 * folder it lies in (the item's tool tip), so that widening the list shows the whole path. The line
 * asks for the width of both, so a narrow list scrolls sideways to them.
 */
class SourceLineDelegate : public FixedHeightDelegate {
public:
    SourceLineDelegate(int height, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace scrivlet
