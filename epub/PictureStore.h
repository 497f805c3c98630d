#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scrivlet {

/** Turns the bytes of a picture of a type an EPUB cannot hold into PNG bytes; nothing when it cannot. */
using PictureConverter = std::function<std::optional<std::string>(std::string_view bytes)>;

/** Gives the media type of a JPEG, PNG, GIF or SVG picture from its bytes, or empty for anything else. */
std::string_view pictureMediaType(std::string_view bytes);

/** One picture as the EPUB holds it, under a generated name. */
struct StoredPicture {
    std::string href; // "images/picture1.png", relative to the package document
    std::string mediaType;
    std::string bytes;
};

/** What became of one picture given to the store: its index, or why it was left out. */
struct PictureAdded {
    int index = -1;
    std::string problem;
};

/** The book's pictures, each kept once however often and under whatever names it is given. */
class PictureStore {
public:
    explicit PictureStore(PictureConverter converter = {}) : m_converter(std::move(converter)) { }

    /** Reads the picture at 'path' and keeps it unless the same bytes are kept already; a picture that is unreadable or of no
     * type the EPUB holds, and that the converter cannot make PNG, is left out. */
    PictureAdded add(const std::string& path);

    /** Keeps the picture with 'bytes' as add() does. */
    PictureAdded addBytes(std::string bytes);

    const std::vector<StoredPicture>& pictures() const { return m_pictures; }

    const PictureConverter& converter() const { return m_converter; }

private:
    PictureConverter m_converter;
    std::vector<StoredPicture> m_pictures;
    std::unordered_multimap<std::size_t, int> m_byHash;
};

} // namespace scrivlet
