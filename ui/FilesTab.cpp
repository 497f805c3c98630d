#include "ui/FilesTab.h"

#include "builder/OutputNames.h"
#include "controls/HoverCheckBox.h"
#include "controls/HoverLineEdit.h"
#include "controls/HoverListWidget.h"
#include "controls/ListSelection.h"
#include "controls/ShadowLabel.h"
#include "ui/EpubOptionsGroup.h"
#include "ui/NameProblemLine.h"
#include "ui/QtBridge.h"
#include "ui/WindowControls.h"
#include "ui/WindowMemory.h"

#include <QEvent>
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
    m_sourceList = windowListBox();
    m_sourceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_moveUpButton = flatButton(tr("Up"), QStyle::SP_ArrowUp, Qt::ToolButtonTextUnderIcon);
    m_moveDownButton = flatButton(tr("Down"), QStyle::SP_ArrowDown, Qt::ToolButtonTextUnderIcon);
    for (QToolButton* button : {m_moveUpButton, m_moveDownButton})
        button->setFixedWidth(40);
    m_epubOptions = new EpubOptionsGroup(m_fields.outputs, m_fields.epub);
    createLayout();

    // The boxes hold the settings' texts: typing changes them and refreshes nothing.
    connect(m_saveFolderEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_fields.saveFolder = toBytes(text); });
    connect(m_leadNameEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_fields.leadName = toBytes(text); });
    connect(m_browseFolderButton, &QToolButton::clicked, this, &FilesTab::browseForSaveFolder);
    connect(m_addSourcesButton, &QToolButton::clicked, this, &FilesTab::addSources);
    connect(m_removeSourceButton, &QToolButton::clicked, this, &FilesTab::removeSource);
    connect(m_moveUpButton, &QToolButton::clicked, this, &FilesTab::moveSourceUp);
    connect(m_moveDownButton, &QToolButton::clicked, this, &FilesTab::moveSourceDown);
    connect(m_viewCheckBox, &QCheckBox::clicked, this, &FilesTab::readViewOption);
    connect(m_sourceList, &QListWidget::itemClicked, this, &FilesTab::showSelectedSource);
    // A line reached with the arrow keys is shown as a clicked one is; moves made by the buttons are not.
    m_sourceList->installEventFilter(this);
    connect(m_sourceList, &QListWidget::currentRowChanged, this, [this] {
        if (m_keyMoving)
            showSelectedSource();
    });
}

void FilesTab::showFields()
{
    const QSignalBlocker blockFolder(m_saveFolderEdit);
    const QSignalBlocker blockLeadName(m_leadNameEdit);
    m_saveFolderEdit->setText(toQString(m_fields.saveFolder));
    m_leadNameEdit->setText(toQString(m_fields.leadName));
    m_viewCheckBox->setChecked(m_fields.previewOnSelect);
    m_sourceList->clear();
    for (const std::string& source : m_fields.sourceFiles)
        m_sourceList->addItem(toQString(source));
}

void FilesTab::markMissingSource(int row)
{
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
    buttonRow->addWidget(m_viewCheckBox);
    auto* moveColumn = new QVBoxLayout;
    moveColumn->addWidget(m_moveUpButton);
    moveColumn->addWidget(m_moveDownButton);
    moveColumn->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_sourceList, 1);
    listRow->addLayout(moveColumn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(windowLabel(tr("Save folder:")));
    layout->addLayout(folderRow);
    layout->addWidget(windowLabel(tr("File lead name:")));
    layout->addWidget(m_leadNameEdit);
    layout->addWidget(m_leadNameProblem);
    layout->addLayout(buttonRow);
    layout->addLayout(listRow, 1);
    layout->addWidget(m_epubOptions);
}

bool FilesTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sourceList && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        m_keyMoving = event->type() == QEvent::KeyPress;
    return QWidget::eventFilter(watched, event);
}

void FilesTab::browseForSaveFolder()
{
    const QString saveFolders = QStringLiteral("saveFolder");
    const QString folder = QFileDialog::getExistingDirectory(
        this, tableText(StringKey::SelectFolderPrompt),
        WindowMemory::lastFolder(saveFolders, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    if (folder.isEmpty())
        return;
    m_saveFolderEdit->setText(folder);
    WindowMemory::setLastFolder(saveFolders, folder);
}

void FilesTab::addSources()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(
        {tr("Text files(*.txt) (*.txt)"), tr("Html files(*.htm,*.html) (*.htm *.html)"), tr("any files(*.*) (*)")});
    WindowMemory::keepFolder(dialog, QStringLiteral("sources"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const QString& file : dialog.selectedFiles()) {
        m_fields.sourceFiles.push_back(toBytes(file));
        m_sourceList->addItem(file);
    }
}

void FilesTab::removeSource()
{
    const int row = selectedRow(m_sourceList);
    if (row < 0)
        return;
    delete m_sourceList->takeItem(row);
    m_fields.sourceFiles.erase(m_fields.sourceFiles.begin() + row);
    m_sourceList->clearSelection();
    m_sourceList->setCurrentRow(-1);
}

void FilesTab::moveSourceUp()
{
    const int row = selectedRow(m_sourceList);
    if (row > 0)
        moveSource(row, row - 1);
}

void FilesTab::moveSourceDown()
{
    const int row = selectedRow(m_sourceList);
    if (row >= 0 && row + 1 < m_sourceList->count())
        moveSource(row, row + 1);
}

// Swaps the lines 'row' and 'other', in the list and in the settings, and selects the moved line at 'other'.
void FilesTab::moveSource(int row, int other)
{
    std::swap(m_fields.sourceFiles[static_cast<std::size_t>(row)], m_fields.sourceFiles[static_cast<std::size_t>(other)]);
    const QString text = m_sourceList->item(row)->text();
    m_sourceList->item(row)->setText(m_sourceList->item(other)->text());
    m_sourceList->item(other)->setText(text);
    m_sourceList->setCurrentRow(other);
}

void FilesTab::readViewOption()
{
    m_fields.previewOnSelect = m_viewCheckBox->isChecked();
}

void FilesTab::showSelectedSource()
{
    const int row = selectedRow(m_sourceList);
    if (m_fields.previewOnSelect && row >= 0)
        emit sourcePicked(m_sourceList->item(row)->text());
}

} // namespace scrivlet
