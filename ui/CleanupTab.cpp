/*
 * Ties three check boxes and a number box to the settings passed in as references. A user's change
 * runs readCleanupOptions(), which stores all four values and emits sampleChanged(). showFields()
 * goes the other way, from settings to controls, and emits nothing.
 */
#include "ui/CleanupTab.h"

#include "controls/HoverCheckBox.h"
#include "controls/SpinEdit.h"
#include "ui/WindowControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace scrivlet {

CleanupTab::CleanupTab(Fields fields, QWidget* parent) : QWidget(parent), m_fields(fields)
{
    m_noRealignBox = windowCheckBox(tr("Do not realignment."));
    m_cutTitleBox = windowCheckBox(tr("Delete from text after get Title."));
    m_dropRepeatsBox = windowCheckBox(tr("ignore character.if it more than:"));
    m_repeatLimitEdit = new SpinEdit;
    m_repeatLimitEdit->setMinimumWidth(64);
    // Fills the controls before the connections are made, so building the tab stores nothing and
    // asks for no sample.
    showFields();

    auto* limitRow = new QHBoxLayout;
    limitRow->setContentsMargins(20, 0, 0, 0);
    limitRow->addWidget(m_repeatLimitEdit);
    limitRow->addWidget(new QLabel(tr("Bytes same.")));
    limitRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QCheckBox* box : {m_noRealignBox, m_cutTitleBox, m_dropRepeatsBox}) {
        layout->addWidget(box);
        // clicked comes only from the user; toggled would also answer the setChecked() calls in
        // showFields().
        connect(box, &QCheckBox::clicked, this, &CleanupTab::readCleanupOptions);
    }
    layout->addLayout(limitRow);
    layout->addStretch(1);
    connect(m_repeatLimitEdit, &QSpinBox::valueChanged, this, &CleanupTab::readCleanupOptions);
}

void CleanupTab::showFields()
{
    m_noRealignBox->setChecked(m_fields.noRealign);
    m_cutTitleBox->setChecked(m_fields.cutTitleFromText);
    m_dropRepeatsBox->setChecked(m_fields.dropRepeatRuns);
    const QSignalBlocker blockLimit(m_repeatLimitEdit); // its change would store the boxes too
    m_repeatLimitEdit->setValue(m_fields.repeatLimit);
}

void CleanupTab::readCleanupOptions()
{
    // Storing all four at once is right because each control already shows its field's value.
    m_fields.noRealign = m_noRealignBox->isChecked();
    m_fields.cutTitleFromText = m_cutTitleBox->isChecked();
    m_fields.dropRepeatRuns = m_dropRepeatsBox->isChecked();
    m_fields.repeatLimit = m_repeatLimitEdit->value();
    emit sampleChanged();
}

} // namespace scrivlet
