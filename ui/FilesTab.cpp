/*
 * Builds the tab where the user picks the save folder, the lead name, the source files and the
 * outputs, and keeps the settings in step with it. Text boxes store each change at once, while the
 * list buttons act straight on the SourceList. A line that is clicked or reached by key goes
 * through showSelectedSource(), which emits sourcePicked() or sourcePagePicked() for others to
 * show. showFields() loads the controls anew after the settings change from outside.
 */
#include "ui/FilesTab.h"

#include "builder/OutputNames.h"
#include "controls/HoverCheckBox.h"
#include "controls/HoverLineEdit.h"
#include "controls/ShadowLabel.h"
#include "ui/EpubOptionsGroup.h"
#include "ui/NameProblemLine.h"
#include "ui/QtBridge.h"
#include "ui/SourceList.h"
#include "ui/WindowControls.h"
#include "ui/WindowMemory.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

FilesTab::FilesTab(Fields fields, QWidget* parent) : QWidget(parent), m_fields(fields)
{
    m_saveFolderEdit = windowTextBox(toQString(m_fields.saveFolder), false);
    m_browseFolderButton = flatButton(QString(), QStyle::SP_DirOpenIcon);
    m_browseFolderButton->setToolTip(tableText(StringKey::SelectFolderPrompt));
    m_leadNameEdit = windowTextBox(toQString(m_fields.leadName), false);
    m_leadNameProblem = new NameProblemLine(*m_leadNameEdit, fileNameFault, *this);
    m_addSourcesButton = flatButton(tr("Add"), QStyle::SP_FileIcon);
    m_removeSourceButton = flatButton(tr("remove"), QStyle::SP_TrashIcon);
    m_viewCheckBox = windowCheckBox(tr("View"));
    m_viewCheckBox->setChecked(m_fields.previewOnSelect);
    m_asPageCheckBox = windowCheckBox(tr("as page"));
    m_asPageCheckBox->setToolTip(tr("Show a picked source as the page the book will hold, with the clean-up options applied"));
    // Showing as a page is a way of viewing, so the box can be used only while "View" is on. Its
    // own state is stored in no field and lives in the box alone.
    m_asPageCheckBox->setEnabled(m_fields.previewOnSelect);
    m_sourceList = new SourceList(m_fields.sourceFiles);
    m_moveUpButton = flatButton(tr("Up"), QStyle::SP_ArrowUp, Qt::ToolButtonTextUnderIcon);
    m_moveDownButton = flatButton(tr("Down"), QStyle::SP_ArrowDown, Qt::ToolButtonTextUnderIcon);
    m_sortButton = flatButton(tr("Sort"), QStyle::SP_FileDialogListView, Qt::ToolButtonTextUnderIcon);
    m_sortButton->setToolTip(tr("Sort by name"));
    for (QToolButton* button : {m_moveUpButton, m_moveDownButton, m_sortButton})
        button->setFixedWidth(40);
    m_epubOptions = new EpubOptionsGroup(m_fields.outputs, m_fields.epub);
    // Must follow the making of all the controls, whose pointers it puts into the layouts.
    createLayout();

    // The boxes hold the settings' texts: typing changes them and refreshes nothing.
    connect(m_saveFolderEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_fields.saveFolder = toBytes(text); });
    connect(m_leadNameEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_fields.leadName = toBytes(text); });
    connect(m_browseFolderButton, &QToolButton::clicked, this, &FilesTab::browseForSaveFolder);
    connect(m_addSourcesButton, &QToolButton::clicked, this, &FilesTab::addSources);
    connect(m_removeSourceButton, &QToolButton::clicked, m_sourceList, &SourceList::removeSelected);
    connect(m_moveUpButton, &QToolButton::clicked, m_sourceList, &SourceList::moveSelectedUp);
    connect(m_moveDownButton, &QToolButton::clicked, m_sourceList, &SourceList::moveSelectedDown);
    connect(m_sortButton, &QToolButton::clicked, m_sourceList, &SourceList::sortByName);
    // clicked leaves out changes made by setChecked(), so showFields() has to call
    // readViewOption() itself.
    connect(m_viewCheckBox, &QCheckBox::clicked, this, &FilesTab::readViewOption);
    connect(m_asPageCheckBox, &QCheckBox::clicked, this, &FilesTab::readAsPageOption);
    connect(m_sourceList, &QListWidget::itemClicked, this, &FilesTab::showSelectedSource);
    // A line reached with the keys is shown as a clicked one is; moves made by the buttons are not.
    connect(m_sourceList, &SourceList::lineReachedByKey, this, &FilesTab::showSelectedSource);
}

void FilesTab::showFields()
{
    // Without the blockers setText() would set off textChanged and write the texts back into the
    // settings they came from.
    const QSignalBlocker blockFolder(m_saveFolderEdit);
    const QSignalBlocker blockLeadName(m_leadNameEdit);
    m_saveFolderEdit->setText(toQString(m_fields.saveFolder));
    m_leadNameEdit->setText(toQString(m_fields.leadName));
    m_viewCheckBox->setChecked(m_fields.previewOnSelect);
    // Stores the value just shown, which changes nothing, and enables or greys the "as page" box
    // to match.
    readViewOption();
    m_sourceList->reload();
    m_epubOptions->showFields();
}

void FilesTab::markMissingSource(int row)
{
    // item() gives null for a row outside the list, so a row that is no longer there is passed
    // over.
    if (QListWidgetItem* item = m_sourceList->item(row)) {
        item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        item->setToolTip(tr("This file is not there: the book cannot be made from it."));
    }
}

void FilesTab::createLayout()
{
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_saveFolderEdit, 1);
    folderRow->addWidget(m_browseFolderButton);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_addSourcesButton);
    buttonRow->addWidget(m_removeSourceButton);
    buttonRow->addStretch(1);
    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(m_viewCheckBox);
    viewRow->addWidget(m_asPageCheckBox);
    viewRow->addStretch(1);
    auto* moveColumn = new QVBoxLayout;
    moveColumn->addWidget(m_moveUpButton);
    moveColumn->addWidget(m_moveDownButton);
    moveColumn->addWidget(m_sortButton);
    moveColumn->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_sourceList, 1);
    listRow->addLayout(moveColumn);

    // Given the tab as its parent, this layout makes the tab the parent of the widgets in it,
    // those in the nested rows included.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(windowLabel(tr("Save folder:")));
    layout->addLayout(folderRow);
    layout->addWidget(windowLabel(tr("File lead name:")));
    layout->addWidget(m_leadNameEdit);
    layout->addWidget(m_leadNameProblem);
    layout->addLayout(buttonRow);
    layout->addLayout(viewRow);
    // Only this row has a stretch factor, so the source list takes the spare height when the
    // window grows.
    layout->addLayout(listRow, 1);
    layout->addWidget(m_epubOptions);
}

void FilesTab::browseForSaveFolder()
{
    const QString saveFolders = QStringLiteral("saveFolder");
    // Opens at the folder remembered under this key, with the desktop as the fallback for when
    // none is remembered.
    const QString folder = QFileDialog::getExistingDirectory(
        this, tableText(StringKey::SelectFolderPrompt),
        WindowMemory::lastFolder(saveFolders, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    // A cancelled dialog gives an empty path; neither the setting nor the remembered folder
    // changes then.
    if (folder.isEmpty())
        return;
    // Setting the box is enough to store the folder, through the textChanged connection made in
    // the constructor.
    m_saveFolderEdit->setText(folder);
    WindowMemory::setLastFolder(saveFolders, folder);
}

void FilesTab::addSources()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Hides the last bracket of each filter, which holds the patterns in use. "Text files(*.txt)
    // (*.txt)" is thus shown as "Text files(*.txt)", which is why the patterns are written twice.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(
        {tr("Text files(*.txt) (*.txt)"), tr("Html files(*.htm,*.html) (*.htm *.html)"), tr("any files(*.*) (*)")});
    // Has to come before exec(), while the dialog's starting folder can still be set.
    WindowMemory::keepFolder(dialog, QStringLiteral("sources"));
    if (dialog.exec() == QDialog::Accepted)
        m_sourceList->insertPaths(dialog.selectedFiles());
}

void FilesTab::readViewOption()
{
    m_fields.previewOnSelect = m_viewCheckBox->isChecked();
    m_asPageCheckBox->setEnabled(m_fields.previewOnSelect);
}

void FilesTab::readAsPageOption()
{
    // Ticking the box shows the selected source again, now as a page. Clearing it emits only
    // pageViewLeft() and picks no source.
    if (m_asPageCheckBox->isChecked())
        showSelectedSource();
    else
        emit pageViewLeft();
}

// The line with the keyboard focus when it is selected, else the first selected line.
void FilesTab::showSelectedSource()
{
    // The current line can be unselected, for instance after a Ctrl+click that takes it out of the
    // selection, so it counts only when it is selected too.
    QListWidgetItem* line = m_sourceList->currentItem();
    if (!line || !line->isSelected()) {
        const QList<QListWidgetItem*> selected = m_sourceList->selectedItems();
        line = selected.isEmpty() ? nullptr : selected.first();
    }
    // Nothing is emitted while "View" is off or when no line is selected; the callers need not
    // check either.
    if (!m_fields.previewOnSelect || !line)
        return;
    const QString path = m_sourceList->pathAt(m_sourceList->row(line));
    // Exactly one of the two signals goes out for a pick, so a receiver of both never shows the
    // same source twice.
    if (m_asPageCheckBox->isChecked())
        emit sourcePagePicked(path);
    else
        emit sourcePicked(path);
}

} // namespace scrivlet
