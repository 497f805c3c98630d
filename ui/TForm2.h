#pragma once

#include "BookSettings.h"

#include "HyperTextBox.h"
#include "IncludeDialog.h"

class QComboBox;
class QKeyEvent;
class QToolButton;

namespace scrivlet {

class SpinEdit;

/**
 * The "Include Picture" dialog: a picture file, where it goes on every page, and its size.
 * Created once; its fields keep their values between openings, whether it closed by OK or not.
 */
class TForm2 : public IncludeDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    /** Gives the four fields as a picture: the path as typed, the placement, width and height (0 for a text that is no number). */
    PictureInclude picture();

    /** Fills the four fields from 'picture', as "modify" does before opening. */
    void setPicture(const PictureInclude& picture);

    THyperTextBox* Edit1;
    QComboBox* ComboBox1;
    SpinEdit* CSpinEdit1;
    SpinEdit* CSpinEdit2;
    QToolButton* SpeedButton1; // browse
    QToolButton* SpeedButton3; // OK
    QToolButton* SpeedButton2; // Cancel

public slots:
    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton2Click();

};

} // namespace scrivlet
