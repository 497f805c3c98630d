// The "intelligent" tab of the main window: the three text clean-up options.
#include "TForm1.h"

#include "SpinEdit.h"
#include "WindowControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace scrivlet {

QWidget* TForm1::createOptionsPage()
{
    auto* page = new QWidget;
    CheckBox1 = windowCheckBox(tr("Do not realignment."));
    CheckBox2 = windowCheckBox(tr("Delete from text after get Title."));
    CheckBox3 = windowCheckBox(tr("ignore character.if it more than:"));
    CSpinEdit1 = new SpinEdit;
    // Stored before connectOptionsPage() connects valueChanged, so filling in the starting limit
    // does not run CheckBox1Click().
    CSpinEdit1->setValue(m_settings.repeatLimit);
    CSpinEdit1->setMinimumWidth(64);

    auto* limitRow = new QHBoxLayout;
    limitRow->setContentsMargins(20, 0, 0, 0);
    limitRow->addWidget(CSpinEdit1);
    limitRow->addWidget(new QLabel(tr("Bytes same.")));
    limitRow->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        layout->addWidget(box);
    layout->addLayout(limitRow);
    layout->addStretch(1);
    return page;
}

// Needs createOptionsPage() to have run, since that creates the four controls used here.
void TForm1::connectOptionsPage()
{
    // QCheckBox emits clicked for the user's clicks but not for setChecked(), so ticking a box
    // from code leaves m_settings as it was.
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        connect(box, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    // Unlike clicked, valueChanged also fires when code calls setValue() with a different number.
    connect(CSpinEdit1, &QSpinBox::valueChanged, this, &TForm1::CheckBox1Click);
}

// Serves all four controls: it copies every one of them, so it need not know which changed.
void TForm1::CheckBox1Click()
{
    m_settings.noRealign = CheckBox1->isChecked();
    m_settings.cutTitleFromText = CheckBox2->isChecked();
    m_settings.dropRepeatRuns = CheckBox3->isChecked();
    m_settings.repeatLimit = CSpinEdit1->value();
    refreshPreview();
}

} // namespace scrivlet
