#pragma once

#include "engine/BookSettings.h"

#include <QWidget>

#include <vector>

class QSplitter;

namespace scrivlet {

class HtmlBlockDialog;
class IncludeListGroup;
class PictureDialog;

/**
 * The "Addition" tab of the main window: the pictures and the HTML blocks added to every page, each
 * in a list kept in step with the settings, filled in through the picture and HTML block dialogs.
 */
class IncludesTab : public QWidget {
    Q_OBJECT
public:
    /** The parts of the book's settings this tab shows and edits; they must outlive the tab. */
    struct Fields {
        std::vector<PictureInclude>& pictureIncludes;
        std::vector<HtmlInclude>& htmlIncludes;
    };

    explicit IncludesTab(Fields fields, QWidget* parent = nullptr);

    /** Hands over the dialogs that Add and modify open; until then those buttons do nothing. */
    void attachDialogs(PictureDialog* pictureDialog, HtmlBlockDialog* htmlDialog);

    /** Shows the fields' values anew, after the settings were replaced as a whole. */
    void showFields();

    QSplitter* m_splitter;
    IncludeListGroup* m_pictureGroup;
    IncludeListGroup* m_htmlGroup;

public slots:
    void addPicture();
    void deletePicture();
    void modifyPicture();
    void addHtmlBlock();
    void deleteHtmlBlock();
    void modifyHtmlBlock();

signals:
    /** An include was added, deleted, changed or clicked: the sample page should be made anew. */
    void sampleChanged();

private:
    std::vector<std::string> htmlTitles() const;

    Fields m_fields;
    PictureDialog* m_pictureDialog = nullptr;
    HtmlBlockDialog* m_htmlDialog = nullptr;
};

} // namespace scrivlet
