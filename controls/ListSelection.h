#pragma once

#include <QListWidget>

namespace scrivlet {

/** Gives the row of the selected line of a single-selection list, or -1 when no line is selected. */
inline int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

} // namespace scrivlet
