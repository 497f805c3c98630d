#pragma once

#include "engine/BookSettings.h"

#include <QWidget>

#include <string>
#include <vector>

class QToolButton;

namespace scrivlet {

class EpubOptionsGroup;
class HoverCheckBox;
class HoverLineEdit;
class NameProblemLine;
class SourceList;

/**
 * The "Files" tab of the main window: the save folder, the file lead name, the list of source
 * files, the "View" box and beside it "as page", which shows a picked source as the page the book
 * will hold instead of as the file it is, and what the make writes. Every change goes straight
 * into the fields it was given.
 */
class FilesTab : public QWidget {
    Q_OBJECT
public:
    /** The parts of the book's settings this tab shows and edits; they must outlive the tab. */
    struct Fields {
        std::string& saveFolder;
        std::string& leadName;
        std::vector<std::string>& sourceFiles;
        bool& previewOnSelect;
        BookOutputs& outputs;
        EpubChoices& epub;
    };

    explicit FilesTab(Fields fields, QWidget* parent = nullptr);

    /** Shows the fields' values anew, after the settings were replaced as a whole. */
    void showFields();
    /** Marks the source at 'row' as a file that is not there. */
    void markMissingSource(int row);

    HoverLineEdit* m_saveFolderEdit;
    QToolButton* m_browseFolderButton;
    HoverLineEdit* m_leadNameEdit;
    NameProblemLine* m_leadNameProblem;
    QToolButton* m_addSourcesButton;
    QToolButton* m_removeSourceButton;
    HoverCheckBox* m_viewCheckBox;
    HoverCheckBox* m_asPageCheckBox;
    SourceList* m_sourceList;
    QToolButton* m_moveUpButton;
    QToolButton* m_moveDownButton;
    QToolButton* m_sortButton;
    EpubOptionsGroup* m_epubOptions;

public slots:
    void browseForSaveFolder();
    void addSources();
    void readViewOption();
    /** Asks for the selected source to be shown in the preview, as it is or as its page, when "View" is ticked. */
    void showSelectedSource();

signals:
    /** The source at 'path' was selected with "View" ticked: the preview should show it. */
    void sourcePicked(const QString& path);
    /** The source at 'path' was selected with "View" and "as page" ticked: the preview should show its page. */
    void sourcePagePicked(const QString& path);
    /** "as page" was cleared: the preview should show the sample page again. */
    void pageViewLeft();

private:
    void createLayout();
    void readAsPageOption();

    Fields m_fields;
};

} // namespace scrivlet
