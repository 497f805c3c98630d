#include "epub/HtmlFragment.h"

#include <cstddef>
#include <cstdlib>

namespace scrivlet {

// Every allocation carries links to its neighbours, so one can be unchained and freed when Gumbo
// frees it, and all that remain freed at the end.
struct HtmlFragment::Block {
    Block* previous;
    Block* next;
    alignas(std::max_align_t) unsigned char payload[1];
};

namespace {
constexpr std::size_t payloadOffset = offsetof(HtmlFragment::Block, payload);
}

void* HtmlFragment::allocate(void* fragment, size_t size)
{
    auto* self = static_cast<HtmlFragment*>(fragment);
    auto* block = static_cast<Block*>(std::malloc(payloadOffset + size));
    if (!block)
        std::abort(); // an exception cannot cross the C parser, and it would not survive a null block
    block->previous = nullptr;
    block->next = self->m_blocks;
    if (self->m_blocks)
        self->m_blocks->previous = block;
    self->m_blocks = block;
    return block->payload;
}

void HtmlFragment::release(void* fragment, void* pointer)
{
    if (!pointer)
        return;
    auto* self = static_cast<HtmlFragment*>(fragment);
    auto* block = reinterpret_cast<Block*>(static_cast<unsigned char*>(pointer) - payloadOffset);
    if (block->previous)
        block->previous->next = block->next;
    else
        self->m_blocks = block->next;
    if (block->next)
        block->next->previous = block->previous;
    std::free(block);
}

HtmlFragment::HtmlFragment(std::string_view html)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &HtmlFragment::allocate;
    options.deallocator = &HtmlFragment::release;
    options.userdata = this;
    options.max_errors = 0; // the parse errors are of no use here, and a broken page would collect millions
    options.fragment_context = GUMBO_TAG_DIV;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    m_output = gumbo_parse_with_options(&options, html.data(), html.size());
}

HtmlFragment::~HtmlFragment()
{
    while (m_blocks) {
        Block* next = m_blocks->next;
        std::free(m_blocks);
        m_blocks = next;
    }
}

} // namespace scrivlet
