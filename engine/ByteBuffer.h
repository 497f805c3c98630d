#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace scrivlet {

/**
 * Bytes put together at the end of a buffer that keeps its room and never fills it with zeroes
 * first, unlike a string that is resized: for text made again and again in large pieces, where
 * zeroing every piece's room before writing it would cost as much as writing it.
 */
class ByteBuffer {
public:
    std::string_view view() const { return {m_data.get(), m_size}; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear() { m_size = 0; }

    void append(std::string_view bytes)
    {
        if (!bytes.empty()) // no room may have been taken yet, and no copy is made to nowhere
            std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
    }

    void append(std::size_t count, char byte)
    {
        if (count > 0)
            std::memset(extend(count), byte, count);
    }

    /** Adds 'count' bytes, not set yet, and gives where they start: the caller writes them, then cuts what it did not use. */
    char* extend(std::size_t count)
    {
        if (m_size + count > m_capacity)
            grow(m_size + count);
        char* const at = m_data.get() + m_size;
        m_size += count;
        return at;
    }

    /** Cuts the bytes down to the first 'size'. */
    void cut(std::size_t size) { m_size = std::min(size, m_size); }

private:
    void grow(std::size_t needed)
    {
        const std::size_t capacity = std::max(needed, 2 * m_capacity);
        std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size > 0)
            std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace scrivlet
