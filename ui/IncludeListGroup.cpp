/*
 * Lays out a list with its three buttons and reacts to no click itself: the owner fills the list
 * and connects the buttons.
 */
#include "ui/IncludeListGroup.h"

#include "controls/HoverListWidget.h"
#include "ui/WindowControls.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

IncludeListGroup::IncludeListGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    m_list = windowListBox();
    m_addButton = flatButton(QStringLiteral("   Add"), QStyle::SP_FileDialogNewFolder);
    m_deleteButton = flatButton(QStringLiteral("Delete"), QStyle::SP_TrashIcon);
    m_modifyButton = flatButton(QStringLiteral("modify"), QStyle::SP_FileDialogDetailedView);
    auto* buttons = new QVBoxLayout;
    for (QToolButton* button : {m_addButton, m_deleteButton, m_modifyButton}) {
        // The preferred width lets each button fill the column, so all three are as wide as the
        // widest.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    // The stretch takes the spare height and keeps the buttons at the top.
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

} // namespace scrivlet
