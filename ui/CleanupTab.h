#pragma once

#include <QWidget>

#include <cstdint>

namespace scrivlet {

class HoverCheckBox;
class SpinEdit;

/** The "intelligent" tab of the main window: the three text clean-up options and the repeat limit. */
class CleanupTab : public QWidget {
    Q_OBJECT
public:
    /** The parts of the book's settings this tab shows and edits; they must outlive the tab. */
    struct Fields {
        bool& noRealign;
        bool& cutTitleFromText;
        bool& dropRepeatRuns;
        std::int32_t& repeatLimit;
    };

    explicit CleanupTab(Fields fields, QWidget* parent = nullptr);

    /** Shows the fields' values anew, after the settings were replaced as a whole. */
    void showFields();

    HoverCheckBox* m_noRealignBox;
    HoverCheckBox* m_cutTitleBox;
    HoverCheckBox* m_dropRepeatsBox;
    SpinEdit* m_repeatLimitEdit;

public slots:
    /** Writes all four controls into the settings and asks for a new sample page. */
    void readCleanupOptions();

signals:
    /** An option changed what the sample text becomes. */
    void sampleChanged();

private:
    Fields m_fields;
};

} // namespace scrivlet
