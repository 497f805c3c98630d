#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct uchardet; // the charset detector's own

namespace scrivlet {

/** Whether a "<meta ... charset=" near the start of a file may name its encoding. */
enum class MetaCharset { Ignored, Read };

/** Where a file's text starts and the encoding it is read from (a name encodingForLabel() or encodingForDetectorName() gives). */
struct TextEncoding {
    std::string_view encoding;
    std::size_t from = 0; // the bytes of a byte-order mark before the text
};

/** How many bytes of a file's start encodingFromStart() looks at. */
constexpr std::size_t encodingHeadSize = 4096;

/**
 * Names the encoding of a file whose first bytes are 'head' (at least encodingHeadSize of them, or
 * the whole file) by the rules that need no more than that, in this order: a byte-order mark; the
 * zero bytes of UTF-16 text without one (looksLikeUtf16()); with MetaCharset::Read, a known label
 * in a <meta> charset within the first 1,024 bytes. Gives nothing when none applies: the rest of
 * the file then decides (UTF-8 when it is well-formed UTF-8 throughout, else the charset detector).
 */
std::optional<TextEncoding> encodingFromStart(std::string_view head, MetaCharset meta);

/**
 * Gives "utf-16le" or "utf-16be" for bytes that read as UTF-16 text without a byte-order mark, by
 * the pattern of their zero bytes; an empty view otherwise. Looked at in pairs: the bytes are UTF-16
 * LE when the second byte is 0 in two pairs or more and at least half of them (or in one pair in
 * eight and sixteen pairs at least: the blanks of a script other than Latin), no more than one in sixteen of those has
 * its first byte 0 too, and nine in ten of them hold a text byte (tab, line end, form feed, a
 * printable ASCII byte or one of 0xA0 and above) in the other; UTF-16 BE likewise, the bytes swapped.
 */
std::string_view looksLikeUtf16(std::string_view bytes);

/**
 * Guesses the encoding of a file with the charset detector, fed its bytes in pieces from the start:
 * as the detector needs no more than a bounded stretch, it is fed until it has seen 1 MiB from the
 * first byte above 0x7F on (or the file's end), and its answer then stands for the whole file. The
 * answer does not depend on the pieces the bytes come in.
 */
class CharsetDetector {
public:
    CharsetDetector();
    ~CharsetDetector();
    CharsetDetector(const CharsetDetector&) = delete;
    CharsetDetector& operator=(const CharsetDetector&) = delete;

    /** Feeds the next 'bytes'; gives true once the detector has seen enough, when later bytes change nothing. */
    bool push(std::string_view bytes);

    /** Gives the encoding the detector sees in what it was fed, or an empty view when it names none. */
    std::string_view finish();

private:
    void feed(std::string_view bytes);

    ::uchardet* m_detector;
    std::string m_pending;    // bytes not given to the detector yet
    std::size_t m_windowLeft; // the bytes still to feed once a byte above 0x7F was seen
    bool m_sawHighByte = false;
    bool m_failed = false;
};

/** Gives the encoding of the detector's guess for 'bytes', as CharsetDetector does for a whole file. */
std::string_view detectEncoding(std::string_view bytes);

/**
 * Gives the encoding that the charset detector's name 'name' stands for, each one a converter of
 * the C library decodes (iso-8859-1 is read as windows-1252, as a label would be); an empty view
 * for a name the detector never gives.
 */
std::string_view encodingForDetectorName(std::string_view name);

/**
 * Gives the encoding a file is read from when its start named 'named' (encodingFromStart()) or the
 * detector guessed it: UTF-16 named by a label in ASCII bytes reads as UTF-8, and no name at all
 * (or x-user-defined) as windows-1252.
 */
std::string_view encodingToRead(std::string_view named);

/**
 * Decodes text from one encoding into UTF-8 a piece at a time, the pieces cut anywhere: a character
 * cut between two pieces is decoded once the next piece completes it. Each undecodable sequence
 * becomes U+FFFD, as does a character cut off by the end. A whole file fed as one piece is decoded
 * just as its pieces would be: decodeFrom() does that.
 */
class TextDecoder {
public:
    /** Decodes from 'encoding', a name encodingToRead() gives. */
    explicit TextDecoder(std::string_view encoding);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    /** Appends to 'out' the UTF-8 of the next 'bytes', holding back a character they cut off. */
    void push(std::string_view bytes, std::string& out);

    /** Ends the text: appends what is held back. */
    void finish(std::string& out);

private:
    struct Converter;
    void convert(std::string_view bytes, std::string& out, bool atEnd);
    std::size_t convertSome(std::string_view bytes, std::string& out);
    void shiftBack(std::string& out);

    std::string_view m_encoding;
    Converter* m_converter = nullptr; // the C library's, for encodings other than UTF-8
    std::string m_held;               // the start of a character the last piece cut off
    bool m_hzShifted = false;         // HZ only: between "~{" and "~}"
    bool m_gaveReplacement = false;   // "replacement" only: its one U+FFFD is out
};

/**
 * Turns the bytes of a source or an HTML block file into UTF-8. The first rule that applies names
 * the encoding: encodingFromStart(); UTF-8 when the bytes are well-formed UTF-8; else the charset
 * detector's guess (CharsetDetector), windows-1252 when it has none. Bytes that encoding cannot
 * decode become U+FFFD. Never fails.
 */
std::string decodeToUtf8(std::string bytes, MetaCharset meta);

/** Names the encoding decodeToUtf8() reads 'bytes' from, and from where. */
TextEncoding encodingOf(std::string_view bytes, MetaCharset meta);

/**
 * Gives the bytes of 'bytes' from 'from' on decoded from 'encoding' (as encodingToRead() names it)
 * into UTF-8, each undecodable sequence as U+FFFD: a TextDecoder fed them as one piece. Text that
 * is already what it would become comes back as it is, in the same room.
 */
std::string decodeFrom(std::string bytes, std::size_t from, std::string_view encoding);

/**
 * Gives where the first character 0 of a file's text lies in the file, read from 'encoding': a byte
 * 0 of an encoding of one byte a code unit, a zero code unit of UTF-16 or UTF-32. 'bytes' are the
 * file's bytes from 'offset' on, whole code units; gives npos when they hold none.
 */
std::size_t firstNulInFile(std::string_view bytes, const TextEncoding& encoding, std::size_t offset = 0);

} // namespace scrivlet
