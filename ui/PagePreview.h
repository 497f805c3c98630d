#pragma once

#include "builder/SamplePage.h"
#include "engine/BookSettings.h"

#include <QString>

namespace scrivlet {

/**
 * What the preview's page is made from: the sample text, or one source file made into the page the
 * book will hold. Either way the page is written anew with the settings of the moment, so it shows
 * every change of a style, an include or a clean-up option.
 */
class PagePreview {
public:
    /** Makes the page from the sample text from now on. */
    void showSample() { m_source.clear(); }

    /** Makes the page from the source at 'path' from now on. */
    void showSource(const QString& path) { m_source = path; }

    /** The source made into the page; empty while the sample is. */
    const QString& source() const { return m_source; }

    /** Writes the page with 'settings'; gives it, or why there is none. */
    SamplePage write(const BookSettings& settings) const;

    /** The status line's text while the page is on show. */
    QString statusText() const;

private:
    QString m_source;
};

} // namespace scrivlet
