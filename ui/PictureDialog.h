#pragma once

#include "engine/BookSettings.h"

#include "controls/HoverLineEdit.h"
#include "ui/IncludeDialog.h"

class QComboBox;
class QToolButton;

namespace scrivlet {

class SpinEdit;

/**
 * The "Include Picture" dialog: a picture file, where it goes on every page, and its size.
 * Created once; its fields keep their values between openings, whether it closed by OK or not.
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

public slots:
    void browseForPicture();
    void acceptIfComplete();
};

} // namespace scrivlet
