#pragma once

#include <QGroupBox>

class QToolButton;

namespace scrivlet {

class HoverListWidget;

/** A titled group of one include list with its "   Add", "Delete" and "modify" buttons in a column beside it. */
class IncludeListGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit IncludeListGroup(const QString& title, QWidget* parent = nullptr);

    HoverListWidget* m_list;
    QToolButton* m_addButton;
    QToolButton* m_deleteButton;
    QToolButton* m_modifyButton;
};

} // namespace scrivlet
