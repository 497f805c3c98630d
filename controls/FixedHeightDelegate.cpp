/*
 * Keeps the width that QStyledItemDelegate works out for an item and replaces only the height with
 * the constructor's value.
 */
#include "controls/FixedHeightDelegate.h"

namespace scrivlet {

FixedHeightDelegate::FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) { }

QSize FixedHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
}

} // namespace scrivlet
