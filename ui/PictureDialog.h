#pragma once

#include "engine/BookSettings.h"

#include "controls/HoverLineEdit.h"
#include "ui/IncludeDialog.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace scrivlet {

class SpinEdit;

/**
 * The "Include Picture" dialog: a picture file, where it goes on every page, and its size.
 * Created once; its fields keep their values between openings, whether it closed by OK or not.
 * A path that cannot be read as a picture is named with the reason under the fields as it is
 * typed or picked, and OK asks before keeping it; a picked picture gives the size boxes its own size.
 */
class PictureDialog : public IncludeDialog {
    Q_OBJECT
public:
    explicit PictureDialog(QWidget* parent = nullptr);

    /** Gives the four fields as a picture: the path as typed, the placement, width and height (0 for a text that is no number).
     */
    PictureInclude picture();

    /** Fills the four fields from 'picture', as "modify" does before opening. */
    void setPicture(const PictureInclude& picture);

    HoverLineEdit* m_pathEdit;
    QComboBox* m_placementBox;
    SpinEdit* m_widthEdit;
    SpinEdit* m_heightEdit;
    QToolButton* m_browseButton;
    QToolButton* m_okButton;
    QToolButton* m_cancelButton;
    QLabel* m_problemLabel; // why the path cannot be read as a picture; hidden while it can

public slots:
    void browseForPicture();
    void acceptIfComplete();

private:
    void showPathProblem();
};

} // namespace scrivlet
