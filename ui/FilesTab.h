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
class HoverListWidget;
class NameProblemLine;

/**
 * The "Files" tab of the main window: the save folder, the file lead name, the list of source
 * files, the "View" box and what the make writes. Every change goes straight into the fields it was given.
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
    HoverListWidget* m_sourceList;
    QToolButton* m_moveUpButton;
    QToolButton* m_moveDownButton;
    EpubOptionsGroup* m_epubOptions;

public slots:
    void browseForSaveFolder();
    void addSources();
    void removeSource();
    void moveSourceUp();
    void moveSourceDown();
    void readViewOption();
    /** Asks for the selected source to be shown in the preview, when "View" is ticked. */
    void showSelectedSource();

signals:
    /** The source at 'path' was selected with "View" ticked: the preview should show it. */
    void sourcePicked(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLayout();
    void moveSource(int row, int other);

    Fields m_fields;
    bool m_keyMoving = false; // the source list is handling a key press
};

} // namespace scrivlet
