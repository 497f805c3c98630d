#pragma once

#include <gumbo.h>

#include <string_view>

namespace scrivlet {

/**
 * An HTML fragment parsed by Gumbo as the content of a div. The parser's memory is chained and
 * released in one pass when the fragment goes, so a tree nested however deep is freed without
 * recursion.
 */
class HtmlFragment {
public:
    /** Parses 'html'; the bytes must outlive the fragment, as the tree points into them. */
    explicit HtmlFragment(std::string_view html);
    ~HtmlFragment();
    HtmlFragment(const HtmlFragment&) = delete;
    HtmlFragment& operator=(const HtmlFragment&) = delete;

    /** The element whose children are the fragment's nodes. */
    const GumboNode& root() const { return *m_output->root; }

    struct Block; // one allocation of the parser's, chained to the others

private:
    static void* allocate(void* fragment, size_t size);
    static void release(void* fragment, void* pointer);

    Block* m_blocks = nullptr;
    GumboOutput* m_output = nullptr;
};

} // namespace scrivlet
